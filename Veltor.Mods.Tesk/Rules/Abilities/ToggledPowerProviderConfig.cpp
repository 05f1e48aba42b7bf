/*
 * Ties the content settings of a toggled ability to the provider built from them. The drain is
 * checked when the rules are loaded, and Create makes a provider that keeps pointing at this
 * configuration.
 */
#include "Veltor.Mods.Tesk/Rules/Abilities/ToggledPowerProviderConfig.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/ToggledPowerProvider.h"

#include <fmt/format.h>

namespace Veltor::Tesk {

void ToggledPowerProviderConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    ChargedAbilityConfig::RuleSetLoaded(rules, owner);
    CheckDrain(owner.Name);
}

// Zero passes: the charge then stands still, and a run ends through a switch command, charge added
// from outside or the timer going inactive.
void ToggledPowerProviderConfig::CheckDrain(std::string_view owner) const {
    if (DrainPerTick < 0)
        throw ContentError(fmt::format("The toggled ability of '{}' may not drain a negative amount (DrainPerTick {}).",
                                       owner, DrainPerTick));
}

// The provider stores the address of this object, so the configuration has to outlive it.
std::unique_ptr<Object> ToggledPowerProviderConfig::Create(EntityInitContext& context) const {
    return std::make_unique<ToggledPowerProvider>(context.Entity(), *this);
}

const TypeInfo& ToggledPowerProviderConfig::StaticType() {
    using C = ToggledPowerProviderConfig;
    // Built on the first call and shared afterwards; ToggledChargeTimer compares its address, so
    // it has to stay a single object.
    static const TypeInfo& info = TypeInfo::Describe<C>("ToggledPowerProviderConfig")
                                      .Base<Common::ChargedAbilityConfig>()
                                      .Field("RunningIndicator", &C::RunningIndicator)
                                      .Field("ReadyIndicator", &C::ReadyIndicator)
                                      .Field("DrainPerTick", &C::DrainPerTick)
                                      .Field("GrantedFlag", &C::GrantedFlag)
                                      .FieldMarker<StateFlagNameField>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Tesk
