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

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Collections/Generator.h"
#include "Veltor.Mods.Common/Movement/Layers/CustomLayerCells.h"
#include "Veltor.Mods.Common/Movement/Layers/TransitionCellSheet.h"

#include <cstdint>
#include <span>

namespace Veltor {
class SimEntity;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {

class ElevatedCellLayerConfig;
class ElevatedSpanConfig;

class ElevatedCellLayer final : public TransitionCellSheet, public CustomLayerCells, public WorldLoadedListener {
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

    uint8_t LayerByte() const override { return Layer; }
    bool InteractsWithGround() const override { return true; }
    bool ReturnsToGroundWhenIdle() const override { return false; }

    // The span's cells row by row (Y outer, X inner), and its six end cells.
    static Generator<PackedCell> SpanCells(const ElevatedSpanConfig& span);
    static Generator<PackedCell> SpanEndCells(const ElevatedSpanConfig& span);

    uint8_t ClosedTerrainIndex() const noexcept { return closedTerrainIndex_; }
    uint8_t OpenTerrainIndex() const noexcept { return openTerrainIndex_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    ElevatedCellLayer(SimEntity& worldEntity, uint8_t closedTerrainIndex);
    void SetTerrainAndRefresh(std::span<const PackedCell> cells, uint8_t terrainIndex);

    SimEntity* worldEntity_;
    uint8_t closedTerrainIndex_ = 0;
    uint8_t openTerrainIndex_ = 0;
};

} // namespace Veltor::Common
