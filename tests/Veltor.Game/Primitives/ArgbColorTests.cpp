/*
 * Pins the exact bits that ArgbColor produces when it parses and prints text, builds colours from
 * components, and converts to and from HSV, HSL and linear light. The packed value holds alpha in
 * its top byte, while the text form puts alpha last. Most checks compare for exact equality, so a
 * change in rounding, wrapping or the order of operations shows up here even where the colour
 * would look the same.
 */
#include "Veltor.Game/Primitives/ArgbColor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Veltor {
namespace ArgbColorTests {

TEST(ArgbColor, ParsesSixOrEightDigits) {
    struct Case {
        std::string text;
        bool ok;
        uint32_t argb;
    };
    // Eight digits read as RRGGBBAA, so FF000080 becomes 0x80FF0000; six digits give alpha FF. In
    // "F F000" the pairs are "F ", "F0" and "00", hence 0F, F0, 00. "  0000" has six characters
    // but only four are left after trimming, so it fails.
    const Case cases[] = {
        {"FF0000", true, 0xFFFF0000},
        {"FF000080", true, 0x80FF0000},
        {"  ff000080\t", true, 0x80FF0000},
        {"\xC2\xA0"
         "00ff00\xE3\x80\x80",
         true, 0xFF00FF00},           // Unicode white space is trimmed
        {"F F000", true, 0xFF0FF000}, // white space within a pair
        {"#FF0000", false, 0},
        {"FF00", false, 0},
        {"FF00000", false, 0},
        {"GG0000", false, 0},
        {"  0000", false, 0},
        {"FF00\xC3\xA9", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        // Starts from a non-zero colour to show that a failed parse overwrites the output with 0
        // instead of leaving the old value.
        ArgbColor colour(0x12345678);
        EXPECT_EQ(ArgbColor::TryParse(c.text, colour), c.ok) << c.text;
        EXPECT_EQ(colour.Argb, c.argb) << c.text;
    }
}

TEST(ArgbColor, PrintsAlphaOnlyWhenBelowOpaque) {
    EXPECT_EQ(ArgbColor(0xFFFF0000).ToString(), "FF0000");
    EXPECT_EQ(ArgbColor(0x80FF0000).ToString(), "FF000080");
    // Transparent is white with alpha 0 (0x00FFFFFF), so the text is FFFFFF followed by the alpha
    // 00.
    EXPECT_EQ(ArgbColor::Transparent.ToString(), "FFFFFF00");
    EXPECT_EQ(ArgbColor(0xFF0A0BFC).ToString(), "0A0BFC");
    for (uint32_t argb : {0x80FF0000u, 0xFF123456u, 0x00000000u}) {
        ArgbColor back;
        ASSERT_TRUE(ArgbColor::TryParse(ArgbColor(argb).ToString(), back));
        EXPECT_EQ(back.Argb, argb);
    }
}

TEST(ArgbColor, ComponentsKeepTheirLowEightBits) {
    // 300 is 0x12C, which keeps 0x2C. In the next check -1 becomes FF and 256 becomes 00: values
    // wrap, they aren't clamped.
    EXPECT_EQ(ArgbColor::FromArgb(300, 0, 0, 0).Argb, 0x2C000000u);
    EXPECT_EQ(ArgbColor::FromRgb(300, -1, 256).Argb, 0xFF2CFF00u);
    EXPECT_EQ(ArgbColor::FromArgb(0x80, ArgbColor::Red).Argb, 0x80FF0000u);
    ArgbColor c(0x11223344);
    EXPECT_EQ(c.A(), 0x11);
    EXPECT_EQ(c.R(), 0x22);
    EXPECT_EQ(c.G(), 0x33);
    EXPECT_EQ(c.B(), 0x44);
}

TEST(ArgbColor, EqualityByValueAndAHashOfZero) {
    EXPECT_EQ(ArgbColor::Aqua, ArgbColor::Cyan);
    EXPECT_EQ(ArgbColor::Fuchsia, ArgbColor::Magenta);
    EXPECT_NE(ArgbColor::Red, ArgbColor::Lime);
    EXPECT_TRUE(ArgbColor::Red.Equals(ArgbColor(0xFFFF0000)));
    // A constant hash still agrees with equality, but a hash table keyed by it puts these colours
    // in one bucket and has to tell them apart by comparing.
    for (uint32_t argb : {0u, 0xFFFF0000u, 0x12345678u, 0xFFFFFFFFu}) EXPECT_EQ(ArgbColor(argb).GetHashCode(), 0);
    EXPECT_EQ(ArgbColor::MutedSeaGreen.Argb, 0xFF8FBC8Bu);
    EXPECT_EQ(ArgbColor::Transparent.Argb, 0x00FFFFFFu);
    EXPECT_EQ(ArgbColor::YellowGreen.Argb, 0xFF9ACD32u);
}

TEST(ArgbColor, HsvAndHsl) {
    EXPECT_EQ(ArgbColor::FromHsv(0, 1, 1).Argb, 0xFFFF0000u);
    EXPECT_EQ(ArgbColor::FromHsv(0.33333334f, 1, 1).Argb, 0xFF00FF00u);
    EXPECT_EQ(ArgbColor::FromHsv(0.6666667f, 1, 1).Argb, 0xFF0000FFu);
    // With saturation 0 the hue has no effect. Half of 255 is 127.5, which comes out as 0x80, so
    // the byte is rounded and not truncated.
    for (float hue : {0.0f, 0.2f, 0.5f, 0.9f}) EXPECT_EQ(ArgbColor::FromHsv(hue, 0, 0.5f).Argb, 0xFF808080u) << hue;
    EXPECT_EQ(ArgbColor::FromAhsv(0x40, 0, 1, 1).Argb, 0x40FF0000u);
    EXPECT_EQ(ArgbColor::FromAhsl(255, 0, 1, 0.5f).Argb, 0xFFFF0000u);
    EXPECT_EQ(ArgbColor::FromAhsl(255, 0, 1, 0).Argb, 0xFF000000u);

    HsvFloats grey = ArgbColor::RgbToHsvFloats(0.5f, 0.5f, 0.5f);
    EXPECT_EQ(grey.H, 0);
    EXPECT_EQ(grey.S, 0);
    EXPECT_EQ(grey.V, 0.5f);
    EXPECT_EQ(ArgbColor::RgbToHsvFloats(0, 0, 1).H, 0.6666667f);
    // Red is the largest channel: (0 - 0.5) / 1 / 6 = -1/12, and adding 1 gives 11/12.
    EXPECT_EQ(ArgbColor::RgbToHsvFloats(1, 0, 0.5f).H, 1.0f - 1.0f / 12.0f); // negative hue wraps into 0..1
    EXPECT_EQ(ArgbColor::RgbToHsvFloats(1, 1, 0).H, 0.16666667f);            // a red/green tie takes the red branch
    // Brightness here is the midpoint of the largest and smallest channel, (1 + 0) / 2, not the
    // HSV value, which would be 1.
    EXPECT_EQ(ArgbColor(0xFF0000FF).GetBrightness(), 0.5f);

    AhsvFloats ahsv = ArgbColor(0x7F00FF00).ToAhsv();
    EXPECT_EQ(ahsv.A, 0x7F);
    EXPECT_EQ(ahsv.H, 0.33333334f);
    EXPECT_EQ(ahsv.S, 1);
    EXPECT_EQ(ahsv.V, 1);
}

TEST(ArgbColor, FloatChannelsBeyondOneWrapThroughTheByte) {
    // 256 wraps to 0; 1000 to 1000 & 0xFF; negatives and NaN give 0.
    EXPECT_EQ(ArgbColor::FromAhsv(255, 0, 0, 256.0f / 255.0f).Argb, 0xFF000000u);
    EXPECT_EQ(ArgbColor::FromAhsv(255, 0, 0, 1000.0f / 255.0f).R(), 1000 & 0xFF);
    EXPECT_EQ(ArgbColor::FromAhsv(255, 0, 0, -1.0f).Argb, 0xFF000000u);
    EXPECT_EQ(ArgbColor::FromAhsv(255, 0, 0, std::nanf("")).Argb, 0xFF000000u);
}

TEST(ArgbColor, LinearLight) {
    // The threshold itself belongs to the straight segment of the curve, in both directions.
    EXPECT_EQ(ArgbColor::SrgbToLinear(0.04045f), 0.04045f / 12.92f);
    EXPECT_EQ(ArgbColor::LinearToSrgb(0.0031308f), 0.0031308f * 12.92f);
    EXPECT_EQ(ArgbColor::SrgbToLinear(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(ArgbColor::SrgbToLinear(0.5f), 0.21404114f);
    EXPECT_FLOAT_EQ(ArgbColor::LinearToSrgb(0.21404114f), 0.5f);

    for (uint32_t argb : {0xFF336699u, 0xFFFFFFFFu, 0xFF000000u, 0xFF808080u}) {
        RgbFloats linear = ArgbColor(argb).ToLinear();
        EXPECT_EQ(ArgbColor::FromLinear(255, linear.R, linear.G, linear.B).Argb, argb) << std::hex << argb;
    }
    // With alpha below 255 the bytes are premultiplied, and ToLinear undoes it.
    ArgbColor half = ArgbColor::FromLinear(128, 1.0f, 0.0f, 1.0f);
    // Full red and blue are scaled by the alpha: 255 x 128 / 255 = 128, or 0x80.
    EXPECT_EQ(half.Argb, 0x80800080u);
    EXPECT_FLOAT_EQ(half.ToLinear().R, 1.0f);

    // Undoing the premultiplication divides by alpha, so alpha 0 gives no finite red. Callers have
    // to handle that case themselves.
    RgbFloats undefined = ArgbColor(0x00102030).ToLinear();
    EXPECT_FALSE(std::isfinite(undefined.R));
}

} // namespace ArgbColorTests
} // namespace Veltor
