#pragma once

// Exact orientation, segment and point-in-outline tests on Int2Pair points for
// hit tests of the user interface and the map editor. All arithmetic is int32
// and wraps around (-fwrapv); nothing widens, divides, uses floating point or
// allocates.

#include "Veltor.Game/Primitives/Int2Pair.h"

#include <cstdint>
#include <span>

namespace Veltor {

// 1 when c lies left of the directed line a->b (counter-clockwise with Y up),
// -1 when right, 0 when the three points are collinear.
constexpr int32_t PointOrientation(Int2Pair a, Int2Pair b, Int2Pair c) {
    int32_t d = (a.Y - b.Y) * (c.X - a.X) + (c.Y - a.Y) * (b.X - a.X);
    return (d > 0) - (d < 0);
}

// Whether segment a-b crosses segment c-d. A zero side differs from either
// non-zero side, so an end point on the other segment's line counts as a
// crossing; collinear segments never cross, even when they overlap.
constexpr bool SegmentsIntersect(Int2Pair a, Int2Pair b, Int2Pair c, Int2Pair d) {
    if (PointOrientation(c, d, a) == PointOrientation(c, d, b)) return false;
    return PointOrientation(a, b, c) != PointOrientation(a, b, d);
}

// Whether p lies inside the closed outline (last vertex joined to the first)
// by the non-zero winding rule; either winding direction works. Points
// exactly on an edge add nothing for that edge, so boundary points may test
// either way.
constexpr bool PolygonContainsPoint(std::span<const Int2Pair> vertices, Int2Pair p) {
    int32_t winding = 0;
    const std::size_t n = vertices.size();
    for (std::size_t i = 0; i < n; ++i) {
        Int2Pair a = vertices[i];
        Int2Pair b = vertices[i + 1 == n ? 0 : i + 1];
        int32_t side = (b.X - a.X) * (p.Y - a.Y) + (a.Y - b.Y) * (p.X - a.X);
        if (a.Y <= p.Y) {
            if (b.Y > p.Y && side > 0) ++winding;
        } else if (b.Y <= p.Y && side < 0) {
            --winding;
        }
    }
    return winding != 0;
}

} // namespace Veltor
