/*
 * Clamps both radii before the map enumerates the ring: with a largest range of 50, a request for
 * -3 to 80 becomes 0 to 50, while 60 to 80 yields nothing.
 */
#include "Veltor.Mods.Common/AI/MapRing.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/GridShape.h"

#include <algorithm>

namespace Veltor::Common {

std::vector<PackedCell> MapRingCells(const GridMap& map, PackedCell centre, int32_t inner, int32_t outer) {
    std::vector<PackedCell> cells;
    const int32_t from = std::max(inner, 0);
    const int32_t to = std::min(outer, map.Shape().MaximumRange());
    if (from > to) return cells;
    for (PackedCell cell : map.CellsInAnnulus(centre, from, to, false)) cells.push_back(cell);
    return cells;
}

} // namespace Veltor::Common
