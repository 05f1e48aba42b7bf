/*
 * Answers for one movement class what a cell costs, who may enter it and which slot is free, from
 * records cached per layer and cell. WorldLoaded must run before the cached records are read: it
 * subscribes to the map and the occupancy map and fills the grids. A terrain change is worked in
 * at once, while an occupancy change only marks the record stale, and the next reader sums the
 * occupants again through FreshRecord. CanEnter settles what it can from that summary and turns to
 * the single occupants for the rest. Even a query may therefore write to the grids.
 */
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Movement/Cells/CellOccupancyMap.h"
#include "Veltor.Mods.Common/Movement/Cells/OccupantBlockingPredicate.h"
#include "Veltor.Mods.Common/Movement/Layers/CustomMovementLayer.h"

#include <fmt/format.h>

#include <cstdlib>

namespace Veltor::Common {

TerrainMovementRules::TerrainMovementRules(const TerrainMovementRulesConfig& config, GridMap& map,
                                           const std::vector<std::string>& terrainTypeNames)
    : config_(config), map_(map), sharesCells_(config.SharesCells) {
    // Kept in the order of the names, so that a terrain index from the map finds its entry
    // directly, without a lookup by name.
    terrainEntries_.reserve(terrainTypeNames.size());
    for (const std::string& name : terrainTypeNames) {
        const TerrainCostEntry* entry = config.TerrainCosts.Find(name);
        terrainEntries_.push_back(entry != nullptr ? *entry : TerrainCostEntry::ImpassableEntry());
    }
}

// The handlers hold this object's address and would be called on a dead object if they stayed. The
// map and the occupancy map must therefore still be alive here.
TerrainMovementRules::~TerrainMovementRules() {
    if (!attached_) return;
    map_.Tiles().RemoveCellChanged(tilesHandler_);
    map_.CustomTerrain().RemoveCellChanged(overrideHandler_);
    occupancy_->CellChanged.Remove(occupancyHandler_);
}

void TerrainMovementRules::WorldLoaded(SimulationWorld& world) {
    CellIndexService* index = world.CellIndex();
    // The cast gives null for a null index too, so a world without any cell index ends in the same
    // error.
    auto* occupancy = dynamic_cast<CellOccupancyMap*>(index);
    if (occupancy == nullptr)
        throw InvalidCastError(
            fmt::format("Movement class '{}' needs a world whose cell index is an occupancy map.", config_.Name));
    WorldLoaded(*occupancy);
}

void TerrainMovementRules::WorldLoaded(CellOccupancyMap& occupancy) {
    // A second load would overwrite the handler ids, and the first handlers could no longer be
    // removed.
    if (attached_) throw InvalidOperationError("The movement rules already follow a world.");
    occupancy_ = &occupancy;
    tilesHandler_ = map_.Tiles().AddCellChanged([this](PackedCell cell) { RefreshCellCost(cell); });
    overrideHandler_ = map_.CustomTerrain().AddCellChanged([this](PackedCell cell) { RefreshCellCost(cell); });
    occupancyHandler_ = occupancy.CellChanged.Add([this](PackedCell cell, bool) { MarkDirty(cell); });
    attached_ = true;

    layers_ = occupancy.MovementLayers();
    // Slot 0 stands for the ground, which has no layer object, so the list is never empty.
    if (layers_.empty()) layers_.push_back(nullptr);
    cells_.clear();
    masks_.clear();
    // Both ground grids must be in place before the loop, since the two updates look them up
    // through GridOf.
    cells_.push_back(std::make_unique<CellValueGrid<CellRecord>>(map_));
    masks_.push_back(std::make_unique<CellValueGrid<CellMasks>>(map_));
    CellValueGrid<CellRecord>& ground = *cells_[0];
    groundCells_ = ground.Entries().data();
    const int32_t gridType = map_.GridTypeValue();
    for (int32_t v = 0; v < ground.Height(); ++v) {
        for (int32_t u = 0; u < ground.Width(); ++u) {
            const PackedCell cell = MapCoord(u, v).ToCell(gridType);
            UpdateCellCost(cell);
            UpdateCellOccupancy(cell);
        }
    }

    // Growing the lists moves only the pointers to the grids, so groundCells_ stays valid.
    cells_.resize(layers_.size());
    masks_.resize(layers_.size());
    for (std::size_t i = 1; i < layers_.size(); ++i) {
        const CustomMovementLayer* layer = layers_[i];
        if (layer == nullptr) continue;
        const uint8_t index = layer->LayerByte();
        auto records = std::make_unique<CellValueGrid<CellRecord>>(map_);
        for (int32_t v = 0; v < records->Height(); ++v) {
            for (int32_t u = 0; u < records->Width(); ++u) {
                const PackedCell cell = MapCoord(u, v).ToCell(gridType);
                // The layer is asked with its own byte in the cell, while the record is stored
                // under the plain cell.
                const uint8_t t = layer->TerrainIndex(PackedCell(cell.X(), cell.Y(), index));
                CellRecord record;
                // NoTerrain is tested first, as EntryAt throws for an index beyond the terrain
                // types.
                record.Cost = t == CustomMovementLayer::NoTerrain ? Impassable : EntryAt(t).Cost;
                records->Set(cell, record);
            }
        }
        // Filed under the layer's byte, because lookups go by the cell's layer. LayerOf uses the
        // same byte on layers_, so a layer's byte must equal its place in that list.
        cells_[index] = std::move(records);
        masks_[index] = std::make_unique<CellValueGrid<CellMasks>>(map_);
    }
}

namespace {
// The entry of the cell's layer byte in a per-layer array of pointers.
template <class Pointers>
auto& ByLayer(const Pointers& entries, PackedCell cell) {
    const uint8_t index = cell.Layer();
    // The two errors tell apart a layer number beyond the list and a layer within it that has no
    // object or grid.
    if (index >= entries.size())
        throw IndexOutOfRangeError(fmt::format("The world has no custom movement layer {}.", index));
    if (entries[index] == nullptr)
        throw NullReferenceError(fmt::format("The world's movement layer {} is not in use.", index));
    return *entries[index];
}
} // namespace

CustomMovementLayer& TerrainMovementRules::LayerOf(PackedCell cell) const { return ByLayer(layers_, cell); }

template <class T>
CellValueGrid<T>& TerrainMovementRules::GridOf(const LayerGrids<T>& grids, PackedCell cell) const {
    if (grids.empty()) throw InvalidOperationError("The movement rules have not seen their world load.");
    return ByLayer(grids, cell);
}

uint8_t TerrainMovementRules::TerrainIndex(PackedCell cell) const {
    if (cell.Layer() == 0) return map_.TerrainTypeIndexOfCell(cell);
    return LayerOf(cell).TerrainIndex(cell);
}

const TerrainCostEntry& TerrainMovementRules::EntryAt(uint8_t terrainIndex) const {
    if (terrainIndex >= terrainEntries_.size())
        throw IndexOutOfRangeError(fmt::format("Terrain type {} is beyond the tile set's {} terrain types.",
                                               terrainIndex, terrainEntries_.size()));
    return terrainEntries_[terrainIndex];
}

// Reads the cell's terrain anew and stores its cost; 255 means no terrain and must not reach
// EntryAt.
void TerrainMovementRules::UpdateCellCost(PackedCell cell) {
    const uint8_t t = TerrainIndex(cell);
    const int16_t cost = t == 255 ? Impassable : EntryAt(t).Cost;
    CellValueGrid<CellRecord>& grid = GridOf(cells_, cell);
    // The whole record is copied, changed and written back, so that the occupancy flags and the
    // stale mark survive a change of cost.
    CellRecord record = grid[cell];
    const int16_t old = record.Cost;
    record.Cost = cost;
    grid.Set(cell, record);
    // Counts every update, including one that leaves the cost as it was; CostChanged is then
    // raised with equal old and new costs.
    ++terrainChanges_;
    if (!CostChanged.Empty()) CostChanged.Raise(cell, old, cost);
}

// Changes in layers without a grid are dropped here, as are those that arrive before the grids
// exist; UpdateCellCost would throw for them.
void TerrainMovementRules::RefreshCellCost(PackedCell cell) {
    if (cell.Layer() < cells_.size() && cells_[cell.Layer()] != nullptr) UpdateCellCost(cell);
}

// Only sets the mark and leaves the summing to the next reader, so ten changes of a cell between
// two reads cost one summing. Cells without a record are ignored.
void TerrainMovementRules::MarkDirty(PackedCell cell) {
    if (cell.Layer() >= cells_.size()) return;
    CellValueGrid<CellRecord>* grid = cells_[cell.Layer()].get();
    if (grid == nullptr || !grid->Contains(cell)) return;
    CellRecord record = (*grid)[cell];
    record.Stale = true;
    grid->Set(cell, record);
}

bool TerrainMovementRules::IsDirty(PackedCell cell) const {
    if (cell.Layer() >= cells_.size()) return false;
    const CellValueGrid<CellRecord>* grid = cells_[cell.Layer()].get();
    return grid != nullptr && grid->Contains(cell) && (*grid)[cell].Stale;
}

// Hands out a reference into the grid, which a later update of the same cell changes; callers take
// what they need from it at once.
const TerrainMovementRules::CellRecord& TerrainMovementRules::FreshRecord(PackedCell cell) {
    const CellValueGrid<CellRecord>& grid = GridOf(cells_, cell);
    const CellRecord* record = &grid[cell];
    if (record->Stale) {
        UpdateCellOccupancy(cell);
        // Fetched again, since the update has stored a new record.
        record = &grid[cell];
    }
    return *record;
}

uint8_t TerrainMovementRules::OccupancyFlags(PackedCell cell) { return FreshRecord(cell).Flags; }

OccupancySummary TerrainMovementRules::GetOccupancySummary(PackedCell cell) {
    // Must come before the masks are read: for a stale cell this call is what brings them up to
    // date.
    const uint8_t flags = FreshRecord(cell).Flags;
    const CellMasks& masks = GridOf(masks_, cell)[cell];
    return OccupancySummary(masks.MaskA, flags, masks.MaskB);
}

// Stores flags and masks together and clears the stale mark, leaving the cost alone. The masks
// have a grid of their own, so a check that needs only the flags does not touch them.
void TerrainMovementRules::StoreSummary(PackedCell cell, const OccupancySummary& summary) {
    CellValueGrid<CellRecord>& grid = GridOf(cells_, cell);
    CellRecord record = grid[cell];
    record.Flags = summary.Flags;
    record.Stale = false;
    grid.Set(cell, record);
    GridOf(masks_, cell).Set(cell, CellMasks{summary.MaskA, summary.MaskB});
}

// Sums up the occupants of a cell. MaskA gathers the owners that at least one occupant does not
// count as allies; MaskB keeps the owners that every occupant lets through.
void TerrainMovementRules::UpdateCellOccupancy(PackedCell cell) {
    const uint64_t all = occupancy_->AllParticipantsMask();
    uint64_t maskA = 0, maskB = all;
    uint8_t flags = 0;
    // A shared cell with a slot left is stored like an empty one: its flags are 0, so CanEnter
    // admits any mover without looking at the occupants.
    if (sharesCells_ && occupancy_->HasFreeSlot(cell)) {
        StoreSummary(cell, OccupancySummary(0, 0, all));
        return;
    }
    // The occupants are walked where they are filed (a test that never
    // passes visits them all), not copied into a list for each summary.
    struct Summing {
        uint64_t all, maskA, maskB;
        uint8_t flags;
        bool temporaryBlockers;
        const CellOccupancyMap* occupancy;
    } sum{all, maskA, maskB, flags, occupancy_->TemporaryBlockersEnabled(), occupancy_};
    // With participants 111, an active mover whose allies are 011 adds 100 to MaskA, and an
    // occupant that is no active mover adds 111. Two occupants that let 011 and 001 through leave
    // 001 in MaskB.
    occupancy_->AnyOccupantWhere(cell, 0, [&sum](const CellOccupant& o) {
        uint64_t a = sum.all, b = sum.occupancy->EmptyParticipantsMask();
        if (o.PassableHere) sum.flags |= OccupancySummary::PassableCell;
        if (o.HasClearance) {
            sum.flags |= OccupancySummary::HasClearance;
            b |= o.ClearedBy;
        }
        // Each occupant sets one of these two flags, so an occupied cell does not look empty to
        // CanEnter. An active mover that stands still counts as OtherOccupant.
        sum.flags |= o.ActiveGroundMover && o.MovingHorizontally ? OccupancySummary::MovingMover
                                                                 : OccupancySummary::OtherOccupant;
        if (o.ActiveGroundMover) {
            sum.flags |= OccupancySummary::ActiveMover;
            a &= ~o.OwnerAllyMask;
        }
        if (sum.temporaryBlockers && o.TemporaryBlocker) sum.flags |= OccupancySummary::TemporaryBlocker;
        sum.maskB &= b;
        sum.maskA |= a;
        return false;
    });
    StoreSummary(cell, OccupancySummary(sum.maskA, sum.flags, sum.maskB));
}

int16_t TerrainMovementRules::MovementCost(PackedCell cell, std::optional<PackedCell> fromCell) const {
    if (!map_.Contains(cell)) return Impassable;
    // Heights matter only for a step from ground to ground: from height 2 to 4 is impassable, from
    // 2 to 3 costs what the cell itself costs.
    if (fromCell && cell.Layer() == 0 && fromCell->Layer() == 0 && map_.HasHeights() && map_.Contains(*fromCell)) {
        const int32_t difference = int32_t{map_.Heights()[cell]} - int32_t{map_.Heights()[*fromCell]};
        if (std::abs(difference) > 1) return Impassable;
    }
    const int16_t cost = GridOf(cells_, cell)[cell].Cost;
    // A class may only use the layers enabled for it.
    if (cell.Layer() != 0 && !LayerOf(cell).IsEnabledFor(config_)) return Impassable;
    return cost;
}

// Zero by zero until the world has loaded.
Int2Pair TerrainMovementRules::GroundGridSize() const noexcept {
    return cells_.empty() || cells_[0] == nullptr ? Int2Pair{0, 0} : cells_[0]->Size();
}

// Read from the terrain itself and not from the cached records; a cell without terrain has speed
// 0.
int32_t TerrainMovementRules::TerrainSpeed(PackedCell cell) const {
    const uint8_t t = TerrainIndex(cell);
    return t == 255 ? 0 : EntryAt(t).Speed;
}

int16_t TerrainMovementRules::CostFor(const MoverIdentity* entity, PackedCell cell, int32_t checkLevel,
                                      const SimEntity* ignoredEntity, bool ownPresenceAllowed, uint8_t slot) {
    // Terrain is tested first, because CanEnter does not look at it.
    const int16_t c = MovementCost(cell);
    if (c == Impassable) return c;
    return CanEnter(entity, cell, slot, checkLevel, ignoredEntity, ownPresenceAllowed) ? c : Impassable;
}

int16_t TerrainMovementRules::CostForStep(const MoverIdentity* entity, PackedCell fromCell, PackedCell cell,
                                          int32_t checkLevel, const SimEntity* ignoredEntity, bool ownPresenceAllowed) {
    // Unlike CostFor, this takes the height difference of the step into account and always asks
    // for slot 0.
    const int16_t c = MovementCost(cell, fromCell);
    if (c == Impassable) return c;
    return CanEnter(entity, cell, 0, checkLevel, ignoredEntity, ownPresenceAllowed) ? c : Impassable;
}

// The higher the check level, the fewer occupants are excused: level 0 ignores them all, level 1
// excuses allied and moving movers, level 2 moving ones only, and level 3 neither. Tests on the
// summary come first, as they cost no walk over the occupants.
bool TerrainMovementRules::CanEnter(const MoverIdentity* entity, PackedCell cell, uint8_t slot, int32_t checkLevel,
                                    const SimEntity* ignoredEntity, bool ownPresenceAllowed) {
    using S = OccupancySummary;
    if (checkLevel == 0) return true;
    // Most cells hold nothing that could block: their flags answer alone.
    if (FreshRecord(cell).Flags == 0) return true;
    const OccupancySummary s = GetOccupancySummary(cell);
    // Without a mover there is no owner to hold against the masks, so only a cell with no flags
    // set can be entered.
    if (entity == nullptr) return false;
    const uint64_t bits = entity->OwnerBits;
    // Every occupant lets this owner through, which holds at each level.
    if ((s.MaskB & bits) != 0) return true;
    // No OtherOccupant means that everything in the cell is an active mover on the move.
    if (checkLevel < 3 && (s.Flags & S::OtherOccupant) == 0) return true;
    // The owner is missing from MaskA only when every occupant is an active mover that counts it
    // as an ally.
    if (checkLevel < 2 && (s.MaskA & bits) == 0) return true;

    if (ignoredEntity == nullptr && !ownPresenceAllowed && slot == 0 &&
        (s.Flags & (S::TemporaryBlocker | S::PassableCell)) == 0) {
        // No exemption can apply without a clearance component or, below
        // level 3, an active mover that might be allied or moving.
        if (checkLevel == 3 || (s.Flags & S::HasClearance) == 0 || (s.Flags & S::ActiveMover) == 0 ||
            (checkLevel == 2 && (s.Flags & S::MovingMover) == 0))
            return false;
    }
    if (!ownPresenceAllowed) {
        // Handed on by reference, the test fits the function's own storage:
        // no allocation in the searches' innermost step.
        const OccupantBlockingPredicate blocks(*this, *entity, ignoredEntity, cell, checkLevel);
        return !occupancy_->AnyOccupantWhere(cell, slot, [&blocks](const CellOccupant& o) { return blocks(o); });
    }
    bool blocked = false;
    for (const CellOccupant& o : occupancy_->OccupantsAt(cell, slot)) {
        // The mover's own presence outweighs any blocker, so the loop goes on after finding one:
        // the mover may be listed behind it.
        if (o.Entity != nullptr && o.Entity == entity->Entity) return true;
        if (!blocked && IsBlockedBy(*entity, o, ignoredEntity, checkLevel, s.Flags)) blocked = true;
    }
    return !blocked;
}

// Tests one occupant against the exemptions in turn; whatever none of them excuses blocks. The
// cell's flags are looked at first, to skip an exemption that no occupant of the cell could meet.
bool TerrainMovementRules::IsBlockedBy(const MoverIdentity& mover, const CellOccupant& other,
                                       const SimEntity* ignoredEntity, int32_t checkLevel, uint8_t flags) const {
    using S = OccupancySummary;
    // The null test keeps an occupant without an entity from matching when no entity is to be
    // ignored.
    if (other.Entity != nullptr && other.Entity == ignoredEntity) return false;
    if (checkLevel < 2 && (flags & S::ActiveMover) != 0 && other.ActiveGroundMover &&
        (mover.OwnerAllyMask & other.OwnerBits) != 0)
        return false;
    if (checkLevel < 3 && (flags & S::MovingMover) != 0 && other.ActiveGroundMover && other.MovingHorizontally)
        return false;
    if ((flags & S::TemporaryBlocker) != 0 && other.TemporaryBlocker && (other.LetsPass & mover.OwnerBits) != 0)
        return false;
    if ((flags & S::PassableCell) != 0 && other.PassableHere) return false;
    if ((flags & S::HasClearance) != 0) {
        // A movement class without clearance classes is blocked here whatever the occupant's
        // ClearedBy says.
        if (config_.ClearanceClasses.empty()) return true;
        if (other.HasClearance && (other.ClearedBy & mover.OwnerBits) != 0) return false;
    }
    return true;
}

bool TerrainMovementRules::CanStay(PackedCell cell) {
    if (!map_.Contains(cell)) return false;
    // An occupant that is passable here lets movers cross the cell but not stop in it.
    return (OccupancyFlags(cell) & OccupancySummary::PassableCell) == 0;
}

uint8_t TerrainMovementRules::AvailableSlot(const MoverIdentity& entity, PackedCell cell, int32_t checkLevel,
                                            uint8_t preferredSlot, const SimEntity* ignoredEntity) {
    if (MovementCost(cell) == Impassable) return NoSlot;
    const OccupantBlockingPredicate blocks(*this, entity, ignoredEntity, cell, checkLevel);
    const std::function<bool(const CellOccupant&)> counts = [&blocks, checkLevel](const CellOccupant& o) {
        // Below level 1 every occupant counts, the reverse of CanEnter, where level 0 ignores them
        // all: a slot has to be really free.
        return checkLevel < 1 || blocks(o);
    };
    if (sharesCells_) return occupancy_->FreeSlot(cell, preferredSlot, counts);
    // A class that does not share cells gets slot 0 or nothing, and its preferred slot plays no
    // part.
    return occupancy_->AnyOccupantWhere(cell, 0, counts) ? NoSlot : 0;
}

const TypeInfo& TerrainMovementRules::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<TerrainMovementRules>("TerrainMovementRules").Interface<WorldLoadedListener>();
    return info;
}

int16_t TerrainMovementRules::MinimumTerrainCost() const {
    if (config_.TerrainCosts.Empty())
        throw ArgumentError(fmt::format("Movement class '{}' lists no terrain.", config_.Name), "TerrainCosts");
    // Costs of 100, 70 and Impassable give 70; if every listed terrain is impassable, the result
    // is Impassable too.
    int16_t minimum = Impassable;
    for (const auto& [name, entry] : config_.TerrainCosts)
        if (entry.Cost < minimum) minimum = entry.Cost;
    return minimum;
}

} // namespace Veltor::Common
