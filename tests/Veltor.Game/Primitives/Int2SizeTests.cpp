/*
 * Checks that the integer size wraps on overflow, counts as empty only at (0, 0), and hashes and
 * prints its two components.
 */
#include "Veltor.Game/Primitives/Int2Size.h"

#include <gtest/gtest.h>

#include <limits>
#include <unordered_set>

namespace Veltor {
namespace Int2SizeTests {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

TEST(Int2Size, ArithmeticWrapsAround) {
    EXPECT_EQ(Int2Size(1, 2) + Int2Size(10, 20), Int2Size(11, 22));
    EXPECT_EQ(Int2Size(1, 2) - Int2Size(10, 20), Int2Size(-9, -18));
    EXPECT_EQ(Int2Size(kMax, kMin) + Int2Size(1, -1), Int2Size(kMin, kMax));
    EXPECT_EQ(Int2Size(kMin, 0) - Int2Size(1, 0), Int2Size(kMax, 0));
    EXPECT_NE(Int2Size(1, 2), Int2Size(2, 1));
}

TEST(Int2Size, EmptyOnlyWhenBothAreZero) {
    EXPECT_TRUE(Int2Size::Zero.IsEmpty());
    EXPECT_TRUE(Int2Size().IsEmpty());
    // One zero component is not enough, and a negative one does not count as empty either.
    EXPECT_FALSE(Int2Size(0, 1).IsEmpty());
    EXPECT_FALSE(Int2Size(-1, 0).IsEmpty());
}

TEST(Int2Size, HashAndText) {
    EXPECT_EQ(Int2Size(3, 3).GetHashCode(), 0);
    EXPECT_EQ(Int2Size(5, 3).GetHashCode(), 6);
    // The int32 hash -1 is widened as unsigned, so a 64-bit size_t holds 0xFFFFFFFF without sign
    // extension.
    EXPECT_EQ(std::hash<Int2Size>{}(Int2Size(-1, 0)), 0xFFFFFFFFu);
    EXPECT_EQ(Int2Size(640, -480).ToString(), "640,-480");
    EXPECT_EQ(Int2Size(kMin, kMax).ToString(), "-2147483648,2147483647");

    // Swapped components share a hash, so equality must tell them apart.
    std::unordered_set<Int2Size> set{Int2Size(1, 2), Int2Size(2, 1), Int2Size(1, 2)};
    EXPECT_EQ(set.size(), 2u);
}

} // namespace Int2SizeTests
} // namespace Veltor
