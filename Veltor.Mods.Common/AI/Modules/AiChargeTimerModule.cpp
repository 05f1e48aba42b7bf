/*
 * Turns a ready charge timer into an aimed command, paced by the wait table waits_. Tick lowers a
 * timer's wait, asks DecisionFor for its decision, lets FindArea pick a map square and hands that
 * square's corner to FindCell. The wait written afterwards, for a failed search or a queued
 * command, decides when the timer is searched for again. OnCreated must have found the timer
 * manager first, since Tick and LoadState do nothing without it. SaveState and LoadState translate
 * between timer pointers, which identify waits at run time, and timer keys, which are what a save
 * holds.
 */
#include "Veltor.Mods.Common/AI/Modules/AiChargeTimerModule.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/MapCoord.h"
#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImageLayer.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/AI/AiSavedStateEntries.h"
#include "Veltor.Mods.Common/AI/AreaDecision.h"
#include "Veltor.Mods.Common/AI/BotController.h"
#include "Veltor.Mods.Common/AI/Modules/AiChargeTimerModuleConfig.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimer.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimerManager.h"
#include "Veltor.Mods.Common/Abilities/ChargedAbility.h"
#include "Veltor.Mods.Common/Abilities/ChargedAbilityConfig.h"
#include "Veltor.Mods.Common/Helpers/BotDebugLine.h"
#include "Veltor.Mods.Common/Helpers/SequenceHelpers.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

// A coarse square that reached the minimum rating: its starting corner in map coordinates, not
// cells, and the summed rating of its entities and frozen images.
struct RatedSquare {
    int32_t U = 0;
    int32_t V = 0;
    int32_t Rating = 0;
};

} // namespace

// The table points into config.Decisions, so the config must outlive the module and its vector
// must not change afterwards. LoadDecisions has already refused repeated command names.
AiChargeTimerModule::AiChargeTimerModule(SimEntity& entity, const AiChargeTimerModuleConfig& config)
    : AiModuleComponent(entity, config), config_(&config), player_(&Participant()) {
    for (const AreaDecision& decision : config.Decisions) decisionsByKey_.Add(decision.CommandName, &decision);
}

void AiChargeTimerModule::OnCreated(SimEntity& entity) {
    AiModuleComponent::OnCreated(entity);
    // The participant's own entity may not be filed as such yet while it
    // is being built: its components are looked at directly.
    timerManager_ = nullptr;
    // The first manager in component order wins; with none, the pointer stays null and the module
    // idles.
    for (const std::unique_ptr<Object>& component : entity.Components())
        if (auto* manager = TypeCast<ChargeTimerManager>(component.get())) {
            timerManager_ = manager;
            break;
        }
}

// Only the first source is consulted, so further sources of the same timer have no say in the
// decision. Find returns a pointer to the stored pointer, hence the second dereference; null means
// the command has no decision.
const AreaDecision* AiChargeTimerModule::DecisionFor(const ChargeTimer& timer) const {
    if (timer.Sources().empty()) return nullptr;
    const AreaDecision* const* decision = decisionsByKey_.Find(timer.Sources().front()->Config().CommandName);
    return decision == nullptr ? nullptr : *decision;
}

// Tick gets here only with a wait of 0 or less, so the delay practically replaces it: wait 0 and a
// delay of 40 store 40, and the timer is next searched for 40 ticks later if it is ready and was
// not blocked meanwhile.
void AiChargeTimerModule::WaitForNextScan(const ChargeTimer& timer, const AreaDecision& decision, int32_t wait) {
    waits_.Set(&timer, wait + decision.NextScanDelay(World()));
}

void AiChargeTimerModule::Tick(BotController& bot) {
    if (timerManager_ == nullptr) return;
    const std::vector<std::string> who{player_->InternalName()};
    for (const auto& [key, owned] : timerManager_->Timers()) {
        const ChargeTimer& timer = *owned;
        // Leaving before the countdown freezes the wait of a blocked timer. One that is merely not
        // ready still counts down below.
        if (timer.IsBlocked()) continue;
        int32_t& stored = waits_[&timer];
        if (stored > 0) --stored;
        const int32_t wait = stored;
        if (!timer.IsReady() || wait > 0) continue;
        const AreaDecision* decision = DecisionFor(timer);
        // No wait is set here, so a timer without a decision costs just this lookup on each tick
        // it is ready.
        if (decision == nullptr) continue;
        const std::optional<PackedCell> area = FindArea(timer);
        if (!area.has_value()) {
            WriteBotDebugLine("Bot {} found no area for {}.", std::vector<std::string>{who[0], key});
            WaitForNextScan(timer, *decision, wait);
            continue;
        }
        // A margin of 1 lets the fine scan look one cell beyond the square on each side. It can
        // still fail after the coarse scan succeeded, because it rates single positions instead of
        // whole squares.
        const std::optional<PackedCell> cell = FindCell(timer, *area, 1);
        const GridMap* map = World().Map();
        if (!cell.has_value() || map == nullptr) {
            WriteBotDebugLine("Bot {} found no cell for {}.", std::vector<std::string>{who[0], key});
            WaitForNextScan(timer, *decision, wait);
            continue;
        }
        WriteBotDebugLine("Bot {} aims {} at {}.", std::vector<std::string>{who[0], key, cell->ToString()});
        // A wait of 0 becomes 10 here; the next tick lowers it to 9 and the tenth to 0, when a
        // timer that is still ready may be aimed again. Without it the same command could be
        // queued on the very next tick.
        waits_.Set(&timer, wait + CommandWait);
        // The command is named by the timer's key, whereas the decision was found by the source's
        // CommandName.
        CommandRecord record = CommandRecord::CreateWithTarget(key, timerManager_->Entity().shared_from_this(),
                                                               CommandTarget::Cell(*map, *cell, 0), false);
        record.SetExtraData(0xFFFFFFFFu);
        record.SetSilent(true);
        bot.QueueCommand(record);
    }
    // A wait's timer may be gone (its entity left the world): it is found
    // by identity among the manager's timers, never read.
    for (const auto& [timer, wait] : waits_) {
        bool held = false;
        for (const auto& [key, owned] : timerManager_->Timers())
            if (owned.get() == timer) {
                held = true;
                break;
            }
        if (!held) staleTimers_.push_back(timer);
    }
    // Removal waits until the walk over waits_ is done, so the table does not change under its own
    // loop. A leftover entry would hand its wait to a later timer allocated at the same address.
    for (const ChargeTimer* timer : staleTimers_) waits_.Remove(timer);
    staleTimers_.clear();
}

// Rates the map in squares of CoarseRadius, drops those below MinimumRating, then takes a random
// one among the rest that is at least average. Choosing among several good squares keeps the
// target from being the single best one each time.
std::optional<PackedCell> AiChargeTimerModule::FindArea(const ChargeTimer& timer) {
    const AreaDecision* decision = DecisionFor(timer);
    if (decision == nullptr) {
        WriteBotDebugLine("Bot {} has no decision for {}.",
                          std::vector<std::string>{player_->InternalName(), timer.Key()});
        return std::nullopt;
    }
    const GridMap* map = World().Map();
    const int32_t step = decision->CoarseRadius;
    // A step below 1 would never leave the first square.
    if (map == nullptr || step < 1) return std::nullopt;
    const CellIndexService* index = World().CellIndex();
    const SimEntity* own = player_->ParticipantEntity();
    const FrozenImageLayer* layer = own == nullptr ? nullptr : own->GetOrDefault<FrozenImageLayer>();
    const int32_t gridType = map->GridTypeValue();
    const Int3Offset height(0, 0, SimulationWorld::CircleQueryHalfHeight);
    std::vector<RatedSquare> kept;
    int32_t sum = 0;
    // With a width of 50 and a step of 20 the squares start at 0, 20 and 40, so the last one
    // reaches past the map's edge. The 64-bit counters keep the final addition from overflowing.
    for (int64_t u = 0; u < map->Width(); u += step) {
        for (int64_t v = 0; v < map->Height(); v += step) {
            const auto U = static_cast<int32_t>(u), V = static_cast<int32_t>(v);
            const PackedCell from = MapCoord(U, V).ToCell(gridType);
            const PackedCell to = MapCoord(U + step, V + step).ToCell(gridType);
            int32_t rating = 0;
            if (index != nullptr) {
                const std::vector<SimEntity*> entities =
                    index->EntitiesInBox(map->CellCentre(from) - height, map->CellCentre(to) + height);
                rating += decision->RateEntities(entities, *player_);
            }
            // Images in the participant's frozen layer count on top of the live entities; without
            // a layer the entities alone decide.
            if (layer != nullptr) rating += decision->RateImages(layer->InRegion(from, to, true), *player_);
            if (rating < decision->MinimumRating) continue;
            kept.push_back({U, V, rating});
            sum += rating;
        }
    }
    if (kept.empty()) return std::nullopt;
    // Dropped squares do not pull the average down. Ratings 10, 20 and 60 give 30, which leaves
    // only the last; 3 and 4 give 3 after integer division, so both stay in the draw.
    const int32_t average = sum / static_cast<int32_t>(kept.size());
    for (const RatedSquare& square : ShuffleSequence(std::move(kept), Random()))
        if (square.Rating >= average) return MapCoord(square.U, square.V).ToCell(gridType);
    return std::nullopt;
}

// Searches a grid of candidate cells around the corner and rates the area about each cell's
// centre, which is what the aimed command will hit.
std::optional<PackedCell> AiChargeTimerModule::FindCell(const ChargeTimer& timer, PackedCell corner, int32_t margin) {
    const AreaDecision* decision = DecisionFor(timer);
    if (decision == nullptr) {
        WriteBotDebugLine("Bot {} has no decision for {}.",
                          std::vector<std::string>{player_->InternalName(), timer.Key()});
        return std::nullopt;
    }
    const GridMap* map = World().Map();
    const int64_t reach = int64_t{margin} + decision->CoarseRadius;
    const int32_t step = decision->FineRadius;
    if (map == nullptr || step < 1) return std::nullopt;
    std::optional<PackedCell> chosen;
    int32_t best = 0;
    // With margin 1, CoarseRadius 8 and FineRadius 3 the offsets are -1, 2, 5 and 8 on each axis,
    // 16 candidates in all; the next offset, 11, lies past the reach of 9.
    for (int64_t dx = -int64_t{margin}; dx <= reach; dx += step) {
        for (int64_t dy = -int64_t{margin}; dy <= reach; dy += step) {
            const PackedCell candidate = corner + CellOffset(static_cast<int32_t>(dx), static_cast<int32_t>(dy));
            const int32_t rating = decision->RateArea(World(), map->CellCentre(candidate), *player_);
            // The strict comparison keeps the earlier cell on a tie, and starting from 0 refuses a
            // rating of 0 even where MinimumRating would allow it.
            if (rating > best && rating >= decision->MinimumRating) {
                best = rating;
                chosen = candidate;
            }
        }
    }
    return chosen;
}

std::optional<std::vector<TextEntry>> AiChargeTimerModule::SavedData(SimEntity&) { return SaveState(); }

// A disabled module saves nothing at all, while an enabled one writes the waits node even when it
// is empty.
std::optional<std::vector<TextEntry>> AiChargeTimerModule::SaveState() const {
    if (IsDisabled()) return std::nullopt;
    std::vector<TextEntry> waits;
    for (const auto& [timer, wait] : waits_) waits.push_back(SavedLeaf(timer->Key(), std::to_string(wait)));
    std::vector<TextEntry> entries;
    entries.emplace_back(SharedText(WaitsKey), SharedText(), std::move(waits));
    return entries;
}

// Needs OnCreated to have run, because saved keys are resolved through the manager's timers. Waits
// of timers that the saved list does not mention stay as they are.
void AiChargeTimerModule::LoadState(const TextNode& node) {
    if (World().IsReplay() || timerManager_ == nullptr) return;
    const TextEntry* list = node.EntryWithKey(WaitsKey);
    if (list == nullptr) return;
    std::vector<std::pair<const ChargeTimer*, int32_t>> loaded;
    for (const TextEntry& entry : list->Node().Children()) {
        const ChargeTimer* timer = timerManager_->TimerFor(entry.Key().View());
        if (timer == nullptr) continue;
        const std::optional<int32_t> wait = ParseSavedEntry<int32_t>(list->Node(), entry.Key().View());
        if (wait.has_value()) loaded.emplace_back(timer, *wait);
    }
    // Reached only once the whole list has parsed, so a bad entry cannot leave the table half
    // restored.
    for (const auto& [timer, wait] : loaded) waits_.Set(timer, wait);
}

// Built on the first call and shared afterwards; the interface entry matches the second C++ base
// class.
const TypeInfo& AiChargeTimerModule::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AiChargeTimerModule>("AiChargeTimerModule")
                                      .Base<AiModuleComponent>()
                                      .Interface<SavedDataComponent>();
    return info;
}

} // namespace Veltor::Common
