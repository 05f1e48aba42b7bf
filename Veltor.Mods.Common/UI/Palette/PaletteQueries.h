#pragma once

// What the production and charge-timer widgets show, computed from the
// state of the queues, the charge timers and the provider-share condition:
// the clock-overlay frames, the rows and icons in their order, the texts of
// the countdown list and the key and pointer tests of the palettes. Each
// query reads what it is given as it stands and changes nothing; none of
// it is simulation state.
//
// The three sorts (bar rows, palette timers, production icons) are
// ascending and stable, ties keeping the order they came in, so that the
// abilities that keep the default ordering 9999 come after those with a
// lower one.

#include "Veltor.Game/Input/KeyChordRef.h"
#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Mods.Common/UI/Palette/CountdownLine.h"
#include "Veltor.Mods.Common/UI/Palette/TimerRow.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class EntityDescriptor;
class ParticipantObject;
class SimulationWorld;
}

namespace Veltor::Common {

class ChargeTimer;
class ChargeTimerManager;
class ProductionItem;
class ProductionQueue;
class ShareOfProviders;

// Which frame a timer of no charge time shows.
enum class ZeroChargeFrame { First, Last };

class PaletteQueries {
public:
    // The localised message of a countdown line, with the arguments
    // PlayerArgument, AbilityArgument and TimeArgument.
    static constexpr std::string_view CountdownMessage = "charge-countdown";
    static constexpr std::string_view PlayerArgument = "player";
    static constexpr std::string_view AbilityArgument = "ability";
    static constexpr std::string_view TimeArgument = "time";
    // A ready line blinks white for the second half of every period of
    // this many local frames.
    static constexpr int32_t BlinkPeriod = 50;

    // Of a clock animation of frames frames (at least 1): 0 at the start of
    // the production, frames - 1 at its end; 0 for an item of no frames.
    static int32_t ItemClockFrame(const ProductionItem& item, int32_t frames);
    static int32_t TimerClockFrame(const ChargeTimer& timer, int32_t frames, ZeroChargeFrame zeroCharge);
    // The same of a charge time and the remaining charge (in hundredths of
    // a tick).
    static int32_t ChargeClockFrame(int32_t chargeTicks, int32_t remaining, int32_t frames, ZeroChargeFrame zeroCharge);

    // The unblocked timers of the manager by ordering, numbered in that
    // order.
    static std::vector<TimerRow> BarRows(const ChargeTimerManager& manager);
    static std::vector<ChargeTimer*> PaletteTimers(const ChargeTimerManager& manager);
    // The queue's listed types by palette order; empty without a queue.
    static const std::vector<const EntityDescriptor*>& NoIcons();
    static std::vector<const EntityDescriptor*> ProductionIcons(const ProductionQueue* queue);
    // The prefix and the slot's number, counted from 1, in plain digits.
    static std::string SlotKeyText(std::string_view prefix, int32_t index);
    static bool NameMatches(std::string_view entryName, std::string_view capturedName) noexcept {
        return entryName == capturedName;
    }
    static bool QueueHasFinishedItem(const ProductionQueue& queue);

    // The countdown list: the charge timers of every participant entity
    // that is alive and whose owner plays, manager after manager, that have
    // a source, a display relation and are not blocked.
    static std::vector<ChargeTimer*> CountdownTimers(SimulationWorld& world);
    // Whether the viewed participant (else the local one) may see the
    // timer's line: its relation to the owner of the timer's first source
    // lies in the ability's display relations. True with neither.
    static bool CountdownVisibleTo(const ChargeTimer& timer);
    // The line of a timer that has a source; localFrame is the local frame
    // counter of the current match. The second form reads it from the
    // current match (InvalidOperationError without one).
    static CountdownLine CountdownLineOf(const ChargeTimer& timer, int32_t localFrame);
    static CountdownLine CountdownLineOf(const ChargeTimer& timer);
    // The parts of a line: the clock text of the remaining charge at
    // frameMs milliseconds a tick (whole seconds, rounded up), and the
    // colour, white in the second half of each blink period while ready.
    static std::string CountdownTimeText(int32_t remaining, int32_t frameMs);
    static ArgbColor CountdownColour(bool ready, int32_t localFrame, ArgbColor entityColour) noexcept;
    // Whether a viewer of the relation (as the owner sees it) lies in the
    // mask of display relations.
    static bool RelationShown(int32_t relation, int32_t mask) noexcept { return (relation & ~mask) == 0; }

    // The participant's share-of-providers condition; null without one.
    static ShareOfProviders* ShareOfParticipant(const ParticipantObject& participant);
    static bool IsPlaying(const ParticipantObject& participant);
    // The condition the share display shows: that of the world's first
    // participant; null when it has none.
    static ShareOfProviders* DisplayedShare(const SimulationWorld& world);
    // Of the playing participants' conditions that reach their share with
    // a countdown of 1 or more, the one with the smallest countdown (the
    // first of equal ones); participants without one are passed over. Null
    // for none.
    static ShareOfProviders* ClosestShare(const SimulationWorld& world);

    // False without a binding.
    static bool KeyBindingMatches(const std::optional<KeyChordRef>& binding, const KeyboardInput& input);
    // The key input the production palette tests its bindings with: the
    // same without the Shift modifier, which the palette hands on to its
    // click handling.
    static KeyboardInput WithoutFirstModifier(KeyboardInput input) noexcept;
    static bool ContainsPointer(const IntRect& rect, Int2Pair point) noexcept { return rect.Contains(point); }
};

} // namespace Veltor::Common
