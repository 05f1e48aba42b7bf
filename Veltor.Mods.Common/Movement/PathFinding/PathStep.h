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

    // ArgumentOutOfRangeError for a cost below 0 or equal to INT32_MAX. Made
    // for every step a search offers, so the test is inline.
    PathStep(PackedCell destination, int32_t cost) : Destination(destination), Cost(cost) {
        if (cost < 0 || cost == INT32_MAX) [[unlikely]]
            ThrowBadCost(cost);
    }

    PathEdge ToEdge(PackedCell source) const;
    bool operator==(const PathStep&) const noexcept = default;
    std::string ToString() const;

    // The ArgumentOutOfRangeError of a step or edge of that cost.
    [[noreturn]] static void ThrowBadCost(int32_t cost);
};

} // namespace Veltor::Common
