/*
 * Works out what palettes and timer displays show: clock frames, sorted lists, countdown lines and
 * the share closest to its end. The functions keep no state between calls and leave the simulation
 * objects as they are. Lists are sorted stably, so entries of equal order stay in the sequence
 * their source gave them. Timers and shares are returned as plain pointers that remain owned by
 * their managers and entities.
 */
#include "Veltor.Mods.Common/UI/Palette/PaletteQueries.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Simulation/Components/ComponentRegistry.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimer.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimerManager.h"
#include "Veltor.Mods.Common/Abilities/ChargedAbility.h"
#include "Veltor.Mods.Common/Abilities/ChargedAbilityConfig.h"
#include "Veltor.Mods.Common/Helpers/ClockText.h"
#include "Veltor.Mods.Common/Participants/ShareOfProviders.h"
#include "Veltor.Mods.Common/Production/ProducibleConfig.h"
#include "Veltor.Mods.Common/Production/ProductionItem.h"
#include "Veltor.Mods.Common/Production/ProductionQueue.h"

#include <algorithm>
#include <limits>

namespace Veltor::Common {

namespace {

constexpr ArgbColor OpaqueWhite{0xFFFFFFFFu};

// Timers without a source (and so without a configuration) sort last.
int32_t OrderingOf(const ChargeTimer& timer) {
    const ChargedAbilityConfig* info = timer.Info();
    return info == nullptr ? std::numeric_limits<int32_t>::max() : info->Ordering;
}

// A kind without the configuration counts as 0, so it sorts after negative orders and before
// positive ones.
int32_t PaletteOrderOf(const EntityDescriptor* descriptor) {
    const ProducibleConfig* producible = descriptor->GetConfigOrDefault<ProducibleConfig>();
    return producible == nullptr ? 0 : producible->PaletteOrder;
}

// The projection lets rows and bare timer pointers share one comparison.
template <class Entry, class Timer>
void SortByOrdering(std::vector<Entry>& entries, Timer timerOf) {
    std::stable_sort(entries.begin(), entries.end(), [&timerOf](const Entry& a, const Entry& b) {
        return OrderingOf(timerOf(a)) < OrderingOf(timerOf(b));
    });
}

// The first source stands for the whole timer; one without sources has no owner.
const ParticipantObject* OwnerOfFirstSource(const ChargeTimer& timer) {
    return timer.Sources().empty() ? nullptr : timer.Sources().front()->Entity().Owner();
}

} // namespace

// Maps progress onto frames 0 to frames - 1. With 9 frames, 200 in total and 50 left, 8 * 150 /
// 200 gives frame 6, and nothing left gives the last frame, 8. A total of zero has to return
// early, ahead of the division.
int32_t PaletteQueries::ItemClockFrame(const ProductionItem& item, int32_t frames) {
    const int32_t total = item.FramesTotal();
    if (total == 0) return 0;
    return Divide((frames - 1) * (total - item.FramesLeft()), total);
}

int32_t PaletteQueries::TimerClockFrame(const ChargeTimer& timer, int32_t frames, ZeroChargeFrame zeroCharge) {
    return ChargeClockFrame(timer.ChargeTicks(), timer.Remaining(), frames, zeroCharge);
}

int32_t PaletteQueries::ChargeClockFrame(int32_t chargeTicks, int32_t remaining, int32_t frames,
                                         ZeroChargeFrame zeroCharge) {
    if (chargeTicks == 0) return zeroCharge == ZeroChargeFrame::First ? 0 : frames - 1;
    // A timer whose sources changed may hold more (or less) than one
    // charge for a moment: the clock shows an empty or a full face then,
    // never a frame the sequence lacks.
    const int32_t frame = Divide((frames - 1) * (chargeTicks - remaining / 100), chargeTicks);
    // The inner max keeps the upper bound from falling below 0 when there are no frames, as
    // std::clamp requires ordered bounds.
    return std::clamp(frame, 0, std::max(0, frames - 1));
}

std::vector<TimerRow> PaletteQueries::BarRows(const ChargeTimerManager& manager) {
    std::vector<TimerRow> rows;
    for (const auto& [key, timer] : manager.Timers())
        if (!timer->IsBlocked()) rows.push_back({key, timer.get(), 0});
    SortByOrdering(rows, [](const TimerRow& row) -> const ChargeTimer& { return *row.Timer; });
    // Numbered after filtering and sorting, so the index is the row's place on screen and blocked
    // timers leave no gap.
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].Index = static_cast<int32_t>(i);
    return rows;
}

// Uses the same filter and order as BarRows, so a timer's position here equals its row index
// there.
std::vector<ChargeTimer*> PaletteQueries::PaletteTimers(const ChargeTimerManager& manager) {
    std::vector<ChargeTimer*> timers;
    for (const auto& [key, timer] : manager.Timers())
        if (!timer->IsBlocked()) timers.push_back(timer.get());
    SortByOrdering(timers, [](const ChargeTimer* timer) -> const ChargeTimer& { return *timer; });
    return timers;
}

// The static vector lets callers hold the reference for as long as they like.
const std::vector<const EntityDescriptor*>& PaletteQueries::NoIcons() {
    static const std::vector<const EntityDescriptor*> none;
    return none;
}

// Sorts a local list and leaves the queue's own order alone.
std::vector<const EntityDescriptor*> PaletteQueries::ProductionIcons(const ProductionQueue* queue) {
    if (queue == nullptr) return NoIcons();
    std::vector<const EntityDescriptor*> icons = queue->ListedTypes();
    std::stable_sort(icons.begin(), icons.end(), [](const EntityDescriptor* a, const EntityDescriptor* b) {
        return PaletteOrderOf(a) < PaletteOrderOf(b);
    });
    return icons;
}

std::string PaletteQueries::SlotKeyText(std::string_view prefix, int32_t index) {
    std::string text(prefix);
    // Slots count from 1: index 0 with the prefix Slot gives Slot1. Widening before the addition
    // keeps the largest index from overflowing.
    text += std::to_string(static_cast<int64_t>(index) + 1);
    return text;
}

bool PaletteQueries::QueueHasFinishedItem(const ProductionQueue& queue) {
    const std::vector<ProductionItem>& items = queue.QueuedItems();
    return std::any_of(items.begin(), items.end(), [](const ProductionItem& item) { return item.Finished(); });
}

// Collects across all managers in the world, in the order met and without sorting. Dead entities
// and those without a playing owner are passed over.
std::vector<ChargeTimer*> PaletteQueries::CountdownTimers(SimulationWorld& world) {
    std::vector<ChargeTimer*> timers;
    for (EntityComponentPair<ChargeTimerManager> pair : world.Components().All<ChargeTimerManager>()) {
        const ParticipantObject* owner = pair.Entity->Owner();
        if (pair.Entity->IsDead() || owner == nullptr || owner->IsNonPlaying()) continue;
        for (const auto& [key, timer] : pair.Component->Timers()) {
            // Must stay ahead of the next test: a timer without sources has no configuration, and
            // Info is dereferenced there.
            if (timer->Sources().empty()) continue;
            if (timer->Info()->DisplayRelations == 0) continue;
            if (timer->IsBlocked()) continue;
            timers.push_back(timer.get());
        }
    }
    return timers;
}

// Without an owner or a viewer there is no relation to judge, so the countdown is shown. The
// viewed participant takes precedence over the local one, and the stance asked for is the owner's
// toward the viewer.
bool PaletteQueries::CountdownVisibleTo(const ChargeTimer& timer) {
    const ParticipantObject* owner = OwnerOfFirstSource(timer);
    if (owner == nullptr) return true;
    const SimulationWorld& world = owner->World();
    const ParticipantObject* viewer =
        world.ViewingParticipant() != nullptr ? world.ViewingParticipant() : world.LocalParticipant();
    if (viewer == nullptr) return true;
    const ChargedAbilityConfig* info = timer.Info();
    return RelationShown(static_cast<int32_t>(owner->StanceToward(viewer)),
                         info == nullptr ? 0 : info->DisplayRelations);
}

std::string PaletteQueries::CountdownTimeText(int32_t remaining, int32_t frameMs) {
    // Hundredths become whole ticks, dropping any part: 150000 is 1500 ticks, one minute at 40 ms
    // each.
    return FormatTicksAsClock(remaining / 100, frameMs, false);
}

ArgbColor PaletteQueries::CountdownColour(bool ready, int32_t localFrame, ArgbColor entityColour) noexcept {
    // A ready timer keeps the entity's colour for the first half of each period and turns white
    // for the second. If the period were 50, frames 0 to 24 would be coloured and 25 to 49 white.
    return ready && localFrame % BlinkPeriod >= BlinkPeriod / 2 ? OpaqueWhite : entityColour;
}

// The timer must have at least one source, as front is taken unchecked; CountdownTimers lists only
// such timers. Without an owner the name is empty and the line is white, so no blinking shows.
CountdownLine PaletteQueries::CountdownLineOf(const ChargeTimer& timer, int32_t localFrame) {
    const SimEntity& entity = timer.Sources().front()->Entity();
    const ParticipantObject* owner = entity.Owner();
    const std::string time = CountdownTimeText(timer.Remaining(), entity.World().Timestep());
    const std::string player = owner == nullptr ? std::string() : owner->PlayerName();
    CountdownLine line;
    line.Text = LocalizeText(CountdownMessage,
                             {PlayerArgument, player, AbilityArgument, timer.FirstText(), TimeArgument, time});
    line.Colour = CountdownColour(timer.IsReady(), localFrame, owner == nullptr ? OpaqueWhite : owner->CurrentColour());
    return line;
}

CountdownLine PaletteQueries::CountdownLineOf(const ChargeTimer& timer) {
    return CountdownLineOf(timer, ApplicationCore::LocalFrameNumber());
}

// Null when the participant has no entity or the entity lacks the component, so callers need to
// check.
ShareOfProviders* PaletteQueries::ShareOfParticipant(const ParticipantObject& participant) {
    const SimEntity* entity = participant.ParticipantEntity();
    return entity == nullptr ? nullptr : entity->GetOrDefault<ShareOfProviders>();
}

bool PaletteQueries::IsPlaying(const ParticipantObject& participant) { return !participant.IsNonPlaying(); }

ShareOfProviders* PaletteQueries::DisplayedShare(const SimulationWorld& world) {
    const std::vector<ParticipantObject*>& participants = world.Participants();
    return participants.empty() ? nullptr : ShareOfParticipant(*participants.front());
}

// Considers playing participants whose countdown is at least 1 and whose share reaches the
// percentage. Of countdowns 300, 0 and 120 the last wins; on a tie the earlier participant stays,
// and null means that nobody qualifies.
ShareOfProviders* PaletteQueries::ClosestShare(const SimulationWorld& world) {
    ShareOfProviders* closest = nullptr;
    for (const ParticipantObject* p : world.Participants()) {
        if (!IsPlaying(*p)) continue;
        ShareOfProviders* share = ShareOfParticipant(*p);
        if (share == nullptr || share->Countdown() < 1 || !share->ReachesPercent()) continue;
        if (closest == nullptr || share->Countdown() < closest->Countdown()) closest = share;
    }
    return closest;
}

// A binding that is not set matches no input.
bool PaletteQueries::KeyBindingMatches(const std::optional<KeyChordRef>& binding, const KeyboardInput& input) {
    return binding.has_value() && binding->IsActivatedBy(input);
}

KeyboardInput PaletteQueries::WithoutFirstModifier(KeyboardInput input) noexcept {
    // Clears the lowest modifier bit and keeps the others, so a value of 3 becomes 2. The input is
    // a copy, so the caller's event does not change.
    input.Modifiers = static_cast<ModifierKeys>(static_cast<int32_t>(input.Modifiers) & ~1);
    return input;
}

} // namespace Veltor::Common
