/*
 * Resolves the entity names an ability configuration holds and checks its counts. The Require
 * functions report through ContentError, and RequireFlyingType builds on RequireEntityType.
 * CruiseHeightOf works on a world instead and expects a name those checks have already
 * lower-cased.
 */
#include "Veltor.Mods.Common/Abilities/FlyoverRules.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"

#include <fmt/format.h>

namespace Veltor::Common {

const EntityDescriptor& RequireEntityType(const RuleSet& rules, const RuleSetHookOwner& owner,
                                          std::string_view configName, std::string_view field, std::string& name) {
    // Writes back into the caller's string, so later look-ups such as the one in CruiseHeightOf
    // find the type without converting it again.
    name = AsciiLowerCase(name);
    const EntityDescriptor* descriptor = rules.Descriptors().TryGetValue(name);
    if (descriptor == nullptr)
        throw ContentError(fmt::format("The {} of '{}' names '{}' as its {}, which is no entity type.", configName,
                                       owner.Name, name, field));
    return *descriptor;
}

const EntityDescriptor& RequireFlyingType(const RuleSet& rules, const RuleSetHookOwner& owner,
                                          std::string_view configName, std::string_view field, std::string& name) {
    const EntityDescriptor& descriptor = RequireEntityType(rules, owner, configName, field, name);
    // The name is already lower-cased here, so the message shows it in that form rather than as
    // the rules spell it.
    if (!descriptor.HasConfig<AirMoverConfig>())
        throw ContentError(fmt::format("The {} of '{}' names '{}' as its {}, which cannot fly (no AirMoverConfig).",
                                       configName, owner.Name, name, field));
    return descriptor;
}

void RequireAtLeastOne(const RuleSetHookOwner& owner, std::string_view configName, std::string_view field,
                       int32_t value) {
    // Zero is refused along with negatives; passed on to RandomHeading, for example, it would
    // throw during a tick.
    if (value < 1)
        throw ContentError(
            fmt::format("The {} of '{}' has {} {}; it must be at least 1.", configName, owner.Name, field, value));
}

int32_t CruiseHeightOf(const SimulationWorld& world, const std::string& type) {
    const ReadOnlyLookup* descriptors = world.EntityDescriptors();
    // A missing look-up, an unknown type and a type without AirMoverConfig all end as a null
    // flight, so one check covers the three cases.
    const EntityDescriptor* descriptor = descriptors != nullptr ? descriptors->TryGetValue(type) : nullptr;
    const AirMoverConfig* flight = descriptor != nullptr ? descriptor->GetConfigOrDefault<AirMoverConfig>() : nullptr;
    if (flight == nullptr) throw InvalidOperationError(fmt::format("'{}' is no entity type that can fly.", type));
    return flight->CruiseHeight;
}

} // namespace Veltor::Common
