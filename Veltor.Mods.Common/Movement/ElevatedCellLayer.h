#pragma once

// Layer 4: a second sheet of cells above the ground on which ground movers
// travel along raised spans (ElevatedSpanConfig entries on the world's
// definition). Movers get on and off only at a span's end cells. A span
// cell's terrain is either the closed type (priced as the movement classes'
// terrain tables say) or the span's open type: the span's end cells are
// open from the start, and the components of the entities that form a span
// open its other cells when they claim them and close them again when they
// release them. Each change refreshes layer 4's cached costs in the world
// entity's movement rules.
//
// Cells outside the map are no cells of the layer: a span reaching beyond
// the map keeps only its cells inside, and openings and closings outside it
// do nothing.

#include "Veltor.Game/Map/CellValueGrid.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/EntityListeners.h"
#include "Veltor.Game/Support/Generator.h"
#include "Veltor.Game/Support/Object.h"
#include "Veltor.Game/Support/OrderedMap.h"
#include "Veltor.Mods.Common/Movement/CustomMovementLayer.h"
#include "Veltor.Mods.Common/Spans/CustomLayerCells.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Veltor {
class GridMap;
class SimEntity;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {

class ElevatedCellLayerConfig;
class ElevatedSpanConfig;

class ElevatedCellLayer final : public Object,
                                public CustomMovementLayer,
                                public CustomLayerCells,
                                public WorldLoadedListener {
public:
    static constexpr uint8_t Layer = 4;

    // ContentError when the map's tile set lacks the closed terrain type or
    // the default span terrain type; NullReferenceError without a map.
    ElevatedCellLayer(SimEntity& worldEntity, const ElevatedCellLayerConfig& config);

    // Reads the spans of the world entity's definition, in definition order.
    void WorldLoaded(SimulationWorld& world) override;

    // Gives the cells the open (or closed) terrain and refreshes their cost
    // on layer 4; cells outside the map are skipped.
    void OpenCells(std::span<const PackedCell> cells);
    void CloseCells(std::span<const PackedCell> cells);
    void AddCells(std::span<const PackedCell> cells) override { OpenCells(cells); }
    void RemoveCells(std::span<const PackedCell> cells) override { CloseCells(cells); }
    // Hands the cell, on layer 4, to every movement rules component of the
    // world entity in their order.
    void RefreshCost(PackedCell cell);

    bool IsEnabledFor(const TerrainMovementRulesConfig& config) const override;
    uint8_t LayerByte() const override { return Layer; }
    bool InteractsWithGround() const override { return true; }
    bool ReturnsToGroundWhenIdle() const override { return false; }
    Int3Position CellCentre(PackedCell cell) const override;
    int16_t EntryCost(const TerrainMovementRulesConfig& config, PackedCell layerCell) const override;
    int16_t ExitCost(const TerrainMovementRulesConfig& config, PackedCell groundCell) const override;
    uint8_t TerrainIndex(PackedCell layerCell) const override;

    // The span's cells row by row (Y outer, X inner), and its six end cells.
    static Generator<PackedCell> SpanCells(const ElevatedSpanConfig& span);
    static Generator<PackedCell> SpanEndCells(const ElevatedSpanConfig& span);

    bool Enabled() const noexcept { return enabled_; }
    uint8_t ClosedTerrainIndex() const noexcept { return closedTerrainIndex_; }
    uint8_t OpenTerrainIndex() const noexcept { return openTerrainIndex_; }
    bool IsTransitionCell(PackedCell cell) const { return transitionCells_.Contains(cell); }
    // In the order they were added.
    std::vector<PackedCell> TransitionCells() const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void SetTerrain(std::span<const PackedCell> cells, uint8_t terrainIndex);

    SimEntity* worldEntity_;
    SimulationWorld* world_;
    const GridMap* map_;
    CellValueGrid<Int3Position> cellPositions_;
    CellValueGrid<uint8_t> cellTerrain_;
    // Only looked up; kept in insertion order all the same.
    OrderedMap<PackedCell, bool> transitionCells_;
    uint8_t closedTerrainIndex_ = 0;
    uint8_t openTerrainIndex_ = 0;
    bool enabled_ = false;
};

} // namespace Veltor::Common
