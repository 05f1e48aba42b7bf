/*
 * A configuration starts with a command name derived from its class name, exposes its members by
 * text name through its type description, and has its charge checked when the rule set is loaded.
 * The check looks at ChargeTicks as it stands at that moment, so the value must be final by then;
 * a later change would go unchecked. The type description is the one thing shared between
 * configurations, and it is built once.
 */
#include "Veltor.Mods.Common/Abilities/ChargedAbilityConfig.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

namespace Veltor::Common {

// A class name of "Scan" gives "ScanCommand". Both views are copied into a new string, so the
// argument need only last for the call. The result is also the timer key, so two configurations
// that end up with the same name share a timer within one owner unless their keys are per entity.
// It is only a default, since CommandName is a described field like the others.
ChargedAbilityConfig::ChargedAbilityConfig(std::string_view className)
    : CommandName(std::string(className) + std::string(CommandNameSuffix)) {}

void ChargedAbilityConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    // The base handles the event first, so if it throws, the charge is not checked.
    TwoConditionComponentConfig::RuleSetLoaded(rules, owner);
    // Both ends are allowed. The upper limit is 2147483647 / 100 = 21474836, whose hundredfold
    // 2147483600 still fits an int32, while 21474837 would give 2147483700 and overflow. A value
    // outside the range is refused with an exception, not clamped, so a wrong charge cannot pass
    // as a different one.
    if (ChargeTicks < 0 || ChargeTicks > MaxChargeTicks)
        throw ContentError(
            fmt::format("The charged ability's ChargeTicks {} lies outside 0..{}.", ChargeTicks, MaxChargeTicks));
}

const TypeInfo& ChargedAbilityConfig::StaticType() {
    using C = ChargedAbilityConfig;
    // Each text name is paired with a member pointer, and the compiler does not check that the two
    // agree. Renaming a member leaves the text name as it was, while changing the text changes the
    // name by which the field is found. A new member needs its own entry here to be part of the
    // description. Inherited fields are left to the base's description, and the static constants
    // have no entry because they belong to no single configuration.
    static const TypeInfo& info = TypeInfo::Describe<C>("ChargedAbilityConfig")
                                      .Base<TwoConditionComponentConfig>()
                                      .Field("Name", &C::Name)
                                      .Field("Description", &C::Description)
                                      .Field("SymbolImage", &C::SymbolImage)
                                      .Field("SymbolSequence", &C::SymbolSequence)
                                      .Field("SymbolPalette", &C::SymbolPalette)
                                      .Field("FirstTextKey", &C::FirstTextKey)
                                      .Field("SecondTextKey", &C::SecondTextKey)
                                      .Field("TargetCursor", &C::TargetCursor)
                                      .Field("BlockedTargetCursor", &C::BlockedTargetCursor)
                                      .Field("Prerequisites", &C::Prerequisites)
                                      .Field("CreatedSound", &C::CreatedSound)
                                      .Field("CreatedSpeech", &C::CreatedSpeech)
                                      .Field("CreatedLine", &C::CreatedLine)
                                      .Field("ChargeStartSound", &C::ChargeStartSound)
                                      .Field("ChargeStartSpeech", &C::ChargeStartSpeech)
                                      .Field("ChargeStartLine", &C::ChargeStartLine)
                                      .Field("ReadySound", &C::ReadySound)
                                      .Field("ReadySpeech", &C::ReadySpeech)
                                      .Field("ReadyLine", &C::ReadyLine)
                                      .Field("AimingSound", &C::AimingSound)
                                      .Field("AimingSpeech", &C::AimingSpeech)
                                      .Field("AimingLine", &C::AimingLine)
                                      .Field("InactiveSound", &C::InactiveSound)
                                      .Field("InactiveSpeech", &C::InactiveSpeech)
                                      .Field("InactiveLine", &C::InactiveLine)
                                      .Field("OwnSideUseSound", &C::OwnSideUseSound)
                                      .Field("OwnSideUseSpeech", &C::OwnSideUseSpeech)
                                      .Field("OwnSideUseLine", &C::OwnSideUseLine)
                                      .Field("OtherSideUseSound", &C::OtherSideUseSound)
                                      .Field("OtherSideUseSpeech", &C::OtherSideUseSpeech)
                                      .Field("OtherSideUseLine", &C::OtherSideUseLine)
                                      .Field("MarkerImage", &C::MarkerImage)
                                      .Field("MarkerPalette", &C::MarkerPalette)
                                      .Field("MarkerSequence", &C::MarkerSequence)
                                      .Field("MarkerSymbolImage", &C::MarkerSymbolImage)
                                      .Field("MarkerSymbolPalette", &C::MarkerSymbolPalette)
                                      .Field("MarkerSymbolSequence", &C::MarkerSymbolSequence)
                                      .Field("MarkerRingSequence", &C::MarkerRingSequence)
                                      .Field("MarkerClockSequence", &C::MarkerClockSequence)
                                      .Field("ShowMarker", &C::ShowMarker)
                                      .Field("MarkerOption", &C::MarkerOption)
                                      .Field("MarkerValue", &C::MarkerValue)
                                      .Field("CommandName", &C::CommandName)
                                      .Field("ChargeTicks", &C::ChargeTicks)
                                      .Field("PerEntityKey", &C::PerEntityKey)
                                      .Field("SingleUse", &C::SingleUse)
                                      .Field("BeginsReady", &C::BeginsReady)
                                      .Field("DisplayRelations", &C::DisplayRelations)
                                      .Field("ShowHighlight", &C::ShowHighlight)
                                      .Field("HighlightDuration", &C::HighlightDuration)
                                      .Field("Ordering", &C::Ordering);
    // The local static is bound on the first call, so later calls return the same description
    // without listing the fields again.
    return info;
}

} // namespace Veltor::Common
