/*
 * Enumerates rectangles of packed cells, both corners included, with X running fastest, and checks
 * containment, text form and the enumerator's restart.
 */
#include "Veltor.Game/Map/CellRange.h"

#include "TestSupport/Collect.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor {
namespace CellRangeTests {

using Testing::Collect;

TEST(CellRange, EnumeratesRowsOfCellsOnLayerZero) {
    EXPECT_EQ(Collect(CellRange(PackedCell(2, 3), PackedCell(4, 4))),
              (std::vector<PackedCell>{{2, 3}, {3, 3}, {4, 3}, {2, 4}, {3, 4}, {4, 4}}));
    // The corners' layers 7 and 9 are dropped: the cell comes out on layer 0.
    EXPECT_EQ(Collect(CellRange(PackedCell(5, 5, 7), PackedCell(5, 5, 9))), std::vector<PackedCell>{PackedCell(5, 5)});

    CellRange one(PackedCell(5, 5), PackedCell(5, 5));
    EXPECT_TRUE(one.Contains(PackedCell(5, 5, 3)));
    EXPECT_FALSE(one.Contains(PackedCell(5, 6)));
    // Corners in the wrong order are not swapped, so such a range contains nothing.
    EXPECT_FALSE(CellRange(PackedCell(4, 4), PackedCell(2, 2)).Contains(PackedCell(3, 3)));
    EXPECT_EQ(CellRange(PackedCell(2, 3), PackedCell(4, 4, 1)).ToString(), "2,3..4,4,1");
}

TEST(CellRange, StartsAtTheLeftEdgeOfTheCoordinateRange) {
    // Stepping left of X = -2048 in packed form would wrap to 2047 and skip
    // the first row.
    EXPECT_EQ(Collect(CellRange(PackedCell(-2048, 0), PackedCell(-2047, 1))),
              (std::vector<PackedCell>{{-2048, 0}, {-2047, 0}, {-2048, 1}, {-2047, 1}}));
    EXPECT_EQ(Collect(CellRange(PackedCell(2046, 2046), PackedCell(2047, 2047))),
              (std::vector<PackedCell>{{2046, 2046}, {2047, 2046}, {2046, 2047}, {2047, 2047}}));
}

TEST(CellRange, EnumeratorRestartsOnReset) {
    // The range is a temporary that is gone after this line, so the enumerator must not refer back
    // to it.
    CellRange::Enumerator e = CellRange(PackedCell(0, 0), PackedCell(1, 0)).GetEnumerator();
    ASSERT_TRUE(e.MoveNext());
    ASSERT_TRUE(e.MoveNext());
    EXPECT_FALSE(e.MoveNext());
    // Running off the end leaves Current on the last cell.
    EXPECT_EQ(e.Current(), PackedCell(1, 0));
    e.Reset();
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current(), PackedCell(0, 0));
}

} // namespace CellRangeTests
} // namespace Veltor
