/*
 * These tests check the integer geometry beneath the layouts, first with hand-worked cases and
 * then with many random screens. The worked cases concentrate on the limits: sizes of zero or
 * less, margins past the middle and values near the int32 limit. The random test asserts
 * properties instead of exact numbers, so it holds for any spacing or proportion as long as
 * rectangles keep valid sizes and rows are filled.
 */
#include "Veltor.Mods.Common/UI/LayoutMath.h"

#include "Veltor.Game/Application/Display/DisplayMetrics.h"
#include "Veltor.Game/Application/Display/SafeAreaInsets.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/UiMetrics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace Veltor::Common {
namespace LayoutMathTests {

TEST(LayoutMathTest, InsetStopsAtTheMiddle) {
    struct Case {
        IntRect rect;
        int32_t margin;
        IntRect inset;
    };
    // The margin is capped on each axis at (size - 1) / 2, so at least one pixel remains: width 10
    // allows 4 and leaves 2, height 3 allows 1 and leaves 1. Sizes below 1 count as 1.
    const Case cases[] = {
        {{0, 0, 10, 3}, 4, {4, 1, 2, 1}},
        {{10, 10, 0, 0}, 5, {10, 10, 1, 1}},
        {{5, 5, 100, 50}, 10, {15, 15, 80, 30}},
        {{0, 0, 2, 1}, 3, {0, 0, 2, 1}},
        {{0, 0, 1, 1}, 0, {0, 0, 1, 1}},
        // Near the int32 limit the halving neither wraps nor crosses over.
        {{0, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), -5},
         1 << 29,
         {1 << 29, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max() - (1 << 30), 1}},
        {{0, 0, std::numeric_limits<int32_t>::max(), 7}, std::numeric_limits<int32_t>::max(), {(1 << 30) - 1, 3, 1, 1}},
    };
    for (const Case& c : cases) {
        const IntRect r = LayoutMath::Inset(c.rect, c.margin);
        EXPECT_EQ(r, c.inset) << c.rect.X << "," << c.rect.Y << "," << c.rect.Width << "," << c.rect.Height;
    }
}

TEST(LayoutMathTest, CenterInHoldsTheSizeToTheOuterRectangle) {
    // The height 80 is cut to 50 and x is (100 - 30) / 2 = 35. A width of 0 becomes 1, and the odd
    // remainder is dropped: (100 - 1) / 2 = 49.
    EXPECT_EQ(LayoutMath::CenterIn({0, 0, 100, 50}, 30, 80), IntRect(35, 0, 30, 50));
    EXPECT_EQ(LayoutMath::CenterIn({0, 0, 100, 50}, 0, 10), IntRect(49, 20, 1, 10));
    EXPECT_EQ(LayoutMath::CenterIn({10, 20, 7, 7}, 2, 2), IntRect(12, 22, 2, 2));
    // An empty outer rectangle has no room for the minimum size of 1, so it raises an error
    // instead of giving a rectangle outside it.
    EXPECT_THROW(LayoutMath::CenterIn({0, 0, 0, 50}, 30, 20), ArgumentError);
    EXPECT_THROW(LayoutMath::CenterIn({0, 0, 50, -1}, 30, 20), ArgumentError);
}

TEST(LayoutMathTest, ScaledSizeRoundsUpSaturatesAndIsAtLeastOne) {
    const DisplayMetrics retina({2048, 1536}, {1024, 768}, SafeAreaInsets::Zero);
    EXPECT_EQ(LayoutMath::ScaledSize(retina, 18), 36);
    // 1.5 x 7 = 10.5 goes up to 11, while 0.01 x 48 = 0.48 goes up to 1.
    EXPECT_EQ(LayoutMath::ScaledSize(1.5, 7), 11);
    EXPECT_EQ(LayoutMath::ScaledSize(0.01, 48), 1);
    EXPECT_EQ(LayoutMath::ScaledSize(2.0, 0), 1);
    // The product is far beyond int32. Converting such a double directly is undefined in C++, so
    // the limit has to be applied before the cast.
    EXPECT_EQ(LayoutMath::ScaledSize(1e12, 48), std::numeric_limits<int32_t>::max());
    // Both screens have the same pixels; the shorter side in points decides, with 600 the first
    // size that isn't compact.
    EXPECT_TRUE(LayoutMath::IsCompact(DisplayMetrics({1334, 750}, {667, 599}, SafeAreaInsets::Zero)));
    EXPECT_FALSE(LayoutMath::IsCompact(DisplayMetrics({1334, 750}, {667, 600}, SafeAreaInsets::Zero)));
}

TEST(LayoutMathTest, ClampCheckedNamesReversedBounds) {
    EXPECT_EQ(LayoutMath::ClampChecked(5, 1, 3), 3);
    EXPECT_EQ(LayoutMath::ClampChecked(-5, 1, 3), 1);
    // EXPECT_THROW would check only the type; the caught error also has to name the parameter and
    // show the rejected value.
    try {
        LayoutMath::ClampChecked(2, 4, 3);
        ADD_FAILURE() << "reversed bounds did not raise";
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.ParamName(), "min");
        EXPECT_NE(std::string(e.what()).find("4"), std::string::npos) << e.what();
    }
}

// Random screens (sizes, pixel densities, insets) and counts: no layout
// rectangle has a negative size, and the buttons fill their row exactly.
TEST(LayoutMathTest, RandomScreensGiveSoundLayouts) {
    // The constant seed lets a failing round be repeated. Adding or removing a draw changes all
    // the screens after it.
    MtRandom random(167);
    for (int32_t round = 0; round < 2000; ++round) {
        const Int2Pair points(random.Next(1, 3000), random.Next(1, 3000));
        const double density = 0.25 + random.NextFloat() * 3.75;
        // Each axis gets its own small extra, so the horizontal and vertical densities can differ
        // slightly, as after rounding.
        const Int2Pair pixels(static_cast<int32_t>(points.X * density) + random.Next(0, 3),
                              static_cast<int32_t>(points.Y * density) + random.Next(0, 3));
        // On the smallest screens these insets can be larger than the screen itself, which is
        // where sizes would turn negative.
        const SafeAreaInsets insets(random.Next(0, 80), random.Next(0, 80), random.Next(0, 80), random.Next(0, 80));
        const DisplayMetrics geometry(pixels, points, insets);
        const std::string where = "screen " + std::to_string(pixels.X) + "x" + std::to_string(pixels.Y) + " on " +
                                  std::to_string(points.X) + "x" + std::to_string(points.Y);

        // Zero is accepted, since a tiny screen may leave no room for a part. The screen is added
        // to the message because the round alone says little.
        const auto expectSized = [&](const IntRect& r, const char* name) {
            EXPECT_GE(r.Width, 0) << name << " " << where;
            EXPECT_GE(r.Height, 0) << name << " " << where;
        };

        const UiMetrics metrics = UiMetrics::Create(true, geometry);
        expectSized(metrics.ContentBounds(), "ContentBounds");
        for (int32_t i = 0; i < 3; ++i) {
            expectSized(metrics.FieldCellRect(i, random.Next(0, 4000), true), "FieldCellRect");
        }

        // Counts of -1 and 0 are requested on purpose. The loops below use the counts the layout
        // reports, not the requested ones.
        const DialogLayout dialog =
            LayoutMath::CreateDialogLayout(geometry, random.Next(-1, 8), random.Next(-1, 6), random.Next(2) == 0);
        // Taking addresses works only because these accessors return references to rectangles the
        // dialog keeps.
        for (const IntRect* r : {&dialog.PanelRect(), &dialog.TitleRect(), &dialog.MiddleRect(), &dialog.BodyRect(),
                                 &dialog.InputRect(), &dialog.ButtonRowRect()})
            expectSized(*r, "dialog");
        int32_t buttonWidths = 0;
        for (int32_t i = 0; i < dialog.ButtonCount(); ++i) {
            const IntRect b = dialog.ButtonRect(i);
            expectSized(b, "ButtonRect");
            buttonWidths += b.Width;
        }
        const int32_t gaps = dialog.Spacing() * (dialog.ButtonCount() - 1);
        // The exact fill is required only if each button can get at least one pixel after the
        // gaps. For example, three buttons with spacing 12 in a row of 100 share 76 pixels, and
        // the pixel left over from 76 / 3 must go to one of them.
        if (dialog.ButtonRowRect().Width - gaps >= dialog.ButtonCount()) {
            EXPECT_EQ(buttonWidths + gaps, dialog.ButtonRowRect().Width) << where;
            EXPECT_EQ(dialog.ButtonRect(dialog.ButtonCount() - 1).Right(), dialog.ButtonRowRect().Right()) << where;
        }
        int32_t lineHeights = 0;
        for (int32_t i = 0; i < dialog.LineCount(); ++i) lineHeights += dialog.LineRect(i).Height;
        // Lines have no gaps, so their heights alone must add up to the body, including any
        // remainder of the division.
        EXPECT_EQ(lineHeights, dialog.BodyRect().Height) << where;

        const TwoGridLayout grid =
            LayoutMath::CreateTwoGridLayout(geometry, random.Next(0, 20), random.Next(0, 6), random.Next(0, 6));
        for (const IntRect* r :
             {&grid.PanelRect(), &grid.MainRect(), &grid.SideRect(), &grid.ButtonRowRect(), &grid.LeftButtonRect(),
              &grid.RightButtonRect(), &grid.HeaderRect(), &grid.HeaderInnerRect(), &grid.PageBodyRect(),
              &grid.PageBodyInnerRect(), &grid.FirstLabelRect(), &grid.FirstGridRect(), &grid.SecondLabelRect(),
              &grid.SecondGridRect(), &grid.SideTopRect(), &grid.SideMiddleRect(), &grid.SideBottomRect()})
            expectSized(*r, "two-grid");
        // Even with zero columns or rows, or no space at all, a cell keeps a size of at least 1.
        EXPECT_GE(grid.CellSize(), 1) << where;
        const IntRect& row = grid.ButtonRowRect();
        // An empty row has no edge worth aligning to; otherwise the right button must end exactly
        // on the row's edge, with no pixel lost to rounding.
        if (row.Width > 0) {
            EXPECT_EQ(grid.RightButtonRect().Right(), row.Right()) << where;
        }
    }
}

} // namespace LayoutMathTests
} // namespace Veltor::Common
