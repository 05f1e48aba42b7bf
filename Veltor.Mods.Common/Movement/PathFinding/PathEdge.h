#pragma once

// A step between two named cells of a path graph.

#include "Veltor.Game/Primitives/PackedCell.h"

#include <cstdint>
#include <string>

namespace Veltor::Common {

struct PathStep;

struct PathEdge {
    PackedCell Source;
    PackedCell Destination;
    int32_t Cost = 0;

    // ArgumentError when source equals destination; ArgumentOutOfRangeError
    // for a cost below 0 or equal to INT32_MAX.
    PathEdge(PackedCell source, PackedCell destination, int32_t cost);

    PathStep ToStep() const;
    bool operator==(const PathEdge&) const noexcept = default;
    std::string ToString() const;
};

} // namespace Veltor::Common
