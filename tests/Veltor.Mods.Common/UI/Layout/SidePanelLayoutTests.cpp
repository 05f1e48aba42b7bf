/*
 * Checks the arithmetic behind the settings window: the side panel's areas and tabs, the scaling
 * helpers, the option grid, the now-playing panel and the tree walk. A SidePanelLayout is created
 * first and passed to the helpers, which write new bounds into small widget trees built by hand.
 * Expected numbers are exact, so they also fix where leftover pixels go and how rounding behaves.
 */
#include "Veltor.Game/Application/Display/SafeAreaInsets.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Layout/SettingsPageScaling.h"
#include "Veltor.Mods.Common/UI/Layout/SettingsSpecialPage.h"
#include "Veltor.Mods.Common/UI/Layout/SidePanelLayout.h"
#include "Veltor.Mods.Common/UI/Layout/WidgetEntries.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/UiMetrics.h"

#include "LayoutTestWidgets.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace Veltor::Common {
namespace SidePanelLayoutTests {

using LayoutTesting::Child;

// The window has 2048 pixels for 1024 units, so the scale is 2 and the units double: 48 becomes
// 96. The frame keeps a margin of 12 pixels on each side, which leaves 2048 - 24 = 2024 and 1536 -
// 24 = 1512.
TEST(SidePanelLayoutTest, RegularScreenUnitsAndFrame) {
    const SidePanelLayout l = SidePanelLayout::Create(true, {2048, 1536}, {1024, 768}, SafeAreaInsets::Zero);
    EXPECT_DOUBLE_EQ(l.Scale(), 2.0);
    EXPECT_FALSE(l.Compact());
    EXPECT_EQ(l.Unit48(), 96);
    EXPECT_EQ(l.Unit32(), 64);
    EXPECT_EQ(l.OuterPad(), 24);
    EXPECT_EQ(l.TabHeight(), 104);
    EXPECT_EQ(l.TabGap(), 16);
    EXPECT_EQ(l.Frame(), IntRect(12, 12, 2024, 1512));
    // The tabs stand in a column beside the body, one under the other.
    EXPECT_EQ(l.TabRect(1).Y - l.TabRect(0).Y, 104 + 16);
    // The index runs from 0 to 4, so the fifth tab has to end exactly where the strip ends.
    EXPECT_EQ(l.TabRect(4).Bottom(), l.TabStrip().Bottom());
    EXPECT_LT(l.TabStrip().Right(), l.Body().X);
    EXPECT_EQ(l.FooterRight().Right(), l.Footer().Right());
    EXPECT_EQ(l.BodyBottom().Bottom(), l.Body().Bottom());
}

TEST(SidePanelLayoutTest, CompactTabsShareTheStrip) {
    // 520 wide: frame margin 6 and pad 4 on each side leave a strip of 500.
    const SidePanelLayout l = SidePanelLayout::Create(true, 520, 400);
    ASSERT_TRUE(l.Compact());
    ASSERT_EQ(l.TabStrip().Width, 500);
    ASSERT_EQ(l.TabGap(), 4);
    // Four gaps of 4 leave 484 of the 500 pixels. Divided by five that is 96 with 4 left over, and
    // the first four tabs take one extra pixel each.
    const int32_t widths[] = {97, 97, 97, 97, 96};
    int32_t x = l.TabStrip().X;
    for (int32_t i = 0; i < 5; ++i) {
        const IntRect tab = l.TabRect(i);
        EXPECT_EQ(tab.X, x) << i;
        EXPECT_EQ(tab.Width, widths[i]) << i;
        EXPECT_EQ(tab.Y, l.TabStrip().Y);
        x = tab.Right() + 4;
    }
    EXPECT_EQ(l.TabRect(4).Right(), l.TabStrip().Right());
    EXPECT_EQ(l.FooterRight().Right(), l.Footer().Right());
    // Five is one past the last tab; both ends of the range are rejected, not clamped.
    for (const int32_t bad : {5, -1}) EXPECT_THROW(l.TabRect(bad), ArgumentOutOfRangeError) << bad;
}

// With the flag off the frame is the whole window, the inner areas are empty rectangles and sizes
// pass through unscaled.
TEST(SidePanelLayoutTest, FlagOffHasOnlyTheFrame) {
    const SidePanelLayout l = SidePanelLayout::Create(false, 800, 600);
    EXPECT_EQ(l.Frame(), IntRect(0, 0, 800, 600));
    EXPECT_EQ(l.InsetBounds(), l.Frame());
    for (const IntRect& empty : {l.Header(), l.TabStrip(), l.Body(), l.Footer(), l.FooterLeft(), l.FooterRight(),
                                 l.BodyTitle(), l.BodyMiddle(), l.BodyBottom()})
        EXPECT_EQ(empty, IntRect());
    EXPECT_EQ(l.Unit48(), 48);
    EXPECT_EQ(l.OuterPad(), 12);
    EXPECT_EQ(l.ScaleIfResponsive(7), 7);
    // Growing a control of 24 to the 48 unit gives a factor of 2.
    EXPECT_DOUBLE_EQ(l.FitFactor(24, 0, false), 2.0);
    EXPECT_DOUBLE_EQ(l.FitFactor(24, 96, false), 1.0) << "never below 1";
}

// Margins and gaps come off first and leftover pixels go to the leading columns. For width 101
// with two columns, 101 - 20 - 10 = 71, so the first gets 36 at 10 and the second 35 at 10 + 36 +
// 10 = 56. At width 3 the margins and gap no longer fit and are dropped, giving 2 and 1. Negative
// margins and gaps count as zero.
TEST(SettingsPageScalingTest, ColumnSpans) {
    struct Case {
        int32_t width, count, index, margin, gap, x, w;
    };
    for (const Case& c :
         {Case{101, 2, 0, 10, 10, 10, 36}, Case{101, 2, 1, 10, 10, 56, 35}, Case{100, 1, 0, 10, 10, 10, 80},
          Case{3, 2, 1, 10, 10, 2, 1}, Case{50, 2, 0, -1, -1, 0, 25}}) {
        const auto [x, w] = ColumnSpan(c.width, c.count, c.index, c.margin, c.gap);
        EXPECT_EQ(x, c.x) << c.width << " " << c.index;
        EXPECT_EQ(w, c.w) << c.width << " " << c.index;
    }
    EXPECT_THROW(ColumnSpan(100, 0, 0, 10, 10), ArgumentOutOfRangeError);
    EXPECT_THROW(ColumnSpan(100, 2, 2, 10, 10), ArgumentOutOfRangeError);
    EXPECT_THROW(ColumnSpan(100, 2, -1, 10, 10), ArgumentOutOfRangeError);
}

// Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
TEST(SettingsPageScalingTest, RoundingAndScaledRects) {
    struct Case {
        int32_t v;
        double factor;
        int32_t expected;
    };
    for (const Case& c : {Case{5, 0.5, 3}, Case{-5, 0.5, -3}, Case{4, 0.5, 2}, Case{10, 1.25, 13}, Case{7, 1.0, 7}})
        EXPECT_EQ(RoundScaled(c.v, c.factor), c.expected) << c.v << " x " << c.factor;

    const SidePanelLayout l = SidePanelLayout::Create(true);
    EXPECT_EQ(ScaledRect(l, {10, 20, 30, 10}, false, false, 2.0, 1.5), IntRect(20, 20, 60, 15))
        << "a top-level row keeps its Y";
    // The width of 30 and the scaled height of 15 are both raised to 48, while Y is scaled from 20
    // to 30 because this is not a top-level row.
    EXPECT_EQ(ScaledRect(l, {10, 20, 30, 10}, true, true, 1.0, 1.5), IntRect(10, 30, 48, 48))
        << "a control grows to a touch control's size";
    const auto [x, y] = ContentRatio(l, 548, 48, 1048);
    EXPECT_DOUBLE_EQ(x, 2.0);
    EXPECT_DOUBLE_EQ(y, 1.0);
}

// Only visible children that contain a control count as cells, so the label and the hidden
// container leave the count at two. The two cells then get the 36 and 35 pixel columns of a row
// 101 wide.
TEST(SettingsPageScalingTest, CellsAreSpreadAcrossTheRow) {
    const SidePanelLayout l = SidePanelLayout::Create(true);
    auto row = std::make_shared<ContainerWidget>();
    row->Bounds = {0, 0, 101, 48};
    auto first = Child(*row, "A", {0, 0, 20, 48});
    auto inner = Child<ClickableControl>(*first, "A1", {4, 0, 10, 48});
    auto second = Child(*row, "B", {0, 0, 40, 48});
    Child<ClickableControl>(*second, "B1");
    auto label = Child<TextLabelControl>(*row, "LABEL", {1, 2, 3, 4});
    auto hidden = Child(*row, "H", {0, 0, 5, 5});
    Child<ClickableControl>(*hidden, "H1");
    hidden->Visible = false;

    SplitRowCells(*row, l);
    EXPECT_EQ(first->Bounds, IntRect(10, 0, 36, 48));
    // X goes from 4 to 7.2 and is rounded to 7; the width goes from 10 to 18. The height is left
    // as it was.
    EXPECT_EQ(inner->Bounds, IntRect(7, 0, 18, 48)) << "scaled by 36 / 20";
    EXPECT_EQ(second->Bounds, IntRect(56, 0, 35, 48));
    EXPECT_EQ(label->Bounds, IntRect(1, 2, 3, 4)) << "a cell without a control is no cell";
    EXPECT_EQ(hidden->Bounds, IntRect(0, 0, 5, 5));

    Child<ClickableControl>(*Child(*row, "C"), "C1");
    // Puts back a value that a two-cell split would overwrite, so an unchanged result shows that
    // nothing ran.
    first->Bounds = {0, 0, 20, 48};
    SplitRowCells(*row, l);
    EXPECT_EQ(first->Bounds, IntRect(0, 0, 20, 48)) << "three cells: left alone";
}

TEST(SettingsSpecialPageTest, OptionGridColumnsAndHeadings) {
    const SidePanelLayout l = SidePanelLayout::Create(true);
    // The pixel values below hold only for a unit of 48, so the test stops here if it differs.
    ASSERT_EQ(l.Unit48(), 48);
    auto scroll = std::make_shared<ScrollAreaControl>();
    scroll->Bounds = {0, 0, 1000, 400};
    scroll->TopBottomSpacing = 4;
    std::vector<std::shared_ptr<ContainerWidget>> items;
    // All five rows get the same two children; only the id sets HEADING apart.
    for (const char* id : {"A", "B", "C", "HEADING", "D"}) {
        items.push_back(Child(*scroll, id));
        Child<TextLabelControl>(*items.back(), SettingsPageIds::RowLabel);
        Child<ClickableControl>(*items.back(), SettingsPageIds::RowControl);
    }
    // Two items of 470 and a gap of 6 span 946. Rows start at 4, 58 and 112; the heading is 32
    // high, so the last item starts at 112 + 32 + 6 = 150 and ends at 198, with 10 more below it
    // in the content height.
    LayoutOptionGrid(*scroll, l);
    EXPECT_EQ(l.ItemWidth(1000), 470);
    EXPECT_EQ(items[0]->Bounds, IntRect(0, 4, 470, 48));
    EXPECT_EQ(items[1]->Bounds, IntRect(476, 4, 470, 48));
    EXPECT_EQ(items[2]->Bounds, IntRect(0, 58, 470, 48));
    EXPECT_EQ(items[3]->Bounds, IntRect(0, 112, 946, 32)) << "the half row is closed before the heading";
    EXPECT_EQ(items[4]->Bounds, IntRect(0, 150, 470, 48));
    EXPECT_EQ(scroll->ContentHeight, 208);
    // A row splits into its label and, in the right two fifths, its control.
    EXPECT_EQ(items[0]->GetById(SettingsPageIds::RowLabel)->Bounds, IntRect(0, 0, 278, 48));
    // Two fifths of 470 is 188, so the control starts at 282, and a gap of 4 leaves 278 for the
    // label.
    EXPECT_EQ(items[0]->GetById(SettingsPageIds::RowControl)->Bounds, IntRect(282, 0, 188, 48));
    EXPECT_EQ(items[3]->GetById(SettingsPageIds::RowLabel)->Bounds, IntRect(0, 0, 946, 32));
    EXPECT_EQ(TypeCast<ClickableControl>(items[0]->GetById(SettingsPageIds::RowControl))->FontName,
              UiMetrics::EmphasisedFontName);
}

TEST(SettingsSpecialPageTest, NowPlayingPanel) {
    const SidePanelLayout l = SidePanelLayout::Create(true);
    auto page = std::make_shared<ContainerWidget>();
    auto picture = Child(*page, SettingsPageIds::Picture);
    auto title = Child(*page, SettingsPageIds::Title);
    auto subtitle = Child(*page, SettingsPageIds::Subtitle);
    auto first = Child(*page, SettingsPageIds::FirstButton);
    auto second = Child(*page, SettingsPageIds::SecondButton);
    auto third = Child(*page, SettingsPageIds::ThirdButton);
    // The picture takes a fifth of the 600. Three buttons of 64 with gaps of 4 fill the last 200,
    // so the title gets what lies between, from 124 to 396. The subtitle has the 24 pixels left
    // under the 48 high title.
    LayoutNowPlayingPanel(l, *page, {600, 72});
    EXPECT_EQ(picture->Bounds, IntRect(0, 0, 120, 48));
    EXPECT_EQ(title->Bounds, IntRect(124, 0, 272, 48));
    EXPECT_EQ(subtitle->Bounds, IntRect(124, 48, 272, 24));
    EXPECT_EQ(first->Bounds, IntRect(400, 0, 64, 48));
    EXPECT_EQ(second->Bounds, IntRect(468, 0, 64, 48));
    EXPECT_EQ(third->Bounds, IntRect(536, 0, 64, 48));
}

// Takes the walk by reference so that repeated calls iterate the same object, which is what the
// restart checks need.
std::vector<std::string> Ids(WidgetEntries& entries) {
    std::vector<std::string> ids;
    for (WidgetNode* widget : entries) ids.push_back(widget->Id.value_or("?"));
    return ids;
}

// One walk object is iterated several times, on two threads and after an early break, and must
// give the whole order each time. A parent comes before its children, and a child's subtree before
// the next sibling.
TEST(WidgetEntriesTest, PreOrderWalkStartsAfreshEachPass) {
    auto leaf = std::make_shared<ContainerWidget>();
    leaf->Id = "leaf";
    WidgetEntries alone = EnumerateEntries(*leaf);
    EXPECT_EQ(Ids(alone), std::vector<std::string>{"leaf"});

    auto w = std::make_shared<ContainerWidget>();
    w->Id = "w";
    auto a = Child(*w, "a");
    Child(*a, "c");
    Child(*w, "b");
    WidgetEntries walk = EnumerateEntries(*w);
    const std::vector<std::string> expected{"w", "a", "c", "b"};
    EXPECT_EQ(Ids(walk), expected) << "the first pass walks the object itself";
    EXPECT_EQ(Ids(walk), expected) << "a second pass on the same thread starts afresh";
    std::vector<std::string> elsewhere;
    // The thread is joined at once, so the captured locals stay alive and the result is complete
    // before it is compared.
    std::thread([&] { elsewhere = Ids(walk); }).join();
    EXPECT_EQ(elsewhere, expected);
    EXPECT_THROW(walk.Reset(), NotSupportedError);

    // Stopping early closes the nested walk; the next pass is whole.
    for (WidgetNode* widget : walk)
        if (widget->Id == "c") break;
    EXPECT_EQ(Ids(walk), expected);
}

} // namespace SidePanelLayoutTests
} // namespace Veltor::Common
