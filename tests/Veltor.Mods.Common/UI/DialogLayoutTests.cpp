/*
 * Checks the rectangles that LayoutMath computes for a message dialog from the screen metrics, the
 * line and button counts and whether there is an input row. The panel rectangle is in screen
 * pixels, while the title, middle, input, button and line rectangles are relative to the panel's
 * corner. Expected values are mostly exact pixels, so a change to a size or margin in the layout
 * shows up here.
 */
#include "Veltor.Mods.Common/UI/DialogLayout.h"

#include "Veltor.Game/Application/Display/DisplayMetrics.h"
#include "Veltor.Game/Application/Display/SafeAreaInsets.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/LayoutMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace Veltor::Common {
namespace DialogLayoutTests {

// 2048 pixels over 1024 points gives a scale of 2, and there are no insets, so the whole screen is
// usable.
const DisplayMetrics Retina({2048, 1536}, {1024, 768}, SafeAreaInsets::Zero);

TEST(DialogLayoutTest, MessageDialogOnARetinaTablet) {
    const DialogLayout d = LayoutMath::CreateDialogLayout(Retina, 2, 2, false);
    EXPECT_FALSE(d.Compact());
    EXPECT_EQ(d.LineCount(), 2);
    EXPECT_EQ(d.ButtonCount(), 2);
    EXPECT_EQ(d.ControlSize(), 96);
    EXPECT_EQ(d.Spacing(), 24);
    // The panel is centred: (2048 - 1800) / 2 = 124 and (1536 - 732) / 2 = 402.
    EXPECT_EQ(d.PanelRect(), IntRect(124, 402, 1800, 732));
    EXPECT_EQ(d.LocalRect(), IntRect(0, 0, 1800, 732));
    EXPECT_EQ(d.TitleRect(), IntRect(40, 40, 1720, 104));
    EXPECT_EQ(d.ButtonRowRect(), IntRect(40, 596, 1720, 96));
    // The middle is what lies between title and buttons, one spacing away from both: it starts at
    // 40 + 104 + 24 = 168 and ends at 596 - 24 = 572, which leaves 404.
    EXPECT_EQ(d.MiddleRect(), IntRect(40, 168, 1720, 404));
    EXPECT_EQ(d.BodyRect(), d.MiddleRect());
    EXPECT_EQ(d.InputRect(), IntRect(0, 0, 0, 0));

    // Two buttons share 1720 - 24 = 1696, so each is 848 wide and the second starts at 40 + 848 +
    // 24 = 912. The two lines split the 404 of the middle evenly, with no gap between them.
    EXPECT_EQ(d.ButtonRect(0), IntRect(40, 596, 848, 96));
    EXPECT_EQ(d.ButtonRect(1), IntRect(912, 596, 848, 96));
    EXPECT_EQ(d.LineRect(0), IntRect(40, 168, 1720, 202));
    EXPECT_EQ(d.LineRect(1), IntRect(40, 370, 1720, 202));
}

TEST(DialogLayoutTest, ButtonsFillTheRowLeftoverFirst) {
    // 176 x 600 pixels on 600 x 600 points: scale 1 (the larger quotient),
    // not compact; the usable width 140 less the padding leaves a row of 100.
    const DisplayMetrics narrow({176, 600}, {600, 600}, SafeAreaInsets::Zero);
    const DialogLayout d = LayoutMath::CreateDialogLayout(narrow, 3, 3, false);
    ASSERT_EQ(d.ButtonRowRect().Width, 100);
    ASSERT_EQ(d.Spacing(), 12);
    const int32_t x0 = d.ButtonRowRect().X;
    // Two gaps of 12 leave 76 for three buttons, which is 25 each with 1 over, and the first
    // button gets it. The offsets follow as 26 + 12 = 38 and 38 + 25 + 12 = 75, and the last
    // button ends exactly at 100.
    const int32_t widths[] = {26, 25, 25};
    const int32_t offsets[] = {0, 38, 75};
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(d.ButtonRect(i).Width, widths[i]) << i;
        EXPECT_EQ(d.ButtonRect(i).X - x0, offsets[i]) << i;
    }
    EXPECT_EQ(d.ButtonRect(2).Right(), d.ButtonRowRect().Right());
}

TEST(DialogLayoutTest, CountsAreHeldToTheirRanges) {
    struct Case {
        int32_t lines, buttons, lineCount, buttonCount;
    };
    // Lines have a minimum of 1, and buttons are held between 1 and 3.
    const Case cases[] = {{0, 0, 1, 1}, {-4, 7, 1, 3}, {5, 2, 5, 2}};
    for (const Case& c : cases) {
        const DialogLayout d = LayoutMath::CreateDialogLayout(Retina, c.lines, c.buttons, false);
        EXPECT_EQ(d.LineCount(), c.lineCount) << c.lines;
        EXPECT_EQ(d.ButtonCount(), c.buttonCount) << c.buttons;
    }
}

TEST(DialogLayoutTest, IndexesOutsideTheCountsRaise) {
    // Seven buttons are asked for but three are kept, so index 2 is the last valid one: the check
    // uses the held count, not the requested one.
    const DialogLayout d = LayoutMath::CreateDialogLayout(Retina, 2, 7, false);
    EXPECT_NO_THROW(d.ButtonRect(2));
    EXPECT_THROW(d.ButtonRect(3), ArgumentOutOfRangeError);
    EXPECT_THROW(d.ButtonRect(-1), ArgumentOutOfRangeError);
    EXPECT_THROW(d.LineRect(2), ArgumentOutOfRangeError);
    EXPECT_THROW(d.LineRect(-1), ArgumentOutOfRangeError);
}

TEST(DialogLayoutTest, CompactDialogTakesTheWholeWidthAndMostOfTheHeight) {
    // 1334 x 750 pixels on 667 x 375 points, scale 2, with a notch inset.
    const DisplayMetrics phone({1334, 750}, {667, 375}, {44, 0, 44, 21});
    const DialogLayout d = LayoutMath::CreateDialogLayout(phone, 1, 1, false);
    ASSERT_TRUE(d.Compact());
    const IntRect usable = LayoutMath::Inset(phone.SafePixelRect(), 16);
    EXPECT_EQ(d.PanelRect().X, usable.X);
    EXPECT_EQ(d.PanelRect().Width, usable.Width);
    EXPECT_GE(d.PanelRect().Height, static_cast<int32_t>(std::ceil(usable.Height * 0.7)));
    EXPECT_LE(d.PanelRect().Bottom(), usable.Bottom());
}

TEST(DialogLayoutTest, InputRowSitsAboveTheButtonsBelowTheBody) {
    const DialogLayout d = LayoutMath::CreateDialogLayout(Retina, 1, 2, true);
    const IntRect& middle = d.MiddleRect();
    // The input row is one control high, 96, and rests on the bottom of the middle. The body ends
    // one spacing of 24 above it.
    EXPECT_EQ(d.InputRect(), IntRect(middle.X, middle.Bottom() - 96, middle.Width, 96));
    EXPECT_EQ(d.BodyRect(), IntRect::FromEdges(middle.X, middle.Y, middle.Right(), d.InputRect().Y - 24));

    // Too little room: the input row takes all of the middle and the body
    // shrinks to nothing at the middle's top, never above it.
    const DisplayMetrics flat({2048, 100}, {1024, 50}, SafeAreaInsets::Zero);
    const DialogLayout squeezed = LayoutMath::CreateDialogLayout(flat, 1, 1, true);
    EXPECT_EQ(squeezed.InputRect().Y, squeezed.MiddleRect().Y);
    EXPECT_EQ(squeezed.BodyRect().Y, squeezed.MiddleRect().Y);
    EXPECT_EQ(squeezed.BodyRect().Height, 0);
}

} // namespace DialogLayoutTests
} // namespace Veltor::Common
