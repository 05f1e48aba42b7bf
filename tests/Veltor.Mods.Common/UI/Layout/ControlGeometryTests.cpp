/*
 * Checks the small geometry helpers behind the controls: thirds, tick steps, scroll limits,
 * minimum sizes and attached panels. The helpers are called directly with plain numbers, so each
 * expectation can be recomputed by hand. The first two tests fix ordinary results and the edges
 * where a limit takes over. The last one feeds extreme integers and NaN through the same helpers
 * and asks only for bounds, not for exact values.
 */
#include "Veltor.Game/Application/Display/DisplayMetrics.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Layout/ControlGeometry.h"
#include "Veltor.Mods.Common/UI/LayoutHelpers.h"
#include "Veltor.Mods.Common/UI/OptionPanelStyle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace Veltor::Common {
namespace ControlGeometryTests {

TEST(ControlGeometryTest, ThirdsStepsAndOffsets) {
    struct Third {
        int32_t position, length, index;
    };
    // Positions outside the length fall into the nearest third, and a length of 0 answers the
    // middle one. Three times INT32_MAX does not fit in an int32_t, so the last case fails if the
    // position is tripled in 32 bits.
    for (const Third& c : {Third{-5, 90, 0}, Third{29, 90, 0}, Third{30, 90, 1}, Third{89, 90, 2}, Third{120, 90, 2},
                           Third{10, 0, 1}, Third{INT32_MAX, 1, 2}})
        EXPECT_EQ(ControlGeometry::ThirdIndex(c.position, c.length), c.index) << c.position << " " << c.length;
    // 100 does not divide by 3: the spare pixel goes to the first third, and the others start at
    // 34 and 67 so that no pixel is lost.
    EXPECT_EQ(ControlGeometry::ThirdRect({0, 0, 100, 20}, 0), IntRect(0, 0, 34, 20));
    EXPECT_EQ(ControlGeometry::ThirdRect({0, 0, 100, 20}, 1), IntRect(34, 0, 33, 20));
    EXPECT_EQ(ControlGeometry::ThirdRect({0, 0, 100, 20}, 2), IntRect(67, 0, 33, 20));

    EXPECT_FLOAT_EQ(ControlGeometry::TickStep(1, 0, 1), 0.1f);
    // Five ticks have four gaps between them, so the step is 1 / 4. The reversed range still gives
    // a positive step.
    EXPECT_FLOAT_EQ(ControlGeometry::TickStep(5, 1, 0), 0.25f);
    // The distance between these two exceeds the int32_t range and must not wrap to a small
    // number. The distance has to be greater than the threshold, so a distance of 0 passes a
    // threshold of -1.
    EXPECT_TRUE(ControlGeometry::MovedBeyond(INT32_MIN, INT32_MAX, 8));
    EXPECT_FALSE(ControlGeometry::MovedBeyond(3, 10, 8));
    EXPECT_TRUE(ControlGeometry::MovedBeyond(3, 3, -1));

    // Offsets run from 300 - 1000 = -700 up to 0. Content shorter than the view cannot scroll, and
    // NaN passes through unclamped.
    EXPECT_EQ(ControlGeometry::ClampScrollOffset(300, 1000, 20), 0.0f);
    EXPECT_EQ(ControlGeometry::ClampScrollOffset(300, 1000, -800), -700.0f);
    EXPECT_EQ(ControlGeometry::ClampScrollOffset(300, 200, -5), 0.0f);
    EXPECT_TRUE(std::isnan(ControlGeometry::ClampScrollOffset(300, 1000, std::numeric_limits<float>::quiet_NaN())));

    // Across, 10 + 2 + (100 - 40) / 2 = 42. Down, the content is higher than its box, so the
    // negative slack counts as 0 and leaves 20 + 2 = 22.
    EXPECT_EQ(ControlGeometry::CenterOffset({10, 20}, {100, 50}, {40, 60}, 2), Int2Pair(42, 22));
    // The offset is subtracted, not added: 10 - 4 and 20 - 5.
    EXPECT_EQ(ControlGeometry::Translate({10, 20, 3, 4}, {4, 5}), IntRect(6, 15, 3, 4));
    EXPECT_EQ(ControlGeometry::SmallGap(1.5), 12);
    EXPECT_EQ(ControlGeometry::ScaleUnitBy(10, 0.01), 1);
    EXPECT_TRUE(ControlGeometry::IsWholeNumber(3.00001f));
    EXPECT_FALSE(ControlGeometry::IsWholeNumber(2.5f));
}

TEST(ControlGeometryTest, SizesListsAndSpans) {
    const DisplayMetrics retina({2048, 1536}, {1024, 768}, SafeAreaInsets::Zero);
    EXPECT_EQ(ControlGeometry::TouchSize(30, retina), 96);
    EXPECT_EQ(ControlGeometry::TouchSize(200, retina), 200);
    EXPECT_EQ(ControlGeometry::LimitToUsableHeight(5000, retina), 1536);
    EXPECT_EQ(ControlGeometry::LimitToUsableHeight(-4, retina), 0);

    // Three units of 48 make 144, which the limit cuts to 100. The limit comes last here but
    // before the unit in AtLeastTwoUnits, so swapped arguments compile unnoticed.
    EXPECT_EQ(ControlGeometry::AtLeastThreeUnits(10, 48, 100), 100);
    EXPECT_EQ(ControlGeometry::AtLeastThreeUnits(200, 48, 500), 200);
    EXPECT_EQ(ControlGeometry::AtLeastThreeUnits(10, 48, 500), 144);
    EXPECT_EQ(ControlGeometry::AtLeastTwoUnits(10, 500, 48), 96);
    EXPECT_EQ(ControlGeometry::AtLeastUnits(INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX), INT32_MAX);

    // Ten rows of 40 need 400 and are cut to the limit of 300. Without rows the first argument
    // stands, under the same limit.
    EXPECT_EQ(ControlGeometry::ListHeight(50, 40, 300, 10), 300);
    EXPECT_EQ(ControlGeometry::ListHeight(50, 40, 300, 0), 50);
    EXPECT_EQ(ControlGeometry::ListHeight(500, 40, 300, 0), 300);
    EXPECT_EQ(ControlGeometry::ListHeight(0, 40, 300, 3), 120);

    // Only this combination stays closed; changing any one of the three arguments opens the
    // options.
    EXPECT_FALSE(ControlGeometry::ShouldOpenOptions(1, true, OptionPanelStyle::Touch));
    EXPECT_TRUE(ControlGeometry::ShouldOpenOptions(2, true, OptionPanelStyle::Touch));
    EXPECT_TRUE(ControlGeometry::ShouldOpenOptions(1, true, OptionPanelStyle::Default));
    EXPECT_TRUE(ControlGeometry::ShouldOpenOptions(1, false, OptionPanelStyle::Touch));

    // The width is 100 - 24 - 2 * 2 = 72. A margin too large for the space is cut to half the
    // slack, (100 - 24) / 2 = 38, which leaves a width of 0 rather than a negative one.
    EXPECT_EQ(ControlGeometry::CenteredSpan(100, 24, 2), IntRect(2, 0, 72, 0));
    EXPECT_EQ(ControlGeometry::CenteredSpan(10, 24, 2), IntRect(0, 0, 0, 0));
    EXPECT_EQ(ControlGeometry::CenteredSpan(100, 24, 500), IntRect(38, 0, 0, 0));

    const FlaggedTextPair pair(true, "a", "b");
    EXPECT_TRUE(pair.Flag());
    EXPECT_FALSE(pair.NotFlag());
    EXPECT_EQ(pair.Second(), "b");
}

// Extreme integers and NaNs: only the documented errors, panels inside their
// screen, thumbs within their tracks.
TEST(ControlGeometryTest, ExtremeInputsStayInTheirBounds) {
    const int32_t extremes[] = {INT32_MIN, -1000, -1, 0, 1, 7, 1000, INT32_MAX};
    for (int32_t a : extremes)
        for (int32_t b : extremes) {
            // Alternating a and b over the 64 pairs mixes negative, zero and huge values within a
            // single call.
            const ScrollBarParts parts = ComputeScrollBarParts(a, b, a, b, a);
            EXPECT_TRUE(parts.ButtonLength >= 0 && parts.TrackLength >= 0 && parts.ThumbLength >= 0 &&
                        parts.ThumbLength <= parts.TrackLength)
                << a << " " << b;
            const int32_t index = ControlGeometry::ThirdIndex(a, b);
            EXPECT_TRUE(index >= 0 && index <= 2);
            EXPECT_GE(ControlGeometry::ThirdRect({0, 0, std::max(a, 0), 1}, index).Width, 0);
            const IntRect screen(0, 0, 300, 200);
            // The panel of 50 by 20 fits the screen, so a position inside it exists for any
            // anchor. A screen of width 0 has none, and the last line of the test expects an error
            // for it.
            const IntRect panel = ClampAttachedPanelRect({a, b, 50, 20}, a, b, a, screen);
            EXPECT_TRUE(panel.X >= 0 && panel.Y >= 0 && panel.Right() <= 300 && panel.Bottom() <= 200);
            EXPECT_GE(ControlGeometry::CenteredSpan(a, b, a).Width, 0);
            EXPECT_GE(ControlGeometry::ListHeight(a, b, a, b), 0);
        }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(std::isnan(StepValueByZone(0, nan, 0, 1, 0.1f)));
    EXPECT_FALSE(ControlGeometry::IsWholeNumber(nan));
    EXPECT_THROW(ClampAttachedPanelRect({0, 0, 1, 1}, 0, 10, 10, {0, 0, 0, 10}), ArgumentOutOfRangeError);
}

} // namespace ControlGeometryTests
} // namespace Veltor::Common
