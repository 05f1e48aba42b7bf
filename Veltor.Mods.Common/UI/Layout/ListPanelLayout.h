#pragma once

// The layout of a paged list panel whose pages share one arrangement: a
// main area (a list, or a picture in a one-pixel frame), text rows beside
// or below it, two-line text blocks and buttons at the bottom. Stacked, the
// main area spans the width at the top; side by side (compact screens, on
// request) a square main area stands left of a column that holds the rest.
// Rectangles are pixels relative to the panel's top-left corner.
//
// Also the widget helpers the responsive layouts share: finding a direct
// child by identifier and placing a label or a button so that its text fits
// its new size.

#include "Veltor.Game/Primitives/IntRect.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Veltor {
class WidgetNode;
}

namespace Veltor::Common {

class UiMetrics;

// The first direct child (in child order) whose identifier equals the id;
// null for a null widget or no match. Grandchildren are never searched.
WidgetNode* FindChildById(WidgetNode* widget, std::string_view id);
// Sets that child's bounds when there is one.
void SetChildBoundsById(WidgetNode* widget, std::string_view id, const IntRect& rect);
// Shrunk by one pixel on every side, each size at least 1.
IntRect InsetByOne(const IntRect& rect);

// The identifiers the panels that use this layout give their widgets.
struct ListPanelIds {
    // The container of the pages (and the inner child of a page's area).
    static constexpr std::string_view Container = "CONTAINER";
    static constexpr std::array<std::string_view, 10> Pages = {"PAGE_0", "PAGE_1", "PAGE_2", "PAGE_3", "PAGE_4",
                                                               "PAGE_5", "PAGE_6", "PAGE_7", "PAGE_8", "PAGE_9"};
    static constexpr std::string_view Area = "AREA";
    static constexpr std::string_view Title = "TITLE";
    // Pages 2 and 5.
    static constexpr std::string_view InfoLabel1 = "INFO_1";
    static constexpr std::string_view InfoLabel2 = "INFO_2";
    // Page 3.
    static constexpr std::string_view DetailLabel1 = "DETAIL_1";
    static constexpr std::string_view DetailLabel2 = "DETAIL_2";
    // Page 4.
    static constexpr std::string_view Description = "DESCRIPTION";
    static constexpr std::string_view DescriptionNote = "DESCRIPTION_NOTE";
    // Page 8.
    static constexpr std::string_view Summary = "SUMMARY";
    static constexpr std::string_view SummaryNote = "SUMMARY_NOTE";
    // Pages 5 and 6.
    static constexpr std::string_view Action = "ACTION";
    // Children of the container.
    static constexpr std::string_view BottomButton = "BOTTOM_BUTTON";
    static constexpr std::string_view Message = "MESSAGE";
    static constexpr std::string_view SubMessage = "SUB_MESSAGE";
    static constexpr std::string_view ConfirmButton = "CONFIRM_BUTTON";
    // Pages 7 and 9.
    static constexpr std::string_view Text1 = "TEXT_1";
    static constexpr std::string_view Text2 = "TEXT_2";
};

class ListPanelLayout {
public:
    // The font a wrapped label takes.
    static constexpr std::string_view WrappedTextFont = "Regular";

    // Sizes below 1 count as 1. Side by side only when the metrics are
    // compact and sideBySide is set.
    static ListPanelLayout Create(int32_t width, int32_t height, const UiMetrics& metrics, bool sideBySide);

    // Lays the whole panel under root out: the container fills it, the ten
    // pages fill the container, and each page's children take their
    // rectangles (stacked for page 0, side by side where asked for the
    // others). Nothing without a root, with metrics that are not
    // responsive, with a root less than 1 wide or high, or without the
    // container; a missing child is skipped.
    static void Apply(WidgetNode* root, const UiMetrics& metrics);
    // Only the buttons at the bottom, from one of the two copies of the
    // bottom button (which hold the same rectangle).
    static void ApplyVariant(WidgetNode* root, const UiMetrics& metrics, bool flag);
    // A page's area, its inner child and its title.
    static void ApplyPageArea(WidgetNode* page, const ListPanelLayout& layout);

    // Sets the bounds; a text label also gets the wrapped-text font (when
    // wrapping), the wrap flag, centred alignment and fitting. Null: nothing.
    static void PlaceLabel(WidgetNode* widget, const IntRect& rect, bool wrap);
    // Sets the bounds; a button also gets its caption fitted. Null: nothing.
    static void PlaceButton(WidgetNode* widget, const IntRect& rect);

    const IntRect& Bounds() const noexcept { return bounds_; }
    const IntRect& MainArea() const noexcept { return mainArea_; }
    const IntRect& MainInner() const noexcept { return mainInner_; }
    const IntRect& SideArea() const noexcept { return sideArea_; }
    const IntRect& TitleRow() const noexcept { return titleRow_; }
    const IntRect& InfoRow1() const noexcept { return infoRow1_; }
    const IntRect& InfoRow2() const noexcept { return infoRow2_; }
    const IntRect& TextBlock() const noexcept { return textBlock_; }
    const IntRect& TextBlock2() const noexcept { return textBlock2_; }
    const IntRect& RowAboveButtons() const noexcept { return rowAboveButtons_; }
    const IntRect& BottomButton() const noexcept { return bottomButton_[0]; }
    // The copy the flag selects (both are the same rectangle).
    const IntRect& BottomButton(bool flag) const noexcept { return bottomButton_[flag ? 1 : 0]; }
    const IntRect& SecondButton() const noexcept { return secondButton_; }

    // The same rectangles under the names the preview-pane layouts use: the
    // preview frame and picture, the content beside or below it, three
    // one-line texts, two two-line blocks, the line above the buttons and the
    // three action rows (the bottom one in two equal slots).
    IntRect FullRect() const noexcept { return bounds_; }
    IntRect PreviewRect() const noexcept { return mainArea_; }
    IntRect PreviewInnerRect() const noexcept { return mainInner_; }
    IntRect ContentRect() const noexcept { return sideArea_; }
    IntRect Line1Rect() const noexcept { return titleRow_; }
    IntRect Line2Rect() const noexcept { return infoRow1_; }
    IntRect Line3Rect() const noexcept { return infoRow2_; }
    IntRect Block1Rect() const noexcept { return textBlock_; }
    IntRect Block2Rect() const noexcept { return textBlock2_; }
    IntRect FooterLineRect() const noexcept { return rowAboveButtons_; }
    IntRect ActionRect() const noexcept { return bottomButton_[0]; }
    IntRect AltActionRect() const noexcept { return bottomButton_[1]; }
    IntRect UpperActionRect() const noexcept { return secondButton_; }

private:
    ListPanelLayout() = default;

    IntRect bounds_;
    IntRect mainArea_;
    IntRect mainInner_;
    IntRect sideArea_;
    IntRect titleRow_;
    IntRect infoRow1_;
    IntRect infoRow2_;
    IntRect textBlock_;
    IntRect textBlock2_;
    IntRect rowAboveButtons_;
    std::array<IntRect, 2> bottomButton_;
    IntRect secondButton_;
};

} // namespace Veltor::Common
