#pragma once

// One captured cell of the map editor's clipboard: its terrain tile, its raw
// resource value, what the resource layer holds there (only when a layer
// was given) and its height. The raw resource value is kept for reference
// only: resources go back through the resource layer.

#include "Veltor.Game/Map/CellResource.h"
#include "Veltor.Game/Map/TerrainTileRef.h"
#include "Veltor.Mods.Common/Combat/Warheads/ResourceLayer.h"

#include <cstdint>
#include <optional>

namespace Veltor::Common {

struct ClipboardCell {
    TerrainTileRef Tile;
    CellResource Resource;
    std::optional<ResourceCellContents> Content;
    uint8_t Height = 0;
};

} // namespace Veltor::Common
