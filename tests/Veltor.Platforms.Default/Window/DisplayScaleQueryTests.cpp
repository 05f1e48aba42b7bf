/*
 * Checks how a display scale is read from plain text and from X resources, with no display needed.
 * Text that gives no usable scale yields no value.
 */
#include "Veltor.Platforms.Default/Window/DisplayScaleQuery.h"

#include <gtest/gtest.h>

namespace Veltor::Platforms {
namespace DisplayScaleQueryTests {

TEST(DisplayScaleQueryTest, AScaleIsAPositiveNumberInAnyLocale) {
    struct Case {
        const char* text;
        std::optional<float> scale;
    };
    // The whole text must be one positive number with a dot as decimal mark, and blanks around it
    // are allowed.
    const Case cases[] = {
        {nullptr, std::nullopt}, {"", std::nullopt},    {"2", 2.0f},           {" 1.5\t", 1.5f},
        {"+2.5", 2.5f},          {"15e-1", 1.5f},       {"1,5", std::nullopt}, {"0", std::nullopt},
        {"-1", std::nullopt},    {"two", std::nullopt}, {"2x", std::nullopt},  {"nan", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseDisplayScale(c.text), c.scale) << (c.text ? c.text : "(null)");
}

TEST(DisplayScaleQueryTest, TheLastDpiResourceWins) {
    EXPECT_EQ(XResourceScaleFromText("Xft.dpi:\t192\nXft.dpi:\t144\n*.font: x\n"), 1.5f);
    // 192 / 96 = 2. The later line holds no number, so the earlier value stands.
    EXPECT_EQ(XResourceScaleFromText("Xft.dpi:\t192\nXft.dpi: many\n"), 2.0f);
    EXPECT_EQ(XResourceScaleFromText(" Xft.dpi: 96\nXft.antialias: 1"), std::nullopt);
}

} // namespace DisplayScaleQueryTests
} // namespace Veltor::Platforms
