/*
 * Checks the rules of a flying body, creates its component and describes the fields to the type
 * system. Validate runs from the rule set hook, under the owner's name, so rules that cannot be
 * flown are refused at loading and the flight code can divide and turn without checking again.
 */
#include "Veltor.Mods.Yarv2/Flight/AltitudeComponentConfig.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Yarv2/Flight/AltitudeComponent.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

void AltitudeComponentConfig::Validate(std::string_view entityType) const {
    // Throws, so the first broken rule ends the check and the later ones go unreported. For an
    // entity type 'a' with PitchUpTicks 0 the message reads: The flying body 'a' pitches up for 0
    // ticks; it needs at least 1.
    auto refuse = [&](std::string_view what) {
        throw ContentError(fmt::format("The flying body '{}' {}.", entityType, what));
    };
    if (PitchUpTicks < 1) refuse(fmt::format("pitches up for {} ticks; it needs at least 1", PitchUpTicks));
    if (ArrivalRange < 1) refuse(fmt::format("arrives within {}; it needs at least 1", ArrivalRange));
    if (Ballistic && CruiseSpeed < 1) refuse(fmt::format("flies an arc at speed {}; it needs at least 1", CruiseSpeed));
    // The remaining rules bind only the step model. TerminalSpeedLimit defaults to 0, which passes
    // here without UseStepModel but is refused with it, so turning the model on means setting the
    // limit too.
    if (!UseStepModel) return;
    // Follows the fallback in FlightStep::AimRate. At a rate of 0 the aim would never reach its
    // target angles and the body would hang in that phase.
    if (AimTurnRate == TurnAngle::Zero && TurnRate == TurnAngle::Zero)
        refuse("aims at a turn rate of 0; AimTurnRate or TurnRate must be set");
    // With a limit of 0 the homing step would have no length and the body would never arrive.
    if (TerminalSpeedLimit < 1) refuse(fmt::format("homes in at most at {}; it needs at least 1", TerminalSpeedLimit));
}

void AltitudeComponentConfig::RuleSetLoaded(const RuleSet&, const RuleSetHookOwner& owner) { Validate(owner.Name); }

std::unique_ptr<Object> AltitudeComponentConfig::Create(EntityInitContext& context) const {
    // The component keeps a pointer to these rules, so they must outlive it.
    return std::make_unique<AltitudeComponent>(context, *this);
}

const TypeInfo& AltitudeComponentConfig::StaticType() {
    using C = AltitudeComponentConfig;
    // A new rule needs its own entry here besides its member. The flag name marker belongs to
    // AirborneFlag, the field directly before it.
    static const TypeInfo& info = TypeInfo::Describe<C>("AltitudeComponentConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<RuleSetLoadedHook>()
                                      .Field("ArrivalDamageTypes", &C::ArrivalDamageTypes)
                                      .Field("AirborneFlag", &C::AirborneFlag)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("LaunchSounds", &C::LaunchSounds)
                                      .Field("InitialPitch", &C::InitialPitch)
                                      .Field("PitchUpTicks", &C::PitchUpTicks)
                                      .Field("CruiseAltitude", &C::CruiseAltitude)
                                      .Field("TurnRate", &C::TurnRate)
                                      .Field("TerminalRange", &C::TerminalRange)
                                      .Field("ArrivalRange", &C::ArrivalRange)
                                      .Field("Acceleration", &C::Acceleration)
                                      .Field("TerminalAcceleration", &C::TerminalAcceleration)
                                      .Field("UseStepModel", &C::UseStepModel)
                                      .Field("AimTurnRate", &C::AimTurnRate)
                                      .Field("TerminalSpeedLimit", &C::TerminalSpeedLimit)
                                      .Field("Ballistic", &C::Ballistic)
                                      .Field("Vertical", &C::Vertical)
                                      .Field("CruiseSpeed", &C::CruiseSpeed)
                                      .Field("LaunchPitch", &C::LaunchPitch)
                                      .Field("AirborneAltitude", &C::AirborneAltitude)
                                      .Field("LaunchAudibleEverywhere", &C::LaunchAudibleEverywhere)
                                      .Field("LaunchVolume", &C::LaunchVolume)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Yarv2
