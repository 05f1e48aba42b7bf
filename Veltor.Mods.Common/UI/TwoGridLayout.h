#pragma once

// Where the parts of a panel with two grids of square cells go: the panel
// in screen pixels; relative to it the main area, the column of controls
// beside it and the two buttons below both. The main area shows either the
// grid page (a label row and a grid, twice, the grids sharing one cell size
// and centred across the area) or the header page (a header strip over a
// body); both pages fill the main area. Built by
// LayoutMath::CreateTwoGridLayout, computed once and never changed.

#include "Veltor.Game/Primitives/IntRect.h"

#include <cstdint>

namespace Veltor {
class DisplayMetrics;
}

namespace Veltor::Common {

class TwoGridLayout {
public:
    // Of both grids; at least 1.
    int32_t Columns() const noexcept { return columns_; }
    int32_t FirstRows() const noexcept { return firstRows_; }
    int32_t SecondRows() const noexcept { return secondRows_; }
    // At least 1; when the main area is narrower than Columns pixels the
    // grids overhang it on both sides.
    int32_t CellSize() const noexcept { return cellSize_; }
    bool Compact() const noexcept { return compact_; }
    // The height of a button.
    int32_t ControlSize() const noexcept { return controlSize_; }

    // In screen pixels.
    const IntRect& PanelRect() const noexcept { return panelRect_; }
    // Relative to the panel.
    const IntRect& LocalRect() const noexcept { return localRect_; }
    const IntRect& MainRect() const noexcept { return mainRect_; }
    const IntRect& SideRect() const noexcept { return sideRect_; }
    const IntRect& ButtonRowRect() const noexcept { return buttonRowRect_; }
    const IntRect& LeftButtonRect() const noexcept { return leftButtonRect_; }
    const IntRect& RightButtonRect() const noexcept { return rightButtonRect_; }
    // The side column from the bottom up: a control-high row, another above
    // it, and the rest above those.
    const IntRect& SideTopRect() const noexcept { return sideTopRect_; }
    const IntRect& SideMiddleRect() const noexcept { return sideMiddleRect_; }
    const IntRect& SideBottomRect() const noexcept { return sideBottomRect_; }

    // The header page: MainRect, and relative to it the strip and the body.
    const IntRect& HeaderPageRect() const noexcept { return mainRect_; }
    const IntRect& HeaderRect() const noexcept { return headerRect_; }
    // The strip less its border.
    const IntRect& HeaderInnerRect() const noexcept { return headerInnerRect_; }
    const IntRect& PageBodyRect() const noexcept { return pageBodyRect_; }
    // The body less its border, relative to the body.
    const IntRect& PageBodyInnerRect() const noexcept { return pageBodyInnerRect_; }

    // The grid page: MainRect, and relative to it the labels and grids.
    const IntRect& GridPageRect() const noexcept { return mainRect_; }
    const IntRect& GridPageLocalRect() const noexcept { return gridPageLocalRect_; }
    const IntRect& FirstLabelRect() const noexcept { return firstLabelRect_; }
    const IntRect& FirstGridRect() const noexcept { return firstGridRect_; }
    const IntRect& SecondLabelRect() const noexcept { return secondLabelRect_; }
    const IntRect& SecondGridRect() const noexcept { return secondGridRect_; }

    // A cell relative to its grid; CheckCell first.
    IntRect FirstGridCell(int32_t column, int32_t row) const;
    IntRect SecondGridCell(int32_t column, int32_t row) const;
    // ArgumentOutOfRangeError naming the column when it is outside
    // 0..Columns - 1, else naming the row when it is outside 0..rows - 1.
    void CheckCell(int32_t column, int32_t row, int32_t rows) const;

private:
    friend class LayoutMath;
    TwoGridLayout(const DisplayMetrics& geometry, int32_t columns, int32_t firstRows, int32_t secondRows, bool compact);

    IntRect Cell(int32_t column, int32_t row, int32_t rows) const;

    int32_t columns_;
    int32_t firstRows_;
    int32_t secondRows_;
    int32_t cellSize_ = 1;
    bool compact_;
    int32_t controlSize_;
    IntRect panelRect_;
    IntRect localRect_;
    IntRect mainRect_;
    IntRect sideRect_;
    IntRect buttonRowRect_;
    IntRect leftButtonRect_;
    IntRect rightButtonRect_;
    IntRect headerRect_;
    IntRect headerInnerRect_;
    IntRect pageBodyRect_;
    IntRect pageBodyInnerRect_;
    IntRect gridPageLocalRect_;
    IntRect firstLabelRect_;
    IntRect firstGridRect_;
    IntRect secondLabelRect_;
    IntRect secondGridRect_;
    IntRect sideTopRect_;
    IntRect sideMiddleRect_;
    IntRect sideBottomRect_;
};

} // namespace Veltor::Common
