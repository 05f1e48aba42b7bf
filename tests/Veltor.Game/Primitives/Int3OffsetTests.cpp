/*
 * Checks the three-component integer offset, where the width of each intermediate result decides
 * the outcome. Sums and products by a scalar wrap in 32 bits, squared lengths are built in 64, and
 * arcs and matrix rotation use wider products before narrowing. The cases sit on both sides of
 * those limits to show which operations wrap and which throw. Angles count 1024 units to a full
 * turn.
 */
#include "Veltor.Game/Primitives/Int3Offset.h"

#include "Veltor.Game/Primitives/Int4x4.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <limits>

namespace Veltor {
namespace Int3OffsetTests {

constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();

TEST(Int3Offset, ArithmeticWrapsAndDivisionChecks) {
    Int3Offset v(1, -2, 3);
    EXPECT_EQ(v + Int3Offset(10, 20, 30), Int3Offset(11, 18, 33));
    EXPECT_EQ(v - Int3Offset(10, 20, 30), Int3Offset(-9, -22, -27));
    EXPECT_EQ(-v, Int3Offset(-1, 2, -3));
    EXPECT_EQ(v * 3, Int3Offset(3, -6, 9));
    EXPECT_EQ(3 * v, v * 3);
    // 2^30 doubled is 2^31, which wraps to the smallest int32.
    EXPECT_EQ(Int3Offset(1 << 30, 0, 0).Scale(2), Int3Offset(kMin32, 0, 0));
    EXPECT_EQ(Int3Offset(kMax32, 0, 0) + Int3Offset(1, 0, 0), Int3Offset(kMin32, 0, 0));
    EXPECT_EQ(Int3Offset::Dot(Int3Offset(1, 2, 3), Int3Offset(4, -5, 6)), 12);
    // Unlike the squared lengths, the dot product is 32-bit: 2^32 wraps to 0.
    EXPECT_EQ(Int3Offset::Dot(Int3Offset(65536, 0, 0), Int3Offset(65536, 0, 0)), 0);

    EXPECT_EQ(Int3Offset(7, -7, 8) / 2, Int3Offset(3, -3, 4));
    EXPECT_THROW(Int3Offset(1, 2, 3) / 0, DivideByZeroError);
    EXPECT_THROW(Int3Offset(0, 0, kMin32) / -1, OverflowError);
    EXPECT_EQ(Int3Offset(0, 0, kMin32) / 1, Int3Offset(0, 0, kMin32));
}

TEST(Int3Offset, LengthsSquareIn64Bits) {
    Int3Offset v(3, 4, 12);
    EXPECT_EQ(v.LengthSquared(), 169);
    EXPECT_EQ(v.Length(), 13);
    EXPECT_EQ(v.HorizontalLengthSquared(), 25);
    EXPECT_EQ(v.HorizontalLength(), 5);
    EXPECT_EQ(v.VerticalLengthSquared(), 144);
    EXPECT_EQ(Int3Offset(0, 0, -7).VerticalLength(), 7);
    // The root is rounded down: the square root of 3 gives 1.
    EXPECT_EQ(Int3Offset(1, 1, 1).Length(), 1);

    Int3Offset big(kMin32, kMax32, 0);
    // The terms are 2^62 and (2^31 - 1)^2. Their sum is just below 2^63, so it still fits in
    // int64.
    EXPECT_EQ(big.HorizontalLengthSquared(), 4611686018427387904 + 4611686014132420609);
    EXPECT_EQ(Int3Offset(kMax32, 0, 0).Length(), kMax32);
    EXPECT_EQ(Int3Offset(kMin32, 0, 0).LengthSquared(), 4611686018427387904);
}

TEST(Int3Offset, YawIsTheGroundDirection) {
    struct Case {
        Int3Offset v;
        int32_t yaw;
    };
    // Zero points along -Y and the angle grows through -X (256) and +Y (512) to +X (768). The
    // diagonal between +X and -Y is therefore 896. A purely vertical offset has no ground
    // direction but gives 768, while the zero offset gives 0.
    for (Case c : {Case{{0, 0, 0}, 0}, Case{{0, 0, 5}, 768}, Case{{0, -1024, 0}, 0}, Case{{1024, 0, 0}, 768},
                   Case{{0, 1024, 0}, 512}, Case{{-1024, 0, 0}, 256}, Case{{1024, -1024, 9}, 896}})
        EXPECT_EQ(c.v.Yaw().Angle(), c.yaw) << c.v;
}

TEST(Int3Offset, RandomSamplesDrawXThenY) {
    MtRandom random(9), copy(9);
    Int3Offset v = Int3Offset::FromRandomSamples(random, 3);
    // The copy replays the draws in separate statements because C++ does not fix the order in
    // which function arguments are evaluated, and X must come first.
    WorldLength x = WorldLength::FromRandomSamples(copy, 3);
    WorldLength y = WorldLength::FromRandomSamples(copy, 3);
    EXPECT_EQ(v, Int3Offset(x, y, WorldLength::Zero));
    // Three samples for X and three for Y; Z is zero and takes none.
    EXPECT_EQ(random.TotalCount(), 6);
    EXPECT_THROW(Int3Offset::FromRandomSamples(random, 0), DivideByZeroError);
}

TEST(Int3Offset, LerpsAlongALineAndAnArc) {
    EXPECT_EQ(Int3Offset::Lerp({0, 10, -10}, {10, 20, 10}, 1, 2), Int3Offset(5, 15, 0));
    EXPECT_EQ(Int3Offset::Lerp({0, 0, 0}, {7, -7, 1}, 1, 2), Int3Offset(3, -3, 0));
    EXPECT_THROW(Int3Offset::Lerp({0, 0, 0}, {1, 1, 1}, 1, 0), DivideByZeroError);

    // The height is span * tan(pitch) * mul * (div - mul) / div^2. Here the tangent is 1, so
    // halfway gives 4096 / 4 = 1024. At mul = 0 and mul = div a factor is zero, so the arc meets
    // both end points.
    EXPECT_EQ(Int3Offset::LerpQuadratic({0, 0, 0}, {4096, 0, 0}, TurnAngle(128), 1, 2), Int3Offset(2048, 0, 1024));
    // A height of -0.75 is truncated to 0 before it is added.
    EXPECT_EQ(Int3Offset::LerpQuadratic({0, 0, 1}, {3, 0, 1}, TurnAngle(896), 1, 2), Int3Offset(1, 0, 1));
    EXPECT_EQ(Int3Offset::LerpQuadratic({0, 0, 0}, {4096, 0, 0}, TurnAngle(0), 1, 2), Int3Offset(2048, 0, 0));
    EXPECT_EQ(Int3Offset::LerpQuadratic({0, 0, 0}, {4096, 0, 0}, TurnAngle(128), 0, 2), Int3Offset(0, 0, 0));
    EXPECT_EQ(Int3Offset::LerpQuadratic({0, 0, 0}, {4096, 0, 0}, TurnAngle(128), 2, 2), Int3Offset(4096, 0, 0));
    EXPECT_THROW(Int3Offset::LerpQuadratic({0, 0, 0}, {1, 0, 0}, TurnAngle(128), 1, 0), DivideByZeroError);

    // Beyond |div| = 1448 the denominator still holds exactly: 2048 gives a
    // quarter of the way along 2^21 units at 45 degrees, 3/16 of the span.
    EXPECT_EQ(Int3Offset::LerpQuadratic({0, 0, 0}, {1 << 21, 0, 0}, TurnAngle(128), 512, 2048),
              Int3Offset(1 << 19, 0, 393216));

    // Near a vertical pitch the height overflows: an int32 that cannot hold
    // it, then the 96-bit product bound.
    EXPECT_THROW(Int3Offset::LerpQuadratic({0, 0, 0}, {kMax32, 0, 0}, TurnAngle(256), 1, 2), OverflowError);
    // (2^31 - 1)^2 * 2^30 * -2^31 (div - mul wraps in int32).
    EXPECT_THROW(Int3Offset::LerpQuadratic({0, 0, 0}, {kMax32, 0, 0}, TurnAngle(256), 1 << 30, -(1 << 30)),
                 OverflowError);
}

TEST(Int3Offset, RotateByAMatrixReadsItsColumns) {
    // Only m1 (row 0, column 1) is set besides the scale: X feeds Y'.
    Int4x4 xToY(0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    // The matrix is stored row by row and the offset multiplies it from the left, so X' is built
    // from elements 0, 4 and 8. The sums are divided by element 15.
    EXPECT_EQ(Int3Offset(5, 6, 7).Rotate(xToY), Int3Offset(0, 5, 0));
    Int4x4 zToX(0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1);
    EXPECT_EQ(Int3Offset(5, 6, 7).Rotate(zToX), Int3Offset(7, 0, 0));

    // Quotients truncate toward zero.
    Int4x4 third(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 3);
    EXPECT_EQ(Int3Offset(7, -7, 2).Rotate(third), Int3Offset(2, -2, 0));
    // Products are 64-bit, the quotient is cut to its low 32 bits.
    Int4x4 twice(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1);
    // X becomes 2^31, which narrows to the smallest int32; Y becomes 2^32 - 2, whose low 32 bits
    // read as -2.
    EXPECT_EQ(Int3Offset(1 << 30, kMax32, 3).Rotate(twice), Int3Offset(kMin32, -2, 6));
    Int4x4 wide(kMax32, 0, 0, 0, 0, kMax32, 0, 0, 0, 0, kMax32, 0, 0, 0, 0, kMax32);
    EXPECT_EQ(Int3Offset(kMax32, kMin32, -1).Rotate(wide), Int3Offset(kMax32, kMin32, -1));

    Int4x4 noScale(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0);
    // The divisor is checked even if the sums are all zero.
    EXPECT_THROW(Int3Offset(0, 0, 0).Rotate(noScale), DivideByZeroError);
    // 2^62 + 2^62 wraps to the smallest int64, which cannot be divided by -1.
    Int4x4 overflow(kMin32, 0, 0, 0, kMin32, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1);
    EXPECT_THROW(Int3Offset(kMin32, kMin32, 0).Rotate(overflow), OverflowError);
    // One term alone is 2^62, so dividing by -1 is allowed; the quotient -2^62 has only zeros in
    // its low 32 bits.
    EXPECT_EQ(Int3Offset(kMin32, 0, 0).Rotate(overflow), Int3Offset(0, 0, 0));
}

TEST(Int3Offset, EqualityHashAndText) {
    EXPECT_EQ(Int3Offset(1, 2, 3), Int3Offset(1, 2, 3));
    EXPECT_NE(Int3Offset(1, 2, 3), Int3Offset(3, 2, 1));
    EXPECT_EQ(Int3Offset(1, 2, 4).Hash(), 7);
    EXPECT_EQ(Int3Offset(WorldLength(5), WorldLength(-6), WorldLength(7)), Int3Offset(5, -6, 7));
    EXPECT_EQ(Int3Offset(-1, 0, 2048).ToString(), "-1,0,2048");
}

} // namespace Int3OffsetTests
} // namespace Veltor
