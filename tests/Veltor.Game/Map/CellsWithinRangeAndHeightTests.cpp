/*
 * Pins down which cells a range and height query lists, and in what order, on a 12 by 12 map that
 * is level except for three cells. The fixture loads the map, its tests build queries around a
 * world point, and Collect walks a query into a vector, so order counts as much as membership. A
 * separate check covers the plain distance test, which needs no map.
 */
#include "Veltor.Game/Map/CellsWithinRangeAndHeight.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/HorizontalRangeTest.h"
#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/Collect.h"
#include "TestSupport/Worlds/MapFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor {
namespace CellsWithinRangeAndHeightTests {

using Testing::Collect;

using Testing::CellData;
using Testing::LoadTestMap;
using Testing::TestMapContent;

class CellsWithinRangeAndHeightTest : public ::testing::Test {
protected:
    CellsWithinRangeAndHeightTest() : content_("MaximumTerrainHeight: 4\n") {
        CellData data;
        data.heightOf = [](int32_t u, int32_t v) -> uint8_t {
            if (u == 4 && v == 4) return 1;
            if (u == 5 && v == 5) return 2;
            if (u == 6 && v == 4) return 1;
            return 0;
        };
        map_ = LoadTestMap(content_, 12, 12, "0,0,12,12", data);
    }

    // map_ is loaded from content_, so content_ is declared first: it exists before the map and is
    // destroyed after it.
    TestMapContent content_;
    std::unique_ptr<GridMap> map_;
};

TEST_F(CellsWithinRangeAndHeightTest, CentresTheRingOnThePointTheHeightIsDrawnOver) {
    // (5632, 5632, 1024) is drawn over (5632, 4608): the centre of cell (5, 4).
    EXPECT_EQ(Collect(CellsWithinRangeAndHeight(*map_, {5632, 5632, 1024}, 100, 100, -1)),
              std::vector<MapCoord>{MapCoord(5, 4)});
    // Cells exactly at the maximum are in, exactly at a positive minimum out.
    const std::vector<MapCoord> ring{{5, 4}, {4, 4}, {5, 3}, {5, 5}, {6, 4}};
    // A reach of -1 switches the height limit off: (5, 5) has height 2 and is listed here, though
    // at this Z a reach of 0 drops it.
    EXPECT_EQ(Collect(CellsWithinRangeAndHeight(*map_, {5632, 5632, 1024}, 0, 1024, -1)), ring);
    // A diagonal neighbour lies 1024 * sqrt(2), about 1448.2 units away, so 1449 is the smallest
    // whole maximum that takes in all four.
    EXPECT_EQ(Collect(CellsWithinRangeAndHeight(*map_, {5632, 5632, 1024}, 1024, 1449, -1)),
              (std::vector<MapCoord>{{4, 5}, {6, 3}, {4, 3}, {6, 5}}));
}

TEST_F(CellsWithinRangeAndHeightTest, KeepsTerrainBelowTheHeightStepPlusTheReach) {
    // Z 1023 is step 1: with reach 0 only terrain of height 0 is listed.
    EXPECT_EQ(Collect(CellsWithinRangeAndHeight(*map_, {5632, 5631, 1023}, 0, 1024, 0)),
              (std::vector<MapCoord>{{5, 4}, {5, 3}}));
    // Z 1024 is step 2.
    EXPECT_EQ(Collect(CellsWithinRangeAndHeight(*map_, {5632, 5632, 1024}, 0, 1024, 0)),
              (std::vector<MapCoord>{{5, 4}, {4, 4}, {5, 3}, {6, 4}}));
    EXPECT_EQ(Collect(CellsWithinRangeAndHeight(*map_, {5632, 5632, 1024}, 0, 1024, 1)).size(), 5u);
}

TEST_F(CellsWithinRangeAndHeightTest, ComputesNothingBeforeTheFirstStep) {
    // The constructor accepts a range of 60 cells; the limit is checked when iteration begins.
    CellsWithinRangeAndHeight tooFar(*map_, {5632, 5632, 0}, 0, 60 * 1024, -1);
    EXPECT_THROW(tooFar.begin(), ArgumentOutOfRangeError);
    CellsWithinRangeAndHeight cells(*map_, {5632, 4608, 0}, 0, 1024, -1);
    // Each walk starts afresh, so one query object can be walked twice.
    EXPECT_EQ(Collect(cells), Collect(cells));
}

TEST(HorizontalRangeTest, MeasuresInTheGroundPlane) {
    HorizontalRangeTest test{{0, 0, 0}, 3};
    EXPECT_TRUE(test({3, 0, 100}));
    EXPECT_FALSE(test({3, 1, 0}));
    EXPECT_TRUE(test({-2, -2, -7}));
    HorizontalRangeTest wide{{-2000000000, 0, 0}, 2000000000};
    EXPECT_TRUE(wide({2000000000, 0, 0})); // the difference wraps to -294967296
}

} // namespace CellsWithinRangeAndHeightTests
} // namespace Veltor
