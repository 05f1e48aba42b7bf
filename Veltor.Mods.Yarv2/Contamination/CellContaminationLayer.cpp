/*
 * Keeps the contamination levels of the map's cells and mirrors them into effects that the world
 * draws. AddLevel and Tick change the entries in cells_ and mark the cells in dirty_;
 * UpdateVisuals works through dirty_ later and alone changes drawn_. Levels and countdowns never
 * depend on what the viewer sees. A cell whose entry goes must already be marked, or its drawn
 * copy would stay behind.
 */
#include "Veltor.Mods.Yarv2/Contamination/CellContaminationLayer.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Sync/SyncDigest.h"
#include "Veltor.Game/Support/Errors.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Veltor::Yarv2 {

namespace {

ContaminationLook LookOf(const CellContaminationLayerConfig& config) {
    ContaminationLook look;
    look.Colour = config.Colour;
    look.MaxLevel = config.MaxLevel;
    look.MinAlpha = config.MinAlpha;
    look.DepthOffset = config.DepthOffset;
    // With the default rules this is (64 - 4) * 255 / 499 = 30, the fraction being dropped.
    look.AlphaScale = config.AlphaScale();
    return look;
}

} // namespace

// The look and the decay factor are worked out once here, while UpdateInterval and MaxLevel are
// read from the configuration at each use. With the default rules the factor is 15 * 693 / 150 =
// 69 per mille.
CellContaminationLayer::CellContaminationLayer(SimulationWorld& world, const CellContaminationLayerConfig& config)
    : world_(&world), config_(&config), look_(LookOf(config)), decayFactor_(config.DecayFactor()) {}

int32_t CellContaminationLayer::LevelAt(PackedCell cell) const {
    const std::unique_ptr<ContaminatedCell>* entry = cells_.Find(cell);
    // The stored level can be above MaxLevel, because AddLevel obeys only the cap its caller
    // passes.
    return entry == nullptr ? 0 : std::min((*entry)->Level(), config_->MaxLevel);
}

bool CellContaminationLayer::AddLevel(PackedCell cell, int32_t amount, int32_t cap) {
    std::unique_ptr<ContaminatedCell>* found = cells_.Find(cell);
    if (found == nullptr) {
        const GridMap* map = world_->Map();
        if (map == nullptr) throw NullReferenceError("A contamination layer needs the world's map.");
        found = &cells_.Add(cell, std::make_unique<ContaminatedCell>(look_, map, cell, map->CellCentre(cell)));
    }
    ContaminatedCell& entry = **found;
    // Restarted even when the level does not rise, so a cell hit every 10 ticks with an interval
    // of 15 never reaches a decay step.
    entry.SetCountdown(config_->UpdateInterval);
    // Summed wide: a large amount must not wrap into a lower level.
    const int64_t raised = std::min<int64_t>(int64_t{entry.Level()} + amount, cap);
    // A cell already above this caller's cap keeps its level: at 500, a cap of 400 changes
    // nothing. At 300, an amount of 250 with a cap of 500 gives 500.
    if (raised < entry.Level()) return false;
    const bool rose = raised > entry.Level();
    entry.SetLevel(static_cast<int32_t>(raised));
    dirty_.Set(cell, true);
    return rose;
}

bool CellContaminationLayer::DecayStep(ContaminatedCell& entry) const {
    entry.SetCountdown(entry.Countdown() - 1);
    if (entry.Countdown() > 0) return false;
    entry.SetCountdown(config_->UpdateInterval);
    // Wide, so that a high level cannot wrap into a gain.
    const int64_t share = int64_t{decayFactor_} * entry.Level();
    // The loss is at least 1, so that small levels still run out. With a factor of 69, level 500
    // loses 34500 / 1000 = 34, while level 14 has a share of 966 and loses 1. A factor of 0 gives
    // one level per step.
    const int64_t loss = share <= 999 ? 1 : share / 1000;
    entry.SetLevel(static_cast<int32_t>(std::max<int64_t>(int64_t{entry.Level()} - loss, INT32_MIN)));
    return true;
}

void CellContaminationLayer::Tick() {
    bool anyGone = false;
    for (const auto& [cell, entry] : cells_) {
        if (!DecayStep(*entry)) continue;
        // Marked before the entry can be dropped below: a dirty cell without an entry is what
        // tells UpdateVisuals to remove the copy.
        dirty_.Set(cell, true);
        if (entry->Level() <= 0) anyGone = true;
    }
    if (!anyGone) return;
    // Rebuilt in one pass: removing keys one by one would shift the rest
    // each time.
    std::vector<PackedCell> kept;
    kept.reserve(cells_.Count());
    for (const auto& [cell, entry] : cells_)
        if (entry->Level() > 0) kept.push_back(cell);
    OrderedMap<PackedCell, std::unique_ptr<ContaminatedCell>> survivors;
    survivors.Reserve(kept.size());
    // Adding in the old order keeps the order of first contamination, which LevelsSyncValue walks.
    // Only the owning pointers move, so the surviving entries stay at their addresses.
    for (PackedCell cell : kept) survivors.Add(cell, std::move(*cells_.Find(cell)));
    cells_ = std::move(survivors);
}

void CellContaminationLayer::UpdateVisuals(SimEntity& owner) {
    if (dirty_.Empty()) return;
    SimulationWorld& world = owner.World();
    OrderedMap<PackedCell, bool> hidden;
    bool anyGone = false;
    for (const auto& [cell, flag] : dirty_) {
        if (world.NotVisibleAtCell(cell)) {
            // Stays dirty for a later frame. If the cell is contaminated and clean again before it
            // is seen, nothing is drawn for it.
            hidden.Add(cell, flag);
            continue;
        }
        const std::unique_ptr<ContaminatedCell>* entry = cells_.Find(cell);
        ContaminatedCell** copy = drawn_.Find(cell);
        if (copy != nullptr && *copy != nullptr) {
            // The world's list is searched for each removal: a changed
            // cell's copy is brought up to date where it stands instead.
            if (entry != nullptr) {
                (*copy)->CopyStateFrom(**entry);
                continue;
            }
            // The world hands back ownership, so the effect is destroyed at the end of this block;
            // the pointer in drawn_ is cleared to keep it from dangling.
            std::unique_ptr<WorldEffect> removed = world.RemoveEffect(*copy);
            *copy = nullptr;
            anyGone = true;
            continue;
        }
        if (entry != nullptr) {
            auto made = std::make_unique<ContaminatedCell>(**entry);
            // The plain pointer is stored first, since made is empty once it has been moved into
            // the world's list.
            drawn_.Set(cell, made.get());
            world.AddEffect(std::move(made));
        }
    }
    dirty_ = std::move(hidden);
    if (!anyGone) return;
    // Cells whose copy went leave in one pass.
    OrderedMap<PackedCell, ContaminatedCell*> shown;
    shown.Reserve(drawn_.Count());
    for (const auto& [cell, copy] : drawn_)
        if (copy != nullptr) shown.Add(cell, copy);
    drawn_ = std::move(shown);
}

const ContaminatedCell* CellContaminationLayer::EntryAt(PackedCell cell) const {
    const std::unique_ptr<ContaminatedCell>* entry = cells_.Find(cell);
    return entry == nullptr ? nullptr : entry->get();
}

const ContaminatedCell* CellContaminationLayer::DrawnCopyAt(PackedCell cell) const {
    ContaminatedCell* const* copy = drawn_.Find(cell);
    return copy == nullptr ? nullptr : *copy;
}

int32_t CellContaminationLayer::LevelsSyncValue() const {
    SyncDigest digest;
    digest.Add(static_cast<int32_t>(cells_.Count()));
    // Only simulation state is folded: drawn_ and dirty_ follow the viewer's sight and would
    // differ between players.
    for (const auto& [cell, entry] : cells_) digest.Add(cell.Bits()).Add(entry->Level()).Add(entry->Countdown());
    return digest.Value();
}

const TypeInfo& CellContaminationLayer::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CellContaminationLayer>("CellContaminationLayer")
                                      .Interface<TickingComponent>()
                                      .Interface<RenderTickingComponent>()
                                      .Interface<SyncedComponent>()
                                      .Property("LevelsSyncValue", &CellContaminationLayer::LevelsSyncValue)
                                      .Synced();
    return info;
}

} // namespace Veltor::Yarv2
