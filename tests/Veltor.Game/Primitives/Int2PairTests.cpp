/*
 * Checks the integer pair at the limits of int32. Addition, subtraction, negation and
 * multiplication wrap around, while division, absolute value and length throw when the result
 * cannot be represented. The interpolation cases combine both rules, because the scaled difference
 * wraps first and is divided afterwards. Clamping, hashing, byte order and rounding to powers of
 * two are covered as well.
 */
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Primitives/IntegerMath.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <limits>
#include <unordered_set>

namespace Veltor {
namespace Int2PairTests {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

TEST(Int2Pair, ArithmeticWrapsAround) {
    EXPECT_EQ(Int2Pair(1, 2) + Int2Pair(10, 20), Int2Pair(11, 22));
    EXPECT_EQ(Int2Pair(1, 2) - Int2Pair(10, 20), Int2Pair(-9, -18));
    EXPECT_EQ(Int2Pair(kMax, 0) + Int2Pair(1, 0), Int2Pair(kMin, 0));
    // The smallest int32 has no positive counterpart, so negating it wraps back to itself.
    EXPECT_EQ(-Int2Pair(kMin, 5), Int2Pair(kMin, -5));
    EXPECT_EQ(Int2Pair(3, -4) * 3, Int2Pair(9, -12));
    EXPECT_EQ(3 * Int2Pair(3, -4), Int2Pair(9, -12));
    // 65536 * 65536 is 2^32, whose low 32 bits are 0.
    EXPECT_EQ(Int2Pair(65536, 1) * 65536, Int2Pair(0, 65536));
    EXPECT_EQ(Int2Pair(1, 2).WithX(7), Int2Pair(7, 2));
    EXPECT_EQ(Int2Pair(1, 2).WithY(7), Int2Pair(1, 7));
    EXPECT_NE(Int2Pair(1, 2), Int2Pair(2, 1));
}

TEST(Int2Pair, TakesSizesAsPairs) {
    EXPECT_EQ(Int2Pair(Int2Size(3, -4)), Int2Pair(3, -4));
    EXPECT_EQ(Int2Pair(1, 2) + Int2Size(10, 20), Int2Pair(11, 22));
    EXPECT_EQ(Int2Pair(kMax, kMin) + Int2Size(1, -1), Int2Pair(kMin, kMax));
}

TEST(Int2Pair, DivisionTruncatesAndReportsBadDivisors) {
    EXPECT_EQ(Int2Pair(7, -7) / 2, Int2Pair(3, -3));
    EXPECT_THROW(Int2Pair(5, 5) / 0, DivideByZeroError);
    // The quotient would be 2^31, one more than int32 holds. The limit is tried in X and in Y
    // because either component alone must raise the error.
    EXPECT_THROW(Int2Pair(kMin, 0) / -1, OverflowError);
    EXPECT_THROW(Int2Pair(0, kMin) / -1, OverflowError);
    EXPECT_EQ(Int2Pair(kMin, 4) / 2, Int2Pair(kMin / 2, 2));
}

TEST(Int2Pair, LerpTruncatesTheQuotient) {
    // The offset is truncated before it is added: 10 * 1 / 4 gives 2, hence 12. With 3 and -4, 30
    // / -4 gives -7, hence 3.
    EXPECT_EQ(Int2Pair::Lerp(10, 20, 1, 4), 12);
    EXPECT_EQ(Int2Pair::Lerp(10, 20, 3, -4), 3);
    EXPECT_THROW(Int2Pair::Lerp(10, 20, 1, 0), DivideByZeroError);
    // (b - a) * mul wraps to -2147483648 before the division by -1.
    EXPECT_THROW(Int2Pair::Lerp(0, kMin, 1, -1), OverflowError);
    EXPECT_EQ(Int2Pair::Lerp(0, kMin, 1, 1), kMin);

    EXPECT_EQ(Int2Pair::Lerp(Int2Pair(0, 10), Int2Pair(10, 30), 1, 4), Int2Pair(2, 15));
    // X gives 10 + 30 / -4 = 3 and Y gives 10 + -30 / -4 = 17.
    EXPECT_EQ(Int2Pair::Lerp(Int2Pair(10, 10), Int2Pair(20, 0), 3, -4), Int2Pair(3, 17));
    EXPECT_THROW(Int2Pair::Lerp(Int2Pair(0, 0), Int2Pair(1, 1), 1, 0), DivideByZeroError);
    EXPECT_THROW(Int2Pair::Lerp(Int2Pair(0, 0), Int2Pair(0, kMin), 1, -1), OverflowError);
}

TEST(Int2Pair, SignAbsAndLengths) {
    EXPECT_EQ(Int2Pair(-5, 0).Sign(), Int2Pair(-1, 0));
    EXPECT_EQ(Int2Pair(kMax, kMin).Sign(), Int2Pair(1, -1));
    EXPECT_EQ(Int2Pair(-3, 4).Abs(), Int2Pair(3, 4));
    EXPECT_THROW(Int2Pair(kMin, 0).Abs(), OverflowError);
    EXPECT_THROW(Int2Pair(0, kMin).Abs(), OverflowError);

    EXPECT_EQ(Int2Pair(3, 4).Length(), 5);
    EXPECT_EQ(Int2Pair(1, 1).Length(), 1);
    // 46340 is the largest length that works along one axis: its square, 2147395600, still fits in
    // int32. The square of 46341 is 2147488281, which wraps to a negative number. LengthSquared
    // returns that number as it is, while Length refuses to take its root.
    EXPECT_EQ(Int2Pair(46340, 0).Length(), 46340);
    EXPECT_THROW(Int2Pair(46341, 0).Length(), InvalidOperationError);
    EXPECT_EQ(Int2Pair(46341, 0).LengthSquared(), static_cast<int32_t>(46341u * 46341u));
    EXPECT_EQ(Int2Pair(-3, 4).LengthSquared(), 25);

    EXPECT_EQ(Int2Pair::Dot(Int2Pair(2, 3), Int2Pair(4, -5)), -7);
    EXPECT_EQ(Int2Pair::Max(Int2Pair(1, -5), Int2Pair(-2, 3)), Int2Pair(1, 3));
    EXPECT_EQ(Int2Pair::Min(Int2Pair(1, -5), Int2Pair(-2, 3)), Int2Pair(-2, -5));
}

TEST(Int2Pair, ClampIncludesTheFarEdges) {
    const IntRect r(0, 0, 10, 10);
    EXPECT_EQ(Int2Pair(15, -3).Clamp(r), Int2Pair(10, 0));
    EXPECT_EQ(Int2Pair(10, 10).Clamp(r), Int2Pair(10, 10));
    // Clamp may return the far edge, which Contains excludes, so a clamped pair is not necessarily
    // inside the rectangle.
    EXPECT_FALSE(r.Contains(Int2Pair(10, 10)));
    EXPECT_EQ(Int2Pair(4, 6).Clamp(r), Int2Pair(4, 6));
    // Negative extent: the maximum is taken first, so the far edge wins.
    EXPECT_EQ(Int2Pair(7, 7).Clamp(IntRect(5, 5, -3, -3)), Int2Pair(2, 2));
}

TEST(Int2Pair, HashBytesAndText) {
    EXPECT_EQ(Int2Pair(3, 3).GetHashCode(), 0);
    // The hash is X XOR Y: 5 ^ 3 is 6, and equal components cancel to 0.
    EXPECT_EQ(Int2Pair(5, 3).GetHashCode(), 6);
    EXPECT_EQ(std::hash<Int2Pair>{}(Int2Pair(5, 3)), 6u);
    EXPECT_EQ(Int2Pair::ReverseBytes(1), 1 << 24);
    EXPECT_EQ(Int2Pair::ReverseBytes(-1), -1);
    EXPECT_EQ(Int2Pair::ReverseBytes(0x12345678), 0x78563412);
    EXPECT_EQ(Int2Pair(-12, 34).ToString(), "-12,34");
    EXPECT_EQ(Int2Pair(kMin, kMax).ToString(), "-2147483648,2147483647");
    EXPECT_EQ(Int2Pair::Zero, Int2Pair(0, 0));

    // (1, 2) and (2, 1) have the same hash, 3, so only equality keeps them apart; the repeated
    // pair is dropped.
    std::unordered_set<Int2Pair> set{Int2Pair(1, 2), Int2Pair(2, 1), Int2Pair(1, 2)};
    EXPECT_EQ(set.size(), 2u);
}

TEST(Int2Pair, RoundUpSizeToPowerOfTwoRoundsEachComponent) {
    EXPECT_EQ(RoundUpSizeToPowerOfTwo(Int2Pair(100, 1)), Int2Pair(128, 1));
    EXPECT_EQ(RoundUpSizeToPowerOfTwo(Int2Pair(256, 257)), Int2Pair(256, 512));
    // Zero and negative components come back unchanged, as no power of two is sought for them.
    EXPECT_EQ(RoundUpSizeToPowerOfTwo(Int2Pair(0, kMin)), Int2Pair(0, kMin));
}

} // namespace Int2PairTests
} // namespace Veltor
