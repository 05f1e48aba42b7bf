/*
 * Checks how a table screen is divided into header, body, side column and footer, how widths are
 * split into columns, and how a row's labels and icons are placed. UiMetrics supplies the units
 * for TableScreenLayout, and the column rectangles it computes are then passed to ApplyRow. Narrow
 * and short sizes are included because rectangles must never get a negative width or height.
 */
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Mods.Common/UI/Layout/TableScreenLayout.h"
#include "Veltor.Mods.Common/UI/Layout/TextFitting.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/UiMetrics.h"

#include "../UiDrawingFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace TableScreenLayoutTests {

TEST(TableScreenLayoutTest, AreasOfTheScreen) {
    const UiMetrics metrics = UiMetrics::CreateForSize(true, 1000, 700);
    const TableScreenLayout wide = TableScreenLayout::Create(1000, 700, metrics);
    EXPECT_EQ(wide.Header(), IntRect(0, 0, 1000, 56));
    EXPECT_EQ(wide.Footer(), IntRect(0, 640, 1000, 60));
    // The body lies between header and footer with a gap of 12 on each side: 56 + 12 = 68 and 640
    // - 12 - 68 = 560. The side column takes a quarter of 1000, and another gap leaves 738 for the
    // body.
    EXPECT_EQ(wide.Body(), IntRect(0, 68, 738, 560));
    EXPECT_EQ(wide.SideColumn(), IntRect(750, 68, 250, 560));
    EXPECT_EQ(wide.BodyTitle(), IntRect(0, 0, 738, 24));
    EXPECT_EQ(wide.BodyList(), IntRect(0, 36, 738, 524));
    EXPECT_EQ(wide.ColumnRects()[3].Right(), 738);
    EXPECT_EQ(wide.FooterButtons()[5].Right(), 1000);
    EXPECT_EQ(wide.RowIconRight().Right(), wide.ColumnRects()[0].Right());
    // A quarter of 300 would be 75, so the minimum of 96 applies.
    EXPECT_EQ(TableScreenLayout::Create(300, 700, metrics).SideColumn().Width, 96);

    // Header and footer meet: the body and side column get no height.
    const TableScreenLayout shortScreen = TableScreenLayout::Create(1000, 60, metrics);
    EXPECT_EQ(shortScreen.Body().Height, 0);
    EXPECT_EQ(shortScreen.SideColumn().Height, 0);
    for (const IntRect& r : {shortScreen.Body(), shortScreen.BodyTitle(), shortScreen.BodyList(), shortScreen.Footer(),
                             shortScreen.RowTextArea()})
        EXPECT_TRUE(r.Width >= 0 && r.Height >= 0);
    for (const IntRect& r : shortScreen.FooterButtons()) EXPECT_TRUE(r.Width >= 0 && r.Height >= 0);
}

TEST(TableScreenLayoutTest, SplittingHelpers) {
    const std::vector<int32_t> equal = {1, 1, 1};
    // Two gaps leave 80 pixels. Cutting at running thirds gives the edges 26, 53 and 80, hence
    // widths of 26, 27 and 27 that add up exactly.
    EXPECT_EQ(SplitWeighted(100, 5, 10, equal), (std::vector<IntRect>{{0, 0, 26, 5}, {36, 0, 27, 5}, {73, 0, 27, 5}}));
    EXPECT_TRUE(SplitWeighted(100, 5, 10, std::vector<int32_t>{}).empty());
    // A total weight of zero must not divide by zero; the single column takes the full width.
    EXPECT_EQ(SplitWeighted(100, 5, 10, std::vector<int32_t>{0}), (std::vector<IntRect>{{0, 0, 100, 5}}));

    // Narrower than four units: each column takes a quarter, and only the
    // truncation remainder is shared (weights 5, 2, 2, 2 of 11).
    const auto narrow = SplitColumns(103, 48);
    EXPECT_EQ(narrow[0], IntRect(0, 0, 26, 48));
    EXPECT_EQ(narrow[1], IntRect(26, 0, 25, 48));
    EXPECT_EQ(narrow[3].Right(), 103);
    const auto wide = SplitColumns(738, 48);
    // Four units use 192 of 738, and the remaining 546 are shared by weight, 5 of 11 to the first
    // column.
    EXPECT_EQ(wide[0], IntRect(0, 0, 48 + 546 * 5 / 11, 48));
    EXPECT_EQ(wide[3].Right(), 738);

    const UiMetrics metrics = UiMetrics::CreateForSize(true, 1000, 700);
    const auto controls = RowControls({0, 0, 40, 48}, metrics);
    EXPECT_EQ(controls[2], IntRect(33, 20, 7, 7)) << "half (40 - 24 - 1) / 2 = 7";
    EXPECT_EQ(controls[1], IntRect(14, 20, 7, 7));
    // Two icons of 7 and two gaps of 12 leave 40 - 14 - 24 = 2 for the text.
    EXPECT_EQ(controls[0], IntRect(0, 0, 2, 48));

    EXPECT_EQ(CutTop({0, 10, 5, 20}, 8, true), IntRect(0, 18, 5, 12));
    // A cut larger than the rectangle stops at its height and leaves it empty at the old bottom
    // edge; a negative cut counts as zero.
    EXPECT_EQ(CutTop({0, 10, 5, 20}, 80, true), IntRect(0, 30, 5, 0));
    EXPECT_EQ(CutTop({0, 10, 5, 20}, -3, true), IntRect(0, 10, 5, 20));
    EXPECT_EQ(CutTop({0, 10, 5, 20}, 8, false), IntRect(0, 10, 5, 20));
}

// The row holds only some of the known ids, so ApplyRow also has to cope with the absent ones.
TEST(TableScreenLayoutTest, ApplyRowPlacesTheTitleCellsAndIcons) {
    UiTesting::FakeFonts fonts;
    fonts.Add(std::string(UiMetrics::EmphasisedFontName));
    fonts.Add(std::string(UiMetrics::RegularFontName));
    const UiMetrics metrics = UiMetrics::CreateForSize(true, 1000, 700);
    const TableScreenLayout layout = TableScreenLayout::Create(1000, 700, metrics);
    auto row = std::make_shared<ContainerWidget>();
    auto add = [&](std::string_view id) {
        auto label = std::make_shared<TextLabelControl>();
        label->Id = std::string(id);
        // Labels start with the regular font so that a change to the emphasised one can be seen on
        // the title.
        label->FontName = std::string(UiMetrics::RegularFontName);
        row->AddChild(label);
        return label;
    };
    auto title = add(TableRowIds::Title);
    auto name = add(TableRowIds::Cells[1]);
    auto last = add(TableRowIds::Cells[4]);
    auto icon = std::make_shared<ContainerWidget>();
    icon->Id = std::string(TableRowIds::IconRight);
    row->AddChild(icon);

    // This call comes first, while the bounds are still empty, so any placement made with three
    // columns would show.
    TableScreenLayout::ApplyRow(row.get(), std::span(layout.ColumnRects()).first(3), 40, metrics);
    EXPECT_EQ(title->Bounds, IntRect()) << "fewer than four columns: nothing";

    TableScreenLayout::ApplyRow(row.get(), layout.ColumnRects(), 40, metrics);
    const auto& columns = layout.ColumnRects();
    // The title spans the whole row, from the left edge to the end of the fourth column.
    EXPECT_EQ(title->Bounds, IntRect(0, 0, columns[3].Right(), 40));
    EXPECT_EQ(title->FontName, UiMetrics::EmphasisedFontName);
    EXPECT_TRUE(HasLabelFitting(*title));
    // The expected areas are computed for the row height of 40 passed to ApplyRow, because the
    // icons are centred in that height.
    const auto controls = RowControls({columns[0].X, 0, columns[0].Width, 40}, metrics);
    EXPECT_EQ(name->Bounds, controls[0]) << "the first column's text area wins over its cell";
    EXPECT_EQ(icon->Bounds, controls[2]);
    EXPECT_EQ(last->Bounds, IntRect(columns[3].X, 0, columns[3].Width, 40));
    EXPECT_EQ(last->FontName, UiMetrics::RegularFontName);
    EXPECT_TRUE(HasLabelFitting(*last));
}

} // namespace TableScreenLayoutTests
} // namespace Veltor::Common
