#pragma once

// One tile of a terrain template: its terrain type and the colours the map
// preview and the radar paint it with, and the height offset and ramp type
// the map reads of it. Read from a tile entry of the tile set file: the
// entry's value text names the terrain type, its children are the tile's
// settings.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>

namespace Veltor {
class TypeInfo;
}

namespace Veltor::Common {

class TileInfo : public Object {
public:
    // 255: the tile set's default terrain type.
    static constexpr uint8_t DefaultTerrain = 255;

    uint8_t TerrainIndex = DefaultTerrain;
    // A colour of 0 in the file is the terrain type's colour.
    ArgbColor LowColor;
    ArgbColor HighColor;
    // Height steps the surface sits below the cell's height.
    uint8_t Height = 0;
    // Index into the grid shape's ramps; 0 is flat.
    uint8_t RampType = 0;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
