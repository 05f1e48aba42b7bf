/*
 * Checks how a polygon answers containment, intersection, bounds and hash queries when built from
 * a rectangle, from vertices, from an empty array or with no array. A rectangle polygon settles an
 * intersection with the strict rectangle test, while a vertex polygon goes on from the bounding
 * box to corners and vertices and then to edge crossings. The triangle cases end at different
 * steps, and a separate test shows that the crossing case gets past the point checks. Rectangles
 * are half-open: right and bottom edges lie outside.
 */
#include "Veltor.Game/Primitives/Polygon.h"
#include "Veltor.Game/Primitives/IntGeometry.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor {
namespace PolygonTests {

// Dereferences the shared array, so the polygon must have one; a default-constructed polygon
// returns null from Vertices().
const std::vector<Int2Pair>& VerticesOf(const Polygon& p) { return *p.Vertices(); }

TEST(Polygon, RectanglePolygonKeepsItsRectangle) {
    const Polygon p(IntRect(0, 0, 10, 10));
    EXPECT_TRUE(p.IsRectangle());
    EXPECT_EQ(p.BoundingRect(), IntRect(0, 0, 10, 10));
    // The outline runs top-left, bottom-left, bottom-right, top-right; the hash folds the vertices
    // in this order.
    EXPECT_EQ(VerticesOf(p), (std::vector<Int2Pair>{{0, 0}, {0, 10}, {10, 10}, {10, 0}}));
    EXPECT_TRUE(p.Contains({0, 0}));
    EXPECT_TRUE(p.Contains({9, 9}));
    EXPECT_FALSE(p.Contains({10, 10}));
    EXPECT_FALSE(p.IsEmpty());

    // Only the strict rectangle test decides.
    EXPECT_TRUE(p.IntersectsWith(IntRect(9, 9, 5, 5)));
    EXPECT_FALSE(p.IntersectsWith(IntRect(10, 0, 5, 5)));
}

TEST(Polygon, VertexPolygonSharesItsArrayAndBoundsIt) {
    auto vertices = std::make_shared<const std::vector<Int2Pair>>(std::vector<Int2Pair>{{0, 0}, {10, 0}, {0, 10}});
    const Polygon p(vertices);
    EXPECT_FALSE(p.IsRectangle());
    EXPECT_EQ(p.BoundingRect(), IntRect(0, 0, 10, 10));
    // Comparing shared pointers compares addresses, so an equal copy of the array would fail here.
    EXPECT_EQ(p.Vertices(), vertices);
    const Polygon copy = p;
    EXPECT_EQ(copy.Vertices(), vertices);

    // Width is 3 - (-5) = 8 and height 9 - (-2) = 11, from the extreme coordinates of different
    // vertices.
    EXPECT_EQ(Polygon(std::vector<Int2Pair>{{-5, 7}, {3, -2}, {1, 9}}).BoundingRect(), IntRect(-5, -2, 8, 11));
    EXPECT_TRUE(p.Contains({2, 2}));
    EXPECT_FALSE(p.Contains({8, 8}));
}

TEST(Polygon, EmptyPolygons) {
    EXPECT_TRUE(Polygon::Empty().IsEmpty());
    EXPECT_TRUE(Polygon::Empty().IsRectangle());
    EXPECT_EQ(Polygon::Empty().GetHashCode(), 0);
    for (const Polygon& p : {Polygon(std::vector<Int2Pair>{}), Polygon(Polygon::VertexArray{})}) {
        EXPECT_TRUE(p.IsEmpty());
        EXPECT_TRUE(p.IsRectangle());
        EXPECT_EQ(p.BoundingRect(), IntRect::Empty);
        EXPECT_EQ(p.Vertices()->size(), 4u);
        EXPECT_FALSE(p.Contains({0, 0}));
        EXPECT_FALSE(p.IntersectsWith(IntRect(5, 5, 10, 10)));
        // The strict test still sees a point at the origin.
        EXPECT_TRUE(p.IntersectsWith(IntRect(-5, -5, 10, 10)));
    }
}

TEST(Polygon, WithoutAVertexArrayTheVertexStepsRaise) {
    const Polygon none;
    EXPECT_EQ(none.Vertices(), nullptr);
    EXPECT_THROW(none.GetHashCode(), NullReferenceError);
    EXPECT_THROW(none.Contains({0, 0}), NullReferenceError);
    EXPECT_FALSE(none.IntersectsWith(IntRect(5, 5, 1, 1))); // decided by the bounding box
}

// The triangle (0, 0), (100, 0), (0, 100).
TEST(Polygon, IntersectsWithTriesEachStepInTurn) {
    const Polygon triangle(std::vector<Int2Pair>{{0, 0}, {100, 0}, {0, 100}});
    struct Case {
        const char* what;
        IntRect r;
        bool expected;
    };
    // The hypotenuse is x + y = 100. The rectangle at (80, 80) starts at a sum of 160, beyond it,
    // though it lies inside the bounding box.
    const Case cases[] = {
        {"touches the bounding box along an edge", IntRect(100, 10, 5, 5), false},
        {"outside the bounding box", IntRect(200, 200, 5, 5), false},
        {"thin strip across the whole width", IntRect(-10, 95, 200, 1), true},
        {"thin strip across the whole height", IntRect(95, -10, 1, 200), true},
        {"wholly inside", IntRect(10, 10, 5, 5), true},
        {"beyond the hypotenuse, inside the box", IntRect(80, 80, 10, 10), false},
        {"crosses the left leg near the top vertex, no corner or vertex inside", IntRect(-10, 90, 30, 5), true},
        {"contains the vertex (100, 0)", IntRect(95, -5, 10, 10), true},
    };
    for (const Case& c : cases) EXPECT_EQ(triangle.IntersectsWith(c.r), c.expected) << c.what;

    // A small triangle wholly inside a large rectangle: no corner of the
    // rectangle is inside it, but its vertices are in the rectangle.
    const Polygon small(std::vector<Int2Pair>{{10, 10}, {20, 10}, {10, 20}});
    // The rectangle spans 5 to 17 on both axes, so (10, 10) is the one vertex inside it, and that
    // is enough.
    EXPECT_TRUE(small.IntersectsWith(IntRect(5, 5, 12, 12)));
}

// The crossing near the top vertex decides only at the edge step: the
// rectangle's corners are all outside and no vertex lies inside it.
TEST(Polygon, EdgeCrossingCaseReachesTheEdgeStep) {
    const std::vector<Int2Pair> vertices{{0, 0}, {100, 0}, {0, 100}};
    const IntRect r(-10, 90, 30, 5);
    // The right corners are (20, 90) and (20, 95), whose sums of 110 and 115 pass the hypotenuse;
    // the left ones have x = -10.
    for (Int2Pair c : {r.TopLeft(), r.TopRight(), r.BottomLeft(), r.BottomRight()})
        EXPECT_FALSE(PolygonContainsPoint(vertices, c)) << c.ToString();
    for (Int2Pair v : vertices) EXPECT_FALSE(r.Contains(v));
}

TEST(Polygon, HashFoldsTheVerticesInOrder) {
    const Polygon unit(IntRect(0, 0, 1, 1));
    // (1 + 1) ^ (0 + 0) = 2, then (0, 0): 66, (0, 1): 66 * 33 ^ 1, (1, 1), (1, 0).
    int32_t h = 2;
    // The step is h = x ^ y ^ (h * 33). From 66 the values go on to 2179, 71907 and 2372930.
    h = 0 ^ 0 ^ (h * 33);
    EXPECT_EQ(h, 66);
    h = 0 ^ 1 ^ (h * 33);
    h = 1 ^ 1 ^ (h * 33);
    h = 1 ^ 0 ^ (h * 33);
    EXPECT_EQ(unit.GetHashCode(), h);

    // Wrapping: a long outline overflows h * 33 many times over.
    std::vector<Int2Pair> many(40, Int2Pair(7, 1));
    // The bounding rectangle is (7, 1, 0, 0).
    int32_t expected = (0 + 0) ^ (7 + 1);
    for (Int2Pair v : many) expected = v.X ^ v.Y ^ (expected * 33);
    EXPECT_EQ(Polygon(many).GetHashCode(), expected);
}

} // namespace PolygonTests
} // namespace Veltor
