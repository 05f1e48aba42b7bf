#pragma once

// The index of a terrain type in the map's tile set, by name, for the
// movement layers that give their cells a configured terrain type.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class GridMap;
}

namespace Veltor::Common {

// ContentError naming the tile set, the type and `user` when the map's tile
// set has no such type (or the map has no rules).
uint8_t LayerTerrainIndex(const GridMap& map, std::string_view typeName, std::string_view user);
// The names of the tile set's terrain types in index order; none without rules.
std::vector<std::string> TerrainTypeNames(const GridMap& map);

} // namespace Veltor::Common
