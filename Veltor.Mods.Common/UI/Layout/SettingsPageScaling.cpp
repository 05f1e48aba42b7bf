/*
 * Turns a settings page's recorded sizes into touch sizes, from the list down to the single
 * control. LayoutScrollList derives one width ratio for the list and a height factor per row,
 * ScaleControlTree applies both to the row's tree, SplitRowCells spreads the row's cells, and the
 * scroll area's own layout restacks the rows at the end. Scaling reads the designed bounds kept by
 * SettingsPanelLogic, while the cell split reads the bounds just written, so the split has to come
 * after the scaling.
 */
#include "Veltor.Mods.Common/UI/Layout/SettingsPageScaling.h"

#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Controls/KeyBindingEntryControl.h"
#include "Veltor.Mods.Common/UI/Layout/LayoutCallbacks.h"
#include "Veltor.Mods.Common/UI/Layout/SettingsPanelLogic.h"
#include "Veltor.Mods.Common/UI/Layout/SidePanelLayout.h"
#include "Veltor.Mods.Common/UI/Layout/WidgetEntries.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaLayout.h"
#include "Veltor.Mods.Common/UI/Controls/SliderControl.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/UiMetrics.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace Veltor::Common {

namespace {

// Returned by value: a loop over it walks its own list and holds a reference to each child, so a
// change to the widget's children meanwhile can't invalidate it.
std::vector<std::shared_ptr<WidgetNode>> PageChildSnapshot(const WidgetNode& widget) { return widget.Children(); }

} // namespace

int32_t RoundScaled(int32_t v, double factor) noexcept {
    const double r = std::round(static_cast<double>(v) * factor);
    // NaN is the one value unequal to itself. It and out-of-range values must be caught before the
    // cast, which is undefined for them; the next two lines saturate, so 2147483647 at factor 2
    // gives INT32_MAX.
    if (!(r == r)) return 0;
    if (r >= 2147483647.0) return INT32_MAX;
    if (r <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(r);
}

IntRect ScaledRect(const SidePanelLayout& l, const IntRect& rect, bool nested, bool interactive, double xRatio,
                   double yFactor) {
    int32_t w = RoundScaled(rect.Width, xRatio);
    int32_t h = RoundScaled(rect.Height, yFactor);
    // The minimum applies after scaling and leaves X and Y alone. If Unit48 is 48, a button 20
    // wide at ratio 1.5 comes to 30 and is raised to 48.
    if (interactive) {
        w = std::max(l.Unit48(), w);
        h = std::max(l.Unit48(), h);
    }
    const int32_t x = RoundScaled(rect.X, xRatio);
    const int32_t y = nested ? RoundScaled(rect.Y, yFactor) : rect.Y;
    return {x, y, w, h};
}

std::pair<double, double> ContentRatio(const SidePanelLayout& l, int32_t oldWidth, int32_t scrollBarWidth,
                                       int32_t newWidth) {
    // Both widths are held at 1 or more, so the ratio stays positive and never divides by zero. If
    // Unit48 is 48, an old width of 424 with a bar of 24 and a new width of 848 give 800 / 400 =
    // 2.
    return {static_cast<double>(std::max(1, newWidth - l.Unit48())) / std::max(1, oldWidth - scrollBarWidth), 1.0};
}

bool IsInteractiveControl(const WidgetNode* widget) {
    return LayoutCallbacks::IsOfClass<ClickableControl, TextInputControl, SliderControl, KeyBindingEntryControl>()(
        widget);
}

bool HasMatchingEntry(WidgetNode& widget) {
    for (WidgetNode* entry : EnumerateEntries(widget))
        if (IsInteractiveControl(entry)) return true;
    return false;
}

void LayoutScrollList(SettingsPanelLogic& panel, WidgetNode& page, ScrollAreaControl& scroll,
                      const SidePanelLayout& l) {
    const IntRect ob = panel.DesignedBounds(scroll);
    const SettingsPanelLogic::ScrollValues* recorded = panel.DesignedScroll(scroll);
    // Read before the field is overwritten below; an area without a record falls back on its
    // present bar width.
    const int32_t sbw = recorded != nullptr ? recorded->ScrollbarWidth : scroll.ScrollbarWidth;
    const int32_t oldW = std::max(1, ob.Width - sbw);
    const int32_t newW = std::max(1, page.Bounds.Width - l.Unit48());
    const double ratio = static_cast<double>(newW) / oldW;

    scroll.Bounds = {0, 0, page.Bounds.Width, page.Bounds.Height};
    scroll.ScrollbarWidth = l.Unit48();
    scroll.TopBottomSpacing = l.ScaleIfResponsive(4);
    scroll.ItemSpacing = l.ScaleIfResponsive(6);

    for (const std::shared_ptr<WidgetNode>& item : PageChildSnapshot(scroll)) {
        if (item == nullptr) continue;
        const IntRect ib = panel.DesignedBounds(*item);
        // A row designed with no height is a spacer. It takes the else branch, which also keeps
        // the zero out of the division below.
        if (ib.Height >= 1) {
            const int32_t n = SmallestControlHeight(panel, *item);
            const bool small = item->Id && item->Id->find(SmallSettingsRowMarker) != std::string::npos;
            const int32_t target = small ? l.Unit32() : l.Unit48();
            // If Unit48 is 48, a normal row 30 high gets 1.6. The smallest control lowers that
            // only when it is taller than its row: 40 in a row of 30 gives 48 / 40 = 1.2. A row 60
            // high would get 0.8 and is held at 1, so rows don't shrink.
            double factor = static_cast<double>(target) / ib.Height;
            if (n >= 1) factor = std::min(factor, static_cast<double>(l.Unit48()) / n);
            factor = std::max(factor, 1.0);
            ScaleControlTree(panel, *item, l, false, ratio, factor);
            SplitRowCells(*item, l);
        } else {
            item->Bounds = {RoundScaled(ib.X, ratio), ib.Y, RoundScaled(ib.Width, ratio), l.ScaleIfResponsive(8)};
        }
    }
    // The rows still have their designed Y but new heights, so they are stacked again once the
    // last one is sized.
    if (scroll.Layout != nullptr) scroll.Layout->Reflow();
}

void ScaleControlTree(SettingsPanelLogic& panel, WidgetNode& widget, const SidePanelLayout& l, bool nested,
                      double xRatio, double yFactor) {
    // Each widget is scaled from its own designed rectangle with the same two factors, so nothing
    // compounds on the way down the tree.
    widget.Bounds = ScaledRect(l, panel.DesignedBounds(widget), nested, IsInteractiveControl(&widget), xRatio, yFactor);
    RestyleFont(widget);
    for (const std::shared_ptr<WidgetNode>& child : PageChildSnapshot(widget))
        if (child != nullptr) ScaleControlTree(panel, *child, l, true, xRatio, yFactor);
}

int32_t SmallestControlHeight(SettingsPanelLogic& panel, WidgetNode& widget) {
    // A hidden widget hides its whole subtree from the search, whatever the children's own state.
    if (!widget.IsShown()) return 0;
    int32_t h = IsInteractiveControl(&widget) ? panel.DesignedBounds(widget).Height : 0;
    for (const std::shared_ptr<WidgetNode>& child : PageChildSnapshot(widget)) {
        if (child == nullptr) continue;
        const int32_t c = SmallestControlHeight(panel, *child);
        // Zero means "no control found" and must not win the minimum: results of 0, 30 and 24 give
        // 24.
        if (c > 0) h = h == 0 ? c : std::min(h, c);
    }
    return h;
}

void SplitRowCells(WidgetNode& row, const SidePanelLayout& l) {
    std::vector<WidgetNode*> cells;
    for (const std::shared_ptr<WidgetNode>& child : PageChildSnapshot(row))
        if (SettingsPanelLogic::IsVisibleAndMatching()(child.get())) cells.push_back(child.get());
    // With three or more cells the row keeps the proportional places that the scaling gave it.
    if (cells.empty() || cells.size() > 2) return;
    const int32_t m = l.ScaleIfResponsive(10);
    const auto count = static_cast<int32_t>(cells.size());
    for (int32_t i = 0; i < count; ++i) {
        const auto [x, width] = ColumnSpan(row.Bounds.Width, count, i, m, m);
        PlaceCell(*cells[static_cast<std::size_t>(i)], x, width);
    }
}

std::pair<int32_t, int32_t> ColumnSpan(int32_t width, int32_t count, int32_t index, int32_t margin, int32_t gap) {
    if (count < 1) throw ArgumentOutOfRangeError("count", "A row needs at least one column.");
    if (index < 0 || index >= count)
        throw ArgumentOutOfRangeError("index", "The column index lies outside the row's columns.");
    const int32_t t = std::max(count, width);
    // Margin and gap give way before a column drops below one pixel. Width 12 with two columns and
    // 10 for both leaves margins of 5, no gap and columns 1 wide.
    const int32_t outer = margin < 0 ? 0 : std::min(margin, t - count >= 2 ? (t - count) / 2 : 0);
    const int32_t inner = t - 2 * outer;
    const int32_t g = count == 1 ? 0 : gap < 0 ? 0 : std::min(gap, std::max(0, (inner - count) / (count - 1)));
    const int32_t rest = inner - g * (count - 1);
    const int32_t each = rest / count;
    const int32_t rem = rest - each * count;
    // Width 201, two columns, margin and gap 10: 171 pixels remain, 85 each and 1 over. The cells
    // are (10, 86) and (106, 85), ending at 191, which leaves the right margin of 10.
    return {outer + index * (each + g) + std::min(rem, index), each + (index < rem ? 1 : 0)};
}

void PlaceCell(WidgetNode& cell, int32_t x, int32_t width) {
    // Taken from the width the cell has now, so it must be computed before the next line replaces
    // that width.
    const double ratio = static_cast<double>(width) / std::max(1, cell.Bounds.Width);
    cell.Bounds = {x, cell.Bounds.Y, width, cell.Bounds.Height};
    for (const std::shared_ptr<WidgetNode>& child : PageChildSnapshot(cell))
        if (child != nullptr) ScaleHorizontally(*child, ratio);
}

void ScaleHorizontally(WidgetNode& widget, double ratio) {
    // Works on the live bounds, unlike ScaleControlTree, so repeated calls multiply. It relies on
    // the bounds having been rebuilt from the design earlier in the same pass.
    const IntRect b = widget.Bounds;
    widget.Bounds = {RoundScaled(b.X, ratio), b.Y, RoundScaled(b.Width, ratio), b.Height};
    for (const std::shared_ptr<WidgetNode>& child : PageChildSnapshot(widget))
        if (child != nullptr) ScaleHorizontally(*child, ratio);
}

void RestyleFont(WidgetNode& widget) {
    if (auto* label = TypeCast<TextLabelControl>(&widget)) {
        // The label's present font name is the only sign of emphasis, so it is tested before it is
        // replaced.
        const bool emphasised = label->FontName.find(UiMetrics::EmphasisMarker) != std::string::npos;
        label->FontName = emphasised ? UiMetrics::EmphasisedFontName : UiMetrics::RegularFontName;
    } else if (auto* button = TypeCast<ClickableControl>(&widget)) {
        button->FontName = UiMetrics::EmphasisedFontName;
    } else if (auto* input = TypeCast<TextInputControl>(&widget)) {
        input->FontName = UiMetrics::RegularFontName;
    } else if (auto* binding = TypeCast<KeyBindingEntryControl>(&widget)) {
        binding->FontName = UiMetrics::RegularFontName;
    }
}

void StyleTreeFonts(WidgetNode& widget) {
    for (WidgetNode* entry : EnumerateEntries(widget))
        if (entry != nullptr) RestyleFont(*entry);
}

void StyleTouchControls(WidgetNode& widget, const SidePanelLayout& l) {
    if (auto* slider = TypeCast<SliderControl>(&widget)) {
        slider->TapMode = true;
        const int32_t ticks = slider->TickCount;
        // A range of 0 to 100 with 5 ticks steps by 100 / 4 = 25; with 0 or 1 tick it steps by 10,
        // which also avoids dividing by zero. The absolute value keeps the step positive for a
        // reversed range.
        slider->TapStep = std::fabs(slider->Maximum - slider->Minimum) / static_cast<float>(ticks < 2 ? 10 : ticks - 1);
        slider->TapFontName = std::string(UiMetrics::EmphasisedFontName);
    } else if (auto* area = TypeCast<ScrollAreaControl>(&widget)) {
        area->TouchDragScrolling = true;
    }
    for (const std::shared_ptr<WidgetNode>& child : PageChildSnapshot(widget))
        if (child != nullptr) StyleTouchControls(*child, l);
}

IntRect RelativeTo(const IntRect& rect, Int2Pair origin) noexcept {
    // Screen position to parent position: a rectangle at (110, 60) in a frame at (100, 40) lands
    // at (10, 20), its size unchanged.
    return {rect.X - origin.X, rect.Y - origin.Y, rect.Width, rect.Height};
}

void SetBoundsIfNotNull(WidgetNode* widget, const IntRect& rect) {
    if (widget != nullptr) widget->Bounds = rect;
}

} // namespace Veltor::Common
