/*
 * Checks ColumnListLayout against worked-out pixel rectangles on a regular and a compact screen,
 * then on a panel lower than its own title. Create takes a panel size, UiMetrics and a five-column
 * flag; its rectangles follow from one another through shared gaps, so one wrong height shows up
 * in several expectations. The two constant metrics at the top serve the Create tests.
 * ColumnSpans, the static helper that divides a width among columns, is checked separately with
 * small tables.
 */
#include "Veltor.Game/Application/Display/DisplayMetrics.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Layout/ColumnListLayout.h"
#include "Veltor.Mods.Common/UI/UiMetrics.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace Veltor::Common {
namespace ColumnListLayoutTests {

// Scale 2: C 96, g 24, HH 112, FH 120, LH 48.
const UiMetrics Retina = UiMetrics::Create(true, DisplayMetrics({2048, 1536}, {1024, 768}, SafeAreaInsets::Zero));
// Scale 2, compact: C 96, g 16, HH 96, FH 104, LH 48.
const UiMetrics CompactRetina = UiMetrics::Create(true, DisplayMetrics({1200, 1100}, {600, 550}, SafeAreaInsets::Zero));

TEST(ColumnListLayoutTest, SevenColumnsOnARegularScreen) {
    // Heights stack with g between them: 112 + 24 puts the subtitle at 136, and 136 + 96 + 24 puts
    // the middle at 256. The footer starts at 1488 - 120 = 1368, which leaves 1368 - 24 - 256 =
    // 1088 for the middle.
    const ColumnListLayout l = ColumnListLayout::Create(1984, 1488, Retina, false);
    EXPECT_EQ(l.TitleRect(), IntRect(0, 0, 1984, 112));
    EXPECT_EQ(l.SubtitleRect(), IntRect(0, 136, 1984, 96));
    EXPECT_EQ(l.FooterRect(), IntRect(0, 1368, 1984, 120));
    EXPECT_EQ(l.MiddleRect(), IntRect(0, 256, 1984, 1088));
    EXPECT_EQ(l.ContentRect(), l.MiddleRect());
    // The right column takes 496, a quarter of 1984, so the left part keeps 1984 - 496 - 24 =
    // 1464. The lower block of 288 and one gap come off the height: 1088 - 288 - 24 = 776.
    EXPECT_EQ(l.UpperLeftRect(), IntRect(0, 256, 1464, 776));
    EXPECT_EQ(l.ListHeaderRect(), IntRect(0, 0, 1464, 96));
    EXPECT_EQ(l.ListBodyRect(), IntRect(0, 120, 1464, 656));
    EXPECT_EQ(l.LowerLeftRect(), IntRect(0, 1056, 1464, 288));
    EXPECT_EQ(l.LowerContentRect(), IntRect(0, 0, 1464, 192));
    EXPECT_EQ(l.LowerButtonRect(), IntRect(0, 1248, 396, 96));
    EXPECT_EQ(l.LowerSideRect(), IntRect(420, 192, 1044, 96));
    EXPECT_EQ(l.RightRect(), IntRect(1488, 256, 496, 968));
    EXPECT_EQ(l.ExtraButtonRect(), IntRect(1488, 1248, 496, 96));
    EXPECT_EQ(l.FooterFirstRect(), IntRect(0, 1368, 980, 120));
    EXPECT_EQ(l.FooterLastRect(), IntRect(1004, 1368, 980, 120));
    EXPECT_EQ(l.ColumnHeaderRect(), IntRect(0, 0, 1368, 96));
    EXPECT_EQ(l.ColumnRect0().X, 0);
    // Columns must touch. With column 0 at 0 and column 6 ending at 1368, this loop proves that
    // they fill the header without gaps or overlaps.
    for (std::size_t i = 1; i < l.ColumnRects().size(); ++i)
        EXPECT_EQ(l.ColumnRects()[i].X, l.ColumnRects()[i - 1].Right());
    EXPECT_EQ(l.ColumnRect6().Right(), 1368);
}

TEST(ColumnListLayoutTest, CompactFiveColumnAndTinyForms) {
    const ColumnListLayout l = ColumnListLayout::Create(1286, 702, CompactRetina, false);
    EXPECT_EQ(l.MiddleRect(), IntRect(0, 224, 1286, 358));
    EXPECT_EQ(l.LowerLeftRect().Height, 160);
    // The compact form moves the extra button into the footer, so the right column keeps the full
    // middle height of 358 and the footer splits in three: (1286 - 2 * 16) / 3 = 418.
    EXPECT_EQ(l.RightRect(), IntRect(992, 224, 294, 358));
    EXPECT_EQ(l.FooterFirstRect(), IntRect(0, 598, 418, 104));
    EXPECT_EQ(l.ExtraButtonRect(), IntRect(434, 598, 418, 104));
    EXPECT_EQ(l.FooterLastRect(), IntRect(868, 598, 418, 104));
    EXPECT_EQ(l.ListHeaderRect(), IntRect(0, 0, 976, 48));
    EXPECT_EQ(l.ColumnHeaderRect(), IntRect(0, 0, 976, 96));

    const ColumnListLayout five = ColumnListLayout::Create(1984, 1488, Retina, true);
    // The five-column form still answers seven rectangles. Columns 4 and 6 are 0 wide and sit at
    // the right edge of their neighbour, so the column indexes stay the same in both forms.
    EXPECT_EQ(five.ColumnRect4(), IntRect(five.ColumnRect3().Right(), 0, 0, 96));
    EXPECT_EQ(five.ColumnRect5().X, five.ColumnRect3().Right());
    EXPECT_EQ(five.ColumnRect6(), IntRect(five.ColumnRect5().Right(), 0, 0, 96));
    EXPECT_EQ(five.ColumnRect5().Right(), five.ColumnHeaderRect().Width);

    // Lower than the title: every lower rectangle is 0 high, nothing negative.
    const ColumnListLayout tiny = ColumnListLayout::Create(300, 40, Retina, false);
    for (const IntRect& r :
         {tiny.SubtitleRect(), tiny.MiddleRect(), tiny.UpperLeftRect(), tiny.ListBodyRect(), tiny.LowerLeftRect(),
          tiny.LowerButtonRect(), tiny.RightRect(), tiny.ExtraButtonRect(), tiny.FooterRect(), tiny.FooterFirstRect(),
          tiny.FooterLastRect(), tiny.ColumnHeaderRect()}) {
        EXPECT_EQ(r.Height, 0);
        EXPECT_GE(r.Width, 0);
    }
    EXPECT_EQ(ColumnListLayout::CreateForSize(1000, 700).Spacing(), 12);
}

TEST(ColumnListLayoutTest, ColumnSpansShareTheExtraWidthOrShrink) {
    const std::array<int32_t, 3> minimums = {1, 2, 3};
    const std::array<int32_t, 3> shares = {0, 1, 1};
    auto spans = [&](int32_t width) {
        std::vector<std::pair<int32_t, int32_t>> result;
        for (const IntRect& r : ColumnListLayout::ColumnSpans(width, 96, minimums, shares))
            result.emplace_back(r.X, r.Width);
        return result;
    };
    using Spans = std::vector<std::pair<int32_t, int32_t>>;
    // The minimums take 96 + 192 + 288 = 576 of the 1000. The other 424 is split by the shares 0,
    // 1, 1, which gives widths of 96, 192 + 212 and 288 + 212.
    EXPECT_EQ(spans(1000), (Spans{{0, 96}, {96, 404}, {500, 500}}));
    // 200 is less than 576, so the minimums act as proportions. The edges at 1/6, 3/6 and 6/6 of
    // 200 round down to 33, 100 and 200, and the widths still add up to 200.
    EXPECT_EQ(spans(200), (Spans{{0, 33}, {33, 67}, {100, 100}}));
    EXPECT_EQ(spans(0), (Spans{{0, 0}, {0, 0}, {0, 0}}));

    const std::array<int32_t, 3> none = {0, 0, 0};
    // Shares that add up to 0 cannot divide the width left over, and this is reported as an error.
    // Lists of different lengths are an ArgumentError instead.
    EXPECT_THROW(ColumnListLayout::ColumnSpans(1000, 96, minimums, none), DivideByZeroError);
    EXPECT_THROW(ColumnListLayout::ColumnSpans(1000, 96, none, none), DivideByZeroError);
    EXPECT_THROW(ColumnListLayout::ColumnSpans(1000, 96, minimums, std::array<int32_t, 2>{1, 1}), ArgumentError);
    EXPECT_EQ(ColumnListLayout::ColumnSpans(1000, 96, true).size(), 5u);
    EXPECT_EQ(ColumnListLayout::ColumnSpans(1000, 96, false).back().Right(), 1000);
}

} // namespace ColumnListLayoutTests
} // namespace Veltor::Common
