/*
 * Checks the rectangles of ListBrowserLayout on a regular, a compact and a very low screen, along
 * with the two helpers FitSpans and BelowWithin. Create takes its sizes from UiMetrics alone, and
 * the main part, the side part and the footer share the same gaps. FitSpans divides a length among
 * wanted widths, and BelowWithin places a box under another without leaving an area.
 */
#include "Veltor.Mods.Common/UI/Layout/ListBrowserLayout.h"
#include "Veltor.Mods.Common/UI/UiMetrics.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor::Common {
namespace ListBrowserLayoutTests {

TEST(ListBrowserLayoutTest, RegularCompactAndShortContent) {
    const ListBrowserLayout regular = ListBrowserLayout::Create(UiMetrics::CreateForSize(false, 1000, 700));
    EXPECT_EQ(regular.Footer(), IntRect(0, 640, 1000, 60));
    // The main part ends one gap of 12 above the footer: 68 + 560 + 12 = 640. The side button
    // takes 48 and a gap from the same height, which leaves 560 - 48 - 12 = 500 for the part above
    // it.
    EXPECT_EQ(regular.Main(), IntRect(0, 68, 738, 560));
    EXPECT_EQ(regular.SideTop(), IntRect(750, 68, 250, 500));
    EXPECT_EQ(regular.SideButton(), IntRect(750, 580, 250, 48));
    EXPECT_EQ(regular.FieldCells()[1], IntRect(0, 128, 738, 48));
    // The regular form stacks three cells of 48 with gaps of 12, so the details start at 68 + 3 *
    // 60 = 248 and run down to 628.
    EXPECT_EQ(regular.DetailArea(), IntRect(0, 248, 738, 380));
    EXPECT_EQ(regular.DetailTitle(), IntRect(0, 248, 738, 24));
    EXPECT_EQ(regular.DetailBody(), IntRect(0, 272, 738, 356));
    EXPECT_EQ(regular.FooterLeft(), IntRect(0, 640, 494, 60));
    EXPECT_EQ(regular.FooterRight(), IntRect(506, 640, 494, 60));

    // Compact: three cells side by side, the remainder in the last.
    const UiMetrics compactMetrics = UiMetrics::CreateForSize(true, 500, 400);
    const ListBrowserLayout compact = ListBrowserLayout::Create(compactMetrics);
    const IntRect main = compact.Main();
    // Two gaps of 8 separate the three cells.
    const int32_t avail = main.Width - 16;
    EXPECT_EQ(compact.FieldCells()[0], IntRect(main.X, main.Y, avail / 3, 8 + 24 + 48));
    EXPECT_EQ(compact.FieldCells()[2].Right(), main.Right());
    EXPECT_EQ(compact.FieldCells()[2].Width, avail - 2 * (avail / 3));

    // 50 is less than the footer's usual 60, so heights drop to 0 instead of turning negative.
    const ListBrowserLayout tiny = ListBrowserLayout::Create(UiMetrics::CreateForSize(false, 300, 50));
    for (const IntRect& r : {tiny.Main(), tiny.SideTop(), tiny.SideButton(), tiny.FieldCells()[0], tiny.FieldCells()[2],
                             tiny.DetailArea(), tiny.DetailBody(), tiny.Footer()}) {
        EXPECT_EQ(r.Height, 0);
        EXPECT_GE(r.Width, 0);
    }
}

TEST(ListBrowserLayoutTest, FitSpansAndBelowWithin) {
    struct Case {
        int32_t length;
        std::vector<int32_t> widths;
        std::vector<std::pair<int32_t, int32_t>> spans; // (X, Width)
    };
    // The last span takes what is left, so 30 and 30 in 100 become 30 and 70. Widths that ask for
    // too much shrink in proportion: 80 and 80 become 50 and 50. Negative widths and lengths count
    // as 0, and an empty list gives no spans.
    const Case cases[] = {
        {100, {30, 30}, {{0, 30}, {30, 70}}},
        {100, {80, 80}, {{0, 50}, {50, 50}}},
        {100, {-5, 40}, {{0, 0}, {0, 100}}},
        {-3, {10, 10}, {{0, 0}, {0, 0}}},
        {10, {}, {}},
    };
    for (const Case& c : cases) {
        const std::vector<IntRect> spans = FitSpans(c.length, c.widths);
        ASSERT_EQ(spans.size(), c.spans.size());
        for (std::size_t i = 0; i < spans.size(); ++i)
            EXPECT_EQ(spans[i], IntRect(c.spans[i].first, 0, c.spans[i].second, 1)) << c.length << " " << i;
    }
    EXPECT_EQ(BelowWithin({0, 0, 10, 20}, {5, 0, 50, 100}, 30, 4), IntRect(5, 24, 50, 30));
    // The box starts at 90 + 4 = 94 and keeps only the 6 pixels down to the area's bottom at 100.
    // In the next case 124 is already past that edge, so the box stops at 100 with no height.
    EXPECT_EQ(BelowWithin({0, 0, 10, 90}, {5, 0, 50, 100}, 30, 4), IntRect(5, 94, 50, 6));
    EXPECT_EQ(BelowWithin({0, 0, 10, 120}, {5, 0, 50, 100}, 30, 4), IntRect(5, 100, 50, 0));
}

} // namespace ListBrowserLayoutTests
} // namespace Veltor::Common
