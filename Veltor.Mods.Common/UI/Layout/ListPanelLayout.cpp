/*
 * Computes the rectangles of a list panel and assigns them to widgets found by identifier. Create
 * is pure arithmetic with two arrangements: a square main area beside a column, or a main area
 * across the panel with rows beneath it. Apply computes a layout for each value of the
 * side-by-side flag and picks between them page by page, while ApplyVariant places just two
 * buttons again. The placing helpers accept null, so a page or child that is absent is skipped.
 */
#include "Veltor.Mods.Common/UI/Layout/ListPanelLayout.h"

#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Layout/TextFitting.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/UiMetrics.h"

#include <algorithm>

namespace Veltor::Common {

namespace {

// A row of the given height at y, held inside the panel's height.
IntRect PanelRowAt(int32_t x, int32_t y, int32_t width, int32_t height, int32_t panelHeight) {
    // In a panel 100 high, a row of 20 asked for at 95 moves up to 80. A row taller than the panel
    // starts at 0.
    return {x, std::max(0, std::min(y, panelHeight - height)), width, height};
}

// The null test comes first because the size tests read the root.
bool ListPanelUsable(WidgetNode* root, const UiMetrics& metrics) {
    return root != nullptr && metrics.Responsive() && root->Bounds.Width >= 1 && root->Bounds.Height >= 1;
}

} // namespace

// Searches direct children only and returns the first match. A null widget gives null, so lookups
// can be nested without checks between them.
WidgetNode* FindChildById(WidgetNode* widget, std::string_view id) {
    if (widget == nullptr) return nullptr;
    for (const std::shared_ptr<WidgetNode>& child : widget->Children())
        if (child != nullptr && child->Id && *child->Id == id) return child.get();
    return nullptr;
}

void SetChildBoundsById(WidgetNode* widget, std::string_view id, const IntRect& rect) {
    if (WidgetNode* child = FindChildById(widget, id)) child->Bounds = rect;
}

IntRect InsetByOne(const IntRect& rect) {
    // The size stays at least 1, so a rectangle 1 or 2 pixels wide still yields a width of 1.
    return {rect.X + 1, rect.Y + 1, std::max(1, rect.Width - 2), std::max(1, rect.Height - 2)};
}

// The column arrangement needs both compact metrics and sideBySide. Otherwise the stacked one is
// used, and sideBySide merely changes how much height is reserved under the main area.
ListPanelLayout ListPanelLayout::Create(int32_t width, int32_t height, const UiMetrics& metrics, bool sideBySide) {
    const int32_t w = std::max(1, width);
    const int32_t h = std::max(1, height);
    const int32_t c = metrics.ControlSize();
    const int32_t g = metrics.Spacing();
    const int32_t rowH = std::min(metrics.LineHeight(), h);
    const int32_t blockH = std::min(2 * metrics.LineHeight(), h);
    const int32_t btnH = std::min(c, h);

    ListPanelLayout layout;
    layout.bounds_ = {0, 0, w, h};
    if (metrics.Compact() && sideBySide) {
        // The square is limited by the height and by a column of three controls and a gap. With
        // control 48, gap 8 and height 300, width 600 gives a side of 300, while width 400 gives
        // 240 and leaves a column of 152. The last bound leaves the column at least one pixel on
        // panels wide enough for the gap.
        const int32_t side = std::min({h, std::max(1, std::max(w - 3 * c - 2 * g, c)), std::max(1, w - g - 1)});
        layout.mainArea_ = {0, 0, side, side};
        layout.mainInner_ = InsetByOne(layout.mainArea_);
        // A panel too narrow for the column still keeps it inside.
        const int32_t x = std::min(w - 1, layout.mainArea_.Right() + g);
        const int32_t colW = std::max(1, w - x);
        layout.sideArea_ = {x, 0, colW, h};
        layout.titleRow_ = {x, 0, colW, rowH};
        layout.infoRow1_ = PanelRowAt(x, layout.titleRow_.Bottom() + g, colW, rowH, h);
        layout.infoRow2_ = PanelRowAt(x, layout.infoRow1_.Bottom() + g, colW, rowH, h);
        // The text block covers the space of the info rows; Apply fills one or the other on a
        // given page.
        layout.textBlock_ = {x, std::min(h - blockH, layout.titleRow_.Bottom()), colW, blockH};
        const int32_t bottomY = std::max(0, h - btnH);
        layout.bottomButton_.fill({x, bottomY, colW, btnH});
        layout.secondButton_ = {x, std::max(0, bottomY - (btnH + g)), colW, btnH};
        // In the column this row lies straight above the bottom button, in the second button's
        // space. The stacked arrangement puts it above both buttons.
        layout.rowAboveButtons_ = {x, std::max(0, bottomY - (rowH + g)), colW, rowH};
        layout.textBlock2_ = {x, std::min(h - blockH, layout.textBlock_.Bottom()), colW, blockH};
        return layout;
    }
    // With control 48, line height 20 and gap 8 this reserves 208 for two buttons, two rows and a
    // text block, or 84 for three rows.
    const int32_t reserved = sideBySide ? 2 * (btnH + rowH) + blockH + 4 * g : 3 * (g + rowH);
    // The main area keeps at least one control's height, yet leaves room for the title row and its
    // gap if it can. A height of 300 gives 92 with 208 reserved and 216 with 84 reserved.
    const int32_t listH = std::min(std::max(c, h - reserved), std::max(1, h - (rowH + g)));
    layout.mainArea_ = {0, 0, w, listH};
    layout.mainInner_ = InsetByOne(layout.mainArea_);
    const int32_t y0 = std::min(h - rowH, layout.mainArea_.Bottom() + g);
    layout.sideArea_ = {0, y0, w, std::max(1, h - y0)};
    layout.titleRow_ = {0, y0, w, rowH};
    layout.infoRow1_ = PanelRowAt(0, layout.titleRow_.Bottom() + g, w, rowH, h);
    layout.infoRow2_ = PanelRowAt(0, layout.infoRow1_.Bottom() + g, w, rowH, h);
    // Starts where the first info row does, so here a gap separates it from the title.
    layout.textBlock_ = {0, layout.infoRow1_.Y, w, blockH};
    layout.textBlock2_ = {0, std::min(h - blockH, layout.textBlock_.Bottom() + g), w, blockH};
    const int32_t bottomY = std::max(0, h - btnH);
    layout.bottomButton_.fill({0, bottomY, w, btnH});
    const int32_t y2 = std::max(0, bottomY - (btnH + g));
    layout.secondButton_ = {0, y2, w, btnH};
    layout.rowAboveButtons_ = {0, std::max(0, y2 - (rowH + g)), w, rowH};
    return layout;
}

void ListPanelLayout::Apply(WidgetNode* root, const UiMetrics& metrics) {
    if (!ListPanelUsable(root, metrics)) return;
    WidgetNode* container = FindChildById(root, ListPanelIds::Container);
    if (container == nullptr) return;
    const int32_t width = root->Bounds.Width;
    const int32_t height = root->Bounds.Height;
    container->Bounds = {0, 0, width, height};
    // The second layout is a real column only under compact metrics; otherwise it is the stacked
    // arrangement with more room reserved.
    const ListPanelLayout stacked = Create(width, height, metrics, false);
    const ListPanelLayout side = Create(width, height, metrics, true);

    // The indices used below follow the order of ListPanelIds::Pages, so reordering that list
    // moves rectangles to the wrong pages.
    std::array<WidgetNode*, ListPanelIds::Pages.size()> pages{};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        pages[i] = FindChildById(container, ListPanelIds::Pages[i]);
        if (pages[i] != nullptr) pages[i]->Bounds = {0, 0, width, height};
    }
    ApplyPageArea(pages[0], stacked);
    ApplyPageArea(pages[1], side);

    PlaceLabel(FindChildById(pages[2], ListPanelIds::InfoLabel1), stacked.InfoRow1(), false);
    PlaceLabel(FindChildById(pages[2], ListPanelIds::InfoLabel2), stacked.InfoRow2(), false);
    PlaceLabel(FindChildById(pages[3], ListPanelIds::DetailLabel1), stacked.InfoRow1(), false);
    PlaceLabel(FindChildById(pages[3], ListPanelIds::DetailLabel2), stacked.InfoRow2(), false);

    PlaceLabel(FindChildById(pages[4], ListPanelIds::Description), side.TextBlock(), true);
    // The notes receive bounds alone; their font, wrapping and fitting stay as they are.
    SetChildBoundsById(pages[4], ListPanelIds::DescriptionNote, side.RowAboveButtons());
    PlaceLabel(FindChildById(pages[8], ListPanelIds::Summary), side.TextBlock(), true);
    SetChildBoundsById(pages[8], ListPanelIds::SummaryNote, side.RowAboveButtons());

    PlaceLabel(FindChildById(pages[5], ListPanelIds::InfoLabel1), side.InfoRow1(), false);
    PlaceLabel(FindChildById(pages[5], ListPanelIds::InfoLabel2), side.InfoRow2(), false);
    PlaceButton(FindChildById(pages[5], ListPanelIds::Action), side.BottomButton());

    // This button, the confirm button and the action of page 5 share one rectangle.
    PlaceButton(FindChildById(container, ListPanelIds::BottomButton), side.BottomButton());
    PlaceButton(FindChildById(pages[6], ListPanelIds::Action), side.SecondButton());
    PlaceLabel(FindChildById(container, ListPanelIds::Message), side.TextBlock(), true);
    PlaceLabel(FindChildById(container, ListPanelIds::SubMessage), side.TextBlock(), true);
    PlaceButton(FindChildById(container, ListPanelIds::ConfirmButton), side.BottomButton());

    for (WidgetNode* page : {pages[7], pages[9]}) {
        PlaceLabel(FindChildById(page, ListPanelIds::Text1), side.TextBlock(), true);
        PlaceLabel(FindChildById(page, ListPanelIds::Text2), side.TextBlock2(), true);
    }
}

// Expects the container's own bounds to be set already, as Apply does; it places the bottom button
// for the flag and the action of page 6.
void ListPanelLayout::ApplyVariant(WidgetNode* root, const UiMetrics& metrics, bool flag) {
    if (!ListPanelUsable(root, metrics)) return;
    WidgetNode* container = FindChildById(root, ListPanelIds::Container);
    if (container == nullptr) return;
    const ListPanelLayout side = Create(root->Bounds.Width, root->Bounds.Height, metrics, true);
    PlaceButton(FindChildById(container, ListPanelIds::BottomButton), side.BottomButton(flag));
    PlaceButton(FindChildById(FindChildById(container, ListPanelIds::Pages[6]), ListPanelIds::Action),
                side.SecondButton());
}

void ListPanelLayout::ApplyPageArea(WidgetNode* page, const ListPanelLayout& layout) {
    WidgetNode* area = FindChildById(page, ListPanelIds::Area);
    if (area != nullptr) area->Bounds = layout.MainArea();
    // The inner container is looked up inside the area, not the page; a null area makes this a
    // no-op.
    SetChildBoundsById(area, ListPanelIds::Container, layout.MainInner());
    PlaceLabel(FindChildById(page, ListPanelIds::Title), layout.TitleRow(), false);
}

void ListPanelLayout::PlaceLabel(WidgetNode* widget, const IntRect& rect, bool wrap) {
    if (widget == nullptr) return;
    // Any widget takes the rectangle; the text settings below apply to labels alone.
    widget->Bounds = rect;
    auto* label = TypeCast<TextLabelControl>(widget);
    if (label == nullptr) return;
    // An unwrapped label keeps the font it has, so a label once placed as wrapped does not get its
    // earlier font back.
    if (wrap) label->FontName = WrappedTextFont;
    label->WordWrap = wrap;
    label->HorizontalAlignment = 1;
    EnableLabelFitting(*label, wrap);
}

void ListPanelLayout::PlaceButton(WidgetNode* widget, const IntRect& rect) {
    if (widget == nullptr) return;
    widget->Bounds = rect;
    // A widget of another class still gets its bounds, but no text fitting.
    if (auto* button = TypeCast<ClickableControl>(widget)) EnableButtonFitting(*button);
}

} // namespace Veltor::Common
