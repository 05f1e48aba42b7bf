#pragma once

// The layout of a full-screen table view: a header bar, a body with a title
// line over a list whose rows have four columns, a side column right of the
// body and a footer shared by six buttons; and, once for all rows, where
// the text and the two small icon buttons of a row's first column go.
// Rectangles are pixels relative to the screen's top-left corner (the
// body's title and list relative to the body, the footer buttons relative
// to the footer).

#include "Veltor.Game/Primitives/IntRect.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Veltor {
class WidgetNode;
}

namespace Veltor::Common {

class UiMetrics;

// The width split into one rectangle per weight, gap pixels apart, in
// proportion to the weights; the last one ends exactly at the width.
std::vector<IntRect> SplitWeighted(int32_t width, int32_t height, int32_t gap, std::span<const int32_t> weights);
// Four columns, each at least min(width / 4, unit) wide, the spare width
// shared by the column weights.
std::array<IntRect, 4> SplitColumns(int32_t width, int32_t unit);
// The text area, the left icon and the right icon of a row's first column:
// two square icons at its right end, the text before them.
std::array<IntRect, 3> RowControls(const IntRect& row, const UiMetrics& metrics);
// When apply is set, the rectangle without its top (held to its height).
IntRect CutTop(const IntRect& rect, int32_t top, bool apply);

struct TableRowIds {
    static constexpr std::string_view Title = "ROW_TITLE";
    // Columns 0, 0, 1, 2 and 3; the second is the first column's text.
    static constexpr std::array<std::string_view, 5> Cells = {"CELL_BACKGROUND", "CELL_NAME", "CELL_1", "CELL_2",
                                                              "CELL_3"};
    static constexpr std::string_view IconLeft = "ICON_LEFT";
    static constexpr std::string_view IconRight = "ICON_RIGHT";
};

class TableScreenLayout {
public:
    // The column weights (their sum, 11, is the divisor of the spare width)
    // and the footer buttons' weights.
    static constexpr std::array<int32_t, 4> ColumnWeights = {5, 2, 2, 2};
    static constexpr std::array<int32_t, 6> FooterWeights = {2, 1, 1, 1, 1, 2};

    // Sizes below 1 count as 1.
    static TableScreenLayout Create(int32_t width, int32_t height, const UiMetrics& metrics);
    // For the size of the metrics' content rectangle.
    static TableScreenLayout ForMetrics(const UiMetrics& metrics);

    // Places a list row's (or the list header's) children on the columns:
    // the title across all of them, the cells on theirs, the first column's
    // text and icons inside it. Nothing for a null row or fewer than four
    // columns; a missing child is skipped.
    static void ApplyRow(WidgetNode* row, std::span<const IntRect> columns, int32_t height, const UiMetrics& metrics);

    const std::array<IntRect, 4>& ColumnRects() const noexcept { return columnRects_; }
    const IntRect& Bounds() const noexcept { return bounds_; }
    const IntRect& Header() const noexcept { return header_; }
    const IntRect& Body() const noexcept { return body_; }
    const IntRect& BodyTitle() const noexcept { return bodyTitle_; }
    const IntRect& BodyList() const noexcept { return bodyList_; }
    const IntRect& SideColumn() const noexcept { return sideColumn_; }
    const IntRect& Footer() const noexcept { return footer_; }
    const std::array<IntRect, 6>& FooterButtons() const noexcept { return footerButtons_; }
    const IntRect& RowTextArea() const noexcept { return rowTextArea_; }
    const IntRect& RowIconRight() const noexcept { return rowIconRight_; }
    const IntRect& RowIconLeft() const noexcept { return rowIconLeft_; }

private:
    TableScreenLayout() = default;

    std::array<IntRect, 4> columnRects_;
    IntRect bounds_;
    IntRect header_;
    IntRect body_;
    IntRect bodyTitle_;
    IntRect bodyList_;
    IntRect sideColumn_;
    IntRect footer_;
    std::array<IntRect, 6> footerButtons_;
    IntRect rowTextArea_;
    IntRect rowIconRight_;
    IntRect rowIconLeft_;
};

} // namespace Veltor::Common
