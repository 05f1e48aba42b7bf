#pragma once

// One step a path graph offers: the cell it reaches and what it costs. The
// open list of the search reuses it with the priority in place of the cost.

#include "Veltor.Game/Primitives/PackedCell.h"

#include <cstdint>
#include <string>

namespace Veltor::Common {

struct PathEdge;

struct PathStep {
    PackedCell Destination;
    int32_t Cost = 0;

    // ArgumentOutOfRangeError for a cost below 0 or equal to INT32_MAX.
    PathStep(PackedCell destination, int32_t cost);

    PathEdge ToEdge(PackedCell source) const;
    bool operator==(const PathStep&) const noexcept = default;
    std::string ToString() const;
};

} // namespace Veltor::Common
