#pragma once

// Captures a rectangle of the map for the map editor's clipboard, for
// pastes, and for the undo of a paste or an area deletion. Every cell of
// the tile layer in the region is captured in full; the mask decides only
// whether the placed entities are (EntitiesMask).

#include "Veltor.Mods.Common/Editor/Actions/ClipboardContent.h"

#include <cstdint>

namespace Veltor {
class GridMap;
}

namespace Veltor::Common {

class MapEntityRegistry;
class ResourceLayer;

struct EditorClipboard {
    // What a paste, a deletion or a restore writes.
    static constexpr int32_t TilesMask = 1;
    static constexpr int32_t ResourcesMask = 2;
    static constexpr int32_t EntitiesMask = 4;

    static ClipboardContent CaptureRegion(const GridMap& map, const MapEntityRegistry& registry,
                                          const ResourceLayer* resources, const Veltor::CellRegion& region,
                                          int32_t mask);
};

} // namespace Veltor::Common
