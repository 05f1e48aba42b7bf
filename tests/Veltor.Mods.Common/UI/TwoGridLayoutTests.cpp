/*
 * Pins down the pixel rectangles of a panel with a main area, a side column, a row of two buttons
 * and two stacked grids of square cells. Each test builds display metrics and asks LayoutMath for
 * a layout with a column count shared by both grids and a row count for each grid. The expected
 * numbers depend on one another: the panel fixes the inner area, that fixes the main area, and the
 * main area fixes the cell size. The later tests push counts and sizes to their limits, where
 * cells and parts must stay at usable minimums.
 */
#include "Veltor.Mods.Common/UI/TwoGridLayout.h"

#include "Veltor.Game/Application/Display/DisplayMetrics.h"
#include "Veltor.Game/Application/Display/SafeAreaInsets.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/LayoutMath.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace Veltor::Common {
namespace TwoGridLayoutTests {

// Two pixels per point and no insets, so lengths given in points are doubled here.
const DisplayMetrics Retina({2048, 1536}, {1024, 768}, SafeAreaInsets::Zero);

// The full set of rectangles for a regular layout. The inner area starts 32 inside the panel and
// is 1976 - 64 = 1912 wide.
TEST(TwoGridLayoutTest, EightColumnsOnARetinaTablet) {
    const TwoGridLayout t = LayoutMath::CreateTwoGridLayout(Retina, 8, 2, 2);
    EXPECT_FALSE(t.Compact());
    EXPECT_EQ(t.ControlSize(), 96);
    EXPECT_EQ(t.PanelRect(), IntRect(36, 36, 1976, 1464));
    EXPECT_EQ(t.LocalRect(), IntRect(0, 0, 1976, 1464));
    // The button row sits on the lower inner margin: 1464 - 32 - 96 = 1336.
    EXPECT_EQ(t.ButtonRowRect(), IntRect(32, 1336, 1912, 96));
    // Main area, gap and side column fill the inner width: 1410 + 24 + 478 = 1912. The height ends
    // one gap above the buttons: 1336 - 24 - 32 = 1280.
    EXPECT_EQ(t.MainRect(), IntRect(32, 32, 1410, 1280));
    EXPECT_EQ(t.SideRect(), IntRect(1466, 32, 478, 1280));
    // The buttons share the row less one gap: (1912 - 24) / 2 = 944, so the right one starts at 32
    // + 944 + 24 = 1000.
    EXPECT_EQ(t.LeftButtonRect(), IntRect(32, 1336, 944, 96));
    EXPECT_EQ(t.RightButtonRect(), IntRect(1000, 1336, 944, 96));
    // The side column is filled from below: 32 + 1280 - 96 = 1216, then a gap and a control up to
    // 1096. The top part takes the remaining 1096 - 24 - 32 = 1040.
    EXPECT_EQ(t.SideBottomRect(), IntRect(1466, 1216, 478, 96));
    EXPECT_EQ(t.SideMiddleRect(), IntRect(1466, 1096, 478, 96));
    EXPECT_EQ(t.SideTopRect(), IntRect(1466, 32, 478, 1040));

    EXPECT_EQ(t.HeaderPageRect(), t.MainRect());
    // From here the rectangles are local to the page, and the inner ones to their own frame with a
    // border of 4. The header is 96 + 2 * 4 = 104 high and the body starts a gap below it, at 128.
    EXPECT_EQ(t.HeaderRect(), IntRect(0, 0, 1410, 104));
    EXPECT_EQ(t.HeaderInnerRect(), IntRect(4, 4, 1402, 96));
    EXPECT_EQ(t.PageBodyRect(), IntRect(0, 128, 1410, 1152));
    EXPECT_EQ(t.PageBodyInnerRect(), IntRect(4, 4, 1402, 1144));

    EXPECT_EQ(t.GridPageRect(), t.MainRect());
    EXPECT_EQ(t.GridPageLocalRect(), IntRect(0, 0, 1410, 1280));
    // The width decides: 1410 / 8 gives 176, while the height would allow (1280 - 2 * 60 - 3 * 12)
    // / 4 = 281.
    EXPECT_EQ(t.CellSize(), 176);
    EXPECT_EQ(t.FirstLabelRect(), IntRect(0, 0, 1410, 60));
    // Eight cells take 1408 of the 1410 pixels, and centring leaves 1 on the left. Downwards,
    // label, gap and grid follow each other: 60 + 12 = 72, 72 + 352 + 12 = 436, 436 + 60 + 12 =
    // 508.
    EXPECT_EQ(t.FirstGridRect(), IntRect(1, 72, 1408, 352));
    EXPECT_EQ(t.SecondLabelRect(), IntRect(0, 436, 1410, 60));
    EXPECT_EQ(t.SecondGridRect(), IntRect(1, 508, 1408, 352));
}

// The 375 points of height make the layout compact at scale 2. The outer margin shrinks to 12
// pixels, and the inner margin and gaps are 16: 943 + 16 + 319 = 1310 - 32.
TEST(TwoGridLayoutTest, CompactPhoneTakesTheWholeUsableArea) {
    const DisplayMetrics phone({1334, 750}, {667, 375}, SafeAreaInsets::Zero);
    const TwoGridLayout t = LayoutMath::CreateTwoGridLayout(phone, 8, 2, 2);
    EXPECT_TRUE(t.Compact());
    EXPECT_EQ(t.PanelRect(), IntRect(12, 12, 1310, 726));
    EXPECT_EQ(t.MainRect(), IntRect(16, 16, 943, 582));
    EXPECT_EQ(t.SideRect(), IntRect(975, 16, 319, 582));
    // The width alone would allow 943 / 8 = 117, so the height is the limit for these four rows.
    EXPECT_EQ(t.CellSize(), 113);
}

TEST(TwoGridLayoutTest, OneCellPerGridIsLimitedByTheHeight) {
    const TwoGridLayout t = LayoutMath::CreateTwoGridLayout(Retina, 1, 1, 1);
    // (1280 - 2 * 60 - 3 * 12) / 2.
    EXPECT_EQ(t.CellSize(), 562);
    // One column would allow cells as wide as the main area, 1410, so the smaller height limit has
    // to win.
    EXPECT_LE(t.CellSize(), t.MainRect().Width);
}

// Zero and negative counts are raised, not rejected, so the cell size has no zero divisor.
TEST(TwoGridLayoutTest, CountsBelowOneBecomeOne) {
    const TwoGridLayout t = LayoutMath::CreateTwoGridLayout(Retina, 0, -2, 0);
    EXPECT_EQ(t.Columns(), 1);
    EXPECT_EQ(t.FirstRows(), 1);
    EXPECT_EQ(t.SecondRows(), 1);
}

TEST(TwoGridLayoutTest, CellsAndTheirChecks) {
    const TwoGridLayout t = LayoutMath::CreateTwoGridLayout(Retina, 8, 2, 3);
    // Cells are relative to their own grid: the offset of the grid within the page is not
    // included.
    EXPECT_EQ(t.FirstGridCell(3, 1), IntRect(3 * t.CellSize(), t.CellSize(), t.CellSize(), t.CellSize()));
    EXPECT_EQ(t.SecondGridCell(7, 2), IntRect(7 * t.CellSize(), 2 * t.CellSize(), t.CellSize(), t.CellSize()));

    struct Case {
        int32_t column, row;
        bool second;
        const char* param;
    };
    // The two grids share the column range but not the row range: row 2 is out for the first grid
    // and valid for the second. When both arguments are wrong, as in (8, 9), the column is
    // reported.
    const Case cases[] = {
        {8, 0, false, "column"}, {-1, 0, false, "column"}, {8, 9, true, "column"},
        {0, 2, false, "row"},    {0, 3, true, "row"},      {0, -1, true, "row"},
    };
    for (const Case& c : cases) {
        try {
            c.second ? t.SecondGridCell(c.column, c.row) : t.FirstGridCell(c.column, c.row);
            // Reached when nothing was thrown. It does not stop the loop, so the remaining cases
            // still run.
            ADD_FAILURE() << c.column << ", " << c.row << " did not raise";
        } catch (const ArgumentOutOfRangeError& e) {
            EXPECT_EQ(e.ParamName(), c.param) << c.column << ", " << c.row;
        }
    }
    EXPECT_NO_THROW(t.SecondGridCell(0, 2));
}

TEST(TwoGridLayoutTest, FirstGridCellWithTheTabletCellSize) {
    const TwoGridLayout t = LayoutMath::CreateTwoGridLayout(Retina, 8, 2, 2);
    EXPECT_EQ(t.FirstGridCell(3, 1), IntRect(528, 176, 176, 176));
}

TEST(TwoGridLayoutTest, MainAreaNarrowerThanTheColumnsOverhangs) {
    // A main area of 572 pixels at scale 1 cannot hold 1000 columns: cells of
    // 1, the grids centred and overhanging.
    const DisplayMetrics small({700, 700}, {700, 700}, SafeAreaInsets::Zero);
    const TwoGridLayout t = LayoutMath::CreateTwoGridLayout(small, 1000, 1, 1);
    ASSERT_EQ(t.MainRect().Width, 572);
    // 572 / 1000 is 0 in whole pixels, and the cell size is raised to 1.
    EXPECT_EQ(t.CellSize(), 1);
    EXPECT_EQ(t.FirstGridRect().Width, 1000);
    EXPECT_LT(t.FirstGridRect().X, 0);
    // (572 - 1000) / 2 = -214, so the grid sticks out equally on both sides.
    EXPECT_EQ(t.FirstGridRect().X, (t.MainRect().Width - 1000) / 2);
}

TEST(TwoGridLayoutTest, PanelTooSmallForItsPartsLeavesThemEmpty) {
    // 20 x 20 at scale 1: the inner area is 2 x 2, lower than a button and
    // narrower than the gap between the buttons.
    const DisplayMetrics tiny({20, 20}, {20, 20}, SafeAreaInsets::Zero);
    const TwoGridLayout t = LayoutMath::CreateTwoGridLayout(tiny, 8, 2, 2);
    // The outer margin of 6 leaves 20 - 12 = 8. The inner margin stops at 3, which gives the 2 x 2
    // area.
    EXPECT_EQ(t.PanelRect(), IntRect(6, 6, 8, 8));
    EXPECT_EQ(t.MainRect().Height, 0);
    EXPECT_EQ(t.SideRect().Height, 0);
    EXPECT_EQ(t.LeftButtonRect().Width, 0);
    // The right button collapses at the right inner edge, 3 + 2 = 5, and not one gap further on.
    // Its height stays at the control size although the panel is lower than that.
    EXPECT_EQ(t.RightButtonRect(), IntRect(5, t.ButtonRowRect().Y, 0, 48));
    EXPECT_EQ(t.CellSize(), 1);
}

} // namespace TwoGridLayoutTests
} // namespace Veltor::Common
