#pragma once

// The layout of a preview panel: a square picture in a one-pixel frame at
// the top-left, five text rows beside it (compact) or under it (regular), a
// scrolling detail list below and an optional bar of buttons at the bottom.
// Rectangles are pixels relative to the panel's top-left corner.

#include "Veltor.Game/Primitives/IntRect.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Veltor {
class WidgetNode;
}

namespace Veltor::Common {

class UiMetrics;

struct PreviewPanelIds {
    static constexpr std::string_view ButtonBar = "BUTTON_BAR";
    static constexpr std::string_view DetailList = "DETAIL_LIST";
    static constexpr std::string_view PreviewFrame = "PREVIEW_FRAME";
    static constexpr std::string_view PreviewInner = "PREVIEW_INNER";
    static constexpr std::array<std::string_view, 5> Rows = {"ROW_1", "ROW_2", "ROW_3", "ROW_4", "ROW_5"};
    // The children of a detail item, and the identifier of a heading item.
    static constexpr std::string_view ItemIcon = "ICON";
    static constexpr std::string_view ItemText = "TEXT";
    static constexpr std::string_view ItemValue = "VALUE";
    static constexpr std::string_view Heading = "HEADING";
};

class PreviewPanelLayout {
public:
    // Sizes below 1 count as 1. hideLastRow gives the fifth row no height
    // and starts the detail area below the fourth.
    static PreviewPanelLayout Create(int32_t width, int32_t height, const UiMetrics& metrics, bool hideLastRow,
                                     bool withBottomBar);
    static PreviewPanelLayout Create(int32_t width, int32_t height, const UiMetrics& metrics, bool hideLastRow) {
        return Create(width, height, metrics, hideLastRow, true);
    }

    const std::array<IntRect, 5>& Rows() const noexcept { return rows_; }
    const IntRect& Bounds() const noexcept { return bounds_; }
    const IntRect& Preview() const noexcept { return preview_; }
    const IntRect& PreviewInner() const noexcept { return previewInner_; }
    const IntRect& RowsArea() const noexcept { return rowsArea_; }
    const IntRect& DetailArea() const noexcept { return detailArea_; }
    // Height 0 at the panel's bottom when there is no bar.
    const IntRect& BottomBar() const noexcept { return bottomBar_; }

private:
    PreviewPanelLayout() = default;

    std::array<IntRect, 5> rows_;
    IntRect bounds_;
    IntRect preview_;
    IntRect previewInner_;
    IntRect rowsArea_;
    IntRect detailArea_;
    IntRect bottomBar_;
};

// Lays the panel's children out for its size: the frame and its inner
// child, the five row labels, the detail list with its scrolling container
// and every item in it, and the button bar. The last row is hidden only
// when asked and the detail list and its container are there. Nothing for
// a null panel, metrics that are not responsive or a panel less than 1 wide
// or high; a missing child is skipped.
void ApplyPanelLayout(WidgetNode* panel, const UiMetrics& metrics, bool hideLastRowRequested);
// One item of the detail list at its Y: a heading a line high with its
// text emphasised across it; any other item a control high with its icon,
// its text after the icon and its value across the whole item. Nothing for
// a null item or metrics that are not responsive.
void LayoutDetailItem(WidgetNode* item, const UiMetrics& metrics, bool heading);
// Sets the bounds; a text label also gets the regular or emphasised font
// (an emphasised font it has stays), no wrap, centred alignment and
// fitting. Null: nothing.
void PlaceEmphasisLabel(WidgetNode* widget, const IntRect& rect, bool emphasised);

} // namespace Veltor::Common
