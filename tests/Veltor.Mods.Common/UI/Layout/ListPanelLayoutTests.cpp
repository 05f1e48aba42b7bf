/*
 * Checks ListPanelLayout in three steps: the rectangles it computes, the bounds those keep on tiny
 * panels, and Apply, which writes them to a widget tree. A panel is either stacked, with the main
 * area on top, or side by side, which needs both the flag and compact metrics. Positions in the
 * side column or the lower part are built from a unit of 48, a half unit of 24 and the gap of the
 * metrics. Apply finds widgets by id, one level at a time, so the trees here must have the
 * expected nesting.
 */
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Layout/ListPanelLayout.h"
#include "Veltor.Mods.Common/UI/Layout/TextFitting.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/UiMetrics.h"

#include "../UiDrawingFakes.h"
#include "LayoutTestWidgets.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ListPanelLayoutTests {

using LayoutTesting::Child;

TEST(ListPanelLayoutTest, StackedAndSideBySideRectangles) {
    const ListPanelLayout stacked =
        ListPanelLayout::Create(1000, 700, UiMetrics::CreateForSize(true, 1000, 700), false);
    // Three rows of 24, each with a gap of 12 above it, take 108 of the 700 and leave 592 for the
    // main area.
    EXPECT_EQ(stacked.MainArea(), IntRect(0, 0, 1000, 592));
    EXPECT_EQ(stacked.MainInner(), IntRect(1, 1, 998, 590));
    EXPECT_EQ(stacked.TitleRow(), IntRect(0, 604, 1000, 24));
    EXPECT_EQ(stacked.InfoRow1(), IntRect(0, 640, 1000, 24));
    EXPECT_EQ(stacked.InfoRow2(), IntRect(0, 676, 1000, 24)) << "the lowest a row can take";
    EXPECT_EQ(stacked.TextBlock(), IntRect(0, 640, 1000, 48));
    EXPECT_EQ(stacked.BottomButton(), IntRect(0, 652, 1000, 48));
    EXPECT_EQ(stacked.BottomButton(true), stacked.BottomButton());
    // The buttons are placed from the bottom up: 700 - 48 = 652, then 652 - 12 - 48 = 592, and the
    // row above them at 592 - 12 - 24 = 556.
    EXPECT_EQ(stacked.SecondButton(), IntRect(0, 592, 1000, 48));
    EXPECT_EQ(stacked.RowAboveButtons(), IntRect(0, 556, 1000, 24));

    const UiMetrics compact = UiMetrics::CreateForSize(true, 700, 400);
    const ListPanelLayout side = ListPanelLayout::Create(700, 400, compact, true);
    // Side by side, the main area is a square of the panel's height. The side column starts one
    // gap of 8 later, at 408, and takes the remaining 700 - 408 = 292.
    EXPECT_EQ(side.MainArea(), IntRect(0, 0, 400, 400));
    EXPECT_EQ(side.SideArea(), IntRect(408, 0, 292, 400));
    EXPECT_EQ(side.TitleRow(), IntRect(408, 0, 292, 24));
    EXPECT_EQ(side.InfoRow1(), IntRect(408, 32, 292, 24));
    // In this arrangement the text block follows the title without a gap, at 24, while the info
    // row keeps its gap and starts at 32.
    EXPECT_EQ(side.TextBlock(), IntRect(408, 24, 292, 48));
    EXPECT_EQ(side.TextBlock2(), IntRect(408, 72, 292, 48));
    EXPECT_EQ(side.BottomButton(), IntRect(408, 352, 292, 48));
    EXPECT_EQ(side.SecondButton(), IntRect(408, 296, 292, 48));
    // Measured from the bottom button alone: 352 - 8 - 24 = 320. In the stacked form the row
    // clears the second button as well.
    EXPECT_EQ(side.RowAboveButtons(), IntRect(408, 320, 292, 24));
    // Side by side needs compact metrics.
    EXPECT_EQ(ListPanelLayout::Create(700, 400, UiMetrics::CreateForSize(true, 1000, 700), true).MainArea().Width, 700);
}

TEST(ListPanelLayoutTest, APanelOneWideOrHighKeepsEveryRectangleInside) {
    for (auto [w, h] : {std::pair{1, 1}, std::pair{1, 500}, std::pair{500, 1}, std::pair{0, -4}}) {
        for (bool compact : {false, true}) {
            const UiMetrics metrics = UiMetrics::CreateForSize(true, compact ? 500 : 1000, compact ? 400 : 700);
            for (bool sideBySide : {false, true}) {
                const ListPanelLayout l = ListPanelLayout::Create(w, h, metrics, sideBySide);
                // The limits come from the layout's own bounds and not from w and h, because a
                // requested size of 0 by -4 still gives a panel of at least one pixel.
                const IntRect panel = l.Bounds();
                // (The frame's inside, one pixel in, is left out: a panel one
                // pixel wide has no inside.)
                for (const IntRect& r :
                     {l.MainArea(), l.SideArea(), l.TitleRow(), l.InfoRow1(), l.InfoRow2(), l.TextBlock(),
                      l.TextBlock2(), l.RowAboveButtons(), l.BottomButton(), l.SecondButton()}) {
                    EXPECT_TRUE(r.X >= 0 && r.Y >= 0 && r.Width >= 1 && r.Height >= 1 && r.Right() <= panel.Width &&
                                r.Bottom() <= panel.Height)
                        << w << "x" << h << " compact " << compact << " side " << sideBySide << ": " << r.X << ","
                        << r.Y << "," << r.Width << "," << r.Height;
                }
            }
        }
    }
}

// The thirteen preview-pane rectangles in their accessors' order: full,
// preview, inner, content, three lines, two blocks, footer, action, alt,
// upper.
std::vector<IntRect> PaneRects(const ListPanelLayout& l) {
    // The order matters: the expected tables below are compared by position, and ones[2] refers to
    // the inner preview rectangle.
    return {l.FullRect(),   l.PreviewRect(),   l.PreviewInnerRect(), l.ContentRect(), l.Line1Rect(),
            l.Line2Rect(),  l.Line3Rect(),     l.Block1Rect(),       l.Block2Rect(),  l.FooterLineRect(),
            l.ActionRect(), l.AltActionRect(), l.UpperActionRect()};
}

TEST(ListPanelLayoutTest, PreviewPaneRectanglesFollowThePaneAndTheMetrics) {
    // Unit 48, HalfUnit 24; Gap 12 on the wide screen, 8 on the compact one.
    const UiMetrics wide = UiMetrics::CreateForSize(true, 1000, 700);
    const UiMetrics compact = UiMetrics::CreateForSize(true, 700, 400);
    struct Case {
        const char* name;
        int32_t width, height;
        const UiMetrics* metrics;
        bool detailed;
        std::vector<IntRect> expected;
    };
    // Compact metrics together with the detailed flag give the split form; the other combinations
    // stack. In the simple stacked form the content needs three rows of 24 and two gaps: 96 with
    // gaps of 12, 88 with gaps of 8. The preview gets the rest less one gap, 600 - 96 - 12 = 492.
    // A block that would pass the bottom moves up: 540 + 48 + 12 = 600 becomes 600 - 48 = 552. In
    // the narrow split the preview's side is 300 - 3 * 48 - 2 * 8 = 140.
    const std::vector<Case> cases = {
        {"stacked detailed",
         800,
         600,
         &wide,
         true,
         {{0, 0, 800, 600},
          {0, 0, 800, 360},
          {1, 1, 798, 358},
          {0, 372, 800, 228},
          {0, 372, 800, 24},
          {0, 408, 800, 24},
          {0, 444, 800, 24},
          {0, 408, 800, 48},
          {0, 468, 800, 48},
          {0, 456, 800, 24},
          {0, 552, 800, 48},
          {0, 552, 800, 48},
          {0, 492, 800, 48}}},
        {"stacked simple",
         800,
         600,
         &wide,
         false,
         {{0, 0, 800, 600},
          {0, 0, 800, 492},
          {1, 1, 798, 490},
          {0, 504, 800, 96},
          {0, 504, 800, 24},
          {0, 540, 800, 24},
          {0, 576, 800, 24},
          {0, 540, 800, 48},
          {0, 552, 800, 48},
          {0, 456, 800, 24},
          {0, 552, 800, 48},
          {0, 552, 800, 48},
          {0, 492, 800, 48}}},
        {"compact simple is stacked",
         800,
         600,
         &compact,
         false,
         {{0, 0, 800, 600},
          {0, 0, 800, 504},
          {1, 1, 798, 502},
          {0, 512, 800, 88},
          {0, 512, 800, 24},
          {0, 544, 800, 24},
          {0, 576, 800, 24},
          {0, 544, 800, 48},
          {0, 552, 800, 48},
          {0, 464, 800, 24},
          {0, 552, 800, 48},
          {0, 552, 800, 48},
          {0, 496, 800, 48}}},
        {"split",
         800,
         360,
         &compact,
         true,
         {{0, 0, 800, 360},
          {0, 0, 360, 360},
          {1, 1, 358, 358},
          {368, 0, 432, 360},
          {368, 0, 432, 24},
          {368, 32, 432, 24},
          {368, 64, 432, 24},
          {368, 24, 432, 48},
          {368, 72, 432, 48},
          {368, 280, 432, 24},
          {368, 312, 432, 48},
          {368, 312, 432, 48},
          {368, 256, 432, 48}}},
        // Narrow: the side is W - 3U - 2G, not the height.
        {"narrow split",
         300,
         500,
         &compact,
         true,
         {{0, 0, 300, 500},
          {0, 0, 140, 140},
          {1, 1, 138, 138},
          {148, 0, 152, 500},
          {148, 0, 152, 24},
          {148, 32, 152, 24},
          {148, 64, 152, 24},
          {148, 24, 152, 48},
          {148, 72, 152, 48},
          {148, 420, 152, 24},
          {148, 452, 152, 48},
          {148, 452, 152, 48},
          {148, 396, 152, 48}}},
        // Short: the rows overlap, and the first block alone reaches past the
        // bottom.
        {"short stacked",
         800,
         100,
         &wide,
         true,
         {{0, 0, 800, 100},
          {0, 0, 800, 48},
          {1, 1, 798, 46},
          {0, 60, 800, 40},
          {0, 60, 800, 24},
          {0, 76, 800, 24},
          {0, 76, 800, 24},
          {0, 76, 800, 48},
          {0, 52, 800, 48},
          {0, 0, 800, 24},
          {0, 52, 800, 48},
          {0, 52, 800, 48},
          {0, 0, 800, 48}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PaneRects(ListPanelLayout::Create(c.width, c.height, *c.metrics, c.detailed)), c.expected) << c.name;

    // Sizes below 1 count as 1, in every arrangement.
    std::vector<IntRect> ones(13, IntRect(0, 0, 1, 1));
    // The inner rectangle is still moved in by one and keeps a size of 1, so on a pane of one
    // pixel it lies outside.
    ones[2] = IntRect(1, 1, 1, 1);
    for (const UiMetrics* metrics : {&wide, &compact})
        for (bool detailed : {false, true})
            EXPECT_EQ(PaneRects(ListPanelLayout::Create(0, -5, *metrics, detailed)), ones) << detailed;
}

TEST(ListPanelLayoutTest, FindChildByIdTakesTheFirstDirectChild) {
    auto root = std::make_shared<ContainerWidget>();
    // Two children share an id. The lookup takes the one added first, and setting bounds by id
    // must leave the second alone.
    auto first = Child(*root, "A");
    auto second = Child(*root, "A");
    Child(*first, "B");
    EXPECT_EQ(FindChildById(root.get(), "A"), first.get());
    EXPECT_EQ(FindChildById(root.get(), "B"), nullptr) << "grandchildren are not searched";
    EXPECT_EQ(FindChildById(nullptr, "A"), nullptr);
    SetChildBoundsById(root.get(), "A", {1, 2, 3, 4});
    // An id that is not found is ignored, so callers may name children that a page does not have.
    SetChildBoundsById(root.get(), "missing", {1, 2, 3, 4});
    EXPECT_EQ(first->Bounds, IntRect(1, 2, 3, 4));
    EXPECT_EQ(second->Bounds, IntRect());
    // Taking two from a width of 1 or a height of 2 would leave -1 or 0; both are raised to 1.
    EXPECT_EQ(InsetByOne({10, 10, 1, 2}), IntRect(11, 11, 1, 1));
}

TEST(ListPanelLayoutTest, ApplyPlacesThePagesChildrenAndFitsTheirTexts) {
    UiTesting::FakeFonts fonts;
    fonts.Add("Body");
    fonts.Add(std::string(ListPanelLayout::WrappedTextFont));
    auto root = std::make_shared<ContainerWidget>();
    root->Bounds = {0, 0, 1000, 700};
    auto container = Child(*root, ListPanelIds::Container);
    auto page0 = Child(*container, ListPanelIds::Pages[0]);
    auto area = Child(*page0, ListPanelIds::Area);
    // Has the same id as the outer container. The two are not confused, because each lookup covers
    // direct children only.
    auto inner = Child(*area, ListPanelIds::Container);
    auto title = Child<TextLabelControl>(*page0, ListPanelIds::Title);
    title->FontName = "Body";
    auto page4 = Child(*container, ListPanelIds::Pages[4]);
    auto description = Child<TextLabelControl>(*page4, ListPanelIds::Description);
    auto bottom = Child<ClickableControl>(*container, ListPanelIds::BottomButton);
    auto page6 = Child(*container, ListPanelIds::Pages[6]);
    auto action = Child<ClickableControl>(*page6, ListPanelIds::Action);

    // Metrics that are not responsive change nothing.
    ListPanelLayout::Apply(root.get(), UiMetrics::CreateForSize(false, 1000, 700));
    EXPECT_EQ(container->Bounds, IntRect());

    const UiMetrics metrics = UiMetrics::CreateForSize(true, 1000, 700);
    ListPanelLayout::Apply(root.get(), metrics);
    // Page 0 is compared with the stacked layout, pages 4 and 6 and the bottom button with the one
    // requested side by side. Both use the root's size, since the container and the pages fill the
    // root.
    const ListPanelLayout stacked = ListPanelLayout::Create(1000, 700, metrics, false);
    const ListPanelLayout side = ListPanelLayout::Create(1000, 700, metrics, true);
    EXPECT_EQ(container->Bounds, IntRect(0, 0, 1000, 700));
    EXPECT_EQ(page4->Bounds, IntRect(0, 0, 1000, 700));
    EXPECT_EQ(area->Bounds, stacked.MainArea());
    EXPECT_EQ(inner->Bounds, stacked.MainInner());
    EXPECT_EQ(title->Bounds, stacked.TitleRow());
    // The title has a single row of 24, so it is cut to its width and never wrapped, while the
    // description has a block of 48 and may wrap.
    EXPECT_FALSE(title->WordWrap);
    EXPECT_EQ(title->HorizontalAlignment, 1);
    EXPECT_TRUE(HasLabelFitting(*title));
    EXPECT_EQ(description->Bounds, side.TextBlock());
    EXPECT_TRUE(description->WordWrap);
    EXPECT_EQ(description->FontName, ListPanelLayout::WrappedTextFont);
    EXPECT_EQ(bottom->Bounds, side.BottomButton());
    EXPECT_TRUE(HasButtonFitting(*bottom));
    EXPECT_EQ(action->Bounds, side.SecondButton());

    // Only the root shrinks; the metrics stay those of the larger screen. The expected layout
    // therefore combines the new size with the old metrics, as ApplyVariant takes the size from
    // the root and the gaps from its argument.
    root->Bounds = {0, 0, 500, 400};
    ListPanelLayout::ApplyVariant(root.get(), metrics, true);
    const ListPanelLayout smaller = ListPanelLayout::Create(500, 400, metrics, true);
    EXPECT_EQ(bottom->Bounds, smaller.BottomButton(true));
    EXPECT_EQ(action->Bounds, smaller.SecondButton());
    EXPECT_EQ(container->Bounds, IntRect(0, 0, 1000, 700)) << "the variant leaves the container";
}

} // namespace ListPanelLayoutTests
} // namespace Veltor::Common
