/*
 * Rejects a negative cooldown when the rules are loaded, creates the component that counts it
 * down, and describes the one field it is read from.
 */
#include "Veltor.Mods.Tesk/Rules/Relocation/CooldownComponentConfig.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/CooldownComponent.h"

#include <fmt/format.h>

namespace Veltor::Tesk {

void CooldownComponentConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    TwoConditionComponentConfig::RuleSetLoaded(rules, owner);
    // Zero is allowed: a restart then sets the remaining ticks to 0, and an enabled, unpaused
    // component is ready again at once.
    if (Cooldown < 0)
        throw ContentError(
            fmt::format("The cooldown of '{}' may not be negative (Cooldown {}).", owner.Name, Cooldown));
}

std::unique_ptr<Object> CooldownComponentConfig::Create(EntityInitContext&) const {
    // The component reads Cooldown through this pointer at each restart, so the configuration must
    // stay alive as long as it does.
    return std::make_unique<CooldownComponent>(this);
}

const TypeInfo& CooldownComponentConfig::StaticType() {
    using C = CooldownComponentConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("CooldownComponentConfig")
                                      .Base<Common::TwoConditionComponentConfig>()
                                      .Field("Cooldown", &C::Cooldown)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Tesk
