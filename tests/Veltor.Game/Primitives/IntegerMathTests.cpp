/*
 * Checks the integer helpers: square roots with a chosen rounding, division that rounds away from
 * zero, powers of two, scaling by the square root of two, and bit masks. The tables concentrate on
 * the places where rounding changes direction and on the ends of the 32-bit and 64-bit ranges.
 * Negative roots, zero divisors and quotients that do not fit raise errors, whereas the
 * power-of-two helper wraps.
 */
#include "Veltor.Game/Primitives/IntegerMath.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace Veltor {
namespace IntegerMathTests {

using enum SqrtRounding;

TEST(IntegerSqrt, RoundsEachWayForEveryWidth) {
    struct Case {
        uint64_t value, floor, nearest, ceiling;
    };
    const Case small[] = {{0, 0, 0, 0}, {1, 1, 1, 1},  {2, 1, 1, 2},  {3, 1, 2, 2},
                          {8, 2, 3, 3}, {15, 3, 4, 4}, {16, 4, 4, 4}, {24, 4, 5, 5}};
    for (const Case& c : small) {
        // The four overloads must agree for the same value. For 3 the root is about 1.73, so Floor
        // gives 1 while Nearest and Ceiling give 2.
        for (SqrtRounding mode : {Floor, Nearest, Ceiling}) {
            uint64_t expected = mode == Floor ? c.floor : mode == Nearest ? c.nearest : c.ceiling;
            EXPECT_EQ(IntegerSqrt(static_cast<int32_t>(c.value), mode), static_cast<int32_t>(expected)) << c.value;
            EXPECT_EQ(IntegerSqrt(static_cast<uint32_t>(c.value), mode), expected) << c.value;
            EXPECT_EQ(IntegerSqrt(static_cast<int64_t>(c.value), mode), static_cast<int64_t>(expected)) << c.value;
            EXPECT_EQ(IntegerSqrt(c.value, mode), expected) << c.value;
        }
    }

    // 46340 squared is 2147395600 and 46341 squared is already beyond int32, so a search for the
    // root must not square its candidates in 32 bits.
    EXPECT_EQ(IntegerSqrt(2147483647, Floor), 46340);
    EXPECT_EQ(IntegerSqrt(2147483647, Nearest), 46341);
    EXPECT_EQ(IntegerSqrt(2147483647, Ceiling), 46341);
    EXPECT_EQ(IntegerSqrt(4294967295u, Floor), 65535u);
    // Rounding up may go one past the largest floor: 65535 * 65535 + 65535 is 4294901760, below
    // the argument, so the nearest root is 65536.
    EXPECT_EQ(IntegerSqrt(4294967295u, Nearest), 65536u);
    EXPECT_EQ(IntegerSqrt(4294967295u, Ceiling), 65536u);
    constexpr int64_t max64 = std::numeric_limits<int64_t>::max();
    EXPECT_EQ(IntegerSqrt(max64, Floor), 3037000499);
    EXPECT_EQ(IntegerSqrt(max64, Nearest), 3037000500);
    EXPECT_EQ(IntegerSqrt64(max64, Ceiling), 3037000500);
    constexpr uint64_t maxU64 = std::numeric_limits<uint64_t>::max();
    EXPECT_EQ(IntegerSqrt(maxU64, Floor), 4294967295u);
    // This result is 2^32, so the root of a 64-bit value needs a return type wider than 32 bits.
    EXPECT_EQ(IntegerSqrt(maxU64, Nearest), 4294967296u);
    EXPECT_EQ(IntegerSqrt(maxU64, Ceiling), 4294967296u);

    // Unknown modes round down.
    EXPECT_EQ(IntegerSqrt(24, static_cast<SqrtRounding>(7)), 4);
}

TEST(IntegerSqrt, SquaresAndTheirNeighboursRoundDownExactlyOnBothSidesOfTwoToThe52) {
    // Around every power of two up to 2^32 as a root, and the roots whose
    // squares lie next to 2^52, where the work changes its method.
    std::vector<uint64_t> roots;
    // Root 1 is left out because the checks ask for Ceiling of square - 1 to be the root, and
    // Ceiling of 0 is 0. Roots above 0xFFFFFFFF are left out because their squares do not fit in
    // 64 bits.
    for (int bits = 1; bits <= 32; ++bits)
        for (const int64_t step : {-2, -1, 0, 1, 2})
            if (const int64_t root = (int64_t{1} << bits) + step; root > 1 && root <= 0xFFFFFFFF)
                roots.push_back(static_cast<uint64_t>(root));
    for (uint64_t root = (uint64_t{1} << 26) - 3; root <= (uint64_t{1} << 26) + 3; ++root) roots.push_back(root);
    // For root 4 the checks read: 16 gives 4, 15 gives 3 or, rounded up, 4, 20 gives 4, 21 rounds
    // to 5, and 24 still gives 4 rounded down.
    for (const uint64_t root : roots) {
        const uint64_t square = root * root;
        EXPECT_EQ(IntegerSqrt(square), root) << root;
        EXPECT_EQ(IntegerSqrt(square - 1), root - 1) << root;
        EXPECT_EQ(IntegerSqrt(square - 1, Ceiling), root) << root;
        if (root < 0xFFFFFFFF) {
            EXPECT_EQ(IntegerSqrt(square + root), root) << root; // below (root + 1/2)^2
            EXPECT_EQ(IntegerSqrt(square + root + 1, Nearest), root + 1) << root;
            EXPECT_EQ(IntegerSqrt(square + 2 * root, Floor), root) << root; // (root + 1)^2 - 1
        }
    }
}

TEST(IntegerSqrt, NegativeArgumentsRaise) {
    EXPECT_THROW(IntegerSqrt(-1), InvalidOperationError);
    EXPECT_THROW(IntegerSqrt(int64_t{-5}), InvalidOperationError);
    EXPECT_THROW(IntegerSqrt(std::numeric_limits<int64_t>::min()), InvalidOperationError);
    try {
        IntegerSqrt(-42);
    } catch (const InvalidOperationError& e) {
        // The message has to name the rejected argument.
        EXPECT_NE(std::string(e.what()).find("-42"), std::string::npos);
    }
}

TEST(DivideAwayFromZero, MovesInexactQuotientsAwayFromZero) {
    struct Case {
        int32_t a, b, result;
    };
    // 7 / 2 truncates to 3 with a remainder, so the result moves on to 4. For -1 / 3 the truncated
    // quotient is 0 and has no sign, so the direction must come from the operands.
    for (Case c : {Case{7, 2, 4}, Case{-7, 2, -4}, Case{7, -2, -4}, Case{-7, -2, 4}, Case{6, 3, 2}, Case{-6, 3, -2},
                   Case{1, 3, 1}, Case{-1, 3, -1}, Case{0, 5, 0}, Case{-2147483648, 1, -2147483648}})
        EXPECT_EQ(DivideAwayFromZero(c.a, c.b), c.result) << c.a << " / " << c.b;
    EXPECT_THROW(DivideAwayFromZero(5, 0), DivideByZeroError);
    // The quotient would be 2147483648, one more than int32 can hold.
    EXPECT_THROW(DivideAwayFromZero(-2147483648, -1), OverflowError);
}

TEST(IntegerMath, PowersOfTwoScalingsAndBits) {
    struct Case {
        int32_t n, rounded;
    };
    // The results fit taking n - 1, spreading its top bit down by shifts of 1, 2, 4 and 8, and
    // adding 1. For 1000 that is 999, 1023, 1024. Those shifts fill only 16 bits, so 65537 goes
    // from 65536 to 131070 and ends at 131071. Callers can rely on a power of two only for 1 to
    // 65536.
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 4}, Case{255, 256}, Case{256, 256}, Case{257, 512},
                   Case{1000, 1024}, Case{65536, 65536}, Case{-5, 0}, Case{65537, 131071},
                   Case{-2147483647 - 1, -2147483647 - 1}})
        EXPECT_EQ(RoundUpToPowerOfTwo(c.n), c.rounded) << c.n;

    EXPECT_TRUE(IsPowerOfTwoOrZero(0));
    EXPECT_TRUE(IsPowerOfTwoOrZero(1024));
    // The smallest int32 has a single bit set, so it passes although it is negative, while -2 has
    // 31 bits set and fails.
    EXPECT_TRUE(IsPowerOfTwoOrZero(-2147483647 - 1));
    EXPECT_FALSE(IsPowerOfTwoOrZero(6));
    EXPECT_FALSE(IsPowerOfTwoOrZero(-2));

    // The results fit n * 46341 / 32768, truncated toward zero. The largest inputs leave the int16
    // range, so the result has to be wider than the argument.
    for (Case c :
         {Case{1024, 1448}, Case{-1024, -1448}, Case{1, 1}, Case{3, 4}, Case{32767, 46339}, Case{-32768, -46341}})
        EXPECT_EQ(ScaleBySqrt2(static_cast<int16_t>(c.n)), c.rounded) << c.n;
    // The results fit n * 23170 / 32768, truncated toward zero, so both 1 and -1 give 0. The
    // largest input needs a 64-bit product. Scaling up and back loses a step: 1024 gives 1448,
    // which gives 1023.
    for (Case c :
         {Case{1024, 724}, Case{-1024, -724}, Case{1, 0}, Case{-1, 0}, Case{1448, 1023}, Case{2147483647, 1518469119}})
        EXPECT_EQ(ScaleByInverseSqrt2(c.n), c.rounded) << c.n;

    EXPECT_TRUE(HasAllBits(6, 2));
    // 6 is binary 110 and 3 is 011, so the lowest bit is missing. An empty mask asks for nothing
    // and therefore passes.
    EXPECT_FALSE(HasAllBits(6, 3));
    EXPECT_TRUE(HasAllBits(0, 0));
}

} // namespace IntegerMathTests
} // namespace Veltor
