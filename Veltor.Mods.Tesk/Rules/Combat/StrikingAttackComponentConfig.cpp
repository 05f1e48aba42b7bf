/*
 * Checks the settings of a striking attack when the rule set is loaded, then builds components
 * from them. Bad values raise a ContentError there, so the component and its actions can use the
 * numbers without testing them again.
 */
#include "Veltor.Mods.Tesk/Rules/Combat/StrikingAttackComponentConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Tesk/Rules/Combat/StrikingAttackComponent.h"

#include <fmt/format.h>

namespace Veltor::Tesk {

void StrikingAttackComponentConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    AttackComponentConfig::RuleSetLoaded(rules, owner);
    CheckTimings(owner.Name);
}

// Stops at the first setting that breaks its rule, in the order below. MaxCharges 0 on an owner
// named 'x' gives "The striking attack of 'x' has MaxCharges 0: it must be at least 1."
void StrikingAttackComponentConfig::CheckTimings(std::string_view owner) const {
    const auto reject = [&owner](std::string_view setting, int32_t value, std::string_view rule) {
        throw ContentError(
            fmt::format("The striking attack of '{}' has {} {}: it must be {}.", owner, setting, value, rule));
    };
    // With a maximum of 0 the component would start empty and count as full, so no charge would
    // come back and a repeated strike would wait on.
    if (MaxCharges < 1) reject("MaxCharges", MaxCharges, "at least 1");
    if (ReloadDelay < 0) reject("ReloadDelay", ReloadDelay, "0 or more");
    if (ChargeDelay < 0) reject("ChargeDelay", ChargeDelay, "0 or more");
    if (StrikeInterval < 0) reject("StrikeInterval", StrikeInterval, "0 or more");
}

// The component keeps a pointer to this object, so the config has to stay alive as long as the
// components made from it.
std::unique_ptr<Object> StrikingAttackComponentConfig::Create(EntityInitContext& context) const {
    return std::make_unique<StrikingAttackComponent>(context.Entity(), *this);
}

const TypeInfo& StrikingAttackComponentConfig::StaticType() {
    using C = StrikingAttackComponentConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("StrikingAttackComponentConfig")
                                      .Base<Common::AttackComponentConfig>()
                                      .Field("MaxCharges", &C::MaxCharges)
                                      .Field("ReloadDelay", &C::ReloadDelay)
                                      .Field("ChargeDelay", &C::ChargeDelay)
                                      .Field("StrikeInterval", &C::StrikeInterval)
                                      .Field("StrikeSound", &C::StrikeSound)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Tesk
