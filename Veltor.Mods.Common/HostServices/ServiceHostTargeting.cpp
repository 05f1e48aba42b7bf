/*
 * Builds the command targeter and holds the two tests it runs. Targeters captures the
 * configuration pointer and the flag's address, so a later change of the flag shows in the next
 * test. TakesTarget decides acceptance; IsHostKind is both its unforced branch and the targeter's
 * cursor choice.
 */
#include "Veltor.Mods.Common/HostServices/ServiceHostTargeting.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Common {

bool ServiceHostTargeting::TakesTarget(const ServiceHostCommandConfig& config, bool requiresForce,
                                       const SimEntity& target, int32_t modifiers) {
    // The host kind is not consulted here, so a host without the modifier is refused while forcing
    // is required.
    if (requiresForce) return (modifiers & CommandTargetRule::ForceAltModifier) != 0;
    return IsHostKind(config, target);
}

bool ServiceHostTargeting::IsHostKind(const ServiceHostCommandConfig& config, const SimEntity& target) {
    return config.HostNames.contains(target.DescriptorName());
}

std::vector<std::shared_ptr<CommandTargetRule>>
ServiceHostTargeting::Targeters(const ServiceHostCommandConfig* config, bool noTargeter, const bool& requiresForce) {
    std::vector<std::shared_ptr<CommandTargetRule>> listed;
    // Comes before the null check, so a component listing no targeter may lack a configuration.
    if (noTargeter) return listed;
    if (config == nullptr) throw NullReferenceError("The service-host command has no configuration.");
    listed.push_back(std::make_shared<CommandTargeter>(
        std::string(Command), TargeterPriority, config->Cursor, config->SecondCursor,
        [config, force = &requiresForce](const SimEntity& target, int32_t modifiers) {
            return TakesTarget(*config, *force, target, modifiers);
        },
        [config](const SimEntity& target) { return IsHostKind(*config, target); }));
    return listed;
}

} // namespace Veltor::Common
