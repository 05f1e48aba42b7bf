#pragma once

// The cells of a ring around a cell, with radii from rules held to what the
// map can enumerate, so that no rules value makes a search raise in a tick.

#include "Veltor.Game/Primitives/PackedCell.h"

#include <cstdint>
#include <vector>

namespace Veltor {
class GridMap;
}

namespace Veltor::Common {

// The map's cells from inner to outer cells away (both included), in the
// map's ring order: a negative inner radius counts as 0 and an outer one
// past the map's largest range as that range; nothing when inner exceeds
// outer.
std::vector<PackedCell> MapRingCells(const GridMap& map, PackedCell centre, int32_t inner, int32_t outer);

} // namespace Veltor::Common
