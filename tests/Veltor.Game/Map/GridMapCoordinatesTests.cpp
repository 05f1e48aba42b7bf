/*
 * Checks how a map converts between world units, cells, and rows and columns, for square cells and
 * for diamond ones. Most expected positions can be worked out by hand from one step: 1024 units on
 * the rectangular grid, 724 on the diamond grid. The later tests turn to calls that must refuse
 * bad input early, before random numbers are drawn or a result is walked, and to integer edge
 * cases of the distance to the bounds.
 */
#include "Veltor.Game/Map/GridMap.h"

#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/Worlds/MapFixtures.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace Veltor {
namespace GridMapCoordinatesTests {

using Testing::CellData;
using Testing::LoadTestMap;
using Testing::TestMapContent;

TEST(GridMapCoordinates, RectangularCellsAre1024UnitsSquare) {
    TestMapContent content;
    auto map = LoadTestMap(content, 8, 8, "1,1,6,6");
    // The centre is 3 * 1024 + 512 = 3584 and 4 * 1024 + 512 = 4608.
    EXPECT_EQ(map->CellCentre(PackedCell(3, 4)), Int3Position(3584, 4608, 0));
    // The conversion truncates towards zero and does not round down: -1 / 1024 gives column 0,
    // -1024 / 1024 gives -1.
    EXPECT_EQ(map->CellOfPosition({-1, 5, 0}), PackedCell(0, 0));
    EXPECT_EQ(map->CellOfPosition({-1024, 5, 0}), PackedCell(-1, 0));
    EXPECT_EQ(map->CellOfPosition({3584, 4608, 9999}), PackedCell(3, 4));
    EXPECT_EQ(map->PositionToMapCoord({3584, 4608 + 1024, 1024}), ProjectedMapCoord(3, 4));
    EXPECT_EQ(map->HeightAboveTerrain({1, 2, 345}), 345);
    EXPECT_EQ(map->OffsetToWorld({2, 3}, 5), Int3Offset(2048, 3072, 0));
    EXPECT_EQ(map->HalfCellLength(), 512);
    EXPECT_EQ(map->FacingBetweenCells(PackedCell(2, 2), PackedCell(3, 2), TurnAngle(5)), TurnAngle(768));
    // Two equal cells have no direction between them, so the angle passed in comes back.
    EXPECT_EQ(map->FacingBetweenCells(PackedCell(2, 2), PackedCell(2, 2), TurnAngle(5)), TurnAngle(5));
    EXPECT_EQ(map->TerrainOrientation(PackedCell(2, 2)), IntRotation::Zero);

    // The bounds text is left, top, width, height: 1,1,6,6 holds columns and rows 1 to 6.
    EXPECT_TRUE(map->Contains(PackedCell(1, 6)));
    EXPECT_FALSE(map->Contains(PackedCell(0, 3)));
    EXPECT_FALSE(map->Contains(PackedCell(7, 3)));
    EXPECT_EQ(map->ClampMapCoord({0, 9}), MapCoord(1, 6));
    EXPECT_EQ(map->ClampToVisibleMapCoord({-4, 3}), MapCoord(1, 3));
    EXPECT_EQ(map->ClampCell(PackedCell(9, 9)), PackedCell(6, 6));
}

TEST(GridMapCoordinates, DiamondCellsStep724UnitsAlongEachAxis) {
    TestMapContent content("Type: Diamond\n");
    auto map = LoadTestMap(content, 8, 16, "0,0,8,16");
    // Cell (x, y) has its centre at 724 * (x - y + 1), 724 * (x + y + 1): here 724 * 4 = 2896 and
    // 724 * 8 = 5792.
    EXPECT_EQ(map->CellCentre(PackedCell(5, 2)), Int3Position(2896, 5792, 0));
    EXPECT_EQ(map->CellOfPosition({2896, 5792, 0}), PackedCell(5, 2));
    EXPECT_EQ(map->CellOfPosition({724, 724, 0}), PackedCell(0, 0));
    EXPECT_EQ(map->CellOfPosition({0, 1448, 0}), PackedCell(0, 1));
    // 724 units up sits over the ground 724 units towards negative Y.
    EXPECT_EQ(map->PositionToMapCoord({3000, 5000, 724}), map->PositionToMapCoord({3000, 4276, 0}));
    // The row is 5 + 2 = 7 and the column (5 - 2) / 2 = 1.
    EXPECT_EQ(map->PositionToMapCoord({2896, 5792, 0}), ProjectedMapCoord(1, 7));
    // 724 * (2 - 3), 724 * (2 + 3) and 724 * 5. The height part counts here, while the rectangular
    // map above yields 0 for it.
    EXPECT_EQ(map->OffsetToWorld({2, 3}, 5), Int3Offset(-724, 3620, 3620));
    EXPECT_EQ(map->HalfCellLength(), 724);
    // X < Y is outside a diamond grid whatever the bounds say.
    EXPECT_FALSE(map->Contains(PackedCell(1, 2)));
    EXPECT_TRUE(map->Contains(PackedCell(5, 2)));
}

TEST(GridMapCoordinates, RampsRaiseCentresAndSlots) {
    TestMapContent content("Type: Diamond\nMaximumTerrainHeight: 4\n");
    CellData data;
    data.tileOf = [](int32_t u, int32_t v) { return u == 2 && v == 4 ? TerrainTileRef(2, 1) : TerrainTileRef(1, 0); };
    data.heightOf = [](int32_t u, int32_t v) { return static_cast<uint8_t>(u == 2 && v == 4 ? 2 : 0); };
    auto map = LoadTestMap(content, 8, 8, "0,0,8,8", data);
    const PackedCell cell = MapCoord(2, 4).ToCell(1);
    ASSERT_EQ(cell, PackedCell(4, 0));
    // Height 2 raises the centre by 2 * 724 and the ramp adds 362, so Z is 1810.
    EXPECT_EQ(map->CellCentre(cell), Int3Position(3620, 3620, 362 + 2 * 724));
    EXPECT_EQ(map->CellCentre(PackedCell(0, 1)), Int3Position(0, 1448, 0)); // outside the grid: no height
    EXPECT_EQ(map->SlotCentre(cell, 1), Int3Position(3620 - 299, 3620 - 256, 1810 + 84 - 362));
    EXPECT_EQ(map->SlotCentre(cell, 6), map->CellCentre(cell));
    EXPECT_EQ(map->HeightAboveTerrain(map->CellCentre(cell)), 0);
    EXPECT_EQ(map->HeightAboveTerrain(map->CellCentre(cell) + Int3Offset(0, 0, 100)), 100);
    EXPECT_EQ(map->TerrainOrientation(cell), map->Shape().Ramps()[1].Orientation());
    EXPECT_EQ(map->TerrainOrientation(PackedCell(0, 1)), IntRotation::Zero);
}

TEST(GridMapCoordinates, ChoosesRandomCellsInsideTheBounds) {
    TestMapContent content;
    auto map = LoadTestMap(content, 8, 8, "2,3,3,2");
    MtRandom random(7);
    for (int i = 0; i < 20; ++i) {
        PackedCell cell = map->ChooseRandomCell(random);
        EXPECT_TRUE(map->Bounds().Contains(cell.X(), cell.Y())) << cell;
    }
    EXPECT_EQ(random.TotalCount(), 40); // one draw per axis, one candidate each

    // Bounds without any drawn cell: refused before any draw.
    map->SetBounds({20, 20}, {22, 22});
    MtRandom untouched(7);
    EXPECT_THROW(map->ChooseRandomCell(untouched), InvalidOperationError);
    EXPECT_EQ(untouched.TotalCount(), 0);
    // The corners are the wrong way round, which is a different error from well-formed bounds that
    // miss the grid.
    map->SetBounds({3, 3}, {1, 1});
    EXPECT_THROW(map->ChooseRandomCell(untouched), ArgumentOutOfRangeError);
    EXPECT_EQ(untouched.TotalCount(), 0);
}

TEST(GridMapCoordinates, AnnulusArgumentsAreCheckedAtTheCall) {
    TestMapContent content;
    auto map = LoadTestMap(content, 8, 8, "0,0,8,8");
    // The result is dropped unread, so the error has to come from the call itself and not from a
    // later walk.
    EXPECT_THROW(map->CellsInAnnulus(PackedCell(3, 3), 2, 1, false), ArgumentError);
    try {
        map->CellsInAnnulus(PackedCell(3, 3), 0, 51, false);
        FAIL() << "no error";
    } catch (const ArgumentOutOfRangeError& error) {
        EXPECT_NE(std::string(error.what()).find("51"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("50"), std::string::npos);
    }
    EXPECT_NO_THROW(map->CellsInRange(PackedCell(3, 3), 50, false));
}

TEST(GridMapCoordinates, DistanceToEdgeCountsWholeStepsInSixtyFourBits) {
    TestMapContent content;
    auto map = LoadTestMap(content, 12, 10, "1,1,10,8");
    ASSERT_EQ(map->TopLeftBound(), Int3Position(1024, 1024, 0));
    ASSERT_EQ(map->BottomRightBound(), Int3Position(10239, 9215, 0));
    const Int3Position at(2048, 2048, 0);
    // (10239 - 2048) / 10 gives 819 whole steps, each 10 units long.
    EXPECT_EQ(map->DistanceToEdge(at, {10, 0, 0}), 819 * 10);
    // X allows (1024 - 2048) / -3 = 341 steps and Y (9215 - 2048) / 4 = 1791. The smaller count
    // wins, and each step is 5 units long.
    EXPECT_EQ(map->DistanceToEdge(at, {-3, 4, 0}), 341 * 5);
    // Y minus Z is 3048 - 1000 = 2048, so the distance is measured from the same ground point as
    // before.
    EXPECT_EQ(map->DistanceToEdge({2048, 3048, 1000}, {-3, 4, 0}), 341 * 5);
    EXPECT_EQ(map->DistanceToEdge(at, {0, 0, 0}), 0);
    // No horizontal step ever reaches an edge; int32 max times 2 saturates.
    EXPECT_EQ(map->DistanceToEdge(at, {0, 0, 2}), std::numeric_limits<int32_t>::max());
    // Far outside, a long direction: about -2e9 steps of about 2e9 units.
    EXPECT_EQ(map->DistanceToEdge({2000000000, 2048, 0}, {1, 0, 2000000000}), std::numeric_limits<int32_t>::min());
    // 1024 - X wraps to -2147483648, and -2147483648 / -1 does not fit.
    EXPECT_THROW(map->DistanceToEdge({static_cast<int32_t>(0x80000400u), 0, 0}, {-1, 0, 0}), OverflowError);
}

} // namespace GridMapCoordinatesTests
} // namespace Veltor
