/*
 * Answers point and rectangle hit tests for an integer outline, and hashes it. The constructors
 * choose one of two forms, which isRectangle_ records: a shape equal to its bounding rectangle, or
 * a vertex list needing the slower geometry tests. Contains and IntersectsWith ask the bounding
 * rectangle first where it can decide and fetch the vertices through RequireVertices only after
 * that. The hash reads the vertices in both forms.
 */
#include "Veltor.Game/Primitives/Polygon.h"

#include "Veltor.Game/Primitives/IntGeometry.h"
#include "Veltor.Game/Support/Errors.h"

#include <array>
#include <limits>

namespace Veltor {

namespace {

// Shared by every polygon made from no vertices; nothing but the hash reads
// it, since such a polygon is a rectangle polygon.
const Polygon::VertexArray& FourZeroVertices() {
    static const Polygon::VertexArray vertices = std::make_shared<const std::vector<Int2Pair>>(4);
    return vertices;
}

} // namespace

const Polygon& Polygon::Empty() {
    static const Polygon empty(IntRect::Empty);
    return empty;
}

Polygon::Polygon(const IntRect& r) : boundingRect_(r), isRectangle_(true) {
    if (r.IsEmpty()) {
        vertices_ = FourZeroVertices();
        return;
    }
    vertices_ = std::make_shared<const std::vector<Int2Pair>>(
        std::vector<Int2Pair>{{r.X, r.Y}, {r.X, r.Bottom()}, {r.Right(), r.Bottom()}, {r.Right(), r.Y}});
}

Polygon::Polygon(VertexArray vertices) {
    // This must return before the scan: with no vertices the extremes would keep their start
    // values, and maxX - minX would wrap to a width of 1.
    if (vertices == nullptr || vertices->empty()) {
        vertices_ = FourZeroVertices();
        isRectangle_ = true;
        return;
    }
    int32_t minX = std::numeric_limits<int32_t>::max();
    int32_t minY = std::numeric_limits<int32_t>::max();
    int32_t maxX = std::numeric_limits<int32_t>::min();
    int32_t maxY = std::numeric_limits<int32_t>::min();
    for (Int2Pair v : *vertices) {
        if (v.X < minX) minX = v.X;
        if (v.Y < minY) minY = v.Y;
        if (v.X > maxX) maxX = v.X;
        if (v.Y > maxY) maxY = v.Y;
    }
    // Vertices (0, 0), (4, 0), (4, 3) give width 4 and height 3, with no extra 1 for the last
    // column or row.
    boundingRect_ = IntRect(minX, minY, maxX - minX, maxY - minY);
    // isRectangle_ stays false even if the vertices happen to form a rectangle, so Contains takes
    // the winding-number path.
    vertices_ = std::move(vertices);
}

Polygon::Polygon(std::vector<Int2Pair> vertices)
    : Polygon(std::make_shared<const std::vector<Int2Pair>>(std::move(vertices))) {}

const std::vector<Int2Pair>& Polygon::RequireVertices() const {
    // Besides a default-constructed polygon, one whose array was moved away also ends up here.
    if (vertices_ == nullptr) throw NullReferenceError("The polygon has no vertex array.");
    return *vertices_;
}

bool Polygon::Contains(Int2Pair p) const {
    if (isRectangle_) return boundingRect_.Contains(p);
    return PolygonContainsPoint(RequireVertices(), p);
}

bool Polygon::IntersectsWith(const IntRect& r) const {
    const IntRect& b = boundingRect_;
    bool quick = b.IntersectsWith(r);
    if (isRectangle_ || !quick) return quick;

    // Spanning the whole width or height of the bounding box means crossing
    // every outline that fills it.
    if (r.X <= b.X && r.Right() >= b.Right()) return true;
    if (r.Y <= b.Y && r.Bottom() >= b.Bottom()) return true;

    const std::vector<Int2Pair>& vertices = RequireVertices();
    const std::array<Int2Pair, 4> corners{r.TopLeft(), r.TopRight(), r.BottomLeft(), r.BottomRight()};
    // A corner inside the outline catches a rectangle lying wholly within the shape, which crosses
    // no edge.
    for (Int2Pair c : corners)
        if (PolygonContainsPoint(vertices, c)) return true;
    for (Int2Pair v : vertices)
        if (r.Contains(v)) return true;

    // The rectangle's outline in the order (X, Y), (X, Bottom), (Right, Bottom), (Right, Y).
    const std::array<Int2Pair, 4> outline{r.TopLeft(), r.BottomLeft(), r.BottomRight(), r.TopRight()};
    const std::size_t n = vertices.size();
    for (std::size_t i = 0; i < n; ++i) {
        Int2Pair p1 = vertices[i];
        // The last vertex pairs with the first to close the outline; a single vertex pairs with
        // itself.
        Int2Pair p2 = vertices[i + 1 == n ? 0 : i + 1];
        for (std::size_t k = 0; k < outline.size(); ++k)
            if (SegmentsIntersect(p1, p2, outline[k], outline[(k + 1) % outline.size()])) return true;
    }
    return false;
}

int32_t Polygon::GetHashCode() const {
    const std::vector<Int2Pair>& vertices = RequireVertices();
    int32_t h = (boundingRect_.Width + boundingRect_.Height) ^ (boundingRect_.X + boundingRect_.Y);
    // Vertex order counts. For the rectangle (0, 0) sized 2 by 1, h starts at 3, becomes 99 after
    // (0, 0) and 3266 after (0, 1).
    for (Int2Pair v : vertices) h = v.X ^ v.Y ^ (h * 33);
    return h;
}

} // namespace Veltor
