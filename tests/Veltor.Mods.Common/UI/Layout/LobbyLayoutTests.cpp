/*
 * Checks the lobby's geometry mostly as rules, not fixed numbers: for several screen and content
 * sizes, rectangles must stay inside their container and columns must not overlap. The metrics
 * come from the screen size and the layout from those metrics plus the content size, so the two
 * can be varied apart. The faction flag is compared with exact rectangles instead, since with
 * fixed metrics it depends on the cell size alone.
 */
#include "Veltor.Mods.Common/UI/Layout/LobbyLayout.h"
#include "Veltor.Mods.Common/UI/UiMetrics.h"

#include <gtest/gtest.h>

#include <string>

namespace Veltor::Common {
namespace LobbyLayoutTests {

// Shared edges count as inside, and so does an empty rectangle lying on an edge. The sums are
// taken in 64 bits so that a large X plus Width cannot overflow int32_t.
bool Inside(const IntRect& inner, const IntRect& outer) {
    return inner.Width >= 0 && inner.Height >= 0 && inner.X >= outer.X && inner.Y >= outer.Y &&
           int64_t{inner.X} + inner.Width <= int64_t{outer.X} + outer.Width &&
           int64_t{inner.Y} + inner.Height <= int64_t{outer.Y} + outer.Height;
}

TEST(LobbyLayoutTest, EveryRectangleStaysInsideItsContainer) {
    struct Case {
        int32_t screenW, screenH, contentW, contentH;
        bool skirmish;
    };
    const Case cases[] = {{1000, 700, 968, 676, false}, {1000, 700, 968, 676, true},  {500, 400, 468, 376, false},
                          {500, 400, 0, 0, false},      {1000, 700, 100, 700, false}, {1000, 700, 5, 3, true}};
    for (const Case& c : cases) {
        const UiMetrics metrics = UiMetrics::CreateForSize(true, c.screenW, c.screenH);
        const LobbyLayout l = LobbyLayout::Create(c.contentW, c.contentH, metrics, c.skirmish);
        const std::string label = std::to_string(c.contentW) + "x" + std::to_string(c.contentH);
        // Content of 0 x 0 is held against a 1 x 1 window, so a rectangle may keep one pixel
        // there.
        const IntRect window(0, 0, std::max(1, c.contentW), std::max(1, c.contentH));
        for (const IntRect& r :
             {l.ServerName(), l.PageBar(), l.PageContainer(), l.ServerPage(), l.OtherPages(), l.MapArea(),
              l.ChangeMapButton(), l.SlotMenuButton(), l.ChatArea(), l.StartButton(), l.LeaveButton()})
            EXPECT_TRUE(Inside(r, window)) << label;
        EXPECT_TRUE(Inside(l.ServerPage(), l.PageContainer())) << label;
        EXPECT_TRUE(Inside(l.OtherPages(), l.PageContainer())) << label;
        // The chat list and row are relative to the chat area, so their container starts at 0, 0
        // and not at the area's own position.
        const IntRect chat(0, 0, l.ChatArea().Width, l.ChatArea().Height);
        EXPECT_TRUE(Inside(l.ChatList(), chat)) << label;
        EXPECT_TRUE(Inside(l.ChatRow(), chat)) << label;
        EXPECT_LE(l.ListY() + l.ListHeight(), l.OtherPages().Height) << label;
        EXPECT_LE(l.RowWidth(), l.OtherPages().Width) << label;
        // The columns follow one another inside the row.
        int32_t end = 0;
        // Gaps between columns are allowed, overlaps are not.
        for (const IntRect& column : l.Columns()) {
            EXPECT_GE(column.X, end) << label;
            EXPECT_GE(column.Width, 0) << label;
            EXPECT_EQ(column.Height, l.RowHeight()) << label;
            end = column.X + column.Width;
        }
        EXPECT_LE(end, l.RowWidth()) << label;
        // Comparing two conditions tests both directions: the column has no width in a skirmish or
        // in a row under 20 wide, and must have one otherwise.
        EXPECT_EQ(l.ColumnRect(LobbyLayout::HandicapColumn).Width == 0, c.skirmish || l.RowWidth() < 20) << label;
        EXPECT_EQ(l.ColumnRect(LobbyLayout::ReadinessColumn).Width == 0, c.skirmish || l.RowWidth() < 20) << label;
    }
    // Compact screens keep no scroll bar strip beside the rows.
    const UiMetrics compact = UiMetrics::CreateForSize(true, 500, 400);
    const LobbyLayout l = LobbyLayout::Create(468, 376, compact, false);
    EXPECT_EQ(l.RowWidth(), l.OtherPages().Width);
    EXPECT_LT(l.ChatArea().Height,
              LobbyLayout::Create(468, 376, UiMetrics::CreateForSize(true, 1000, 700), false).ChatArea().Height);
}

// The 40 x 20 flag is cut to the cell and centred in height by whole-number division: a height of
// 48 gives Y (48 - 20) / 2 = 14, and 21 gives 0. A negative width counts as 0.
TEST(LobbyLayoutTest, TheFactionFlagIsHeldToItsCell) {
    const UiMetrics one = UiMetrics::CreateForSize(true, 1000, 700);
    struct Case {
        int32_t width, height;
        IntRect flag;
    };
    // An empty cell gives an empty flag: clamp(40, 1, 0) would be
    // undefined, min(max(40, 1), 0) is 0.
    const Case cases[] = {
        {100, 48, {0, 14, 40, 20}}, {30, 10, {0, 0, 30, 10}}, {0, 0, {0, 0, 0, 0}}, {-5, 21, {0, 0, 0, 20}}};
    for (const Case& c : cases)
        EXPECT_EQ(LobbyLayout::FactionFlag(one, c.width, c.height), c.flag) << c.width << "x" << c.height;
}

} // namespace LobbyLayoutTests
} // namespace Veltor::Common
