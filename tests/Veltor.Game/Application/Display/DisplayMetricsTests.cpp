#include "Veltor.Game/Application/Display/DisplayMetrics.h"

#include "Veltor.Game/Application/Display/DisplayState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace Veltor {
namespace DisplayMetricsTests {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

TEST(SafeAreaInsetsTest, NegativeValuesBecomePositiveZero) {
    SafeAreaInsets insets(-3.0, -0.0, 2.5, NaN);
    EXPECT_EQ(insets.Left(), 0.0);
    EXPECT_FALSE(std::signbit(insets.Left()));
    EXPECT_FALSE(std::signbit(insets.Top()));
    EXPECT_EQ(insets.Right(), 2.5);
    EXPECT_TRUE(std::isnan(insets.Bottom()));
}

TEST(DisplayMetricsTest, SizesBelowTwoBecomeOne) {
    DisplayMetrics metrics({0, -7}, {1, 2}, SafeAreaInsets::Zero);
    EXPECT_EQ(metrics.PixelWidth(), 1);
    EXPECT_EQ(metrics.PixelHeight(), 1);
    EXPECT_EQ(metrics.PointWidth(), 1);
    EXPECT_EQ(metrics.PointHeight(), 2);
}

TEST(DisplayMetricsTest, ScaleIsTheLargerQuotient) {
    EXPECT_EQ(DisplayMetrics({2048, 1536}, {1024, 768}, {}).Scale(), 2.0);
    EXPECT_EQ(DisplayMetrics({1170, 2532}, {390, 844}, {}).Scale(), 3.0);
    EXPECT_EQ(DisplayMetrics({300, 100}, {100, 100}, {}).Scale(), 3.0);
    EXPECT_EQ(DisplayMetrics({100, 300}, {100, 200}, {}).Scale(), 1.5);
}

TEST(DisplayMetricsTest, ToPixelsTakesTheCeiling) {
    const DisplayMetrics metrics({2048, 1536}, {1024, 768}, {});
    struct Case {
        double length;
        int32_t pixels;
    };
    const Case cases[] = {
        {0.5, 1},
        {10.25, 21},
        {-3.0, 0},
        {0.0, 0},
        {NaN, 0},
        {1e300, std::numeric_limits<int32_t>::max()},
        {Infinity, std::numeric_limits<int32_t>::max()},
    };
    for (const Case& c : cases) EXPECT_EQ(metrics.ToPixels(c.length), c.pixels) << c.length;
}

TEST(DisplayMetricsTest, ToPixelsClampedKeepsNegativeLengthsAndTheLimit) {
    const DisplayMetrics metrics({2048, 1536}, {1024, 768}, {});
    EXPECT_EQ(metrics.ToPixelsClamped(100, 10.25), 21);
    EXPECT_EQ(metrics.ToPixelsClamped(20, 10.25), 20);
    EXPECT_EQ(metrics.ToPixelsClamped(100, -3.0), -6);
    EXPECT_EQ(metrics.ToPixelsClamped(100, -1e300), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(metrics.ToPixelsClamped(100, NaN), 0);
}

TEST(DisplayMetricsTest, CompactBelowSixHundredPointsOnTheSmallerSide) {
    EXPECT_TRUE(DisplayMetrics({1170, 2532}, {390, 844}, {}).IsCompact());
    EXPECT_FALSE(DisplayMetrics({600, 800}, {600, 800}, {}).IsCompact());
    EXPECT_TRUE(DisplayMetrics({599, 800}, {599, 800}, {}).IsCompact());
    EXPECT_TRUE(DisplayMetrics({800, 599}, {800, 599}, {}).IsCompact());
}

TEST(DisplayMetricsTest, SafePixelRect) {
    struct Case {
        Int2Pair pixels;
        Int2Pair points;
        SafeAreaInsets insets;
        IntRect rect;
    };
    const Case cases[] = {
        {{1170, 2532}, {390, 844}, {0, 47, 0, 34}, {0, 141, 1170, 2289}},
        {{1170, 2532}, {390, 844}, {}, {0, 0, 1170, 2532}},
        // Fractions of a pixel count as whole ones.
        {{200, 200}, {100, 100}, {0.2, 0.7, 1.1, 0}, {1, 2, 196, 198}},
        // Insets wider than the drawable: x reaches the width, r is 0 and a
        // strip of 1 remains.
        {{100, 100}, {100, 100}, {500, 0, 20, 0}, {100, 0, 1, 100}},
        {{100, 100}, {100, 100}, {60, 0, 60, 0}, {60, 0, 1, 100}},
        {{100, 100}, {100, 100}, {NaN, Infinity, 0, 0}, {0, 100, 100, 1}},
    };
    for (const Case& c : cases) {
        IntRect rect = DisplayMetrics(c.pixels, c.points, c.insets).SafePixelRect();
        EXPECT_EQ(rect, c.rect) << rect.X << "," << rect.Y << "," << rect.Width << "," << rect.Height;
    }
}

class DisplayStateTest : public ::testing::Test {
protected:
    ~DisplayStateTest() override { DisplayState::SetViewMetrics({0, 0}, SafeAreaInsets::Zero); }
};

TEST_F(DisplayStateTest, BeforeAnyReportPointsArePixels) {
    DisplayMetrics metrics = DisplayState::Current({1280, 720});
    EXPECT_EQ(metrics, DisplayMetrics({1280, 720}, {1280, 720}, SafeAreaInsets::Zero));
    EXPECT_EQ(metrics.Scale(), 1.0);
}

TEST_F(DisplayStateTest, TheLastReportIsCombinedWithThePixelSize) {
    DisplayState::SetViewMetrics({390, 844}, {0, 47, 0, 34});
    DisplayMetrics metrics = DisplayState::Current({1170, 2532});
    EXPECT_EQ(metrics.Scale(), 3.0);
    EXPECT_TRUE(metrics.IsCompact());
    EXPECT_EQ(metrics.SafePixelRect(), IntRect(0, 141, 1170, 2289));

    DisplayState::SetViewMetrics({1170, 2532}, SafeAreaInsets::Zero);
    EXPECT_EQ(DisplayState::Current({1170, 2532}).Insets(), SafeAreaInsets::Zero);
}

TEST_F(DisplayStateTest, OneZeroComponentIsKeptNotReplacedByThePixels) {
    DisplayState::SetViewMetrics({0, 5}, SafeAreaInsets::Zero);
    DisplayMetrics metrics = DisplayState::Current({1000, 1000});
    EXPECT_EQ(metrics.PointWidth(), 1);
    EXPECT_EQ(metrics.PointHeight(), 5);
}

} // namespace DisplayMetricsTests
} // namespace Veltor
