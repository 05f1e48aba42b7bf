/*
 * Fixes the integer rules of CellOffset, above all at the limits of int32. Addition, subtraction,
 * negation and scaling wrap around, whereas division and Abs throw when the result can't be
 * represented. Clamping, the neighbour order, the hash and the text form are pinned to exact
 * values too.
 */
#include "Veltor.Game/Primitives/CellOffset.h"

#include "Veltor.Game/Primitives/IntRect.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <limits>

namespace Veltor {
namespace CellOffsetTests {

constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();

TEST(CellOffset, DirectionsListTheEightNeighboursInOrder) {
    // Sorted by the first component, then the second, without (0, 0). Entries i and 7 - i are
    // opposites, so reordering the list would break code that depends on the index.
    const CellOffset expected[] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
    ASSERT_EQ(CellOffset::Directions.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(CellOffset::Directions[i], expected[i]) << i;
}

TEST(CellOffset, ArithmeticWrapsAround) {
    EXPECT_EQ(CellOffset(1, 2) + CellOffset(10, -20), CellOffset(11, -18));
    EXPECT_EQ(CellOffset(1, 2) - CellOffset(10, -20), CellOffset(-9, 22));
    EXPECT_EQ(-CellOffset(3, -4), CellOffset(-3, 4));
    // The positive counterpart, 2^31, doesn't fit in int32, so negation wraps back to the same
    // value.
    EXPECT_EQ(-CellOffset(kMin32, 0), CellOffset(kMin32, 0));
    EXPECT_EQ(3 * CellOffset(2, -5), CellOffset(6, -15));
    EXPECT_EQ(CellOffset(2, -5) * 3, CellOffset(6, -15));
    EXPECT_EQ(CellOffset(kMax32, 1) + CellOffset(1, 0), CellOffset(kMin32, 1));
    EXPECT_EQ(CellOffset(1 << 30, 0) * 2, CellOffset(kMin32, 0));
    EXPECT_EQ(CellOffset::Dot(CellOffset(2, 3), CellOffset(4, -5)), -7);
    EXPECT_EQ(CellOffset::Max(CellOffset(1, 9), CellOffset(4, -5)), CellOffset(4, 9));
    EXPECT_EQ(CellOffset::Min(CellOffset(1, 9), CellOffset(4, -5)), CellOffset(1, -5));
}

TEST(CellOffset, DivisionTruncatesAndChecksBeforeDividing) {
    // -3 / 2 gives -1, not -2: rounding is toward zero.
    EXPECT_EQ(CellOffset(7, -3) / 2, CellOffset(3, -1));
    EXPECT_EQ(CellOffset(-7, 3) / -2, CellOffset(3, -1));
    EXPECT_EQ(CellOffset(kMin32, 4) / 2, CellOffset(-1073741824, 2));
    EXPECT_THROW(CellOffset(1, 1) / 0, DivideByZeroError);
    EXPECT_THROW(CellOffset(0, 0) / 0, DivideByZeroError);
    // The quotient would be 2^31. In C++ this division is undefined behaviour, so it has to be
    // caught before it runs, for either component.
    EXPECT_THROW(CellOffset(kMin32, 0) / -1, OverflowError);
    EXPECT_THROW(CellOffset(0, kMin32) / -1, OverflowError);
}

TEST(CellOffset, SignAbsAndLength) {
    EXPECT_EQ(CellOffset(-7, 0).Sign(), CellOffset(-1, 0));
    EXPECT_EQ(CellOffset(kMax32, kMin32).Sign(), CellOffset(1, -1));
    EXPECT_EQ(CellOffset(-7, 3).Abs(), CellOffset(7, 3));
    // Unlike unary minus, Abs refuses the minimum instead of wrapping.
    EXPECT_THROW(CellOffset(kMin32, 0).Abs(), OverflowError);
    EXPECT_THROW(CellOffset(0, kMin32).Abs(), OverflowError);

    struct Case {
        CellOffset offset;
        int32_t length;
    };
    // The root is rounded down, so (1, 1) has length 1. 46340 is the largest single component
    // whose square, 2147395600, still fits in int32.
    for (Case c : {Case{{3, 4}, 5}, Case{{1, 1}, 1}, Case{{-5, 0}, 5}, Case{{6, 8}, 10}, Case{{0, 0}, 0},
                   Case{{46340, 0}, 46340}})
        EXPECT_EQ(c.offset.Length(), c.length) << c.offset;
    // 46341 squared wraps negative in int32.
    EXPECT_EQ(CellOffset(46341, 0).LengthSquared(), -2147479015);
    // The wrapped square is negative and has no real root, so Length throws.
    EXPECT_THROW(CellOffset(46341, 0).Length(), InvalidOperationError);
}

TEST(CellOffset, ClampIncludesTheFarEdges) {
    const IntRect r(0, 0, 10, 10);
    struct Case {
        CellOffset offset;
        CellOffset clamped;
    };
    // The far edge counts as inside: 15 is clamped to 10, not 9, and (10, 10) stays as it is.
    for (Case c :
         {Case{{15, -2}, {10, 0}}, Case{{10, 10}, {10, 10}}, Case{{4, 6}, {4, 6}}, Case{{kMin32, kMax32}, {0, 10}}})
        EXPECT_EQ(c.offset.Clamp(r), c.clamped) << c.offset;
    // Negative extent: the minimum comes last, so the far edge wins.
    EXPECT_EQ(CellOffset(7, 1).Clamp(IntRect(5, 5, -3, -3)), CellOffset(2, 2));
    // With zero extent both edges coincide, so the corner is the only possible result.
    EXPECT_EQ(CellOffset(3, 3).Clamp(IntRect(-4, 2, 0, 0)), CellOffset(-4, 2));
}

TEST(CellOffset, EqualityHashAndText) {
    EXPECT_EQ(CellOffset(1, 2), CellOffset(1, 2));
    EXPECT_NE(CellOffset(1, 2), CellOffset(2, 1));
    // Both values match an XOR of the components: 1 ^ 2 = 3 and 5 ^ 5 = 0. Swapped components
    // therefore collide, though the offsets differ.
    EXPECT_EQ(CellOffset(1, 2).Hash(), 3);
    EXPECT_EQ(CellOffset(5, 5).Hash(), 0);
    EXPECT_EQ(CellOffset::Zero, CellOffset());
    EXPECT_EQ(CellOffset(-3, 14).ToString(), "-3,14");
}

} // namespace CellOffsetTests
} // namespace Veltor
