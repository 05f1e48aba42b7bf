/*
 * Pins the main menu's panel and button rectangles to exact numbers for a table of window sizes
 * and button counts. Metrics are made from the window size, the layout is computed from them and
 * the count, and the expected buttons are derived from the first one by a fixed step. The
 * comparison helpers are tested on hand-made rectangles, without computing a layout.
 */
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Mods.Common/UI/Layout/MainMenuLayout.h"
#include "Veltor.Mods.Common/UI/UiMetrics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Veltor::Common {
namespace MainMenuLayoutTests {

struct LayoutCase {
    const char* Name;
    bool Responsive;
    int32_t Width;
    int32_t Height;
    int32_t Buttons;
    IntRect Panel;
    // The first button; the others follow a control size plus a gap lower.
    IntRect FirstButton;
    // Distance between the tops of neighbouring buttons: 48 + 12 = 60 normally, 48 + 8 = 56 in the
    // compact case.
    int32_t Step;
};

TEST(MainMenuLayoutTest, PanelAndButtonsFollowTheMetrics) {
    // Three buttons are 3 * 48 + 2 * 12 = 168 high, so in a panel 420 high the first lies at (420
    // - 168) / 2 = 126. Ten need 588, and 12 above and below make the panel 612 high.
    const LayoutCase cases[] = {
        {"three buttons on a large window", false, 1024, 768, 3, {72, 174, 320, 420}, {28, 126, 264, 48}, 60},
        // Narrower than the smallest panel: the panel is the content's width
        // and sits at its left edge; the buttons shrink with it.
        {"narrow content", false, 200, 768, 3, {0, 174, 200, 420}, {12, 126, 176, 48}, 60},
        {"buttons never narrower than one", false, 10, 768, 1, {0, 174, 10, 420}, {4, 186, 1, 48}, 60},
        {"panel capped by a low content area", false, 1024, 300, 3, {72, 0, 320, 300}, {28, 66, 264, 48}, 60},
        {"a tall stack grows the panel", false, 1024, 768, 10, {72, 78, 320, 612}, {28, 12, 264, 48}, 60},
        // Compact, the gap is 8 and the column at least four controls wide.
        {"compact", true, 1000, 500, 3, {72, 40, 320, 420}, {28, 130, 264, 48}, 56},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const MainMenuLayout layout =
            MainMenuLayout::Compute(UiMetrics::CreateForSize(c.Responsive, c.Width, c.Height), c.Buttons);
        EXPECT_EQ(layout.PanelBounds(), c.Panel);
        // This has to be an ASSERT: the loop below indexes the list by the expected count and
        // would read past the end of a shorter one.
        ASSERT_EQ(layout.ButtonBounds().size(), static_cast<size_t>(c.Buttons));
        for (int32_t i = 0; i < c.Buttons; i++) {
            IntRect expected = c.FirstButton;
            expected.Y += c.Step * i;
            EXPECT_EQ(layout.ButtonBounds()[static_cast<size_t>(i)], expected) << "button " << i;
        }
    }
}

TEST(MainMenuLayoutTest, NoButtonsGiveAnEmptyListAndTheSmallestPanel) {
    const UiMetrics metrics = UiMetrics::CreateForSize(false, 1024, 768);
    // A negative count is treated like zero, and the panel keeps its height of 420 without
    // buttons.
    for (const int32_t count : {0, -3}) {
        const MainMenuLayout layout = MainMenuLayout::Compute(metrics, count);
        EXPECT_TRUE(layout.ButtonBounds().empty());
        EXPECT_EQ(layout.PanelBounds(), IntRect(72, 174, 320, 420));
    }
}

TEST(MainMenuLayoutTest, OnlyTheSameRectanglesMatch) {
    const IntRect panel(72, 174, 320, 420);
    const std::vector<IntRect> saved{{28, 126, 264, 48}, {28, 186, 264, 48}};
    std::vector<IntRect> moved = saved;
    // One pixel in one button is enough to break the match.
    moved[1].X = 29;
    const std::vector<IntRect> fewer{saved[0]};

    EXPECT_TRUE(MainMenuLayout::Matches(panel, panel, &saved, &saved));
    EXPECT_FALSE(MainMenuLayout::Matches(panel, IntRect(72, 175, 320, 420), &saved, &saved));
    EXPECT_FALSE(MainMenuLayout::Matches(panel, panel, &saved, &moved));
    EXPECT_FALSE(MainMenuLayout::Matches(panel, panel, &saved, &fewer));
    // A null list on either side does not match, even when the panels are equal.
    EXPECT_FALSE(MainMenuLayout::Matches(panel, panel, nullptr, &saved));
    EXPECT_FALSE(MainMenuLayout::Matches(panel, panel, &saved, nullptr));

    // X is compared with X and Y with Y, so swapped values differ.
    EXPECT_TRUE(MainMenuLayout::SameOrigin(3, 4, 3, 4));
    EXPECT_FALSE(MainMenuLayout::SameOrigin(3, 4, 4, 3));
}

} // namespace MainMenuLayoutTests
} // namespace Veltor::Common
