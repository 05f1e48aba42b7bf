/*
 * Parses small settings texts into a GridShape and compares its slot offsets, distance rings and
 * ramp table with fixed values. Settings left out take defaults, and the bad slot and range values
 * tried here raise ContentError while parsing. The rings depend on the comparison of two offsets
 * and on turning buckets into arrays, so those steps are also tested apart from the finished
 * table.
 */
#include "Veltor.Game/Map/GridShape.h"

#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/Worlds/MapFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace Veltor {
namespace GridShapeTests {

using Testing::ParseShape;

TEST(GridShape, DefaultsSettleTheSlotTableAndTileScale) {
    auto shape = ParseShape("");
    EXPECT_EQ(shape->Kind(), GridType::Rectangular);
    EXPECT_EQ(shape->TileSize(), Int2Size(24, 24));
    // Left unset, the default slot comes out as half the table length: 6 / 2 = 3 here and 256 / 2
    // = 128 for the long table in the next test.
    EXPECT_EQ(shape->DefaultSlot(), 3);
    EXPECT_EQ(shape->MaximumRange(), 50);
    EXPECT_EQ(shape->TileScale(), 1024);
    EXPECT_FALSE(shape->HasHeights());
    EXPECT_EQ(shape->SubCellOffset(3), Int3Offset(0, 0, 0));
    EXPECT_EQ(shape->SubCellOffset(0), Int3Offset(0, 0, 0));
    EXPECT_EQ(shape->SubCellOffset(1), Int3Offset(-299, -256, 0));
    EXPECT_EQ(shape->SubCellOffset(5), Int3Offset(256, 256, 0));
    // The default table ends at slot 5. A slot beyond it gives the zero offset instead of an
    // error.
    EXPECT_EQ(shape->SubCellOffset(6), Int3Offset(0, 0, 0));
    EXPECT_EQ(shape->SubCellOffset(255), Int3Offset(0, 0, 0));

    auto diamond = ParseShape("Type: Diamond\nMaximumTerrainHeight: 4\nTileSize: 48,24\nRendererFlag: true\n");
    EXPECT_EQ(diamond->Kind(), GridType::Diamond);
    // 1448 is 1024 times the square root of 2, rounded down.
    EXPECT_EQ(diamond->TileScale(), 1448);
    EXPECT_EQ(diamond->MaximumTerrainHeight(), 4);
    EXPECT_EQ(diamond->TileSize(), Int2Size(48, 24));
    EXPECT_TRUE(diamond->RendererFlag());
}

TEST(GridShape, RefusesADefaultSlotThatNamesNoSlot) {
    // Slot 0 is refused with the default table of six entries, yet accepted below, where the table
    // has a single entry and 0 is its only index.
    EXPECT_THROW(ParseShape("DefaultSlot: 0\n"), ContentError);
    EXPECT_THROW(ParseShape("DefaultSlot: 6\n"), ContentError);
    EXPECT_EQ(ParseShape("DefaultSlot: 0\nSlotOffsets: 1,2,3\n")->DefaultSlot(), 0);
    EXPECT_EQ(ParseShape("DefaultSlot: 5\n")->DefaultSlot(), 5);
    // Slots 254 and 255 are the centre even when the table is that long.
    std::string many = "SlotOffsets: ";
    // Entry i is (i, 0, 0), so the X of a result tells which entry it came from.
    for (int i = 0; i < 256; ++i) many += (i ? ", " : "") + std::to_string(i) + ",0,0";
    auto shape = ParseShape(many + "\n");
    EXPECT_EQ(shape->DefaultSlot(), 128);
    // 253 is the last slot taken from the table; the entry for 254 exists but is passed over.
    EXPECT_EQ(shape->SubCellOffset(253), Int3Offset(253, 0, 0));
    EXPECT_EQ(shape->SubCellOffset(254), Int3Offset(0, 0, 0));
}

TEST(GridShape, RefusesARangeOutsideTheTableLimit) {
    EXPECT_THROW(ParseShape("MaximumRange: -1\n"), ContentError);
    EXPECT_THROW(ParseShape("MaximumRange: 2048\n"), ContentError);
    // Range 0 is valid and leaves one ring with the cell itself. There is one ring for each
    // distance from 0 up to the range, hence 51 rings for the default of 50.
    auto zero = ParseShape("MaximumRange: 0\n");
    ASSERT_EQ(zero->OffsetsByDistance().size(), 1u);
    EXPECT_EQ(zero->OffsetsByDistance()[0], std::vector<CellOffset>{CellOffset(0, 0)});
}

// An offset belongs to the ring numbered by its length rounded up, so ring r holds squared lengths
// above (r - 1)^2 and up to r^2.
TEST(GridShape, RingsAreOrderedBySquaredLengthThenXorThenXThenY) {
    auto shape = ParseShape("");
    auto rings = shape->OffsetsByDistance();
    ASSERT_EQ(rings.size(), 51u);
    EXPECT_EQ(rings[0], std::vector<CellOffset>{CellOffset(0, 0)});
    EXPECT_EQ(rings[1], (std::vector<CellOffset>{{-1, 0}, {0, -1}, {0, 1}, {1, 0}}));
    // Squared length 2 comes before 4. Within length 2, -1 XOR 1 = -2 puts (-1, 1) and (1, -1)
    // ahead of (-1, -1) and (1, 1), whose XOR is 0.
    EXPECT_EQ(rings[2],
              (std::vector<CellOffset>{{-1, 1}, {1, -1}, {-1, -1}, {1, 1}, {-2, 0}, {0, -2}, {0, 2}, {2, 0}}));
    ASSERT_EQ(rings[3].size(), 16u);
    // These four have squared length 5. -1 XOR 2 = -3 sorts before -2 XOR 1 = -1, and for equal
    // XOR the smaller X leads.
    EXPECT_EQ(std::vector<CellOffset>(rings[3].begin(), rings[3].begin() + 4),
              (std::vector<CellOffset>{{-1, 2}, {2, -1}, {-2, 1}, {1, -2}}));
    EXPECT_EQ(std::vector<CellOffset>(rings[3].end() - 4, rings[3].end()),
              (std::vector<CellOffset>{{-3, 0}, {0, -3}, {0, 3}, {3, 0}}));
    // The ceiling of sqrt 5 and of sqrt 8 is 3.
    auto inRing3 = [&](CellOffset o) { return std::find(rings[3].begin(), rings[3].end(), o) != rings[3].end(); };
    EXPECT_TRUE(inRing3({2, 1}));
    EXPECT_TRUE(inRing3({2, 2}));

    std::vector<std::size_t> sizes;
    for (std::size_t r = 0; r < 6; ++r) sizes.push_back(rings[r].size());
    // Ring 4, for example, takes the squared lengths 10, 13 and 16 with 8 + 8 + 4 = 20 offsets.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{1, 4, 8, 16, 20, 32}));
    std::size_t total = 0;
    for (const auto& ring : rings) total += ring.size();
    // This is the number of cells at most 50 away from the centre, close to the circle's area of
    // about 7854. A cell lost or listed twice would change it.
    EXPECT_EQ(total, 7845u);
    // (R, 1) lies beyond the range and in no ring.
    for (const auto& ring : rings) EXPECT_EQ(std::count(ring.begin(), ring.end(), CellOffset(50, 1)), 0);
    // The range itself is included: (50, 0) has squared length 2500, exactly 50^2, while (50, 1)
    // has 2501.
    EXPECT_EQ(std::count(rings[50].begin(), rings[50].end(), CellOffset(50, 0)), 1);
}

TEST(GridShape, TheRadiusThreeTableListsEachRingNearestFirst) {
    const auto rings = GridShape::BuildOffsetsByDistance(3);
    ASSERT_EQ(rings.size(), 4u);
    EXPECT_EQ(rings[0], std::vector<CellOffset>{CellOffset(0, 0)});
    EXPECT_EQ(rings[1], (std::vector<CellOffset>{{-1, 0}, {0, -1}, {0, 1}, {1, 0}}));
    EXPECT_EQ(rings[2],
              (std::vector<CellOffset>{{-1, 1}, {1, -1}, {-1, -1}, {1, 1}, {-2, 0}, {0, -2}, {0, 2}, {2, 0}}));
    // The ring falls into three groups: eight offsets of squared length 5, four of 8 and four of
    // 9.
    EXPECT_EQ(rings[3], (std::vector<CellOffset>{{-1, 2},
                                                 {2, -1},
                                                 {-2, 1},
                                                 {1, -2},
                                                 {-2, -1},
                                                 {-1, -2},
                                                 {1, 2},
                                                 {2, 1},
                                                 {-2, 2},
                                                 {2, -2},
                                                 {-2, -2},
                                                 {2, 2},
                                                 {-3, 0},
                                                 {0, -3},
                                                 {0, 3},
                                                 {3, 0}}));
    // (3, 1) lies beyond the range.
    for (const auto& ring : rings) EXPECT_EQ(std::count(ring.begin(), ring.end(), CellOffset(3, 1)), 0);
    // Called directly, a negative range is a bad argument; the same value in a settings text
    // raises ContentError.
    EXPECT_THROW(GridShape::BuildOffsetsByDistance(-1), ArgumentOutOfRangeError);
}

TEST(GridShape, ComparesOffsetsByLengthThenXorThenXThenY) {
    struct Case {
        CellOffset a, b;
        // Compared for equality below, so the result has to be exactly -1, 0 or 1 and not just
        // have the right sign.
        int32_t expected;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}, 0},    {{0, 1}, {1, 1}, -1},     // shorter first
        {{-1, 1}, {1, 1}, -1},                            // equal length: XOR -2 before 0
        {{0, -1}, {0, 1}, -1},                            // XOR -1 before 1
        {{1, 2}, {2, 1}, -1},                             // equal XOR: smaller X first
        {{-1, 0}, {0, -1}, -1}, {{46341, 0}, {0, 0}, -1}, // 46341^2 wraps to a negative int32
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GridShape::CompareOffsets(c.a, c.b), c.expected)
            << c.a.X << "," << c.a.Y << " vs " << c.b.X << "," << c.b.Y;
        // Swapping the operands has to flip the sign. The predicate has to be false for equal
        // offsets, because std::sort needs a strict order.
        EXPECT_EQ(GridShape::CompareOffsets(c.b, c.a), -c.expected);
        EXPECT_EQ(GridShape::OffsetsByDistanceOrder(c.a, c.b), c.expected < 0);
    }
    std::vector<CellOffset> bucket;
    // With room for at least 16 reserved here, the capacity of 2 checked below shows that the
    // result is trimmed to its size. The pair is also out of ring order, (0, 1) being the smaller,
    // so it shows that this step does not sort.
    bucket.reserve(16);
    bucket.assign({{1, 0}, {0, 1}});
    const std::vector<CellOffset> ring = GridShape::BucketToArray(bucket);
    EXPECT_EQ(ring, bucket);
    EXPECT_EQ(ring.capacity(), 2u);
    EXPECT_TRUE(GridShape::BucketToArray({}).empty());
}

TEST(GridShape, BuildsTheRampTableForTheGridType) {
    auto rectangular = ParseShape("");
    ASSERT_EQ(rectangular->Ramps().size(), 21u);
    std::vector<int32_t> centres;
    for (const RampShape& ramp : rectangular->Ramps()) centres.push_back(ramp.CentreHeight());
    // A single raised corner lies off the diagonal through the centre.
    EXPECT_EQ(centres, (std::vector<int32_t>{0,   256, 256, 256, 256, 0,   0, 0,   0,   512, 512,
                                             512, 512, 512, 512, 512, 512, 0, 512, 512, 0}));
    EXPECT_EQ(rectangular->Ramps()[0].Orientation(), IntRotation::Zero);
    EXPECT_EQ(rectangular->Ramps()[17].Orientation(), IntRotation::Zero);
    // The first argument is an axis about 1024 long: 724^2 + 724^2 = 1048352, just under 1024^2.
    // Ramp 1 turns about a diagonal, ramp 6 about the X axis.
    EXPECT_EQ(rectangular->Ramps()[1].Orientation(), IntRotation(Int3Offset(724, 724, 0), TurnAngle(960)));
    EXPECT_EQ(rectangular->Ramps()[6].Orientation(), IntRotation(Int3Offset(1024, 0, 0), TurnAngle(48)));

    auto diamond = ParseShape("Type: Diamond\n");
    // Ramps 1 and 3 share the centre height 256 on the rectangular grid but differ by one here, as
    // do 13 and 15 by three, so these values cannot be had by scaling the other table by one
    // factor.
    EXPECT_EQ(diamond->Ramps()[1].CentreHeight(), 362);
    EXPECT_EQ(diamond->Ramps()[3].CentreHeight(), 361);
    EXPECT_EQ(diamond->Ramps()[13].CentreHeight(), 725);
    EXPECT_EQ(diamond->Ramps()[15].CentreHeight(), 722);
    // Half the tile scale, 1448 / 2 = 724, is both the Y distance of this corner and its height.
    EXPECT_EQ(diamond->Ramps()[2].Corners()[2], Int3Offset(0, 724, 724));
}

} // namespace GridShapeTests
} // namespace Veltor
