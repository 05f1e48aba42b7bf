#include "Veltor.Game/Primitives/ColorLerp.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace ColorLerpTests {

TEST(ColorLerpTest, TruncatesEachChannelAndWrapsOutsideTheRange) {
    const ArgbColor black(0xFF000000u), white(0xFFFFFFFFu), mixed(0x80204060u);
    EXPECT_EQ(LerpColor(black, white, 0.5f).Argb, 0xFF7F7F7Fu);
    EXPECT_EQ(LerpColor(mixed, white, 0.0f).Argb, mixed.Argb);
    EXPECT_EQ(LerpColor(mixed, white, 1.0f).Argb, white.Argb);
    EXPECT_EQ(LerpColor(ArgbColor(0x00000000u), ArgbColor(0x000000FFu), 0.25f).Argb, 0x0000003Fu);
    // t = 2 gives 2 * 255 - 0 = 510 per channel of white, which wraps to 254.
    EXPECT_EQ(LerpColor(black, white, 2.0f).Argb, 0xFFFEFEFEu);
    // Far outside the range a channel saturates before the byte mask (the
    // alpha terms cancel to 0 there).
    EXPECT_EQ(LerpColor(black, white, 1e30f).Argb, 0x00FFFFFFu);
}

} // namespace ColorLerpTests
} // namespace Veltor
