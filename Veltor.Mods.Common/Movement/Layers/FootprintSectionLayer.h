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

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Movement/Layers/TransitionCellSheet.h"

#include <cstdint>

namespace Veltor {
class SimEntity;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {

class FootprintSectionLayerConfig;

class FootprintSectionLayer final : public TransitionCellSheet, public WorldLoadedListener {
public:
    static constexpr uint8_t Layer = 1;

    // ContentError when the map's tile set lacks the default terrain type;
    // NullReferenceError without a map.
    FootprintSectionLayer(SimEntity& worldEntity, const FootprintSectionLayerConfig& config);

    // Reads the sections of the world entity's definition, in definition
    // order. ContentError for a section's unknown terrain type or short
    // footprint.
    void WorldLoaded(SimulationWorld& world) override;

    uint8_t LayerByte() const override { return Layer; }
    bool InteractsWithGround() const override { return false; }
    bool ReturnsToGroundWhenIdle() const override { return true; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    SimEntity* worldEntity_;
};

} // namespace Veltor::Common
