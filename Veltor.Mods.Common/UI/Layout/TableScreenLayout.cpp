/*
 * Turns a screen size and the metrics' sizes into nested rectangles: first the header and footer,
 * then the body and side column in the height left between them, then the list's columns and the
 * controls of the first one. Each step in Create reads rectangles set before it, so the order of
 * the steps matters. The splitting helpers take each edge from a running total of the weights
 * instead of adding up rounded widths, so lost fractions do not pile up. ApplyRow touches the
 * widgets and shares the first-column helper with Create.
 */
#include "Veltor.Mods.Common/UI/Layout/TableScreenLayout.h"

#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Mods.Common/UI/Layout/ListPanelLayout.h"
#include "Veltor.Mods.Common/UI/Layout/PreviewPanelLayout.h"
#include "Veltor.Mods.Common/UI/UiMetrics.h"

#include <algorithm>
#include <numeric>

namespace Veltor::Common {

namespace {

constexpr int32_t ColumnWeightSum = 11;
static_assert(TableScreenLayout::ColumnWeights[0] + TableScreenLayout::ColumnWeights[1] +
                  TableScreenLayout::ColumnWeights[2] + TableScreenLayout::ColumnWeights[3] ==
              ColumnWeightSum);

} // namespace

// The gaps come off the width first and the weights share the rest. Width 103, gap 4 and weights
// 2, 1, 1, 1, 1, 2 leave 83 pixels, split into 20, 11, 10, 10, 11 and 21. A weight sum below 1
// counts as 1, which keeps the division valid when all weights are 0; no weights give an empty
// result.
std::vector<IntRect> SplitWeighted(int32_t width, int32_t height, int32_t gap, std::span<const int32_t> weights) {
    const auto n = static_cast<int64_t>(weights.size());
    const int64_t sum = std::max<int64_t>(1, std::accumulate(weights.begin(), weights.end(), int64_t{0}));
    const int64_t avail = std::max<int64_t>(0, int64_t{width} - std::max<int64_t>(0, n - 1) * gap);
    std::vector<IntRect> result;
    result.reserve(weights.size());
    int64_t cum = 0;
    int64_t left = 0;
    for (int64_t k = 0; k < n; ++k) {
        cum += weights[static_cast<std::size_t>(k)];
        const int64_t right = k == n - 1 ? width : k * gap + cum * avail / sum;
        result.emplace_back(static_cast<int32_t>(left), 0, static_cast<int32_t>(std::max<int64_t>(0, right - left)),
                            height);
        left = right + gap;
    }
    return result;
}

// Each column first gets the same base, then the spare width is shared 5:2:2:2. Width 400 and unit
// 60 give a base of 60 and 160 spare, so the columns are 132, 89, 89 and 90 wide. When a quarter
// of the width is below the unit, only the division's remainder is spare.
std::array<IntRect, 4> SplitColumns(int32_t width, int32_t unit) {
    const int64_t base = std::min(width / 4, unit);
    const int64_t rem = std::max<int64_t>(0, width - 4 * base);
    std::array<IntRect, 4> result;
    int64_t cum = 0;
    int64_t left = 0;
    for (std::size_t k = 0; k < result.size(); ++k) {
        cum += TableScreenLayout::ColumnWeights[k];
        const int64_t right =
            k + 1 == result.size() ? width : base * static_cast<int64_t>(k + 1) + cum * rem / ColumnWeightSum;
        result[k] = {static_cast<int32_t>(left), 0, static_cast<int32_t>(std::max<int64_t>(0, right - left)), unit};
        left = right;
    }
    return result;
}

std::array<IntRect, 3> RowControls(const IntRect& row, const UiMetrics& metrics) {
    const int32_t g = metrics.Spacing();
    // Two gaps and one pixel of text are set aside before the icons share the rest. In a row 40
    // wide with a gap of 6, 27 pixels remain and an icon is at most 13, which leaves 2 for the
    // text.
    const int32_t spare = row.Width - 2 * g - 1;
    const int32_t half = spare >= 4 ? spare / 2 : 1;
    const int32_t s = std::min(metrics.LineHeight(), std::min(half, row.Height));
    const int32_t dy = row.Height - s >= 2 ? (row.Height - s) / 2 : 0;
    const IntRect right(std::max(row.X + row.Width - s, row.X), row.Y + dy, s, s);
    const IntRect left(std::max(right.X - g - s, row.X), row.Y + dy, s, s);
    const IntRect text(row.X, row.Y, std::max(1, left.X - g - row.X), row.Height);
    return {text, left, right};
}

IntRect CutTop(const IntRect& rect, int32_t top, bool apply) {
    if (!apply) return rect;
    // A negative top cuts nothing and one beyond the height leaves a height of 0; the bottom edge
    // stays where it was.
    const int32_t t = std::min(std::max(0, top), rect.Height);
    return {rect.X, rect.Y + t, rect.Width, rect.Height - t};
}

TableScreenLayout TableScreenLayout::Create(int32_t width, int32_t height, const UiMetrics& metrics) {
    const int32_t w = std::max(1, width);
    const int32_t h = std::max(1, height);
    const int32_t g = metrics.Spacing();
    const int32_t c = metrics.ControlSize();

    TableScreenLayout layout;
    layout.bounds_ = {0, 0, w, h};
    layout.header_ = {0, 0, w, std::min(h, metrics.HeaderHeight())};
    // On a low screen the footer is pushed down to stay a gap below the header, and its height
    // shrinks, to 0 if need be.
    const int32_t fy = std::max(layout.header_.Bottom() + g, h - metrics.FooterHeight());
    layout.footer_ = {0, fy, w, std::max(0, h - fy)};
    const int32_t top = std::min(fy, layout.header_.Bottom() + g);
    const int32_t bodyH = std::max(0, fy - g - top);
    // A quarter of the width, raised to two controls but never above a third: with a control size
    // of 40, a width of 1200 gives 300 and a width of 200 gives 66.
    const int32_t sideW = std::min(w / 3, std::max(2 * c, w / 4));
    const int32_t bodyW = std::max(0, w - g - sideW);
    layout.body_ = {0, top, bodyW, bodyH};
    layout.sideColumn_ = {bodyW + g, top, sideW, bodyH};
    layout.bodyTitle_ = {0, 0, bodyW, std::min(metrics.LineHeight(), bodyH)};
    const int32_t ly = std::min(bodyH, layout.bodyTitle_.Bottom() + g);
    layout.bodyList_ = {0, ly, bodyW, std::max(0, bodyH - ly)};
    layout.columnRects_ = SplitColumns(layout.bodyList_.Width, c);
    const IntRect& first = layout.columnRects_[0];
    const std::array<IntRect, 3> controls = RowControls({first.X, 0, first.Width, c}, metrics);
    layout.rowTextArea_ = controls[0];
    layout.rowIconLeft_ = controls[1];
    layout.rowIconRight_ = controls[2];
    const std::vector<IntRect> buttons = SplitWeighted(layout.footer_.Width, layout.footer_.Height, g, FooterWeights);
    std::copy(buttons.begin(), buttons.end(), layout.footerButtons_.begin());
    return layout;
}

TableScreenLayout TableScreenLayout::ForMetrics(const UiMetrics& metrics) {
    return Create(metrics.ContentBounds().Width, metrics.ContentBounds().Height, metrics);
}

void TableScreenLayout::ApplyRow(WidgetNode* row, std::span<const IntRect> columns, int32_t height,
                                 const UiMetrics& metrics) {
    if (row == nullptr || columns.size() < 4) return;
    const IntRect& first = columns[0];
    PlaceEmphasisLabel(FindChildById(row, TableRowIds::Title), {first.X, 0, columns[3].Right() - first.X, height},
                       true);
    static constexpr std::array<std::size_t, 5> CellColumns = {0, 0, 1, 2, 3};
    for (std::size_t i = 0; i < CellColumns.size(); ++i) {
        const IntRect& column = columns[CellColumns[i]];
        ListPanelLayout::PlaceLabel(FindChildById(row, TableRowIds::Cells[i]), {column.X, 0, column.Width, height},
                                    false);
    }
    // Must follow the loop, which places the name cell over the whole first column; here it is
    // narrowed to make room for the icons. The row's real height is used, so the icons can differ
    // from the ones Create works out for a row of control size.
    const std::array<IntRect, 3> controls = RowControls({first.X, 0, first.Width, height}, metrics);
    SetChildBoundsById(row, TableRowIds::Cells[1], controls[0]);
    SetChildBoundsById(row, TableRowIds::IconLeft, controls[1]);
    SetChildBoundsById(row, TableRowIds::IconRight, controls[2]);
}

} // namespace Veltor::Common
