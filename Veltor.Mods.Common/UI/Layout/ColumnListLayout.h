#pragma once

// The layout of a list panel with a title row and a second row under it; a
// left column holding a list (with a row of column headers) over a smaller
// area with a button; a right column; and a footer of buttons. The list has
// seven columns, or five in the narrow form, spread over its width by
// built-in tables of minimum widths and shares. Rectangles are pixels
// relative to the panel unless a getter says otherwise.

#include "Veltor.Game/Primitives/IntRect.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace Veltor::Common {

class UiMetrics;

class ColumnListLayout {
public:
    // Minimum widths in units and shares of the extra width, per column.
    static constexpr std::array<int32_t, 7> SevenColumnMinimums = {3, 1, 2, 1, 1, 2, 1};
    static constexpr std::array<int32_t, 7> SevenColumnShares = {4, 1, 2, 1, 1, 2, 0};
    // The five-column form uses one table for both.
    static constexpr std::array<int32_t, 5> FiveColumnWeights = {4, 2, 2, 2, 1};

    // Sizes below 1 count as 1.
    static ColumnListLayout Create(int32_t width, int32_t height, const UiMetrics& metrics, bool fiveColumns);
    static ColumnListLayout CreateWithMetrics(int32_t width, int32_t height, const UiMetrics& metrics) {
        return Create(width, height, metrics, false);
    }
    // With responsive metrics of scale 1 for that size.
    static ColumnListLayout CreateForSize(int32_t width, int32_t height);

    // The width split into five or seven column rectangles unit high.
    static std::vector<IntRect> ColumnSpans(int32_t width, int32_t unit, bool fiveColumns);
    // The same for any tables of equal length: each column gets its minimum
    // (in units) and the extra width by its share; when the minimums do not
    // fit, every column shrinks in proportion to its minimum; the last one
    // always ends at the width. DivideByZeroError when a table that is
    // divided by sums to 0; ArgumentError for tables of unequal lengths.
    static std::vector<IntRect> ColumnSpans(int32_t width, int32_t unit, std::span<const int32_t> minimums,
                                            std::span<const int32_t> shares);

    int32_t Spacing() const noexcept { return spacing_; }
    const IntRect& TitleRect() const noexcept { return titleRect_; }
    const IntRect& SubtitleRect() const noexcept { return subtitleRect_; }
    const IntRect& MiddleRect() const noexcept { return middleRect_; }
    const IntRect& ContentRect() const noexcept { return contentRect_; }
    const IntRect& UpperLeftRect() const noexcept { return upperLeftRect_; }
    // Relative to UpperLeftRect.
    const IntRect& ListHeaderRect() const noexcept { return listHeaderRect_; }
    const IntRect& ListBodyRect() const noexcept { return listBodyRect_; }
    const IntRect& RightRect() const noexcept { return rightRect_; }
    // Under the right column; compact, the middle part of the footer.
    const IntRect& ExtraButtonRect() const noexcept { return extraButtonRect_; }
    const IntRect& LowerButtonRect() const noexcept { return lowerButtonRect_; }
    const IntRect& LowerLeftRect() const noexcept { return lowerLeftRect_; }
    // Relative to LowerLeftRect.
    const IntRect& LowerContentRect() const noexcept { return lowerContentRect_; }
    const IntRect& LowerSideRect() const noexcept { return lowerSideRect_; }
    const IntRect& FooterRect() const noexcept { return footerRect_; }
    const IntRect& FooterFirstRect() const noexcept { return footerFirstRect_; }
    const IntRect& FooterLastRect() const noexcept { return footerLastRect_; }
    // Relative to UpperLeftRect.
    const IntRect& ColumnHeaderRect() const noexcept { return columnHeaderRect_; }
    // Relative to ColumnHeaderRect.
    const IntRect& ColumnRect0() const noexcept { return columnRects_[0]; }
    const IntRect& ColumnRect1() const noexcept { return columnRects_[1]; }
    const IntRect& ColumnRect2() const noexcept { return columnRects_[2]; }
    const IntRect& ColumnRect3() const noexcept { return columnRects_[3]; }
    const IntRect& ColumnRect4() const noexcept { return columnRects_[4]; }
    const IntRect& ColumnRect5() const noexcept { return columnRects_[5]; }
    const IntRect& ColumnRect6() const noexcept { return columnRects_[6]; }
    const std::array<IntRect, 7>& ColumnRects() const noexcept { return columnRects_; }

private:
    ColumnListLayout() = default;

    int32_t spacing_ = 0;
    IntRect titleRect_;
    IntRect subtitleRect_;
    IntRect middleRect_;
    IntRect contentRect_;
    IntRect upperLeftRect_;
    IntRect listHeaderRect_;
    IntRect listBodyRect_;
    IntRect rightRect_;
    IntRect extraButtonRect_;
    IntRect lowerButtonRect_;
    IntRect lowerLeftRect_;
    IntRect lowerContentRect_;
    IntRect lowerSideRect_;
    IntRect footerRect_;
    IntRect footerFirstRect_;
    IntRect footerLastRect_;
    IntRect columnHeaderRect_;
    std::array<IntRect, 7> columnRects_;
};

} // namespace Veltor::Common
