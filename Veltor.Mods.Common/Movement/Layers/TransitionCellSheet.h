#pragma once

// The common part of the movement layers that lay a second sheet of cells
// over parts of the map (raised spans, footprint sections): every cell of
// the sheet has its own world position and terrain type, and movers get on
// and off only at the sheet's transition cells, which are listed both on
// the ground and on the layer. The layer is enabled for every movement
// class once it has any area.
//
// Cells outside the map are no cells of the sheet: writes to them are
// skipped, so an area reaching beyond the map keeps its cells inside.

#include "Veltor.Game/Map/CellValueGrid.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Movement/Layers/CustomMovementLayer.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Veltor {
class GridMap;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {

class TransitionCellSheet : public Object, public CustomMovementLayer {
public:
    bool IsEnabledFor(const TerrainMovementRulesConfig& config) const override;
    Int3Position CellCentre(PackedCell cell) const override { return cellPositions_[cell]; }
    // 0 at transition cells, else NoPassage.
    int16_t EntryCost(const TerrainMovementRulesConfig& config, PackedCell layerCell) const override;
    int16_t ExitCost(const TerrainMovementRulesConfig& config, PackedCell groundCell) const override;
    uint8_t TerrainIndex(PackedCell layerCell) const override { return cellTerrain_[layerCell]; }

    bool Enabled() const noexcept { return enabled_; }
    bool IsTransitionCell(PackedCell cell) const { return transitionCells_.Contains(cell); }
    // In the order they were added.
    std::vector<PackedCell> TransitionCells() const;

    static const TypeInfo& StaticType();

protected:
    // NullReferenceError naming the layer for a world without a map. Every
    // cell starts at the zero position with the given terrain.
    TransitionCellSheet(const SimulationWorld& world, std::string_view layerName, uint8_t initialTerrain);
    // Where the layer's text needs the map before the sheet exists.
    static const GridMap& MapOf(const SimulationWorld& world, std::string_view layerName);

    const GridMap& Map() const noexcept { return *map_; }
    // World units per height level of the map.
    int32_t HeightStep() const noexcept;
    void Enable() noexcept { enabled_ = true; }
    // False (nothing written) for a cell outside the map.
    bool SetTerrain(PackedCell cell, uint8_t terrainIndex);
    // The map's centre of the cell at `height` levels; nothing outside.
    void PlaceAtHeight(PackedCell cell, int32_t height);
    // The cell on the ground and on this layer.
    void AddTransitionCell(PackedCell cell);

private:
    const GridMap* map_;
    CellValueGrid<Int3Position> cellPositions_;
    CellValueGrid<uint8_t> cellTerrain_;
    // Only looked up; kept in insertion order all the same.
    OrderedMap<PackedCell, bool> transitionCells_;
    bool enabled_ = false;
};

} // namespace Veltor::Common
