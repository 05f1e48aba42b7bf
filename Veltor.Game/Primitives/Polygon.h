#pragma once

// A closed integer outline for hit tests: either exactly its bounding
// rectangle, answered from the rectangle alone, or a list of vertices tested
// by winding number and segment crossings. The vertex array is shared, not
// copied, between copies of a polygon. Arithmetic wraps around (-fwrapv);
// the tests do not allocate.

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/IntRect.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Veltor {

class Polygon {
public:
    using VertexArray = std::shared_ptr<const std::vector<Int2Pair>>;

    // The rectangle polygon of IntRect::Empty.
    static const Polygon& Empty();

    // No vertices at all: Contains, IntersectsWith and GetHashCode raise
    // NullReferenceError once they need the vertices.
    Polygon() = default;
    // Exactly r, with the corners (X, Y), (X, Bottom), (Right, Bottom),
    // (Right, Y) as vertices.
    explicit Polygon(const IntRect& r);
    // An outline closed from the last vertex back to the first, sharing the
    // caller's array. Its bounding rectangle spans the extreme coordinates, so
    // the rightmost and bottom vertices lie on the rectangle's excluded
    // edges. A missing or empty array gives an empty rectangle polygon.
    explicit Polygon(VertexArray vertices);
    explicit Polygon(std::vector<Int2Pair> vertices);

    const IntRect& BoundingRect() const noexcept { return boundingRect_; }
    // Null only for a default-constructed polygon.
    const VertexArray& Vertices() const noexcept { return vertices_; }
    bool IsRectangle() const noexcept { return isRectangle_; }

    // The bounding rectangle is all zero.
    bool IsEmpty() const noexcept { return boundingRect_.IsEmpty(); }

    // Half-open for a rectangle polygon; the winding-number test otherwise.
    bool Contains(Int2Pair p) const;

    // Whether r overlaps the shape (strictly, for the bounding rectangle).
    // Cheap tests on the bounding rectangle come first; the edges are tested
    // against the rectangle's edges only when nothing else decides.
    bool IntersectsWith(const IntRect& r) const;

    int32_t GetHashCode() const;

private:
    const std::vector<Int2Pair>& RequireVertices() const;

    IntRect boundingRect_;
    VertexArray vertices_;
    bool isRectangle_ = false;
};

} // namespace Veltor
