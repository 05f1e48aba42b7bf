/*
 * Turns a SidePanelLayout's body rectangles and units into widget bounds, working from the page
 * down to single rows. LayoutSpecialPage places the title row, scroll area and bottom strip, then
 * hands over to LayoutOptionGrid and LayoutNowPlayingPanel. The grid walks the scroll area's
 * children and passes each to StretchRowTo or SplitRowLabelControl. Bounds are given relative to
 * the parent widget, so each level starts again from 0, 0 or subtracts its origin. The scroll area
 * must have its bounds and spacing before the grid runs, because the grid reads both.
 */
#include "Veltor.Mods.Common/UI/Layout/SettingsSpecialPage.h"

#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Mods.Common/UI/Layout/SettingsPageScaling.h"
#include "Veltor.Mods.Common/UI/Layout/SettingsPanelLogic.h"
#include "Veltor.Mods.Common/UI/Layout/SidePanelLayout.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Veltor::Common {

// The body rectangles are in window coordinates; subtracting the body's location makes them
// relative to the page, which assumes the page itself sits at the body's origin.
void LayoutSpecialPage(SettingsPanelLogic& panel, WidgetNode& page, const SidePanelLayout& l) {
    const Int2Pair origin = l.Body().Location();
    const IntRect title = RelativeTo(l.BodyTitle(), origin);
    const IntRect middle = RelativeTo(l.BodyMiddle(), origin);
    const IntRect bottom = RelativeTo(l.BodyBottom(), origin);
    const int32_t u = l.Unit48();
    const int32_t a90 = l.ScaleIfResponsive(90);
    const int32_t a70 = l.ScaleIfResponsive(70);
    const int32_t a4 = l.ScaleIfResponsive(4);
    // Two labels, two controls of equal width w and three gaps fill the row. Unscaled, a 600 wide
    // title gives (600 - 90 - 70 - 12) / 2 = 214. The first pair is placed from the left edge and
    // the second from the right, so an odd pixel lost in the division widens the middle gap.
    const int32_t w = std::max(u, (title.Width - a90 - a70 - 3 * a4) / 2);

    page.GetByIdOrFail(SettingsPageIds::TitleLabel).Bounds = {title.X, title.Y, a70, title.Height};
    page.GetByIdOrFail(SettingsPageIds::TitleControl).Bounds = {title.X + a70 + a4, title.Y, w, title.Height};
    page.GetByIdOrFail(SettingsPageIds::SecondLabel).Bounds = {title.Right() - a4 - a90 - w, title.Y, a90,
                                                               title.Height};
    page.GetByIdOrFail(SettingsPageIds::SecondControl).Bounds = {title.Right() - w, title.Y, w, title.Height};

    if (auto* scroll = page.GetById<ScrollAreaControl>(SettingsPageIds::ScrollArea)) {
        scroll->Bounds = middle;
        const SettingsPanelLogic::ScrollValues* recorded = panel.DesignedScroll(*scroll);
        // A compact pass overwrites the placement with ScrollbarNone, so a wide pass takes it from
        // the recorded design rather than from the widget's present value.
        scroll->ScrollbarPlacement = l.Compact()           ? ScrollAreaControl::ScrollbarNone
                                     : recorded != nullptr ? recorded->ScrollbarPlacement
                                                           : scroll->ScrollbarPlacement;
        scroll->ScrollbarWidth = l.Compact() ? 0 : u;
        scroll->TopBottomSpacing = l.ScaleIfResponsive(4);
        scroll->ItemSpacing = l.ScaleIfResponsive(6);
    }
    if (WidgetNode* frame = page.GetById(SettingsPageIds::Frame)) {
        frame->Bounds = middle;
        SetBoundsIfNotNull(frame->GetById(SettingsPageIds::FrameContent), {0, 0, middle.Width, middle.Height});
    }
    // This comes after the block above because the column width follows from the scroll area's new
    // width, and the first row's y from its new TopBottomSpacing.
    if (auto* scroll = page.GetById<ScrollAreaControl>(SettingsPageIds::ScrollArea)) LayoutOptionGrid(*scroll, l);
    if (WidgetNode* nowPlaying = page.GetById(SettingsPageIds::NowPlaying)) {
        nowPlaying->Bounds = bottom;
        SetBoundsIfNotNull(nowPlaying->GetById(SettingsPageIds::NowPlayingContent),
                           {0, 0, bottom.Width, bottom.Height});
    }
    // The lookups start at the page, yet the rectangles count from 0, 0 of the bottom strip: only
    // its size is passed, since its position is already in the now-playing widget's bounds.
    LayoutNowPlayingPanel(l, page, {bottom.Width, bottom.Height});
    const std::vector<std::shared_ptr<WidgetNode>> children = page.Children();
    for (const std::shared_ptr<WidgetNode>& child : children)
        if (child != nullptr) StyleTreeFonts(*child);
}

void LayoutOptionGrid(ScrollAreaControl& scroll, const SidePanelLayout& l) {
    const int32_t u = l.Unit48();
    const int32_t m = l.ScaleIfResponsive(6);
    const int32_t columns = l.TabStripColumns();
    const int32_t colW = l.ItemWidth(scroll.Bounds.Width);
    // With two columns this is colW + m + colW, the right edge of the second column, so headings
    // end flush with the options below them.
    const int32_t rowW = (l.Compact() ? 0 : m) + columns * colW;
    int32_t y = scroll.TopBottomSpacing;
    int32_t col = 0;
    const std::vector<std::shared_ptr<WidgetNode>> items = scroll.Children();
    for (const std::shared_ptr<WidgetNode>& item : items) {
        if (item == nullptr) continue;
        if (item->Id && *item->Id == SettingsPageIds::Heading) {
            // A heading after a half-filled row first closes that row, or it would cover the row's
            // option. Unscaled with top spacing 4, three options in two columns sit at y 4, 4 and
            // 58; a heading then goes to 112 and the next option to 112 + 32 + 6 = 150.
            if (col != 0) {
                y += u + m;
                col = 0;
            }
            item->Bounds = {0, y, rowW, l.Unit32()};
            StretchRowTo(*item, rowW, l.Unit32());
            y += l.Unit32() + m;
            continue;
        }
        item->Bounds = {col * (colW + m), y, colW, u};
        SplitRowLabelControl(*item, colW, u, l);
        // y moves on only when the row is full, so options sharing a row share its y. Null
        // children were skipped earlier and take no cell.
        if (++col == columns) {
            y += u + m;
            col = 0;
        }
    }
    // A last row that is not full has not been added to y yet. Without this step the content
    // height would leave it out and it could not be scrolled fully into view.
    if (col != 0) y += u + m;
    scroll.ContentHeight = y + scroll.TopBottomSpacing;
}

// Despite their names, left is the width of the button group and right is the x where it begins.
// Unscaled at width 600, the picture takes 120, left is 200 and right 400; the texts span 124 to
// 396 and the buttons start at 400, 468 and 536.
void LayoutNowPlayingPanel(const SidePanelLayout& l, WidgetNode& panel, Int2Pair size) {
    const int32_t u = l.Unit48();
    const int32_t g = l.ScaleIfResponsive(4);
    const int32_t width = size.X;
    const int32_t picW = std::max(width / 5, u);
    // The group wants a third of the width, but at least three 48-unit buttons with two gaps. The
    // outer limit wins over both and keeps room for the picture, three gaps and one unit of text.
    const int32_t left = std::min(std::max(2 * g + 3 * u, width / 3), width - 3 * g - u - picW);
    const int32_t right = width - left;
    const int32_t textW = std::max(u, right - 2 * g - picW);
    const int32_t b = (left - 2 * g) / 3;
    SetBoundsIfNotNull(panel.GetById(SettingsPageIds::Picture), {0, 0, picW, u});
    SetBoundsIfNotNull(panel.GetById(SettingsPageIds::Title), {g + picW, 0, textW, u});
    SetBoundsIfNotNull(panel.GetById(SettingsPageIds::Subtitle), {g + picW, u, textW, std::max(1, size.Y - u)});
    SetBoundsIfNotNull(panel.GetById(SettingsPageIds::FirstButton), {right, 0, b, u});
    SetBoundsIfNotNull(panel.GetById(SettingsPageIds::SecondButton), {right + g + b, 0, b, u});
    const int32_t thirdX = right + 2 * (g + b);
    // The third button runs to the panel's edge instead of using b, so it takes up the remainder
    // of the division by three.
    SetBoundsIfNotNull(panel.GetById(SettingsPageIds::ThirdButton), {thirdX, 0, width - thirdX, u});
}

void StretchRowTo(WidgetNode& row, int32_t width, int32_t height) {
    SetBoundsIfNotNull(row.GetById(SettingsPageIds::RowBackground), {0, 0, width, height});
    SetBoundsIfNotNull(row.GetById(SettingsPageIds::RowLabel), {0, 0, width, height});
    StyleTreeFonts(row);
}

void SplitRowLabelControl(WidgetNode& row, int32_t width, int32_t height, const SidePanelLayout& l) {
    const int32_t g = l.ScaleIfResponsive(4);
    // The control never gets narrower than one 48 unit. Unscaled, a 300 wide row gives it 120 and
    // the label 176; at width 100 two fifths would be 40, so it gets 48 and the label 48.
    const int32_t cw = std::max(l.Unit48(), 2 * width / 5);
    SetBoundsIfNotNull(row.GetById(SettingsPageIds::RowLabel), {0, 0, std::max(1, width - cw - g), height});
    SetBoundsIfNotNull(row.GetById(SettingsPageIds::RowControl), {width - cw, 0, cw, height});
    StyleTreeFonts(row);
}

} // namespace Veltor::Common
