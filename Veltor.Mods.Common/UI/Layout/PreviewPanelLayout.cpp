/*
 * Computes the rectangles of a preview panel and writes them into the widgets found under it.
 * Create is pure arithmetic: it takes the bar off the bottom, sizes the square picture from what
 * is left, places the rows and gives the remainder to the detail area. ApplyPanelLayout looks the
 * widgets up first, since their presence decides which options Create gets, then hands each detail
 * item to LayoutDetailItem. Labels inside the items go through PlaceEmphasisLabel, which also
 * picks their font.
 */
#include "Veltor.Mods.Common/UI/Layout/PreviewPanelLayout.h"

#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Mods.Common/UI/Layout/ListPanelLayout.h"
#include "Veltor.Mods.Common/UI/Layout/TextFitting.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/UiMetrics.h"

#include <algorithm>
#include <optional>

namespace Veltor::Common {

PreviewPanelLayout PreviewPanelLayout::Create(int32_t width, int32_t height, const UiMetrics& metrics, bool hideLastRow,
                                              bool withBottomBar) {
    const int32_t w = std::max(1, width);
    const int32_t h = std::max(1, height);
    const int32_t c = metrics.ControlSize();
    const int32_t g = metrics.Spacing();
    const int32_t rowH = std::min(metrics.LineHeight(), h);

    PreviewPanelLayout layout;
    layout.bounds_ = {0, 0, w, h};
    // Without a bar the height is 0 and bottomY equals the panel height, so the formulas below
    // serve both cases.
    const int32_t barH = withBottomBar ? std::min(c, h) : 0;
    layout.bottomBar_ = {0, std::max(0, h - barH), w, barH};
    const int32_t bottomY = layout.bottomBar_.Y;
    const auto rowCount = static_cast<int32_t>(layout.rows_.size());
    if (metrics.Compact()) {
        // The smallest of three limits: the height above the bar, the width that leaves two
        // controls and a gap for the rows (but at least one control), and the width that leaves
        // the rows one pixel. With w 300, bottomY 360, control 40 and spacing 8 that is min(360,
        // 212, 291) = 212, so the rows start at 220 and are 80 wide.
        const int32_t side = std::min({bottomY, std::max(1, std::max(w - 2 * c - g, c)), std::max(1, w - g - 1)});
        layout.preview_ = {0, 0, side, side};
        layout.previewInner_ = InsetByOne(layout.preview_);
        // A panel too narrow for the rows still keeps them inside.
        const int32_t x = std::min(w - 1, layout.preview_.Right() + g);
        const int32_t colW = std::max(1, w - x);
        layout.rowsArea_ = {x, 0, colW, std::min(h, rowCount * rowH)};
        for (int32_t k = 0; k < rowCount; ++k) layout.rows_[static_cast<std::size_t>(k)] = {x, k * rowH, colW, rowH};
    } else {
        const int32_t side =
            std::min({std::max(c, bottomY - (rowCount + 1) * rowH - 2 * g), w, std::max(1, bottomY - g - rowH)});
        layout.preview_ = {0, 0, side, side};
        layout.previewInner_ = InsetByOne(layout.preview_);
        const int32_t y0 = std::min(bottomY, layout.preview_.Bottom() + g);
        layout.rowsArea_ = {0, y0, w, std::min(rowCount * rowH, std::max(1, bottomY - y0))};
        for (int32_t k = 0; k < rowCount; ++k) layout.rows_[static_cast<std::size_t>(k)] = {0, y0 + k * rowH, w, rowH};
    }
    // The fifth row keeps its position and loses its height, and rowsArea_ still spans five rows.
    if (hideLastRow) layout.rows_[4].Height = 0;
    const IntRect& last = layout.rows_[hideLastRow ? 3 : 4];
    // The picture can end below the rows when they stand beside it, so the lower of the two
    // bottoms counts.
    const int32_t dy = std::min(bottomY, std::max(layout.preview_.Bottom(), last.Bottom()) + g);
    layout.detailArea_ = {0, dy, w, std::max(1, bottomY - dy)};
    return layout;
}

void ApplyPanelLayout(WidgetNode* panel, const UiMetrics& metrics, bool hideLastRowRequested) {
    if (panel == nullptr || !metrics.Responsive() || panel->Bounds.Width < 1 || panel->Bounds.Height < 1) return;
    WidgetNode* bar = FindChildById(panel, PreviewPanelIds::ButtonBar);
    WidgetNode* detail = FindChildById(panel, PreviewPanelIds::DetailList);
    // The first child of the detail list is taken as its container; without one the fifth row
    // stays visible even if hiding was requested.
    WidgetNode* container =
        detail != nullptr && !detail->Children().empty() ? detail->Children().front().get() : nullptr;
    const PreviewPanelLayout layout =
        PreviewPanelLayout::Create(panel->Bounds.Width, panel->Bounds.Height, metrics,
                                   hideLastRowRequested && detail != nullptr && container != nullptr, bar != nullptr);

    if (WidgetNode* frame = FindChildById(panel, PreviewPanelIds::PreviewFrame)) {
        frame->Bounds = layout.Preview();
        SetChildBoundsById(frame, PreviewPanelIds::PreviewInner, layout.PreviewInner());
    }
    for (std::size_t k = 0; k < PreviewPanelIds::Rows.size(); ++k)
        ListPanelLayout::PlaceLabel(FindChildById(panel, PreviewPanelIds::Rows[k]), layout.Rows()[k], false);

    if (detail != nullptr) {
        detail->Bounds = layout.DetailArea();
        if (container != nullptr) {
            // Relative to the detail list, hence the origin at 0, 0.
            container->Bounds = {0, 0, detail->Bounds.Width, detail->Bounds.Height};
            if (auto* scroll = TypeCast<ScrollAreaControl>(container)) {
                const int32_t inner = std::max(1, scroll->Bounds.Width - scroll->ScrollbarWidth);
                for (const std::shared_ptr<WidgetNode>& item : scroll->Children()) {
                    if (item == nullptr) continue;
                    // The width has to be set before LayoutDetailItem, which reads it from the
                    // item; Y is kept and the height is replaced there.
                    item->Bounds = {0, item->Bounds.Y, inner, item->Bounds.Height};
                    LayoutDetailItem(item.get(), metrics, item->Id && *item->Id == PreviewPanelIds::Heading);
                }
            }
        }
    }
    if (bar != nullptr) bar->Bounds = layout.BottomBar();
}

void LayoutDetailItem(WidgetNode* item, const UiMetrics& metrics, bool heading) {
    if (item == nullptr || !metrics.Responsive()) return;
    const int32_t h = heading ? metrics.LineHeight() : metrics.ControlSize();
    item->Bounds = {0, item->Bounds.Y, std::max(1, item->Bounds.Width), h};
    const int32_t width = item->Bounds.Width;
    const IntRect full(0, 0, width, h);
    if (heading) {
        PlaceEmphasisLabel(FindChildById(item, PreviewPanelIds::ItemText), full, true);
        return;
    }
    // A fifth of the width, at most a square: at height 40 an item 300 wide gets a 40 pixel icon,
    // one 100 wide gets 20, and one narrower than 10 gets 1.
    const int32_t iconW = std::min(h, width >= 10 ? width / 5 : 1);
    SetChildBoundsById(item, PreviewPanelIds::ItemIcon, {0, 0, iconW, h});
    const int32_t x = std::min(width, metrics.Spacing() + iconW);
    PlaceEmphasisLabel(FindChildById(item, PreviewPanelIds::ItemText), {x, 0, std::max(1, width - x), h}, false);
    PlaceEmphasisLabel(FindChildById(item, PreviewPanelIds::ItemValue), full, false);
}

void PlaceEmphasisLabel(WidgetNode* widget, const IntRect& rect, bool emphasised) {
    if (widget == nullptr) return;
    widget->Bounds = rect;
    if (auto* label = TypeCast<TextLabelControl>(widget)) {
        const std::optional<std::string_view> present =
            label->FontName.empty() ? std::nullopt : std::optional<std::string_view>(label->FontName);
        // The font is settled before PlaceLabel so that the text is fitted in the font it will be
        // shown in. An empty name counts as no font.
        label->FontName = UiMetrics::ChooseLabelFont(present, false, emphasised);
        ListPanelLayout::PlaceLabel(label, rect, false);
    }
}

} // namespace Veltor::Common
