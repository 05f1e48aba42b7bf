/*
 * Holds the settings of a self-charging toggle, describes them to the type system by name and
 * creates the component from them. The durations are checked when the rules load and again in the
 * component's constructor, because the component divides by both.
 */
#include "Veltor.Mods.Common/Toggles/SelfChargingToggleConfig.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"
#include "Veltor.Mods.Common/Toggles/SelfChargingToggle.h"

#include <fmt/format.h>

namespace Veltor::Common {

// These three defaults come from CommandNames; the other settings have theirs in the class or
// start empty.
SelfChargingToggleConfig::SelfChargingToggleConfig()
    : ReadyCursor(CommandNames::DefaultPointer), BlockedPointer(CommandNames::DefaultBlockedPointer),
      CommandFeedback(CommandNames::DefaultFeedback) {}

void SelfChargingToggleConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    // The base goes first, so its conditions are handled before a bad duration can throw.
    TwoConditionComponentConfig::RuleSetLoaded(rules, owner);
    CheckDurations();
}

void SelfChargingToggleConfig::CheckDurations() const {
    // With both durations wrong, only this one is reported. A value of 1 is the lowest that
    // passes.
    if (ChargeTicks < 1)
        throw ContentError(
            fmt::format("The self-charging toggle's ChargeTicks must be at least 1, not {}.", ChargeTicks));
    if (ActiveTicks < 1)
        throw ContentError(
            fmt::format("The self-charging toggle's ActiveTicks must be at least 1, not {}.", ActiveTicks));
}

std::unique_ptr<Object> SelfChargingToggleConfig::Create(EntityInitContext&) const {
    // The component keeps a pointer to this config, so the config must outlive it.
    return std::make_unique<SelfChargingToggle>(*this);
}

const TypeInfo& SelfChargingToggleConfig::StaticType() {
    using C = SelfChargingToggleConfig;
    // The type description learns only the fields listed here, so a new setting needs its own
    // entry as well as its member.
    static const TypeInfo& info = TypeInfo::Describe<C>("SelfChargingToggleConfig")
                                      .Base<TwoConditionComponentConfig>()
                                      .Field("ActiveFlag", &C::ActiveFlag)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("ReadyFlag", &C::ReadyFlag)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("ReadyCursor", &C::ReadyCursor)
                                      .Field("BlockedPointer", &C::BlockedPointer)
                                      .Field("ActivateSounds", &C::ActivateSounds)
                                      .Field("DeactivateSounds", &C::DeactivateSounds)
                                      .Field("CommandFeedback", &C::CommandFeedback)
                                      .Field("InitialCharge", &C::InitialCharge)
                                      .Field("ChargeTicks", &C::ChargeTicks)
                                      .Field("ReadyAt", &C::ReadyAt)
                                      .Field("ActiveTicks", &C::ActiveTicks)
                                      .Field("AllowEarlyStop", &C::AllowEarlyStop)
                                      .Field("AlwaysQueueAction", &C::AlwaysQueueAction)
                                      .Field("ChargingColor", &C::ChargingColor)
                                      .Field("ActiveColor", &C::ActiveColor)
                                      .Field("ShowBarSetting", &C::ShowBarSetting)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
