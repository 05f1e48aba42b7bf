/*
 * Checks world positions and how they combine with offsets: position plus or minus offset gives a
 * position, and the difference of two positions gives an offset. Interpolation comes with 32-bit
 * and 64-bit factors, which differ in where the product wraps. The arc version adds its height
 * before truncating and clamps the sum, unlike the one on offsets, which truncates the height
 * first and throws when it does not fit.
 */
#include "Veltor.Game/Primitives/Int3Position.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <limits>
#include <list>
#include <vector>

namespace Veltor {
namespace Int3PositionTests {

constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();
constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();

TEST(Int3Position, PointsAndVectors) {
    Int3Position p(10, 20, 30);
    Int3Offset v(1, -2, 3);
    EXPECT_EQ(p + v, Int3Position(11, 18, 33));
    EXPECT_EQ(p - v, Int3Position(9, 22, 27));
    EXPECT_EQ(Int3Position(11, 18, 33) - p, v);
    EXPECT_EQ(p.ToOffset(), Int3Offset(10, 20, 30));
    EXPECT_EQ(Int3Position(kMax32, 0, 0) + Int3Offset(1, 0, 0), Int3Position(kMin32, 0, 0));
    // One cell is 1024 units.
    EXPECT_EQ(Int3Position(WorldLength::FromCells(1), WorldLength(2), WorldLength(-3)), Int3Position(1024, 2, -3));
    EXPECT_EQ(Int3Position::Zero, Int3Position());
    EXPECT_EQ(Int3Position(1, 2, 4).Hash(), 7);
    EXPECT_EQ(Int3Position(-1536, 0, 7).ToString(), "-1536,0,7");
}

TEST(Int3Position, LerpWith32BitFactors) {
    EXPECT_EQ(Int3Position::Lerp(Int3Position(0, 0, 0), Int3Position(10, -10, 3), 1, 2), Int3Position(5, -5, 1));
    // The scaled difference wraps in 32 bits: 2^30 * 4 is 0.
    EXPECT_EQ(Int3Position::Lerp(Int3Position(0, 0, 0), Int3Position(1 << 30, 0, 0), 4, 1), Int3Position(0, 0, 0));
    EXPECT_THROW(Int3Position::Lerp(Int3Position(), Int3Position(1, 1, 1), 1, 0), DivideByZeroError);
}

TEST(Int3Position, LerpWith64BitFactors) {
    Int3Position a(0, 0, 0), b(1 << 30, -(1 << 30), 5);
    // The int64_t arguments select the 64-bit overload; plain int literals would pick the 32-bit
    // one.
    EXPECT_EQ(Int3Position::Lerp(a, b, int64_t{4}, int64_t{8}), Int3Position(1 << 29, -(1 << 29), 2));
    // The product has room in 64 bits where the 32-bit form would wrap.
    EXPECT_EQ(Int3Position::Lerp(a, b, int64_t{3}, int64_t{4}), Int3Position(805306368, -805306368, 3));
    // The difference itself still wraps in 32 bits.
    EXPECT_EQ(Int3Position::Lerp(Int3Position(kMin32, 0, 0), Int3Position(kMax32, 0, 0), int64_t{1}, int64_t{1}),
              Int3Position(kMax32, 0, 0));
    EXPECT_THROW(Int3Position::Lerp(a, b, int64_t{1}, int64_t{0}), DivideByZeroError);
    // (-2^31) * 2^32 is the smallest int64, which cannot be divided by -1.
    EXPECT_THROW(Int3Position::Lerp(Int3Position(0, 0, 0), Int3Position(0, 0, kMin32), int64_t{1} << 32, int64_t{-1}),
                 OverflowError);
    // The same product divided by 1 is valid; the low 32 bits of -2^63 are 0.
    EXPECT_EQ(Int3Position::Lerp(Int3Position(0, 0, 0), Int3Position(0, 0, kMin32), int64_t{1} << 32, int64_t{1}),
              Int3Position(0, 0, 0));
    static_assert(kMin64 == -(int64_t{1} << 31) * (int64_t{1} << 32));
}

TEST(Int3Position, LerpQuadraticAddsTheHeightBeforeTruncating) {
    Int3Position a(0, 0, 0), b(4096, 0, 0);
    EXPECT_EQ(Int3Position::LerpQuadratic(a, b, TurnAngle(128), 1, 2), Int3Position(2048, 0, 1024));
    // A flat pitch adds no height, so the arc must match the straight line.
    EXPECT_EQ(Int3Position::LerpQuadratic(a, b, TurnAngle(0), 3, 5), Int3Position::Lerp(a, b, 3, 5));
    EXPECT_EQ(Int3Position::LerpQuadratic(a, b, TurnAngle(128), 0, 2), Int3Position(0, 0, 0));
    EXPECT_EQ(Int3Position::LerpQuadratic(a, b, TurnAngle(128), 2, 2), Int3Position(4096, 0, 0));
    // 1 - 0.75 truncates to 0.
    EXPECT_EQ(Int3Position::LerpQuadratic(Int3Position(0, 0, 1), Int3Position(3, 0, 1), TurnAngle(896), 1, 2),
              Int3Position(1, 0, 0));
    // The sum clamps to the int32 range instead of failing.
    EXPECT_EQ(Int3Position::LerpQuadratic(Int3Position(0, 0, 0), Int3Position(kMax32, 0, 0), TurnAngle(256), 1, 2),
              Int3Position(1073741823, 0, kMax32));
    // The height outweighs even the lowest possible start, so the clamp acts on the sum.
    EXPECT_EQ(
        Int3Position::LerpQuadratic(Int3Position(0, 0, kMin32), Int3Position(kMax32, 0, kMin32), TurnAngle(768), 1, 2)
            .Z,
        kMax32);
    // One unit past vertical the tangent turns negative, so Z stops at the lower limit.
    EXPECT_EQ(Int3Position::LerpQuadratic(Int3Position(0, 0, 0), Int3Position(kMax32, 0, 0), TurnAngle(257), 1, 2).Z,
              kMin32);
    EXPECT_THROW(Int3Position::LerpQuadratic(a, b, TurnAngle(128), 1, 0), DivideByZeroError);
    // Clamping covers only the final sum; a product too large for the wide arithmetic still
    // throws.
    EXPECT_THROW(Int3Position::LerpQuadratic(a, Int3Position(kMax32, 0, 0), TurnAngle(256), 1 << 30, -(1 << 30)),
                 OverflowError);
}

TEST(Int3Position, AverageTruncatesTowardZero) {
    // An empty list gives zero instead of dividing by a count of 0.
    EXPECT_EQ(Int3Position::Average(std::vector<Int3Position>{}), Int3Position::Zero);
    // 3 / 2 gives 1 and -3 / 2 gives -1, so the average leans towards the origin on both sides.
    EXPECT_EQ(Int3Position::Average(std::vector<Int3Position>{{1, 0, 0}, {2, 0, 0}}), Int3Position(1, 0, 0));
    EXPECT_EQ(Int3Position::Average(std::vector<Int3Position>{{-1, 0, 0}, {-2, 0, 0}}), Int3Position(-1, 0, 0));
    // Sums run in 64 bits.
    std::list<Int3Position> far{{kMax32, kMin32, 3}, {kMax32, kMin32, 4}, {kMax32, kMin32, 5}};
    // Three times the largest int32 would wrap in a 32-bit sum. The std::list shows that no random
    // access is needed.
    EXPECT_EQ(Int3Position::Average(far), Int3Position(kMax32, kMin32, 4));
}

} // namespace Int3PositionTests
} // namespace Veltor
