/*
 * Checks that a MapCoordRange includes both corners, walks row by row, and has an enumerator that
 * must be advanced before it is read.
 */
#include "Veltor.Game/Map/MapCoordRange.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor {
namespace MapCoordRangeTests {

TEST(MapCoordRange, EnumeratesRowByRow) {
    std::vector<MapCoord> coords;
    for (MapCoord mc : MapCoordRange({2, 5}, {3, 6})) coords.push_back(mc);
    EXPECT_EQ(coords, (std::vector<MapCoord>{{2, 5}, {3, 5}, {2, 6}, {3, 6}}));
    coords.clear();
    for (MapCoord mc : MapCoordRange({4, 4}, {4, 4})) coords.push_back(mc);
    EXPECT_EQ(coords, std::vector<MapCoord>{MapCoord(4, 4)});
    EXPECT_EQ(MapCoordRange({2, 5}, {3, 6}).ToString(), "2,5..3,6");

    // The range is a temporary that is gone after this statement, so the enumerator has to carry
    // its own bounds.
    MapCoordRange::Enumerator e = MapCoordRange({0, 0}, {0, 0}).GetEnumerator();
    EXPECT_TRUE(e.MoveNext());
    EXPECT_FALSE(e.MoveNext());
    EXPECT_EQ(e.Current(), MapCoord(0, 0));
    e.Reset();
    // Reset parks one column left of the first cell, so Current means nothing until MoveNext has
    // run.
    EXPECT_EQ(e.Current(), MapCoord(-1, 0));
}

} // namespace MapCoordRangeTests
} // namespace Veltor
