#pragma once

// Marks, once when the world has loaded, every map cell that shares screen
// area with a cell at least four map rows further down (terrain raised in
// front of it) with the configured terrain type, so that rules reading a
// cell's terrain see that type for cells the player cannot see. The entry
// cells ('o') of the world's footprint sections are spared. Cells that are
// not hidden keep their forced terrain.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Movement/Layers/HiddenCellTerrainConfig.h"

namespace Veltor::Common {

class HiddenCellTerrainLayer final : public Object, public WorldLoadedListener {
public:
    static constexpr int32_t HidingRows = 4;

    explicit HiddenCellTerrainLayer(const HiddenCellTerrainConfig& config) : config_(&config) {}

    // ContentError when the map's tile set has no terrain type of the name;
    // NullReferenceError for a world without a map and its rules.
    void WorldLoaded(SimulationWorld& world) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const HiddenCellTerrainConfig* config_;
};

} // namespace Veltor::Common
