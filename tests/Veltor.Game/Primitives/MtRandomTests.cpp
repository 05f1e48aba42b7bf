/*
 * Checks a seeded generator against the standard library's Mersenne Twister, whose raw 32-bit
 * outputs it reduces modulo 2147483647. Ranged and float draws are derived from the same sequence,
 * so any additional or missing draw shifts the values that follow. TotalCount and Last expose that
 * progress, and requests with a single possible result must leave both untouched.
 */
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"

#include <gtest/gtest.h>

#include <random>

namespace Veltor {
namespace MtRandomTests {

TEST(MtRandom, DrawsTheReferenceSequenceModulo2147483647) {
    MtRandom random(5489);
    std::mt19937 reference(5489);
    EXPECT_EQ(random.Next(), 1351727965); // 3499211612 mod 2147483647
    // The generator has already made its first draw, so the reference skips one output to keep the
    // two in step.
    reference();
    int32_t drawn = 0;
    for (int i = 1; i < 10000; ++i) {
        int32_t expected = static_cast<int32_t>(reference() % 2147483647u);
        drawn = random.Next();
        ASSERT_EQ(drawn, expected) << "draw " << i; // crosses many regenerations
    }
    // One draw before the loop and 9999 inside it make 10000.
    EXPECT_EQ(random.TotalCount(), 10000);
    EXPECT_EQ(random.Last(), drawn);
}

TEST(MtRandom, OtherSeedsMatchTheReferenceToo) {
    for (int32_t seed : {0, 1, -1, 123456789, -2147483647 - 1}) {
        MtRandom random(seed);
        // Negative seeds are reinterpreted as unsigned, so -1 seeds the reference with 4294967295.
        std::mt19937 reference(static_cast<uint32_t>(seed));
        // The generator state has 624 words, so 700 draws continue past one full block into the
        // next.
        for (int i = 0; i < 700; ++i)
            ASSERT_EQ(random.Next(), static_cast<int32_t>(reference() % 2147483647u)) << seed << " draw " << i;
    }
}

TEST(MtRandom, RangesTakeAPlainRemainderAndSingleValuesDrawNothing) {
    MtRandom random(5489);
    EXPECT_EQ(random.Next(1), 0);
    EXPECT_EQ(random.Next(0), 0);
    EXPECT_EQ(random.Next(7, 8), 7);
    // 2147483647 minus the smallest int32 is 4294967295, which is -1 in 32 bits. A range of 1 or
    // less returns the lower bound without drawing.
    EXPECT_EQ(random.Next(-2147483647 - 1, 2147483647), -2147483647 - 1); // the range wraps to -1
    EXPECT_EQ(random.TotalCount(), 0);
    EXPECT_EQ(random.Last(), 0);

    EXPECT_THROW(random.Next(-1), ArgumentOutOfRangeError);
    EXPECT_THROW(random.Next(5, 4), ArgumentOutOfRangeError);
    // Bad arguments are rejected before a draw is made, so a caught error does not disturb the
    // sequence.
    EXPECT_EQ(random.TotalCount(), 0);

    EXPECT_EQ(random.Next(100), 1351727965 % 100);
    MtRandom again(5489);
    again.Next();
    int32_t second = again.Next();
    // The second generator steps past the first value to learn the second one. The result is the
    // lower bound plus that value modulo the range, 20 - 10 = 10.
    EXPECT_EQ(random.Next(10, 20), 10 + second % 10);
    EXPECT_EQ(random.TotalCount(), 2);
}

TEST(MtRandom, FloatsCoverBothEnds) {
    MtRandom random(5489);
    EXPECT_EQ(random.NextFloat(), static_cast<float>(1351727965) * 0x1p-31f);
    // Floats just below 2^31 are 128 apart, and 2147483584 lies exactly halfway between two of
    // them. The tie goes to 2^31, so a draw can return 1 and callers must not assume a result
    // below 1.
    EXPECT_EQ(static_cast<float>(2147483584) * 0x1p-31f, 1.0f); // rounding reaches 1
}

TEST(MtRandom, ClockSeedReadsTheClock) {
    ManualMillisecondClock clock(5489);
    MtRandom fromClock(clock);
    MtRandom fromSeed(5489);
    EXPECT_EQ(fromClock.Next(), fromSeed.Next());
}

} // namespace MtRandomTests
} // namespace Veltor
