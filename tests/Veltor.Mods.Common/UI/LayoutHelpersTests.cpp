/*
 * These tests cover the pure sizing and formatting helpers behind panels, scroll bars and sliders,
 * plus the hook that adjusts dialogs. Most compare a helper's result with literal numbers and need
 * no setup. The dialog test is the exception: it relies on a globally installed switch and a
 * global hook, both of which it has to undo before it ends.
 */
#include "Veltor.Game/Application/Display/DisplayMetrics.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Helpers/CompactLayoutSwitch.h"
#include "Veltor.Mods.Common/UI/LayoutHelpers.h"
#include "Veltor.Mods.Common/UI/OptionPanelStyle.h"
#include "Veltor.Mods.Common/UI/UiMetrics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Veltor::Common {
namespace LayoutHelpersTests {

// Installs itself for its own lifetime, so the compact answer ends with the scope. The destructor
// installs null, not the previous switch, so instances must not be nested.
class FixedSwitch final : public CompactLayoutSwitch {
public:
    explicit FixedSwitch(bool on) : on_(on) { Install(this); }
    ~FixedSwitch() override { Install(nullptr); }
    bool CompactLayoutInUse() const override { return on_; }

private:
    bool on_;
};

TEST(UiMetricsTest, TheGapUnitIsEightPointsWhenCompactAndTwelveOtherwise) {
    struct Case {
        bool responsive;
        Int2Pair pixels, points;
        bool compact;
        int32_t spacing;
    };
    // Compact needs the responsive flag and a shorter side under 600 points: 599 is compact, 600
    // is not. The spacing is 8 or 12 times pixels per point, so 12 x 2 = 24 and 8 x 2 = 16.
    // Without the flag density is ignored, and 12 x 0.001 is raised to 1.
    const Case cases[] = {
        {true, {2048, 1536}, {1024, 768}, false, 24}, {true, {1334, 750}, {667, 375}, true, 16},
        {true, {599, 800}, {599, 800}, true, 8},      {true, {600, 800}, {600, 800}, false, 12},
        {false, {1334, 750}, {667, 375}, false, 12},  {true, {3, 3}, {3000, 3000}, false, 1},
    };
    for (const Case& c : cases) {
        const UiMetrics m = UiMetrics::Create(c.responsive, DisplayMetrics(c.pixels, c.points, SafeAreaInsets::Zero));
        EXPECT_EQ(m.Compact(), c.compact) << c.points.X;
        EXPECT_EQ(m.Spacing(), c.spacing) << c.points.X;
        EXPECT_EQ(m.Responsive(), c.responsive);
    }
    EXPECT_EQ(UiMetrics::Create(false, DisplayMetrics({2048, 1536}, {1024, 768}, {})).Scale(), 1.0);
}

TEST(OptionPanelStyleTest, TheTwoStylesHoldTheirSixValues) {
    EXPECT_EQ(OptionPanelStyle::Default, OptionPanelStyle(3, 0, 0, 0, 0, false));
    // Being constexpr, this also requires the style to be usable at compile time.
    constexpr OptionPanelStyle touch = OptionPanelStyle::Touch;
    EXPECT_EQ(touch.MinimumWidthUnits, 5);
    EXPECT_EQ(touch.MaximumVisibleRows, 6);
    EXPECT_EQ(touch.HeaderHeightUnits, 24);
    EXPECT_EQ(touch.IconWidthUnits, 40);
    EXPECT_EQ(touch.IconHeightUnits, 20);
    EXPECT_TRUE(touch.CompactGroups);
}

TEST(ClampAttachedPanelRectTest, BelowTheAnchorAboveWhenItWouldPassTheBottomAndInsideTheScreen) {
    const IntRect anchor(100, 100, 50, 20);
    // The panel hangs from the anchor's bottom at 100 + 20 = 120 and ends at 180. With a screen
    // only 150 high it moves above, to 100 - 60 = 40. Horizontally it is pulled back to 300 - 80 =
    // 220.
    EXPECT_EQ(ClampAttachedPanelRect(anchor, 100, 80, 60, {0, 0, 300, 200}), IntRect(100, 120, 80, 60));
    EXPECT_EQ(ClampAttachedPanelRect(anchor, 100, 80, 60, {0, 0, 300, 150}), IntRect(100, 40, 80, 60));
    EXPECT_EQ(ClampAttachedPanelRect(anchor, 250, 80, 60, {0, 0, 300, 200}), IntRect(220, 120, 80, 60));
    EXPECT_EQ(ClampAttachedPanelRect(anchor, -40, 80, 60, {10, 0, 300, 200}), IntRect(10, 120, 80, 60));
    // Above would pass the top: held at the screen's top.
    EXPECT_EQ(ClampAttachedPanelRect({0, 20, 10, 10}, 0, 10, 90, {0, 0, 100, 100}), IntRect(0, 0, 10, 90));
    // Sizes between 1 and the screen's.
    EXPECT_EQ(ClampAttachedPanelRect(anchor, 0, 0, 500, {0, 0, 300, 200}), IntRect(0, 0, 1, 200));
    // A screen without width can't hold even the minimum size of 1, so it is refused instead of
    // clamped.
    EXPECT_THROW(ClampAttachedPanelRect(anchor, 0, 10, 10, {0, 0, 0, 200}), ArgumentOutOfRangeError);
}

TEST(ComputeScrollBarPartsTest, ButtonsTrackAndThumbInIntegers) {
    struct Case {
        int32_t width, height, button, content, minimum;
        ScrollBarParts expected;
    };
    // Expected values are button, track and thumb. The first row gives 200 - 2 x 24 = 152 and 152
    // x 200 / 1000 = 30. Buttons shrink to the width or half the height, content that fits has no
    // thumb, and a minimum above the track is cut to it. The last row multiplies two billions,
    // which needs 64 bits.
    const Case cases[] = {
        {24, 200, 24, 1000, 10, {24, 152, 30}},
        {24, 200, 24, 150, 10, {24, 152, 0}},
        {24, 30, 24, 1000, 10, {15, 0, 0}},
        {24, 200, 24, 100000, 10, {24, 152, 10}},
        {8, 200, 24, 1000, 10, {8, 184, 36}},
        {24, 30, 24, 30, 10, {15, 0, 0}},
        {24, 200, 24, 201, 500, {24, 152, 152}},
        {24, -5, 24, 100, 10, {0, 0, 0}},
        {24, 2000000000, 0, 2100000000, 0, {0, 2000000000, 1904761904}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComputeScrollBarParts(c.width, c.height, c.button, c.content, c.minimum), c.expected)
            << c.width << " " << c.height << " " << c.content;
}

TEST(FormatPercentTextTest, TheUnitRangeIsAPercentageAndAnyOtherTheValue) {
    EXPECT_EQ(FormatPercentText(0.25f, 0, 1), "25%");
    EXPECT_EQ(FormatPercentText(0.07f, 0, 1), "7%");
    EXPECT_EQ(FormatPercentText(1.0f, 0, 1), "100%");
    // Whole bounds: whole values, halves away from zero.
    EXPECT_EQ(FormatPercentText(2.5f, 0, 10), "3");
    EXPECT_EQ(FormatPercentText(-2.5f, -10, 10), "-3");
    // Rounding to zero must not leave a minus sign in the text.
    EXPECT_EQ(FormatPercentText(-0.2f, -10, 10), "0");
    EXPECT_EQ(FormatPercentText(-3.0f, -10, 10), "-3");
    // One fractional bound is enough to switch off the rounding to whole values.
    EXPECT_EQ(FormatPercentText(0.5f, 0, 2.5f), "0.5");
}

TEST(StepValueByZoneTest, TheOuterZonesStepAndTheResultStaysBetweenTheBounds) {
    // Zone 2 adds the step and 0.9 + 0.25 is held at 1. The next row shows that reversed bounds
    // are sorted and the step's sign is ignored; the middle zone returns its value untouched, even
    // out of range.
    EXPECT_FLOAT_EQ(StepValueByZone(2, 0.9f, 0, 1, 0.25f), 1.0f);
    EXPECT_FLOAT_EQ(StepValueByZone(0, 0.1f, 1, 0, -0.25f), 0.0f);
    EXPECT_FLOAT_EQ(StepValueByZone(1, 5.0f, 0, 1, 0.1f), 5.0f);
    EXPECT_FLOAT_EQ(StepValueByZone(0, 0.5f, 0, 1, 0.1f), 0.4f);
    EXPECT_FLOAT_EQ(StepValueByZone(2, 0.5f, 0, 1, -0.1f), 0.6f);
    EXPECT_TRUE(std::isnan(StepValueByZone(2, std::numeric_limits<float>::quiet_NaN(), 0, 1, 0.1f)));
    // A zone outside 0 to 2 steps down like zone 0.
    EXPECT_FLOAT_EQ(StepValueByZone(3, 0.5f, 0, 1, 0.1f), 0.4f);
    // NaN bounds give the stepped value back; -0 is the lower of the zeros.
    EXPECT_FLOAT_EQ(StepValueByZone(2, 0.5f, std::numeric_limits<float>::quiet_NaN(), 1, 0.1f), 0.6f);
    // Only signbit can tell the zeros apart, since -0.0 == 0.0 is true.
    EXPECT_TRUE(std::signbit(StepValueByZone(0, 0.0f, 0.0f, -0.0f, 1)));
}

TEST(AnyRectContainsTest, HalfOpenRectangles) {
    const std::vector<IntRect> rects{{0, 0, 10, 10}, {20, 0, 5, 5}};
    // Right and bottom edges are excluded: 9 is the last column of the first rectangle and 10 is
    // already outside.
    EXPECT_TRUE(AnyRectContains(rects, {9, 9}));
    EXPECT_TRUE(AnyRectContains(rects, {20, 4}));
    EXPECT_FALSE(AnyRectContains(rects, {10, 0}));
    EXPECT_FALSE(AnyRectContains({}, {0, 0}));
}

TEST(ApplyDialogLayoutTest, TheHookRunsOnlyWithTheCompactLayout) {
    int calls = 0;
    // The hook is global and captures a local by reference, so it must be cleared before this test
    // returns.
    SetDialogLayoutHook([&](WidgetNode&) { ++calls; });
    ContainerWidget window;
    ApplyDialogLayout(window);
    // With no switch installed the layout counts as not compact.
    EXPECT_EQ(calls, 0);
    {
        FixedSwitch on(true);
        ApplyDialogLayout(window);
        EXPECT_EQ(calls, 1);
        // An empty hook is allowed and makes the next call do nothing, even with the compact
        // layout on.
        SetDialogLayoutHook({});
        ApplyDialogLayout(window);
        EXPECT_EQ(calls, 1);
    }
}

} // namespace LayoutHelpersTests
} // namespace Veltor::Common
