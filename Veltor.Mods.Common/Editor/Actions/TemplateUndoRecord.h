#pragma once

// What one cell held before a terrain template was written over it.

#include "Veltor.Game/Map/TerrainTileRef.h"
#include "Veltor.Game/Primitives/PackedCell.h"

#include <cstdint>

namespace Veltor::Common {

struct TemplateUndoRecord {
    PackedCell Cell;
    TerrainTileRef Tile;
    uint8_t Height = 0;
};

} // namespace Veltor::Common
