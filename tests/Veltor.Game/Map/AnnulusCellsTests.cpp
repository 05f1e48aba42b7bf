#include "Veltor.Game/Map/AnnulusCells.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/Collect.h"
#include "TestSupport/Worlds/MapFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor {
namespace AnnulusCellsTests {

using Testing::Collect;

using Testing::LoadTestMap;
using Testing::TestMapContent;

TEST(AnnulusCells, WalksRingsInTableOrder) {
    TestMapContent content;
    auto map = LoadTestMap(content, 10, 10, "1,1,8,8");
    EXPECT_EQ(Collect(map->CellsInAnnulus(PackedCell(5, 5), 1, 1, false)),
              (std::vector<PackedCell>{{4, 5}, {5, 4}, {5, 6}, {6, 5}}));
    EXPECT_EQ(Collect(map->CellsInRange(PackedCell(5, 5), 2, false)).size(), 13u);
    // The centre's layer travels with every cell.
    for (PackedCell cell : map->CellsInAnnulus(PackedCell(5, 5, 3), 0, 1, false)) EXPECT_EQ(cell.Layer(), 3);

    // In the corner of the playable area, with and without the cells beyond it.
    EXPECT_EQ(Collect(map->CellsInAnnulus(PackedCell(1, 1), 1, 1, false)), (std::vector<PackedCell>{{1, 2}, {2, 1}}));
    EXPECT_EQ(Collect(map->CellsInAnnulus(PackedCell(1, 1), 1, 1, true)),
              (std::vector<PackedCell>{{0, 1}, {1, 0}, {1, 2}, {2, 1}}));
    EXPECT_EQ(Collect(map->CellsInAnnulus(PackedCell(0, 0), 1, 1, true)), (std::vector<PackedCell>{{0, 1}, {1, 0}}));
    // A centre at the edge of the coordinate range wraps; containment drops it.
    EXPECT_TRUE(Collect(map->CellsInAnnulus(PackedCell(2047, 2047), 1, 1, true)).empty());
}

TEST(AnnulusCells, EachEnumerationStartsAfresh) {
    TestMapContent content;
    auto map = LoadTestMap(content, 10, 10, "0,0,10,10");
    AnnulusCells cells = map->CellsInAnnulus(PackedCell(5, 5), 1, 3, false);
    AnnulusCells::Enumerator first = cells.GetEnumerator();
    ASSERT_TRUE(first.MoveNext());
    AnnulusCells::Enumerator second = cells.GetEnumerator();
    ASSERT_TRUE(second.MoveNext());
    EXPECT_EQ(first.Current(), second.Current());
    EXPECT_THROW(first.Reset(), NotSupportedError);

    AnnulusCells::Enumerator done = map->CellsInAnnulus(PackedCell(5, 5), 0, 0, false).GetEnumerator();
    EXPECT_TRUE(done.MoveNext());
    EXPECT_FALSE(done.MoveNext());
    EXPECT_FALSE(done.MoveNext());

    // A negative first ring fails at the first step, not at the call.
    AnnulusCells negative = map->CellsInAnnulus(PackedCell(5, 5), -1, 1, false);
    AnnulusCells::Enumerator e = negative.GetEnumerator();
    EXPECT_THROW(e.MoveNext(), IndexOutOfRangeError);
}

} // namespace AnnulusCellsTests
} // namespace Veltor
