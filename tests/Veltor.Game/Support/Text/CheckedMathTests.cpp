/*
 * These cases pin integer and floating-point helpers at the points where the raw C++ operators are
 * undefined, wrap or lose values. Arithmetic and narrowing casts throw on overflow, division also
 * throws on zero, shifts mask their count, and casts from floating point clamp to the target
 * range. Many cases sit right at a limit, so a bound moved by one makes a test fail.
 */
#include "Veltor.Game/Support/Text/CheckedMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Veltor {
namespace CheckedMathTests {

// The minimum has no positive counterpart in two's complement, which is why it recurs below in the
// negate, absolute value and division cases.
constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();
constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();

TEST(CheckedMath, ArithmeticRaisesOnOverflowOnly) {
    EXPECT_EQ(CheckedAdd(kMax32 - 1, 1), kMax32);
    EXPECT_THROW(CheckedAdd(kMax32, 1), OverflowError);
    EXPECT_THROW(CheckedAdd(kMin32, -1), OverflowError);
    EXPECT_EQ(CheckedSubtract(kMin32 + 1, 1), kMin32);
    EXPECT_THROW(CheckedSubtract(kMin32, 1), OverflowError);
    // Unsigned wrap-around, which C++ defines, still counts as overflow here.
    EXPECT_THROW(CheckedSubtract(0u, 1u), OverflowError);
    // 46340 squared is 2147395600 and fits; 46341 squared is 2147488281, above the maximum of
    // 2147483647.
    EXPECT_EQ(CheckedMultiply(46340, 46340), 2147395600);
    EXPECT_THROW(CheckedMultiply(46341, 46341), OverflowError);
    EXPECT_THROW(CheckedMultiply(kMin64, int64_t{-1}), OverflowError);
    EXPECT_EQ(CheckedNegate(kMax32), kMin32 + 1);
    EXPECT_THROW(CheckedNegate(kMin32), OverflowError);
    EXPECT_THROW(CheckedNegate(kMin64), OverflowError);
    EXPECT_EQ(CheckedAbs(-7), 7);
    EXPECT_EQ(CheckedAbs(kMax32), kMax32);
    EXPECT_THROW(CheckedAbs(kMin32), OverflowError);
    EXPECT_EQ(CheckedCast<int16_t>(int32_t{-32768}), -32768);
    EXPECT_THROW(CheckedCast<int16_t>(int32_t{32768}), OverflowError);
    EXPECT_THROW(CheckedCast<uint32_t>(int32_t{-1}), OverflowError);
}

TEST(CheckedMath, DivisionTruncatesAndRaisesOnTheUndefinedCases) {
    struct Case {
        int32_t a, b, quotient, remainder;
    };
    // The remainder takes the sign of the dividend, so that a = quotient * b + remainder holds: -7
    // = -3 * 2 + -1.
    for (Case c : {Case{7, 2, 3, 1}, Case{-7, 2, -3, -1}, Case{7, -2, -3, 1}, Case{-7, -2, 3, -1},
                   Case{kMin32, 1, kMin32, 0}, Case{kMin32, 2, -1073741824, 0}, Case{0, -5, 0, 0}}) {
        EXPECT_EQ(Divide(c.a, c.b), c.quotient) << c.a << " / " << c.b;
        EXPECT_EQ(Remainder(c.a, c.b), c.remainder) << c.a << " % " << c.b;
    }
    EXPECT_THROW(Divide(5, 0), DivideByZeroError);
    EXPECT_THROW(Remainder(5, 0), DivideByZeroError);
    EXPECT_THROW(Divide(kMin32, -1), OverflowError);
    // The remainder would be 0 in plain arithmetic, but the quotient does not fit, and the raw
    // operator is undefined for this pair.
    EXPECT_THROW(Remainder(kMin32, -1), OverflowError);
    EXPECT_THROW(Divide(kMin64, int64_t{-1}), OverflowError);
    EXPECT_THROW(Remainder(kMin64, int64_t{-1}), OverflowError);
    EXPECT_EQ(Divide(kMax64, int64_t{-1}), -kMax64);
    // The dividend is above the int32_t maximum, so the division must stay unsigned.
    EXPECT_EQ(Divide(4000000000u, 3u), 1333333333u);
}

TEST(CheckedMath, ShiftCountsAreMaskedToTheWidth) {
    // The count is taken modulo the width: 33 becomes 1 for 32 bits, and 65 becomes 1 for 64 bits.
    EXPECT_EQ(ShiftLeft(1, 33), 2);
    EXPECT_EQ(ShiftLeft(1, 31), kMin32);
    EXPECT_EQ(ShiftLeft(int64_t{1}, 65), 2);
    EXPECT_EQ(ShiftLeft(-1, 4), -16);
    EXPECT_EQ(ShiftRight(-16, 36), -1);
    EXPECT_EQ(ShiftRight(kMin32, 31), -1);
    // The logical shift fills with zeros, so the sign bit arrives as 1; the arithmetic shift above
    // copies it and gives -1.
    EXPECT_EQ(ShiftRightLogical(kMin32, 31), 1);
    // A count of 32 is masked to 0, which leaves the value as it was.
    EXPECT_EQ(ShiftRightLogical(-1, 32), -1);
    EXPECT_EQ(ShiftRight(0x80000000u, 31), 1u);
}

TEST(CheckedMath, FloatToIntegerHasDefinedResultsEverywhere) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(SaturatingCast<int32_t>(2.9), 2);
    EXPECT_EQ(SaturatingCast<int32_t>(-2.9), -2);
    EXPECT_EQ(SaturatingCast<int32_t>(2147483647.9), kMax32);
    EXPECT_EQ(SaturatingCast<int32_t>(3e9), kMax32);
    EXPECT_EQ(SaturatingCast<int32_t>(-3e9), kMin32);
    EXPECT_EQ(SaturatingCast<int32_t>(inf), kMax32);
    EXPECT_EQ(SaturatingCast<int32_t>(-inf), kMin32);
    EXPECT_EQ(SaturatingCast<int32_t>(nan), 0);
    // The int32_t maximum rounds up to 2147483648 when converted to float, so a test for "greater
    // than the maximum" would let this value through. The next line uses the largest float below
    // it, which must convert exactly.
    EXPECT_EQ(SaturatingCast<int32_t>(2147483648.0f), kMax32);
    EXPECT_EQ(SaturatingCast<int32_t>(2147483520.0f), 2147483520);
    EXPECT_EQ(SaturatingCast<int64_t>(9.3e18), kMax64);
    EXPECT_EQ(SaturatingCast<uint8_t>(-1.0), 0);
    EXPECT_EQ(SaturatingCast<uint8_t>(300.0f), 255);
    EXPECT_EQ(SaturatingCast<uint32_t>(nan), 0u);
}

TEST(CheckedMath, RoundingTakesHalvesToEven) {
    struct Case {
        double value, rounded;
    };
    for (Case c : {Case{0.5, 0}, Case{1.5, 2}, Case{2.5, 2}, Case{3.5, 4}, Case{-0.5, -0.0}, Case{-1.5, -2},
                   Case{-2.5, -2}, Case{2.4999, 2}, Case{2.5001, 3}, Case{-7.2, -7}}) {
        EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
    }
    EXPECT_EQ(RoundHalfEven(2.5f), 2.0f);
    // The value is rounded first and then clamped, so a large one gives the maximum, while -4.5
    // goes to the even -4.
    EXPECT_EQ(RoundToInteger<int32_t>(1e12), kMax32);
    EXPECT_EQ(RoundToInteger<int32_t>(-4.5), -4);
}

} // namespace CheckedMathTests
} // namespace Veltor
