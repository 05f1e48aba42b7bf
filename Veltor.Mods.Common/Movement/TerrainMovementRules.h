#pragma once

// The runtime rules of one movement class in one world: the cost of each
// cell (kept in a flat grid that follows the map's tile and terrain-override
// layers), the may-enter test at the four blocking check levels (answered
// from a lazily refreshed per-cell occupancy summary), whether an entity may
// stay in a cell and which sub-cell slot is free. CostChanged tells the block
// graph when a cell's cost was written.
//
// On custom movement layers the costs come from the layers' terrain, and a
// cell of a layer that is not enabled for the class is impassable.
//
// Blocking check levels: 0 nothing blocks; 1 only entities that would not
// make way (allied active ground movers do not); 2 only stationary entities
// (ground movers moving horizontally do not); 3 every entity.

#include "Veltor.Game/Map/CellValueGrid.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Movement/Cells/CellOccupant.h"
#include "Veltor.Mods.Common/Movement/Cells/OccupancySummary.h"
#include "Veltor.Mods.Common/Movement/TerrainCostEntry.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRulesConfig.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor {
class GridMap;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {

class CellOccupancyMap;
class CustomMovementLayer;

class TerrainMovementRules : public Object, public WorldLoadedListener {
public:
    static constexpr int16_t Impassable = TerrainCostEntry::Impassable;
    static constexpr uint8_t NoSlot = 255;

    // terrainTypeNames: the names of the map tile set's terrain types in index
    // order. The map must outlive the rules.
    TerrainMovementRules(const TerrainMovementRulesConfig& config, GridMap& map,
                         const std::vector<std::string>& terrainTypeNames);
    ~TerrainMovementRules() override;
    TerrainMovementRules(const TerrainMovementRules&) = delete;
    TerrainMovementRules& operator=(const TerrainMovementRules&) = delete;

    const TerrainMovementRulesConfig& Config() const noexcept { return config_; }
    const GridMap& Map() const noexcept { return map_; }
    GridMap& Map() noexcept { return map_; }

    // Builds the grids and starts following the map and the occupancy map
    // (which must outlive the rules or be detached by destroying them first).
    void WorldLoaded(CellOccupancyMap& occupancy);
    // The same with the world's own cell map (its cell index);
    // InvalidCastError when the world's index is no occupancy map.
    void WorldLoaded(SimulationWorld& world) override;
    // The custom layers taken from the occupancy map, by layer byte (entry 0
    // always null); empty before the world loaded.
    const std::vector<CustomMovementLayer*>& CustomLayers() const noexcept { return layers_; }
    // The custom layer of a cell's layer byte: IndexOutOfRangeError beyond
    // the layers, NullReferenceError for a byte without a layer.
    CustomMovementLayer& LayerOf(PackedCell cell) const;

    // 0x7fff means impassable: outside the map, or, with fromCell on a map
    // with heights, a step between heights more than one apart.
    int16_t MovementCost(PackedCell cell, std::optional<PackedCell> fromCell = std::nullopt) const;
    // For the searches' innermost step: a ground cell addressed by its entry
    // in the map's grid (V * width + U; the caller keeps it inside), its
    // cost when that alone decides a step into it, else Impassable, which
    // leaves it to MovementCost and CanEnter: impassable terrain, or, when
    // occupants count, any that might block or a summary to recompute. The
    // map's bounds and heights play no part. Null grid before the world
    // loaded.
    int16_t PlainGroundCost(uint32_t index, bool occupantsCount) const noexcept {
        const CellRecord record = groundCells_[index];
        return occupantsCount && (record.Flags != 0 || record.Stale) ? Impassable : record.Cost;
    }
    // The terrain cost alone of the ground cell at index, as MovementCost
    // reads it (occupants and heights aside).
    int16_t PlainTerrainCost(uint32_t index) const noexcept { return groundCells_[index].Cost; }
    bool HasGroundGrid() const noexcept { return groundCells_ != nullptr; }
    Int2Pair GroundGridSize() const noexcept;
    int32_t TerrainSpeed(PackedCell cell) const;
    // Rises with every cost write, which every change of a cell's terrain
    // brings: a speed or cost read since an earlier count may be stale.
    uint32_t TerrainChanges() const noexcept { return terrainChanges_; }
    // The counter itself, for a reader that checks it every tick without a call.
    const uint32_t& TerrainChangeCounter() const noexcept { return terrainChanges_; }
    int16_t CostFor(const MoverIdentity* entity, PackedCell cell, int32_t checkLevel, const SimEntity* ignoredEntity,
                    bool ownPresenceAllowed, uint8_t slot);
    int16_t CostForStep(const MoverIdentity* entity, PackedCell fromCell, PackedCell cell, int32_t checkLevel,
                        const SimEntity* ignoredEntity, bool ownPresenceAllowed);
    // entity may be null (nothing moves); slot 0 means the whole cell.
    bool CanEnter(const MoverIdentity* entity, PackedCell cell, uint8_t slot, int32_t checkLevel,
                  const SimEntity* ignoredEntity, bool ownPresenceAllowed);
    bool CanStay(PackedCell cell);
    uint8_t AvailableSlot(const MoverIdentity& entity, PackedCell cell, int32_t checkLevel, uint8_t preferredSlot,
                          const SimEntity* ignoredEntity);
    bool IsBlockedBy(const MoverIdentity& mover, const CellOccupant& other, const SimEntity* ignoredEntity,
                     int32_t checkLevel, uint8_t flags) const;
    OccupancySummary GetOccupancySummary(PackedCell cell);
    // GetOccupancySummary(cell).Flags, without reading the masks.
    uint8_t OccupancyFlags(PackedCell cell);

    void RefreshCellCost(PackedCell cell);
    void UpdateCellCost(PackedCell cell);
    void MarkDirty(PackedCell cell);
    void UpdateCellOccupancy(PackedCell cell);
    bool IsDirty(PackedCell cell) const;

    // (cell, old cost, new cost); raised on every cost write once a handler
    // is attached, also when the cost stays the same.
    Event<PackedCell, int16_t, int16_t> CostChanged;

    // The cheapest cost among the class's terrain entries; ArgumentError when
    // it lists none.
    int16_t MinimumTerrainCost() const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    uint8_t TerrainIndex(PackedCell cell) const;
    const TerrainCostEntry& EntryAt(uint8_t terrainIndex) const;

    const TerrainMovementRulesConfig& config_;
    GridMap& map_;
    std::vector<TerrainCostEntry> terrainEntries_;
    uint32_t terrainChanges_ = 0;
    template <class T>
    using LayerGrids = std::vector<std::unique_ptr<CellValueGrid<T>>>;
    template <class T>
    CellValueGrid<T>& GridOf(const LayerGrids<T>& grids, PackedCell cell) const;

    // What most reads of a cell need, in four bytes: its cost, the summary's
    // flags (0 answers a may-enter test at once) and whether the summary
    // must be recomputed before its next read. The tests of moving units'
    // next steps and the searches land on scattered cells, where a compact
    // grid stays in the caches that a grid of whole summaries overflows.
    struct CellRecord {
        int16_t Cost = 0;
        uint8_t Flags = 0;
        bool Stale = false;
    };
    // The rest of a cell's summary, read only where an occupant may block.
    struct CellMasks {
        uint64_t MaskA = 0;
        uint64_t MaskB = 0;
    };
    void StoreSummary(PackedCell cell, const OccupancySummary& summary);
    // The cell's record with its summary brought up to date.
    const CellRecord& FreshRecord(PackedCell cell);

    // Per layer byte, entries null where no custom layer is.
    LayerGrids<CellRecord> cells_;
    // The entries of cells_[0], which lives as long as the rules once made.
    const CellRecord* groundCells_ = nullptr;
    LayerGrids<CellMasks> masks_;
    std::vector<CustomMovementLayer*> layers_;
    CellOccupancyMap* occupancy_ = nullptr;
    bool sharesCells_;
    EventHandlerId tilesHandler_ = 0, overrideHandler_ = 0, occupancyHandler_ = 0;
    bool attached_ = false;
};

} // namespace Veltor::Common
