#pragma once

// The layout of the list-browser panel inside the content rectangle of the
// metrics: a header bar; a main area with three field cells (side by side
// when compact, one under another otherwise) over a detail area of a title
// line and a body; a side column with a button at its foot; a footer in two
// halves. Rectangles are pixels relative to the content rectangle.

#include "Veltor.Game/Primitives/IntRect.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace Veltor::Common {

class UiMetrics;

// The length divided among spans of the given widths (negative ones count
// as 0): widths that fit stay as given and the last span takes the rest;
// widths that do not fit shrink in proportion. Only X and Width matter (Y
// 0, Height 1).
std::vector<IntRect> FitSpans(int32_t length, std::span<const int32_t> widths);
// A rectangle across the area, gap below the previous one, at most height
// high and never below the area's bottom.
IntRect BelowWithin(const IntRect& previous, const IntRect& area, int32_t height, int32_t gap);

class ListBrowserLayout {
public:
    static ListBrowserLayout Create(const UiMetrics& metrics);

    int32_t Spacing() const noexcept { return spacing_; }
    const IntRect& Bounds() const noexcept { return bounds_; }
    const IntRect& Header() const noexcept { return header_; }
    const IntRect& Main() const noexcept { return main_; }
    const IntRect& SideTop() const noexcept { return sideTop_; }
    const IntRect& SideButton() const noexcept { return sideButton_; }
    const IntRect& Footer() const noexcept { return footer_; }
    const IntRect& FooterLeft() const noexcept { return footerLeft_; }
    const IntRect& FooterRight() const noexcept { return footerRight_; }
    const std::array<IntRect, 3>& FieldCells() const noexcept { return fieldCells_; }
    const IntRect& DetailArea() const noexcept { return detailArea_; }
    const IntRect& DetailTitle() const noexcept { return detailTitle_; }
    const IntRect& DetailBody() const noexcept { return detailBody_; }

private:
    ListBrowserLayout() = default;

    int32_t spacing_ = 0;
    IntRect bounds_;
    IntRect header_;
    IntRect main_;
    IntRect sideTop_;
    IntRect sideButton_;
    IntRect footer_;
    IntRect footerLeft_;
    IntRect footerRight_;
    std::array<IntRect, 3> fieldCells_;
    IntRect detailArea_;
    IntRect detailTitle_;
    IntRect detailBody_;
};

} // namespace Veltor::Common
