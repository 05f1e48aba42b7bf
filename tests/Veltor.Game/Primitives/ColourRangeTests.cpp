/*
 * Checks that blending between two colours takes a single random draw and scales the channels by
 * it, using a second generator with the same seed to predict that draw.
 */
#include "Veltor.Game/Primitives/ColourRange.h"

#include "Veltor.Game/Primitives/MtRandom.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace ColourRangeTests {

TEST(ColourRange, BlendsEveryChannelByOneDraw) {
    const ColourRange range(ArgbColor(0x00000000u), ArgbColor(0xFFC86400u));
    MtRandom random(5), same(5);
    const ArgbColor colour = range.RandomBetween(random);
    EXPECT_EQ(random.TotalCount(), 1);
    const float t = same.NextFloat();
    EXPECT_EQ(colour, ArgbColor::FromArgb(static_cast<int32_t>(255.0f * t), static_cast<int32_t>(200.0f * t),
                                          static_cast<int32_t>(100.0f * t), 0));
    // A draw below 1 keeps a channel from passing the end it blends towards.
    for (int i = 0; i < 100; ++i) {
        const ArgbColor c = range.RandomBetween(random);
        EXPECT_LE(c.R(), 200);
        EXPECT_LE(c.G(), 100);
        EXPECT_EQ(c.B(), 0);
    }

    // Equal ends take no draw: 1 + 100 leaves the count at 101.
    const ColourRange single(ArgbColor(0x80102030u), ArgbColor(0x80102030u));
    EXPECT_EQ(single.RandomBetween(random), ArgbColor(0x80102030u));
    EXPECT_EQ(random.TotalCount(), 101);
}

} // namespace ColourRangeTests
} // namespace Veltor
