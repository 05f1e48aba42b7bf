/*
 * Computes the rectangles of a two-grid panel in one pass through the constructor, from the
 * outside in: panel, button row, main and side areas, then the two pages and their grids. Steps
 * measure against rectangles set earlier, so the order of the statements matters. The cell methods
 * afterwards only check indices and multiply by the cell size.
 */
#include "Veltor.Mods.Common/UI/TwoGridLayout.h"

#include "Veltor.Game/Application/Display/DisplayMetrics.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/LayoutMath.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

namespace {

// Unit sizes in points, compact and regular.
struct TwoGridUnits {
    int32_t ScreenMargin;
    int32_t InnerMargin;
    int32_t Spacing;
    int32_t SmallGap;
    int32_t LabelHeight;
    // The wished width of the side column: a quarter of the available width can raise it, the room
    // the grids need can lower it.
    int32_t SideWidth;
};

constexpr TwoGridUnits CompactTwoGridUnits{6, 8, 8, 4, 26, 150};
constexpr TwoGridUnits RegularTwoGridUnits{18, 16, 12, 6, 30, 220};
// The largest regular panel, in points.
constexpr int32_t TwoGridPanelWidth = 1050;
constexpr int32_t TwoGridPanelHeight = 780;

} // namespace

TwoGridLayout::TwoGridLayout(const DisplayMetrics& geometry, int32_t columns, int32_t firstRows, int32_t secondRows,
                             bool compact)
    : columns_(columns), firstRows_(firstRows), secondRows_(secondRows), compact_(compact) {
    const double s = geometry.Scale();
    const auto points = [s](int32_t value) { return LayoutMath::ScaledSize(s, value); };
    const TwoGridUnits& units = compact ? CompactTwoGridUnits : RegularTwoGridUnits;

    controlSize_ = points(48);
    const IntRect usable = LayoutMath::Inset(geometry.SafePixelRect(), points(units.ScreenMargin));
    // Compact panels fill the usable area; regular ones stop at the cap, so a usable 1244 by 764
    // at scale 1 gives 1050 by 764.
    const int32_t panelWidth = compact ? usable.Width : std::min(points(TwoGridPanelWidth), usable.Width);
    const int32_t panelHeight = compact ? usable.Height : std::min(points(TwoGridPanelHeight), usable.Height);
    panelRect_ = LayoutMath::CenterIn(usable, panelWidth, panelHeight);
    localRect_ = IntRect(0, 0, panelRect_.Width, panelRect_.Height);

    const int32_t pad = points(units.InnerMargin);
    const int32_t g = points(units.Spacing);
    const int32_t border = points(2);
    const IntRect inner = LayoutMath::Inset(localRect_, pad);

    // On a panel too low for the buttons and a gap the area above them is
    // empty, never of negative height.
    buttonRowRect_ = IntRect(inner.X, inner.Bottom() - controlSize_, inner.Width, controlSize_);
    const IntRect above = IntRect::FromEdges(inner.X, inner.Y, inner.Right(), std::max(inner.Y, buttonRowRect_.Y - g));

    // The side column takes a quarter of the width or its own width, but
    // leaves the grids room for a control-wide cell per column; the product
    // is 64-bit since the column count is the caller's.
    const int64_t gridRoom = int64_t{above.Width} - (int64_t{controlSize_} * columns_ + g);
    // With 8 columns, controls of 48 and a gap of 12, a width of 500 leaves 500 - (48 * 8 + 12) =
    // 104, less than the wished 220, and the main area gets 384, exactly 48 per column. The side
    // column stays at least a control wide even when the cells must then shrink.
    const int32_t sideWidth = SaturatingCast<int32_t>(
        std::min<int64_t>(std::max({1, LayoutMath::Ceiling(s * units.SideWidth), above.Width / 4}),
                          std::max<int64_t>(controlSize_, gridRoom)));
    mainRect_ = IntRect(above.X, above.Y, std::max(above.Width - g - sideWidth, 1), above.Height);
    sideRect_ = IntRect(mainRect_.Right() + g, above.Y, sideWidth, above.Height);

    // A row narrower than the gap leaves both buttons empty, never of
    // negative width.
    leftButtonRect_ =
        IntRect(buttonRowRect_.X, buttonRowRect_.Y, std::max((buttonRowRect_.Width - g) / 2, 0), buttonRowRect_.Height);
    // The right button runs to the row's end and so takes the odd pixel: a row of 501 with a gap
    // of 12 splits into 244 and 245.
    rightButtonRect_ = IntRect::FromEdges(std::min(leftButtonRect_.Right() + g, buttonRowRect_.Right()),
                                          buttonRowRect_.Y, buttonRowRect_.Right(), buttonRowRect_.Bottom());

    sideBottomRect_ = IntRect(sideRect_.X, sideRect_.Bottom() - controlSize_, sideRect_.Width, controlSize_);
    sideMiddleRect_ = IntRect(sideRect_.X, std::max(sideRect_.Y, sideBottomRect_.Y - controlSize_ - g), sideRect_.Width,
                              controlSize_);
    // The top part takes what is left: in a column 600 high with controls of 48 and gaps of 12,
    // the rows start at 552 and 492 and the top ends at 480. In a low column its height becomes 0.
    sideTopRect_ =
        IntRect::FromEdges(sideRect_.X, sideRect_.Y, sideRect_.Right(), std::max(sideRect_.Y, sideMiddleRect_.Y - g));

    headerRect_ = IntRect(0, 0, mainRect_.Width, controlSize_ + 2 * border);
    headerInnerRect_ = IntRect(border, border, std::max(headerRect_.Width - 2 * border, 1), controlSize_);
    pageBodyRect_ =
        IntRect(0, headerRect_.Bottom() + g, mainRect_.Width, std::max(mainRect_.Height - (headerRect_.Height + g), 1));
    pageBodyInnerRect_ = LayoutMath::Inset(IntRect(0, 0, pageBodyRect_.Width, pageBodyRect_.Height), border);

    gridPageLocalRect_ = IntRect(0, 0, mainRect_.Width, mainRect_.Height);
    const int32_t sg = points(units.SmallGap);
    const int32_t lh = points(units.LabelHeight);
    // The column count and the sum of the rows are divisors here, so neither may be zero.
    const int32_t byWidth = mainRect_.Width / columns_;
    // Two labels and three small gaps share the height with the grids. A main area of 752 by 600
    // with labels of 30 and gaps of 6 leaves 522; 6 + 3 rows allow 58 and 8 columns allow 94, so
    // cells are 58 and the second grid ends exactly at 600.
    const int64_t gridsHeight = std::max<int64_t>(int64_t{mainRect_.Height} - 2 * int64_t{lh} - 3 * int64_t{sg}, 1);
    const int64_t byHeight = gridsHeight / (int64_t{firstRows_} + secondRows_);
    cellSize_ = SaturatingCast<int32_t>(std::max<int64_t>(1, std::min<int64_t>(byWidth, byHeight)));
    const int32_t gridWidth = cellSize_ * columns_;
    const int32_t offsetX = (mainRect_.Width - gridWidth) / 2;

    firstLabelRect_ = IntRect(0, 0, mainRect_.Width, lh);
    firstGridRect_ = IntRect(offsetX, firstLabelRect_.Bottom() + sg, gridWidth, cellSize_ * firstRows_);
    secondLabelRect_ = IntRect(0, firstGridRect_.Bottom() + sg, mainRect_.Width, lh);
    secondGridRect_ = IntRect(offsetX, secondLabelRect_.Bottom() + sg, gridWidth, cellSize_ * secondRows_);
}

IntRect TwoGridLayout::FirstGridCell(int32_t column, int32_t row) const { return Cell(column, row, firstRows_); }

IntRect TwoGridLayout::SecondGridCell(int32_t column, int32_t row) const { return Cell(column, row, secondRows_); }

void TwoGridLayout::CheckCell(int32_t column, int32_t row, int32_t rows) const {
    if (column < 0 || column >= columns_)
        throw ArgumentOutOfRangeError("column", fmt::format("Column {} is outside 0..{}.", column, columns_ - 1));
    if (row < 0 || row >= rows)
        throw ArgumentOutOfRangeError("row", fmt::format("Row {} is outside 0..{}.", row, rows - 1));
}

// Both grids share columns and cell size, so only the row limit differs. With cells of 58, column
// 2 in row 1 starts at (116, 58).
IntRect TwoGridLayout::Cell(int32_t column, int32_t row, int32_t rows) const {
    CheckCell(column, row, rows);
    return IntRect(cellSize_ * column, cellSize_ * row, cellSize_, cellSize_);
}

} // namespace Veltor::Common
