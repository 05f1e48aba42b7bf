/*
 * Checks integer rectangles stored as a corner and a size, whose right and bottom edges are
 * computed by addition. Containment leaves out those far edges, while touching, clipping and union
 * work on the edges themselves. The cases build on one another: clipping depends on touching, and
 * rectangle containment depends on clipping.
 */
#include "Veltor.Game/Primitives/IntRect.h"

#include <gtest/gtest.h>

#include <limits>

namespace Veltor {
namespace IntRectTests {

TEST(IntRect, EdgesAndCorners) {
    const IntRect r(1, 2, 3, 4);
    EXPECT_EQ(r.Left(), 1);
    EXPECT_EQ(r.Top(), 2);
    EXPECT_EQ(r.Right(), 4);
    EXPECT_EQ(r.Bottom(), 6);
    EXPECT_EQ(r.Location(), Int2Pair(1, 2));
    EXPECT_EQ(r.TopLeft(), Int2Pair(1, 2));
    EXPECT_EQ(r.Size(), Int2Pair(3, 4));
    EXPECT_EQ(r.TopRight(), Int2Pair(4, 2));
    EXPECT_EQ(r.BottomLeft(), Int2Pair(1, 6));
    EXPECT_EQ(r.BottomRight(), Int2Pair(4, 6));
    EXPECT_EQ(IntRect(Int2Pair(1, 2), Int2Pair(3, 4)), r);
    // Edges given in reverse order are kept, not swapped: 2 - 5 and 3 - 6 give a size of -3 by -3.
    EXPECT_EQ(IntRect::FromEdges(5, 6, 2, 3), IntRect(5, 6, -3, -3));
    // The far edge is a plain 32-bit sum, so the largest int32 plus 1 wraps to the smallest
    // instead of raising.
    EXPECT_EQ(IntRect(std::numeric_limits<int32_t>::max(), 0, 1, 0).Right(), std::numeric_limits<int32_t>::min());
}

TEST(IntRect, EmptyMeansAllZero) {
    EXPECT_TRUE(IntRect::Empty.IsEmpty());
    EXPECT_TRUE(IntRect().IsEmpty());
    // Zero size is not enough to be empty. A rectangle at (3, 4) without any area still has a
    // position, and that makes it differ from Empty.
    EXPECT_FALSE(IntRect(3, 4, 0, 0).IsEmpty());
    EXPECT_FALSE(IntRect(0, 0, 1, 0).IsEmpty());
}

TEST(IntRect, ContainsIsHalfOpen) {
    const IntRect r(0, 0, 10, 10);
    struct Case {
        int32_t x, y;
        bool inside;
    };
    for (Case c : {Case{0, 0, true}, Case{9, 9, true}, Case{10, 5, false}, Case{5, 10, false}, Case{-1, 5, false},
                   Case{5, -1, false}}) {
        EXPECT_EQ(r.Contains(c.x, c.y), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(r.Contains(Int2Pair(c.x, c.y)), c.inside) << c.x << "," << c.y;
    }
    // With left 5 and right 2, no x satisfies both x >= 5 and x < 2, so an inverted rectangle
    // contains nothing.
    const IntRect inverted = IntRect::FromEdges(5, 6, 2, 3);
    for (int32_t x = 0; x < 8; ++x)
        for (int32_t y = 0; y < 8; ++y) EXPECT_FALSE(inverted.Contains(x, y));
}

TEST(IntRect, IntersectionTestsAndResults) {
    const IntRect a(0, 0, 10, 10);
    const IntRect edge(10, 0, 5, 5);
    EXPECT_FALSE(a.IntersectsWith(edge));
    EXPECT_TRUE(a.Touches(edge));
    // Touching rectangles still give a positioned result: left is max(0, 10) = 10, right is
    // min(10, 15) = 10, so the width is 0 and the height 5.
    EXPECT_EQ(IntRect::Intersect(a, edge), IntRect(10, 0, 0, 5));

    const IntRect far(20, 20, 5, 5);
    EXPECT_FALSE(a.IntersectsWith(far));
    EXPECT_FALSE(a.Touches(far));
    // Without contact the clipped edges would be inverted (left 20, right 10), so the result is
    // Empty instead of a negative size.
    EXPECT_EQ(IntRect::Intersect(a, far), IntRect::Empty);
    EXPECT_EQ(IntRect::Union(a, far), IntRect(0, 0, 25, 25));

    const IntRect overlap(5, -5, 10, 10);
    EXPECT_TRUE(a.IntersectsWith(overlap));
    EXPECT_EQ(IntRect::Intersect(a, overlap), IntRect(5, 0, 5, 5));
    EXPECT_EQ(IntRect::Union(a, overlap), IntRect(0, -5, 15, 15));

    // A corner contact touches but does not intersect.
    EXPECT_TRUE(a.Touches(IntRect(10, 10, 1, 1)));
    EXPECT_FALSE(a.IntersectsWith(IntRect(10, 10, 1, 1)));

    // The union with Empty reaches the origin.
    EXPECT_EQ(IntRect::Union(IntRect::Empty, IntRect(5, 5, 1, 1)), IntRect(0, 0, 6, 6));
}

TEST(IntRect, ContainsRectClipsTheArgument) {
    const IntRect r(0, 0, 10, 10);
    // An argument counts as contained when clipping it to r leaves it unchanged, which is how
    // zero-sized rectangles pass.
    EXPECT_TRUE(r.ContainsRect(IntRect(3, 4, 0, 0)));
    EXPECT_TRUE(r.ContainsRect(IntRect(2, 2, 8, 8)));
    EXPECT_TRUE(r.ContainsRect(IntRect(10, 0, 0, 10))); // zero width on the right edge
    // The right edge 2 + 9 = 11 is clipped to 10. The width becomes 8, which no longer equals the
    // argument.
    EXPECT_FALSE(r.ContainsRect(IntRect(2, 2, 9, 8)));
    EXPECT_FALSE(r.ContainsRect(IntRect(20, 20, 1, 1)));
}

TEST(IntRect, ScaleHashAndText) {
    EXPECT_EQ(IntRect::Scale(2, IntRect(1, -2, 3, 4)), IntRect(2, -4, 6, 8));
    EXPECT_EQ(2 * IntRect(1, -2, 3, 4), IntRect(2, -4, 6, 8));
    // 65536 * 65536 is 2^32, which wraps to 0 in 32 bits, while 65536 * 1 still fits.
    EXPECT_EQ(65536 * IntRect(65536, 1, 0, 0), IntRect(0, 65536, 0, 0));
    // The hash value agrees with XOR of the four fields: 1 ^ 2 ^ 3 ^ 4 = 4.
    EXPECT_EQ(IntRect(1, 2, 3, 4).GetHashCode(), 4);
    EXPECT_EQ(std::hash<IntRect>{}(IntRect(1, 2, 3, 4)), 4u);
    EXPECT_EQ(IntRect(1, -2, 3, -4).ToString(), "1,-2,3,-4");
    EXPECT_NE(IntRect(1, 2, 3, 4), IntRect(1, 2, 3, 5));
}

} // namespace IntRectTests
} // namespace Veltor
