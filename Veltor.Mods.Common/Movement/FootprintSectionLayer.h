#pragma once

// Layer 1: a second sheet of cells on which ground movers travel through
// sections of the map at their own height (AreaTemplateConfig entries on
// the world's definition). Every section cell gets the section's terrain
// and a position at the section's height; movers get on and off only at the
// section's 'o' cells. Where two sections overlap, the later one holds.
// Nothing changes after the world has loaded.
//
// Cells outside the map are no cells of the layer: a section reaching
// beyond the map keeps only its cells inside (its entrances outside still
// count as entrances, which no search reaches).

#include "Veltor.Game/Map/CellValueGrid.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/EntityListeners.h"
#include "Veltor.Game/Support/Object.h"
#include "Veltor.Game/Support/OrderedMap.h"
#include "Veltor.Mods.Common/Movement/CustomMovementLayer.h"

#include <cstdint>
#include <vector>

namespace Veltor {
class GridMap;
class SimEntity;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {

class FootprintSectionLayerConfig;

class FootprintSectionLayer final : public Object, public CustomMovementLayer, public WorldLoadedListener {
public:
    static constexpr uint8_t Layer = 1;

    // ContentError when the map's tile set lacks the default terrain type;
    // NullReferenceError without a map.
    FootprintSectionLayer(SimEntity& worldEntity, const FootprintSectionLayerConfig& config);

    // Reads the sections of the world entity's definition, in definition
    // order. ContentError for a section's unknown terrain type or short
    // footprint.
    void WorldLoaded(SimulationWorld& world) override;

    bool IsEnabledFor(const TerrainMovementRulesConfig& config) const override;
    uint8_t LayerByte() const override { return Layer; }
    bool InteractsWithGround() const override { return false; }
    bool ReturnsToGroundWhenIdle() const override { return true; }
    Int3Position CellCentre(PackedCell cell) const override;
    int16_t EntryCost(const TerrainMovementRulesConfig& config, PackedCell layerCell) const override;
    int16_t ExitCost(const TerrainMovementRulesConfig& config, PackedCell groundCell) const override;
    uint8_t TerrainIndex(PackedCell layerCell) const override;

    bool Enabled() const noexcept { return enabled_; }
    bool IsTransitionCell(PackedCell cell) const { return transitionCells_.Contains(cell); }
    // In the order they were added.
    std::vector<PackedCell> TransitionCells() const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    SimEntity* worldEntity_;
    const GridMap* map_;
    CellValueGrid<Int3Position> cellPositions_;
    CellValueGrid<uint8_t> cellTerrain_;
    OrderedMap<PackedCell, bool> transitionCells_;
    bool enabled_ = false;
};

} // namespace Veltor::Common
