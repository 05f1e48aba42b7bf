#pragma once

// A world-entity component that adds a movement layer: a second sheet of
// cells over the map grid whose cells carry the layer's byte as their
// PackedCell layer (0 is the ground and never a custom layer). The world's
// cell map collects the layers when the world entity is created and hands
// them to the movement rules, the path graphs and the movers.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>

namespace Veltor::Common {

class TerrainMovementRulesConfig;

class CustomMovementLayer {
public:
    static constexpr int16_t NoPassage = 0x7fff;
    static constexpr uint8_t NoTerrain = 255;

    virtual ~CustomMovementLayer() = default;

    // A movement class may use the layer only when this is true; a cell on a
    // layer that answers false is never passable for the class.
    virtual bool IsEnabledFor(const TerrainMovementRulesConfig& config) const = 0;
    // 1 or more: the layer's index in the cell map and the byte its cells carry.
    virtual uint8_t LayerByte() const = 0;
    // Whether entities on the layer interact with entities on the ground.
    virtual bool InteractsWithGround() const = 0;
    // Whether an idle mover on the layer goes back down to the ground.
    virtual bool ReturnsToGroundWhenIdle() const = 0;
    // The world position of the centre of a cell on the layer.
    virtual Int3Position CellCentre(PackedCell cell) const = 0;
    // The cost of the step from the ground up to the layer cell with the same
    // X and Y, and of the step from a layer cell down to groundCell;
    // NoPassage forbids the step.
    virtual int16_t EntryCost(const TerrainMovementRulesConfig& config, PackedCell layerCell) const = 0;
    virtual int16_t ExitCost(const TerrainMovementRulesConfig& config, PackedCell groundCell) const = 0;
    // The terrain type index of a layer cell, NoTerrain for none.
    virtual uint8_t TerrainIndex(PackedCell layerCell) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CustomMovementLayer>("CustomMovementLayer");
        return info;
    }
};

} // namespace Veltor::Common
