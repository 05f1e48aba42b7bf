#pragma once

// Whether a cell lies inside the map and its terrain type is one of the
// named ones (false for a world without a map or map rules).

#include "Veltor.Game/Primitives/PackedCell.h"

#include <set>
#include <string>

namespace Veltor {
class GridMap;
}

namespace Veltor::Common {

bool CellTerrainIsOneOf(const GridMap* map, PackedCell cell, const std::set<std::string>& terrainTypes);

} // namespace Veltor::Common
