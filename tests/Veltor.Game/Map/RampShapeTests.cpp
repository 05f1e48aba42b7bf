/*
 * Checks how a ramp's corner heights and split value become polygons, and how the height at a
 * point is interpolated from them. Offsets are measured from the tile's centre, with corners at
 * 512 on either side.
 */
#include "Veltor.Game/Map/RampShape.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace RampShapeTests {

TEST(RampShape, InterpolatesTheSurfaceOfTheContainingPolygon) {
    RampShape slope(GridType::Rectangular, IntRotation::Zero, 0, 1, 1, 0, 0);
    // The two corners at x = 512 are raised by 512 and the others lie at 0, so the height is 256 +
    // x / 2: 0 at x = -512, 256 at the centre and 1024 at x = 1536.
    EXPECT_EQ(slope.CentreHeight(), 256);
    EXPECT_EQ(slope.HeightAt(0, 0), 256);
    EXPECT_EQ(slope.HeightAt(512, 0), 512);
    EXPECT_EQ(slope.HeightAt(-512, 0), 0);
    ASSERT_EQ(slope.Polygons().size(), 1u);
    EXPECT_EQ(slope.Polygons()[0].size(), 4u);

    RampShape flat(GridType::Rectangular, IntRotation::Zero, 0, 0, 0, 0, 0);
    EXPECT_EQ(flat.HeightAt(100, -300), 0);
    EXPECT_EQ(flat.HeightAt(5000, 5000), 0);
    // Beyond every polygon the last one's plane extends.
    EXPECT_EQ(slope.HeightAt(1536, 0), 1024);
}

TEST(RampShape, SplitsChooseTheDiagonal) {
    // A raised corner 2 along the diagonal 1-3: the far triangle holds it.
    RampShape corner(GridType::Rectangular, IntRotation::Zero, 0, 0, 1, 0, 1);
    ASSERT_EQ(corner.Polygons().size(), 2u);
    EXPECT_EQ(corner.Polygons()[0], (std::vector<Int3Offset>{{-512, -512, 0}, {512, -512, 0}, {-512, 512, 0}}));
    EXPECT_EQ(corner.HeightAt(-256, -256), 0);
    EXPECT_EQ(corner.HeightAt(512, 512), 512);
    RampShape other(GridType::Rectangular, IntRotation::Zero, 0, 0, 0, 1, 2);
    // Split 2 cuts along the other diagonal, so the second triangle holds corners 0, 2 and the
    // raised 3.
    EXPECT_EQ(other.Polygons()[1], (std::vector<Int3Offset>{{-512, -512, 0}, {512, 512, 0}, {-512, 512, 512}}));
    RampShape unknownSplit(GridType::Diamond, IntRotation::Zero, 0, 0, 0, 0, 7);
    // A split value of 7 falls back to one undivided polygon.
    EXPECT_EQ(unknownSplit.Polygons().size(), 1u);
    EXPECT_EQ(RampShape::HeightStep(GridType::Diamond), 724);
}

} // namespace RampShapeTests
} // namespace Veltor
