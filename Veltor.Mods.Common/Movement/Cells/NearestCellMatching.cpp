/*
 * Asks the predicate about the centre, then about the annulus cell by cell, and stops at the first
 * cell taken.
 */
#include "Veltor.Mods.Common/Movement/Cells/NearestCellMatching.h"

#include "Veltor.Game/Map/GridMap.h"

namespace Veltor::Common {

std::optional<PackedCell> NearestCellMatching(const GridMap& map, PackedCell cell,
                                              const std::function<bool(PackedCell)>& predicate, int32_t innerRadius,
                                              int32_t outerRadius) {
    // The centre counts even when innerRadius is 1 or more.
    if (predicate(cell)) return cell;
    for (PackedCell candidate : map.CellsInAnnulus(cell, innerRadius, outerRadius, false))
        if (predicate(candidate)) return candidate;
    return std::nullopt;
}

} // namespace Veltor::Common
