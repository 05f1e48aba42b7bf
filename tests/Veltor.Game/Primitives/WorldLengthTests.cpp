/*
 * Checks a fixed-point length of 1024 units per cell: its text form, parsing, arithmetic, ordering
 * and random sampling. Text is written as cells, the letter c and the remaining units, and a bare
 * number of units can be read too; a failed parse returns false and sets the result to zero.
 * Addition, negation and cell products wrap at 32 bits, whereas division raises an error for
 * results it cannot give.
 */
#include "Veltor.Game/Primitives/WorldLength.h"

#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace Veltor {
namespace WorldLengthTests {

constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();

TEST(WorldLength, TextRoundTrips) {
    struct Case {
        int32_t length;
        const char* text;
    };
    // The sign stands before the cells and covers both parts, so it survives when there are no
    // whole cells: -512 is -0c512.
    for (Case c : {Case{1536, "1c512"}, Case{-1536, "-1c512"}, Case{-512, "-0c512"}, Case{0, "0c0"}, Case{1024, "1c0"},
                   Case{1023, "0c1023"}, Case{kMax32, "2097151c1023"}, Case{kMin32 + 1, "-2097151c1023"},
                   Case{kMin32, "-2097152c0"}}) {
        EXPECT_EQ(WorldLength(c.length).ToString(), c.text);
        // Starts at a value no case uses, so an untouched result would show.
        WorldLength parsed(99);
        EXPECT_TRUE(WorldLength::TryParse(c.text, parsed)) << c.text;
        EXPECT_EQ(parsed, WorldLength(c.length)) << c.text;
    }
}

TEST(WorldLength, ParsesUnitsAndCellsWithUnits) {
    struct Case {
        const char* text;
        int32_t length;
    };
    // A leading minus covers the whole sum: -1c-5 is -(1024 - 5) = -1019. 2097152c0 is 2^31 units
    // and wraps to the smallest int32.
    for (Case c : {Case{"512", 512}, Case{"2c0", 2048}, Case{"-1c512", -1536}, Case{"1c-5", 1019}, Case{"-1c-5", -1019},
                   Case{"+3c+1", 3073}, Case{" 1 c 2 ", 1026}, Case{"\t-7\n", -7}, Case{"1C512", 1536},
                   Case{"-2147483648", kMin32}, Case{"2097152c0", kMin32}}) {
        WorldLength parsed;
        EXPECT_TRUE(WorldLength::TryParse(c.text, parsed)) << c.text;
        EXPECT_EQ(parsed.Length, c.length) << c.text;
    }
}

TEST(WorldLength, RefusesBadTextWithAZeroResult) {
    for (const char* text : {"c5", "5c", "1c2c3", "", "abc", "c", "1.5", "1 2", "--1", "+-1", "-+1", "+", "-",
                             "2147483648", "1c2147483648", "0x10", "1d2"}) {
        WorldLength parsed(77);
        EXPECT_FALSE(WorldLength::TryParse(text, parsed)) << text;
        EXPECT_EQ(parsed, WorldLength::Zero) << text;
    }
    // The explicit size keeps the NUL in the string, which a plain literal would lose.
    std::string withNul("1c2\0", 4);
    WorldLength parsed;
    EXPECT_FALSE(WorldLength::TryParse(withNul, parsed));
}

TEST(WorldLength, ArithmeticAndOrder) {
    EXPECT_EQ(WorldLength::FromCells(3), WorldLength(3072));
    EXPECT_EQ(WorldLength::FromCells(2097152), WorldLength(kMin32));
    EXPECT_EQ(WorldLength(65536).LengthSquared(), 4294967296);
    EXPECT_EQ(WorldLength(kMin32).LengthSquared(), 4611686018427387904);
    EXPECT_EQ(WorldLength(7) / 2, WorldLength(3));
    // Division cuts toward zero, so -3.5 gives -3.
    EXPECT_EQ(WorldLength(-7) / 2, WorldLength(-3));
    EXPECT_THROW(WorldLength(5) / 0, DivideByZeroError);
    EXPECT_THROW(WorldLength(kMin32) / -1, OverflowError);
    EXPECT_EQ(WorldLength(kMax32) + WorldLength(1), WorldLength(kMin32));
    EXPECT_EQ(-WorldLength(kMin32), WorldLength(kMin32));
    EXPECT_EQ(WorldLength(3) * 4, 4 * WorldLength(3));
    EXPECT_EQ(WorldLength(10) - WorldLength(15), WorldLength(-5));

    EXPECT_LT(WorldLength(-1), WorldLength(0));
    EXPECT_GE(WorldLength(kMax32), WorldLength::MaxValue);
    EXPECT_EQ(WorldLength(4).CompareTo(WorldLength(4)), 0);
    EXPECT_EQ(WorldLength(kMin32).CompareTo(WorldLength(kMax32)), -1);
    EXPECT_EQ(WorldLength(5).CompareTo(WorldLength(-5)), 1);
    EXPECT_EQ(WorldLength(-9).Hash(), -9);
}

TEST(WorldLength, RandomSamplesAverageTheSharedDraws) {
    MtRandom random(42), copy(42);
    WorldLength one = WorldLength::FromRandomSamples(random, 1);
    // The mask leaves 0 to 2047, so a sample lies between -1024 and 1023; the copy shares the seed
    // and replays the draws.
    EXPECT_EQ(one.Length, (copy.Next() & 2047) - 1024);

    int32_t sum = 0;
    for (int i = 0; i < 5; ++i) sum += (copy.Next() & 2047) - 1024;
    EXPECT_EQ(WorldLength::FromRandomSamples(random, 5).Length, sum / 5);
    EXPECT_EQ(random.TotalCount(), 6);

    EXPECT_THROW(WorldLength::FromRandomSamples(random, 0), DivideByZeroError);
    // Six is 1 + 5: the refused call drew nothing.
    EXPECT_EQ(random.TotalCount(), 6);
}

} // namespace WorldLengthTests
} // namespace Veltor
