/*
 * Runs the layout functions for several kinds of panel on small widget trees and compares the
 * resulting bounds with worked-out rectangles. Children are found by id, so a test first adds
 * widgets under the ids a layout looks for, then applies the layout, then reads the bounds back.
 * Some expectations come from the list browser layout built with the same metrics, which ties the
 * widgets to that layout. Where text is measured, fake fonts must be registered under the names
 * the labels use.
 */
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Mods.Common/UI/Layout/ListBrowserLayout.h"
#include "Veltor.Mods.Common/UI/Layout/PanelKindLayouts.h"
#include "Veltor.Mods.Common/UI/Layout/ResponsivePanelWatcher.h"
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
namespace PanelKindLayoutsTests {

using LayoutTesting::Child;

// Returns a copy of the bounds as they are now, so call it after the layout. The id must belong to
// a widget already added, because the result of the lookup is dereferenced directly.
IntRect BoundsOf(WidgetNode& panel, std::string_view id) { return panel.GetById(id)->Bounds; }

TEST(PanelKindLayoutsTest, ListBrowserRows) {
    const UiMetrics m = UiMetrics::CreateForSize(false, 1000, 700);
    auto panel = std::make_shared<ContainerWidget>();
    for (std::string_view id :
         {PanelKindIds::Leading, ResponsivePanelIds::SecondHeading, PanelKindIds::FieldRowLabel,
          PanelKindIds::FieldRowField, PanelKindIds::FieldRowControl, PanelKindIds::ControlRowLabel,
          PanelKindIds::ControlRowControl, PanelKindIds::ControlRowField, ResponsivePanelIds::FooterLeftButton})
        Child(*panel, id);
    ApplyListBrowserLayout(*panel, m);
    const ListBrowserLayout layout = ListBrowserLayout::Create(m);
    // The list column is 1000 - 250 - 12 = 738 wide. Its label cell takes a quarter, 184, and
    // after a gap of 12 the second cell runs from 196 to 738, which is 542.
    EXPECT_EQ(BoundsOf(*panel, PanelKindIds::Leading), IntRect(0, 68, 184, 48));
    EXPECT_EQ(BoundsOf(*panel, ResponsivePanelIds::SecondHeading), IntRect(196, 68, 542, 48));
    const int32_t y1 = layout.FieldCells()[1].Y, y2 = layout.FieldCells()[2].Y;
    EXPECT_EQ(BoundsOf(*panel, PanelKindIds::FieldRowLabel), IntRect(0, y1, 184, 48));
    // The 542 beside the label are split again: 395 for the field, a gap of 12, and 135 for the
    // control, ending at 738.
    EXPECT_EQ(BoundsOf(*panel, PanelKindIds::FieldRowField), IntRect(196, y1, 395, 48));
    EXPECT_EQ(BoundsOf(*panel, PanelKindIds::FieldRowControl), IntRect(603, y1, 135, 48));
    // In this row the control comes first and is two control sizes wide, 2 * 48 = 96; the field
    // takes what is left after the gap, from 304 to 738.
    EXPECT_EQ(BoundsOf(*panel, PanelKindIds::ControlRowControl), IntRect(196, y2, 96, 48));
    EXPECT_EQ(BoundsOf(*panel, PanelKindIds::ControlRowField), IntRect(304, y2, 434, 48));
    EXPECT_EQ(BoundsOf(*panel, ResponsivePanelIds::FooterLeftButton), layout.FooterLeft());

    // Compact on a 300 x 80 cell (L 24, g 8, C 48).
    const UiMetrics compact = UiMetrics::CreateForSize(true, 500, 400);
    LayoutFieldThenControlRow(*panel, {10, 20, 300, 80}, compact);
    // The label gets a line of its own, so the field starts at 20 + 24 + 8 = 52 and ends at 100,
    // the bottom of the cell. Across, 192 + 8 + 100 fill the 300.
    EXPECT_EQ(BoundsOf(*panel, PanelKindIds::FieldRowLabel), IntRect(10, 20, 300, 24));
    EXPECT_EQ(BoundsOf(*panel, PanelKindIds::FieldRowField), IntRect(10, 52, 192, 48));
    EXPECT_EQ(BoundsOf(*panel, PanelKindIds::FieldRowControl), IntRect(210, 52, 100, 48));
    // A regular cell narrower than C: the first keeps C, the rest are 0 wide.
    SplitLabelAndField(*panel, PanelKindIds::Leading, ResponsivePanelIds::SecondHeading, {0, 0, 30, 48}, m);
    EXPECT_EQ(BoundsOf(*panel, PanelKindIds::Leading), IntRect(0, 0, 48, 48));
    // The second cell starts at the right edge of the cell, 30, and not at 48 + 12, so it stays
    // within the cell while the first one sticks out.
    EXPECT_EQ(BoundsOf(*panel, ResponsivePanelIds::SecondHeading), IntRect(30, 0, 0, 48));
}

TEST(PanelKindLayoutsTest, TabsAndPages) {
    UiTesting::FakeFonts fonts;
    fonts.Add("Body");
    auto panel = std::make_shared<ContainerWidget>();
    auto tab = [&](std::string_view id, std::string text) {
        auto label = Child<TextLabelControl>(*panel, id);
        label->FontName = "Body";
        // The text is moved into the closure, so it lives as long as the label's text source and
        // not just for this call.
        label->TextSource = [text = std::move(text)]() -> std::optional<std::string> { return text; };
        return label;
    };
    auto a = tab(PanelKindIds::Tabs[0], std::string(80, 'a'));
    auto b = tab(PanelKindIds::Tabs[1], "hidden");
    b->IsVisible = [] { return false; };
    auto c = tab(PanelKindIds::Tabs[2], std::string(60, 'c'));
    // Tabs are as wide as their text, and the last one takes the rest: 80 letters give 80, the
    // hidden tab gets width 0 at 90, and the third runs from 90 to 310 although its text needs
    // only 60.
    LayoutButtonTrio(a.get(), b.get(), c.get(), {10, 20, 300, 24});
    EXPECT_EQ(a->Bounds, IntRect(10, 20, 80, 24));
    EXPECT_EQ(b->Bounds, IntRect(90, 20, 0, 24));
    EXPECT_EQ(c->Bounds, IntRect(90, 20, 220, 24));

    // A page 100 high with three labels.
    const UiMetrics m = UiMetrics::CreateForSize(false, 1000, 444);
    const ListBrowserLayout layout = ListBrowserLayout::Create(m);
    // The label heights below hold only for a page of 100, so the test stops here if the metrics
    // give another height.
    ASSERT_EQ(layout.DetailBody().Height, 100);
    auto page = Child(*panel, PanelKindIds::Pages[1]);
    auto first = Child<TextLabelControl>(*page, "P1", {5, 0, 1, 1});
    auto second = Child<TextLabelControl>(*page, "P2");
    auto third = Child<TextLabelControl>(*page, "P3");
    LayoutTabbedPages(*panel, layout, m);
    EXPECT_EQ(page->Bounds, layout.DetailBody());
    // 100 / 3 gives 33 for the first two labels, and the last takes the remainder, 34, so that no
    // pixel row is lost. The label that began at X 5 is set in by 6 and made narrower by as much;
    // the others start at 0.
    EXPECT_EQ(first->Bounds, IntRect(6, 0, layout.DetailBody().Width - 6, 33));
    EXPECT_EQ(second->Bounds, IntRect(0, 33, layout.DetailBody().Width, 33));
    EXPECT_EQ(third->Bounds, IntRect(0, 66, layout.DetailBody().Width, 34));
    EXPECT_TRUE(third->WordWrap);
}

TEST(PanelKindLayoutsTest, EmbeddedListWithSidePanel) {
    UiTesting::FakeFonts fonts;
    fonts.Add(std::string(UiMetrics::RegularFontName));
    fonts.Add(std::string(UiMetrics::EmphasisedFontName));
    auto panel = std::make_shared<ContainerWidget>();
    panel->Id = std::string(ResponsivePanelIds::ListSideEmbedded);
    panel->Bounds = {0, 0, 800, 500};
    auto strip = Child(*panel, PanelKindIds::HeaderStrip);
    auto stripLabel = Child<TextLabelControl>(*strip, "STRIP_TEXT");
    auto list = Child<ScrollAreaControl>(*panel, ResponsivePanelIds::ItemList);
    auto row = Child(*list, "ROW", {0, 0, 10, 10});
    auto side = Child(*panel, ResponsivePanelIds::SidePanel);
    auto first = Child(*panel, PanelKindIds::FooterButtons[0]);
    auto second = Child(*panel, PanelKindIds::FooterButtons[1]);
    Child(*panel, "OTHER");
    ResponsivePanelWatcher watcher(*panel);

    const UiMetrics m = UiMetrics::CreateForSize(true, 1000, 700);
    ApplyListWithSidePanelLayout(watcher, *panel, m);
    // The sizes follow the panel's own 800 x 500, not the 1000 x 700 of the metrics: the side
    // panel takes 800 / 4 = 200, and a gap of 12 leaves 588 for the list column.
    EXPECT_EQ(strip->Bounds, IntRect(0, 36, 588, 24));
    EXPECT_EQ(stripLabel->Bounds, IntRect(12, 0, 564, 24));
    EXPECT_TRUE(HasLabelFitting(*stripLabel));
    // The list starts where the strip ends, 36 + 24 = 60, and stops at 440, one gap of 12 above
    // the buttons at 452.
    EXPECT_EQ(list->Bounds, IntRect(0, 60, 588, 380));
    EXPECT_EQ(list->ScrollbarWidth, 48);
    // Rows leave room for the scroll bar: 588 - 48 = 540.
    EXPECT_EQ(row->Bounds.Width, 540);
    EXPECT_EQ(side->Bounds, IntRect(600, 0, 200, 500));
    // Without the gap 576 are left for the two buttons, shared three to one as 432 and 144.
    EXPECT_EQ(first->Bounds, IntRect(0, 452, 432, 48));
    EXPECT_EQ(second->Bounds, IntRect(444, 452, 144, 48));
    // The layout was given the watcher, and its own changes to the rows must not count as a change
    // afterwards, or the list would look changed right after being laid out.
    EXPECT_FALSE(watcher.ListRowsChanged(*list));

    // Compact: no scroll bar, and the rows take the list's width.
    ApplyListWithSidePanelLayout(watcher, *panel, UiMetrics::CreateForSize(true, 500, 400));
    EXPECT_EQ(list->ScrollbarWidth, 0);
    EXPECT_EQ(list->ScrollbarPlacement, ScrollAreaControl::ScrollbarNone);
    EXPECT_EQ(row->Bounds.Width, list->Bounds.Width);
}

TEST(PanelKindLayoutsTest, TwoFieldForm) {
    auto panel = std::make_shared<ContainerWidget>();
    for (std::string_view id :
         {PanelKindIds::FirstFieldLabel, PanelKindIds::FirstField, PanelKindIds::SecondFieldLabel,
          PanelKindIds::SecondField, PanelKindIds::FormFirstButton, ResponsivePanelIds::FooterRightButton})
        Child(*panel, id);
    ApplyTwoFieldFormLayout(*panel, UiMetrics::CreateForSize(false, 1000, 700));
    // The same 738 and 250 columns as in the list browser; the fields lie below their labels at 68
    // + 24 + 12 = 104. The two buttons share the width as (1000 - 12) / 2 = 494.
    EXPECT_EQ(BoundsOf(*panel, PanelKindIds::FirstFieldLabel), IntRect(0, 68, 738, 24));
    EXPECT_EQ(BoundsOf(*panel, PanelKindIds::SecondFieldLabel), IntRect(750, 68, 250, 24));
    EXPECT_EQ(BoundsOf(*panel, PanelKindIds::FirstField), IntRect(0, 104, 738, 48));
    EXPECT_EQ(BoundsOf(*panel, PanelKindIds::SecondField), IntRect(750, 104, 250, 48));
    EXPECT_EQ(BoundsOf(*panel, PanelKindIds::FormFirstButton), IntRect(0, 640, 494, 60));
    EXPECT_EQ(BoundsOf(*panel, ResponsivePanelIds::FooterRightButton), IntRect(506, 640, 494, 60));

    // At a height of 100 the buttons keep only 20, from 80 down, and the form above has no room:
    // its fields get height 0 at Y 68, not a negative height.
    ApplyTwoFieldFormLayout(*panel, UiMetrics::CreateForSize(false, 1000, 100));
    EXPECT_EQ(BoundsOf(*panel, PanelKindIds::FirstField), IntRect(0, 68, 738, 0));
    EXPECT_EQ(BoundsOf(*panel, PanelKindIds::SecondFieldLabel), IntRect(750, 68, 250, 0));
    EXPECT_EQ(BoundsOf(*panel, PanelKindIds::FormFirstButton), IntRect(0, 80, 494, 20));
}

} // namespace PanelKindLayoutsTests
} // namespace Veltor::Common
