#pragma once

// Terrain types by name for the layers that rules configure with one.

#include <cstdint>
#include <string_view>

namespace Veltor {
class MapTileSet;
}

namespace Veltor::Common {

// The index of the tile set's terrain type of that name; ContentError
// naming the name and the tile set when it has none.
uint8_t TerrainIndexByName(const MapTileSet& tileSet, std::string_view name);

} // namespace Veltor::Common
