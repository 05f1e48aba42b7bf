#pragma once

// The cell itself when the predicate takes it, else the first cell of the
// map's rings innerRadius..outerRadius around it (nearest rings first, in
// the map's ring order) that the predicate takes; none when no cell does.

#include "Veltor.Game/Primitives/PackedCell.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace Veltor {
class GridMap;
}

namespace Veltor::Common {

std::optional<PackedCell> NearestCellMatching(const GridMap& map, PackedCell cell,
                                              const std::function<bool(PackedCell)>& predicate, int32_t innerRadius,
                                              int32_t outerRadius);

} // namespace Veltor::Common
