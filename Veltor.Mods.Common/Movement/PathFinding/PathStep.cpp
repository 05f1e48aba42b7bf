/*
 * Converts steps and edges into each other and into text, and holds both to the same cost range, 0
 * to INT32_MAX - 1.
 */
#include "Veltor.Mods.Common/Movement/PathFinding/PathStep.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathEdge.h"

#include <fmt/format.h>

#include <limits>

namespace Veltor::Common {

void PathStep::ThrowBadCost(int32_t cost) {
    throw ArgumentOutOfRangeError(fmt::format("A step cannot cost {}.", cost), "cost");
}

// A step does not hold its origin, so the caller supplies it; a source equal to Destination makes
// the edge constructor throw.
PathEdge PathStep::ToEdge(PackedCell source) const { return PathEdge(source, Destination, Cost); }

std::string PathStep::ToString() const {
    return fmt::format("to {},{} cost {}", Destination.X(), Destination.Y(), Cost);
}

PathEdge::PathEdge(PackedCell source, PackedCell destination, int32_t cost)
    : Source(source), Destination(destination), Cost(cost) {
    if (source == destination) throw ArgumentError("An edge must join two cells.", "destination");
    if (cost < 0 || cost == std::numeric_limits<int32_t>::max()) PathStep::ThrowBadCost(cost);
}

// Drops Source, which ToEdge needs again to rebuild the edge.
PathStep PathEdge::ToStep() const { return PathStep(Destination, Cost); }

std::string PathEdge::ToString() const {
    return fmt::format("{},{} -> {},{} : {}", Source.X(), Source.Y(), Destination.X(), Destination.Y(), Cost);
}

} // namespace Veltor::Common
