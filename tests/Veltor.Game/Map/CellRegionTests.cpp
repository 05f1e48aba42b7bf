/*
 * Builds CellRegions from corner cells or map coordinates and checks how they are walked, tested
 * for containment, expanded and fitted around a set of cells. On grid type 0 cell and map
 * coordinates agree. On type 1 a cell (X, Y) has U = (X - Y) / 2, truncated toward zero, and V = X
 * + Y, so the two forms differ and some steps between them lose information.
 */
#include "Veltor.Game/Map/CellRegion.h"

#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/Collect.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor {
namespace CellRegionTests {

using Testing::Collect;

TEST(CellRegion, RectangularRegionsWalkLikeCellRanges) {
    CellRegion region(0, PackedCell(0, 0), PackedCell(2, 1));
    EXPECT_EQ(region.MapTopLeft(), MapCoord(0, 0));
    EXPECT_EQ(region.MapBottomRight(), MapCoord(2, 1));
    EXPECT_EQ(Collect(region), (std::vector<PackedCell>{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}));
    EXPECT_EQ(Collect(region), Collect(region.CellCoords()));
    EXPECT_EQ(Collect(region.MapCoords()), (std::vector<MapCoord>{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}));
    EXPECT_EQ(region.ToString(), "0,0..2,1");
}

TEST(CellRegion, DiamondRegionsWalkStorageRows) {
    CellRegion region = CellRegion::FromMapCoords(1, MapCoord(0, 0), MapCoord(1, 1));
    // These are map (0, 0), (1, 0), (0, 1) and (1, 1): V is the row and U runs fastest.
    EXPECT_EQ(Collect(region), (std::vector<PackedCell>{{0, 0}, {1, -1}, {1, 0}, {2, -1}}));
    EXPECT_EQ(region.TopLeft(), PackedCell(0, 0));
    EXPECT_EQ(region.BottomRight(), PackedCell(2, -1));
    EXPECT_EQ(PackedCell(3, 0).ToMapCoord(1), MapCoord(1, 3));
    EXPECT_EQ(PackedCell(0, 3).ToMapCoord(1), MapCoord(-1, 3));

    // Containment goes by map coordinates, ContainsRegion by corner cells.
    CellRegion block = CellRegion::FromMapCoords(1, MapCoord(0, 0), MapCoord(3, 3));
    EXPECT_TRUE(block.Contains(PackedCell(3, 0)));  // map (1, 3)
    EXPECT_FALSE(block.Contains(PackedCell(2, 2))); // map (0, 4)
    EXPECT_TRUE(block.ContainsRegion(CellRegion(1, PackedCell(1, 0), PackedCell(3, -2))));
    // The corner (1, 2) is map (0, 3), within the block's map bounds. The block's own corner cell
    // is (5, -2), though, and a Y of 2 lies beyond -2.
    EXPECT_FALSE(block.ContainsRegion(CellRegion(1, PackedCell(0, 0), PackedCell(1, 2))));
}

TEST(CellRegion, ExpandsThroughTheCellForm) {
    CellRegion one(0, PackedCell(5, 5), PackedCell(5, 5));
    EXPECT_EQ(one.Expand(1), CellRegion(0, PackedCell(4, 4), PackedCell(6, 6)));
    EXPECT_EQ(one.Expand(0), one);
    EXPECT_EQ(one.Expand(1).Expand(-1), one);
    // Odd V with a negative U does not survive map -> cell -> map.
    CellRegion diamond = CellRegion::FromMapCoords(1, MapCoord(0, 0), MapCoord(2, 2));
    // Growing by one gives map (-1, -1), which is cell (-1, 0). Converted back, U is -1 / 2 = 0,
    // so the corner comes out as (0, -1).
    EXPECT_EQ(diamond.Expand(1).MapTopLeft(), MapCoord(0, -1));
}

TEST(CellRegion, BoundingRegionSpansTheMapCoordinates) {
    std::vector<PackedCell> cells{PackedCell(3, 0), PackedCell(1, 1), PackedCell(4, 3)};
    CellRegion bounding = CellRegion::BoundingRegion(1, cells);
    // The cells are map (1, 3), (0, 2) and (0, 7); the smallest and largest U and V are taken
    // separately.
    EXPECT_EQ(bounding.MapTopLeft(), MapCoord(0, 2));
    EXPECT_EQ(bounding.MapBottomRight(), MapCoord(1, 7));
    EXPECT_EQ(CellRegion::BoundingRegion(0, std::vector<PackedCell>{PackedCell(2, 3)}),
              CellRegion(0, PackedCell(2, 3), PackedCell(2, 3)));
    EXPECT_THROW(CellRegion::BoundingRegion(0, std::vector<PackedCell>{}), ArgumentError);
}

} // namespace CellRegionTests
} // namespace Veltor
