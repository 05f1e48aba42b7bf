#pragma once

// What a map reads of one tile of its tile set.

#include "Veltor.Game/Primitives/ColourRange.h"

#include <cstdint>

namespace Veltor {

struct TerrainTileInfo {
    // Index into the tile set's list of terrain types.
    uint8_t TerrainTypeIndex = 0;
    // Height steps the tile's surface sits below the cell's height; the
    // height projection subtracts it.
    uint8_t HeightOffset = 0;
    // Index into GridShape::Ramps.
    uint8_t RampType = 0;
    // The colours the map preview paints the tile with.
    ColourRange Colours;

    // One colour of the range for a cell of this tile; equal colours draw nothing.
    ArgbColor RandomColour(MtRandom& random) const { return Colours.RandomBetween(random); }

    constexpr bool operator==(const TerrainTileInfo&) const noexcept = default;
};

} // namespace Veltor
