#pragma once

// The configuration shared by every charged ability: an entity's special
// ability that recharges over time, is aimed by its owner and is carried
// out by a command. The owner's ChargeTimerManager groups the abilities by
// key (the command name, with the entity ID for per-entity keys) into
// charge timers; the timer counts the charge and drives the ability (see
// ChargedAbility). The second condition pauses the ability: a paused one
// holds its charge, a disabled one resets it.
//
// Each notice comes as a triple: an interface sound, a speech notification
// and a text line. Empty names give nothing.

#include "Veltor.Mods.Common/Interfaces/TwoConditionComponentConfig.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class ChargedAbilityConfig : public TwoConditionComponentConfig {
public:
    // Appended to the configuration's class name to make the default
    // command name.
    static constexpr std::string_view CommandNameSuffix = "Command";

    // One notice's three names, as the ability plays them.
    struct Notice {
        std::string_view Sound;
        std::string_view Speech;
        std::string_view Line;
    };

    // Read by the interface and the computer players only.
    std::string Name;
    std::string Description;
    std::string SymbolImage = "icon";
    std::string SymbolSequence;
    std::string SymbolPalette = "chrome";
    // Localised into the charge timer's two texts when the timer is made.
    std::optional<std::string> FirstTextKey;
    std::optional<std::string> SecondTextKey;
    // The cursors of the aiming modes over a valid and an invalid target.
    std::string TargetCursor = "ability";
    std::string BlockedTargetCursor = "generic-blocked";
    // Registered with the owner's prerequisite registry under the key.
    std::vector<std::string> Prerequisites;

    // To the local participant when the ability comes into being on another
    // participant's entity.
    std::string CreatedSound;
    std::string CreatedSpeech;
    std::string CreatedLine;
    // To the owner when charging starts and when the charge is complete.
    std::string ChargeStartSound;
    std::string ChargeStartSpeech;
    std::string ChargeStartLine;
    std::string ReadySound;
    std::string ReadySpeech;
    std::string ReadyLine;
    // To the owner when aiming starts.
    std::string AimingSound;
    std::string AimingSpeech;
    std::string AimingLine;
    // Played by the interface when the owner tries an inactive ability.
    std::string InactiveSound;
    std::string InactiveSpeech;
    std::string InactiveLine;
    // To the local participant when the ability is used: allied with the
    // owner or not.
    std::string OwnSideUseSound;
    std::string OwnSideUseSpeech;
    std::string OwnSideUseLine;
    std::string OtherSideUseSound;
    std::string OtherSideUseSpeech;
    std::string OtherSideUseLine;

    // The beacon-style marker derived abilities place at their target.
    std::string MarkerImage = "beacon";
    std::string MarkerPalette = "player";
    std::string MarkerSequence = "arrow";
    std::string MarkerSymbolImage;
    std::string MarkerSymbolPalette;
    std::string MarkerSymbolSequence;
    std::string MarkerRingSequence;
    std::string MarkerClockSequence;
    bool ShowMarker = false;
    bool MarkerOption = true;
    int32_t MarkerValue = 0;

    // The command that carries the ability out, and the timer key.
    std::string CommandName;
    // The full charge, in ticks.
    int32_t ChargeTicks = 0;
    // The key carries the entity ID: every entity charges on its own.
    bool PerEntityKey = false;
    // After one use the timer stays used up.
    bool SingleUse = false;
    // A new timer starts ready instead of with the full charge.
    bool BeginsReady = false;
    // The viewers (relationship flags) to whom the interface shows the
    // countdown.
    int32_t DisplayRelations = 0;
    // Carrying out adds a timed highlight at the target, for this long.
    bool ShowHighlight = false;
    int32_t HighlightDuration = 125;
    // Sort key among the owner's abilities.
    int32_t Ordering = 9999;

    Notice CreatedNotice() const noexcept { return {CreatedSound, CreatedSpeech, CreatedLine}; }
    Notice ChargeStartNotice() const noexcept { return {ChargeStartSound, ChargeStartSpeech, ChargeStartLine}; }
    Notice ReadyNotice() const noexcept { return {ReadySound, ReadySpeech, ReadyLine}; }
    Notice AimingNotice() const noexcept { return {AimingSound, AimingSpeech, AimingLine}; }
    Notice OwnSideUseNotice() const noexcept { return {OwnSideUseSound, OwnSideUseSpeech, OwnSideUseLine}; }
    Notice OtherSideUseNotice() const noexcept { return {OtherSideUseSound, OtherSideUseSpeech, OtherSideUseLine}; }

    // The longest charge whose hundredths still fit an int32.
    static constexpr int32_t MaxChargeTicks = INT32_MAX / 100;

    // ContentError for a charge outside 0..MaxChargeTicks.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // Every derived configuration names its own class, which gives the
    // default command name.
    explicit ChargedAbilityConfig(std::string_view className);
};

} // namespace Veltor::Common
