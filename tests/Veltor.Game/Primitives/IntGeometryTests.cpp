#include "Veltor.Game/Primitives/IntGeometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor {
namespace IntGeometryTests {

TEST(PointOrientation, GivesTheSideOfTheDirectedLine) {
    EXPECT_EQ(PointOrientation({0, 0}, {1, 0}, {0, 1}), 1);
    EXPECT_EQ(PointOrientation({0, 0}, {0, 1}, {1, 0}), -1);
    EXPECT_EQ(PointOrientation({0, 0}, {2, 2}, {5, 5}), 0);
    EXPECT_EQ(PointOrientation({1, 1}, {1, 1}, {7, 3}), 0);
    // The cross product 2 * 2^30 wraps to -2^31: the int32 result is what counts.
    EXPECT_EQ(PointOrientation({0, 0}, {65536, 0}, {0, 32768}), -1);
}

TEST(SegmentsIntersect, CountsTouchingEndsButNotCollinearOverlap) {
    struct Case {
        Int2Pair a, b, c, d;
        bool crosses;
    };
    const Case cases[] = {
        {{0, 0}, {2, 2}, {0, 2}, {2, 0}, true},   // an X
        {{0, 0}, {1, 0}, {2, 0}, {3, 0}, false},  // collinear, apart
        {{0, 0}, {3, 0}, {1, 0}, {2, 0}, false},  // collinear, overlapping
        {{0, 0}, {2, 0}, {1, 0}, {1, 5}, true},   // end point on the other segment
        {{0, 0}, {2, 0}, {5, -1}, {5, 1}, false}, // beyond the end
        {{0, 0}, {2, 2}, {3, 0}, {0, 3}, true},
        {{0, 0}, {1, 1}, {3, 0}, {0, 3}, false}, // the lines cross, the segments do not
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SegmentsIntersect(c.a, c.b, c.c, c.d), c.crosses) << c.a.ToString() << " " << c.c.ToString();
        EXPECT_EQ(SegmentsIntersect(c.c, c.d, c.a, c.b), c.crosses) << c.a.ToString() << " " << c.c.ToString();
    }
}

TEST(PolygonContainsPoint, UsesTheNonZeroWindingRule) {
    const std::vector<Int2Pair> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<Int2Pair> reversed(square.rbegin(), square.rend());
    struct Case {
        Int2Pair p;
        bool inside;
    };
    const Case cases[] = {{{5, 5}, true},   {{15, 5}, false}, {{0, 5}, true},   {{10, 5}, false},
                          {{5, -1}, false}, {{5, 10}, false}, {{-1, 5}, false}, {{9, 9}, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(PolygonContainsPoint(square, c.p), c.inside) << c.p.ToString();
        EXPECT_EQ(PolygonContainsPoint(reversed, c.p), c.inside) << c.p.ToString();
    }

    // A five-pointed star drawn in one stroke: the centre winds twice and
    // stays inside under the non-zero rule.
    const std::vector<Int2Pair> star{{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
    EXPECT_TRUE(PolygonContainsPoint(star, {50, 50}));
    EXPECT_FALSE(PolygonContainsPoint(star, {5, 5}));

    EXPECT_FALSE(PolygonContainsPoint({}, {0, 0}));
    EXPECT_FALSE(PolygonContainsPoint(std::vector<Int2Pair>{{1, 1}}, {1, 1}));
    EXPECT_FALSE(PolygonContainsPoint(std::vector<Int2Pair>{{0, 0}, {10, 10}}, {5, 5}));
    EXPECT_FALSE(PolygonContainsPoint(std::vector<Int2Pair>{{0, 0}, {10, 10}}, {2, 5}));
}

} // namespace IntGeometryTests
} // namespace Veltor
