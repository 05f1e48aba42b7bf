/*
 * Covers the mapping between cells and the coordinates they are drawn over once terrain is raised,
 * where each unit of height shifts a cell one row up. The tests change heights on a loaded map and
 * read the mapping both ways, from a cell to what it covers and from a coordinate to its covering
 * cells. Bounds checks, visible rows and edge cells are tested on the same map. Flat grids follow,
 * along with bounds that miss or overrun the grid.
 */
#include "Veltor.Game/Map/GridMap.h"

#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/Worlds/MapFixtures.h"
#include "TestSupport/CapturedLog.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace Veltor {
namespace GridMapProjectionTests {

using Testing::CellData;
using Testing::LoadTestMap;
using Testing::TestMapContent;

// Copies the range from ProjectedCellsAt into a vector so that it can be compared with the one
// ProjectCell returns; the two have to agree after a change of height.
std::vector<ProjectedMapCoord> Covered(const GridMap& map, MapCoord mc) {
    auto covered = map.ProjectedCellsAt(mc);
    return {covered.begin(), covered.end()};
}

// A flat rectangular 8 x 16 map whose cells may rise to height 4, bounds
// (1, 1, 6, 12).
class GridMapProjectionTest : public ::testing::Test {
protected:
    GridMapProjectionTest() : content_("MaximumTerrainHeight: 4\n") { map_ = LoadTestMap(content_, 8, 16, "1,1,6,12"); }

    TestMapContent content_;
    std::unique_ptr<GridMap> map_;
};

TEST_F(GridMapProjectionTest, RaisedCellsProjectUpTheRows) {
    GridMap& map = *map_;
    ASSERT_TRUE(map.ProjectionBuilt());
    EXPECT_EQ(Covered(map, {4, 10}), std::vector<ProjectedMapCoord>{ProjectedMapCoord(4, 10)});
    map.Heights().Set(MapCoord(4, 10), 2);
    EXPECT_EQ(map.ProjectCell({4, 10}), std::vector<ProjectedMapCoord>{ProjectedMapCoord(4, 8)});
    map.Heights().Set(MapCoord(4, 10), 3);
    // An odd height covers four coordinates: two neighbouring columns in row 10 - 3 = 7, and one
    // coordinate each in rows 8 and 6.
    EXPECT_EQ(map.ProjectCell({4, 10}), (std::vector<ProjectedMapCoord>{{3, 7}, {4, 7}, {4, 8}, {4, 6}}));
    EXPECT_EQ(Covered(map, {4, 10}), map.ProjectCell({4, 10}));
    // On a ramp an odd height counts one more.
    map.Tiles().Set(MapCoord(4, 10), TerrainTileRef(2, 1));
    // Height 3 on a ramp counts as 4, and an even shift covers a single coordinate, in row 10 - 4
    // = 6.
    EXPECT_EQ(Covered(map, {4, 10}), std::vector<ProjectedMapCoord>{ProjectedMapCoord(4, 6)});
    map.Heights().Set(MapCoord(4, 11), 1);
    // The side of the extra column depends on the row: from row 11 it is column 5, to the right,
    // while from row 10 above it was column 3, to the left.
    EXPECT_EQ(map.ProjectCell({4, 11}), (std::vector<ProjectedMapCoord>{{5, 10}, {4, 10}, {4, 11}, {4, 9}}));
    // Candidates outside the grid are dropped.
    map.Heights().Set(MapCoord(0, 4), 3);
    // The dropped candidate is (-1, 1).
    EXPECT_EQ(map.ProjectCell({0, 4}), (std::vector<ProjectedMapCoord>{{0, 1}, {0, 2}, {0, 0}}));
    map.Heights().Set(MapCoord(0, 1), 4);
    // Row 1 - 4 = -3 lies above the grid, so this cell covers nothing.
    EXPECT_TRUE(map.ProjectCell({0, 1}).empty());
    EXPECT_TRUE(map.ProjectCell({8, 1}).empty());
    EXPECT_TRUE(map.ProjectedCellsAt({-1, 3}).empty());
    EXPECT_TRUE(map.CellsProjectedOnto({3, 16}).empty());
}

TEST_F(GridMapProjectionTest, RaisingACellMovesItBetweenTheCoveringLists) {
    GridMap& map = *map_;
    std::vector<PackedCell> changed;
    // Registered before the first change; each height that is set reports its cell once, in the
    // order of the calls.
    map.AddCellProjectionChanged([&](PackedCell cell) { changed.push_back(cell); });
    map.Heights().Set(MapCoord(4, 15), 2);
    map.Heights().Set(MapCoord(4, 12), 2);
    EXPECT_EQ(changed, (std::vector<PackedCell>{PackedCell(4, 15), PackedCell(4, 12)}));

    EXPECT_TRUE(map.CellsProjectedOnto({4, 12}).empty());
    EXPECT_EQ(map.CellsProjectedOnto({4, 10}), (std::vector<MapCoord>{{4, 10}, {4, 12}}));
    EXPECT_EQ(map.CellsProjectedOnto({4, 13}), (std::vector<MapCoord>{{4, 13}, {4, 15}}));
    // The lowest covering cell decides; an uncovered coordinate shows the
    // next covered row below, and nothing below the grid.
    EXPECT_EQ(map.ProjectedHeightAt({4, 10}), 2);
    EXPECT_EQ(map.ProjectedHeightAt({4, 13}), 2);
    // Nothing covers row 12 now, so row 13 answers, whose lowest covering cell is (4, 15) with
    // height 2.
    EXPECT_EQ(map.ProjectedHeightAt({4, 12}), 2);
    EXPECT_EQ(map.ProjectedHeightAt({4, 15}), 0);
    EXPECT_EQ(map.ProjectedHeightAt({4, 11}), 0);
    EXPECT_EQ(map.ComputeProjectedHeight({4, 12}), 2);

    map.Heights().Set(MapCoord(4, 12), 0);
    EXPECT_EQ(map.CellsProjectedOnto({4, 10}), std::vector<MapCoord>{MapCoord(4, 10)});
    EXPECT_EQ(map.CellsProjectedOnto({4, 12}), std::vector<MapCoord>{MapCoord(4, 12)});
    EXPECT_EQ(map.ProjectedHeightAt({4, 10}), 0);
}

TEST_F(GridMapProjectionTest, BoundsQueriesLookAtTheProjection) {
    GridMap& map = *map_;
    EXPECT_EQ(map.VisibleRowRange(), std::make_pair(1, 13));
    map.Heights().Set(MapCoord(4, 15), 2);
    // Cell (4, 15) now covers row 13, the first row past the bounds, and the end of the range
    // moves from 13 to 15.
    EXPECT_EQ(map.VisibleRowRange(), std::make_pair(1, 15));

    // Inside the inner bounds, or projected wholly into the bounds.
    EXPECT_EQ(map.InnerBounds(), IntRect(2, 5, 4, 8));
    EXPECT_TRUE(map.MapCoordInBounds({1, 1}));
    EXPECT_FALSE(map.MapCoordInBounds({1, 0}));
    map.Heights().Set(MapCoord(1, 2), 2);
    EXPECT_FALSE(map.MapCoordInBounds({1, 2}));
    EXPECT_FALSE(map.Contains(PackedCell(1, 2)));
    EXPECT_TRUE(map.Contains(PackedCell(1, 3)));
    EXPECT_FALSE(map.ContainsMapCoord({8, 3}));
    EXPECT_EQ(map.ClampToVisibleMapCoord({3, 4}), MapCoord(3, 4));
    EXPECT_EQ(map.ClampToVisibleMapCoord({-5, 6}), MapCoord(1, 6));
    EXPECT_EQ(map.ClampToVisibleMapCoord({3, 30}), MapCoord(3, 12));
}

TEST_F(GridMapProjectionTest, FindsTheNearestEdge) {
    GridMap& map = *map_;
    // A corner belongs to a row and to a column and is counted twice, which makes 36 entries.
    ASSERT_EQ(map.EdgeCells().size(), 2u * 6 + 2u * 12);
    EXPECT_EQ(map.EdgeCells().front(), PackedCell(1, 1));
    EXPECT_EQ(map.CollectEdgeCells(), map.EdgeCells());
    EXPECT_EQ(map.NearestEdgeCoord({2, 5}), MapCoord(1, 5));
    EXPECT_EQ(map.NearestEdgeCoord({5, 11}), MapCoord(5, 13));
    EXPECT_EQ(map.NearestEdgeCell(PackedCell(2, 5)), PackedCell(1, 5));

    MtRandom random(3);
    PackedCell edge = map.ChooseRandomEdgeCell(random);
    EXPECT_NE(std::find(map.EdgeCells().begin(), map.EdgeCells().end(), edge), map.EdgeCells().end());
    EXPECT_EQ(map.NearestEdgeCellMatching([](PackedCell c) { return c.X() > 3; }, PackedCell(0, 0)), PackedCell(4, 1));
    EXPECT_EQ(map.NearestEdgeCellMatching([](PackedCell) { return false; }, PackedCell(0, 0)), std::nullopt);

    Testing::CapturedLog log;
    map.SetBounds({20, 20}, {22, 22});
    // Bounds outside the grid leave no edge cells. The coordinate then comes back unchanged, and
    // one log line names it.
    EXPECT_EQ(map.NearestEdgeCoord({2, 5}), MapCoord(2, 5));
    std::vector<std::string> lines = log.Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("2,5"), std::string::npos);
}

TEST(GridMapProjection, FlatGridsProjectEveryCellOntoItself) {
    TestMapContent content("Type: Diamond\n");
    auto map = LoadTestMap(content, 4, 6, "0,0,4,6");
    EXPECT_EQ(Covered(*map, {2, 3}), std::vector<ProjectedMapCoord>{ProjectedMapCoord(2, 3)});
    EXPECT_EQ(map->CellsProjectedOnto({2, 3}), std::vector<MapCoord>{MapCoord(2, 3)});
    EXPECT_EQ(map->ProjectedHeightAt({2, 3}), 0);

    TestMapContent none;
    auto empty = LoadTestMap(none, 4, 4, "9,9,2,2");
    EXPECT_TRUE(empty->EdgeCells().empty());
    MtRandom random(3);
    EXPECT_THROW(empty->ChooseRandomEdgeCell(random), InvalidOperationError);
    EXPECT_EQ(random.TotalCount(), 0);
}

// Bounds from a map's text may reach far past its grid, up to the largest
// row there is: only the cells of the grid are walked for the edges.
TEST(GridMapProjection, BoundsFarPastTheGridTakeTheEdgeCellsOfTheGrid) {
    TestMapContent content;
    // Top plus height is 2147483648, one more than int32_t can hold, so a plain 32-bit sum would
    // not give the end row.
    auto map = LoadTestMap(content, 6, 6, "0,1,4,2147483647");
    // The top row, and both columns down to the grid's last row; the bottom
    // row lies past the grid.
    ASSERT_EQ(map->EdgeCells().size(), 4u + 2u * 5);
    EXPECT_EQ(map->EdgeCells().front(), PackedCell(0, 1));
    EXPECT_EQ(map->EdgeCells().back(), PackedCell(3, 5));
}

} // namespace GridMapProjectionTests
} // namespace Veltor
