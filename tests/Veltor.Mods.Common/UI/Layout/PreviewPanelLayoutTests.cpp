/*
 * Tests the preview panel in two stages: first the pure rectangles for given sizes, then their
 * application to a widget tree. The second test builds the same layout from the panel's size and
 * expects the widgets to carry its rectangles, so the numbers are fixed in one place. Detail items
 * are laid out inside their list, where the layout sets X, width and height but leaves the
 * vertical stacking alone. With metrics that are not responsive, the apply functions must leave
 * the widgets untouched.
 */
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Mods.Common/UI/Layout/PreviewPanelLayout.h"
#include "Veltor.Mods.Common/UI/Layout/TextFitting.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/UiMetrics.h"

#include "../UiDrawingFakes.h"
#include "LayoutTestWidgets.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Veltor::Common {
namespace PreviewPanelLayoutTests {

using LayoutTesting::Child;

TEST(PreviewPanelLayoutTest, RegularAndCompactRectangles) {
    const UiMetrics metrics = UiMetrics::CreateForSize(true, 800, 600);
    const PreviewPanelLayout bar = PreviewPanelLayout::Create(800, 600, metrics, false);
    EXPECT_EQ(bar.BottomBar(), IntRect(0, 552, 800, 48));
    // The preview is the square left over in height: 552 less 24 for the detail area, five rows of
    // 24 and two gaps of 12 gives 384.
    EXPECT_EQ(bar.Preview(), IntRect(0, 0, 384, 384));
    // Relative to the preview frame, one pixel in from each side.
    EXPECT_EQ(bar.PreviewInner(), IntRect(1, 1, 382, 382));
    EXPECT_EQ(bar.Rows()[0], IntRect(0, 396, 800, 24));
    EXPECT_EQ(bar.Rows()[4], IntRect(0, 492, 800, 24));
    EXPECT_EQ(bar.DetailArea(), IntRect(0, 528, 800, 24));

    const PreviewPanelLayout hidden = PreviewPanelLayout::Create(800, 600, metrics, true);
    // The hidden row keeps its place in the list with height 0, so indexes stay valid; the detail
    // area moves up by 24 and grows by as much.
    EXPECT_EQ(hidden.Rows()[4], IntRect(0, 492, 800, 0));
    EXPECT_EQ(hidden.DetailArea(), IntRect(0, 504, 800, 48)) << "one row higher";

    const PreviewPanelLayout noBar = PreviewPanelLayout::Create(800, 600, metrics, false, false);
    // Without the bar its rectangle is empty and lies on the bottom edge, so the detail area can
    // end at 600.
    EXPECT_EQ(noBar.BottomBar(), IntRect(0, 600, 800, 0));
    EXPECT_EQ(noBar.DetailArea().Bottom(), 600);

    const UiMetrics compact = UiMetrics::CreateForSize(true, 500, 400);
    const PreviewPanelLayout side = PreviewPanelLayout::Create(500, 400, compact, false);
    // Here bottomY is 400 - 48 = 352 and the width limit is 500 - 96 - 8 = 396, so the height
    // decides. The rows move to the right of the preview, at 352 + 8 = 360.
    EXPECT_EQ(side.Preview(), IntRect(0, 0, 352, 352)) << "min(bottomY, W - 2C - g)";
    EXPECT_EQ(side.RowsArea(), IntRect(360, 0, 140, 120));
    EXPECT_EQ(side.Rows()[2], IntRect(360, 48, 140, 24));
    EXPECT_EQ(side.DetailArea(), IntRect(0, 352, 500, 1)) << "the detail area keeps one pixel";
    EXPECT_LE(PreviewPanelLayout::Create(1, 1, compact, false).RowsArea().Right(), 1);
}

TEST(PreviewPanelLayoutTest, ApplyPlacesThePanelAndItsDetailItems) {
    UiTesting::FakeFonts fonts;
    fonts.Add(std::string(UiMetrics::EmphasisedFontName));
    fonts.Add(std::string(UiMetrics::RegularFontName));
    const UiMetrics metrics = UiMetrics::CreateForSize(true, 800, 600);
    auto panel = std::make_shared<ContainerWidget>();
    panel->Bounds = {0, 0, 800, 600};
    auto frame = Child(*panel, PreviewPanelIds::PreviewFrame);
    auto inner = Child(*frame, PreviewPanelIds::PreviewInner);
    auto row5 = Child<TextLabelControl>(*panel, PreviewPanelIds::Rows[4]);
    auto detail = Child(*panel, PreviewPanelIds::DetailList);
    auto list = Child<ScrollAreaControl>(*detail, "ITEMS");
    auto heading = Child(*list, PreviewPanelIds::Heading, {5, 3, 100, 9});
    auto headingText = Child<TextLabelControl>(*heading, PreviewPanelIds::ItemText);
    auto item = Child(*list, "ITEM", {5, 40, 100, 9});
    auto icon = Child(*item, PreviewPanelIds::ItemIcon);
    auto text = Child<TextLabelControl>(*item, PreviewPanelIds::ItemText);
    auto value = Child<TextLabelControl>(*item, PreviewPanelIds::ItemValue);
    // Set before the layout runs, to show that this font is kept while the plain item text gets
    // the regular one.
    value->FontName = std::string(UiMetrics::EmphasisedFontName);
    // The list stacks its items as they come; the layout keeps their Y.
    const int32_t headingY = heading->Bounds.Y, itemY = item->Bounds.Y;

    // Without the button bar, with the last row hidden.
    ApplyPanelLayout(panel.get(), metrics, true);
    const PreviewPanelLayout layout = PreviewPanelLayout::Create(800, 600, metrics, true, false);
    EXPECT_EQ(frame->Bounds, layout.Preview());
    EXPECT_EQ(inner->Bounds, layout.PreviewInner());
    EXPECT_EQ(row5->Bounds, layout.Rows()[4]);
    EXPECT_EQ(row5->Bounds.Height, 0);
    EXPECT_TRUE(HasLabelFitting(*row5));
    EXPECT_EQ(detail->Bounds, layout.DetailArea());
    EXPECT_EQ(list->Bounds, IntRect(0, 0, 800, layout.DetailArea().Height));

    // Read after the layout, because the items are as wide as the list without its scroll bar as
    // it stands then.
    const int32_t innerWidth = 800 - list->ScrollbarWidth;
    // X goes from 5 to 0 and the height from 9 to 24; an ordinary item becomes 48 high instead.
    EXPECT_EQ(heading->Bounds, IntRect(0, headingY, innerWidth, 24));
    EXPECT_EQ(headingText->Bounds, IntRect(0, 0, innerWidth, 24));
    EXPECT_EQ(headingText->FontName, UiMetrics::EmphasisedFontName);
    EXPECT_EQ(item->Bounds, IntRect(0, itemY, innerWidth, 48));
    EXPECT_EQ(icon->Bounds, IntRect(0, 0, 48, 48));
    // The text follows the icon and a gap: 48 + 12 = 60. The value spans the whole item and so
    // shares the space of both.
    EXPECT_EQ(text->Bounds, IntRect(60, 0, innerWidth - 60, 48));
    EXPECT_EQ(text->FontName, UiMetrics::RegularFontName);
    EXPECT_EQ(value->Bounds, IntRect(0, 0, innerWidth, 48));
    EXPECT_EQ(value->FontName, UiMetrics::EmphasisedFontName) << "an emphasised font stays";

    // An item 8 wide gets a 1-pixel icon.
    item->Bounds.Width = 8;
    LayoutDetailItem(item.get(), metrics, false);
    EXPECT_EQ(icon->Bounds, IntRect(0, 0, 1, 48));
    // The text is held to the item's right edge at 8 and still keeps a width of 1.
    EXPECT_EQ(text->Bounds, IntRect(8, 0, 1, 48));

    // Metrics that are not responsive change nothing.
    frame->Bounds = {};
    ApplyPanelLayout(panel.get(), UiMetrics::CreateForSize(false, 800, 600), false);
    LayoutDetailItem(item.get(), UiMetrics::CreateForSize(false, 800, 600), true);
    EXPECT_EQ(frame->Bounds, IntRect());
    EXPECT_EQ(item->Bounds.Height, 48);
}

} // namespace PreviewPanelLayoutTests
} // namespace Veltor::Common
