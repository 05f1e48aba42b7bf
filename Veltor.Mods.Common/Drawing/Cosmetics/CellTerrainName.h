#pragma once

// The name of the terrain type of a map cell, for the components that leave
// effects only on chosen terrain; none for a cell off the map or a map
// without a tile set.

#include "Veltor.Game/Primitives/PackedCell.h"

#include <optional>
#include <string>
#include <string_view>

namespace Veltor {
class GridMap;
}

namespace Veltor::Common {

std::optional<std::string_view> CellTerrainName(const GridMap& map, PackedCell cell);

} // namespace Veltor::Common
