/*
 * Places the children of several panel kinds by turning the metrics into rectangles and writing
 * them to widgets found by identifier. The full-screen entry points set the panel's own bounds
 * first, then hand cells to the shared row, tab and page helpers; the lobby one places only its
 * tabs. What is left over after a fixed part and a gap is held at 0 or more, so a cramped cell
 * yields an empty widget, not a negative size. Nothing is stored here, but the list screen passes
 * its list to a watcher once the rows are placed.
 */
#include "Veltor.Mods.Common/UI/Layout/PanelKindLayouts.h"

#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Helpers/CompactLayoutSwitch.h"
#include "Veltor.Mods.Common/UI/Layout/CurrentScreen.h"
#include "Veltor.Mods.Common/UI/Layout/LayoutCallbacks.h"
#include "Veltor.Mods.Common/UI/Layout/ListBrowserLayout.h"
#include "Veltor.Mods.Common/UI/Layout/ListPanelLayout.h"
#include "Veltor.Mods.Common/UI/Layout/PreviewPanelLayout.h"
#include "Veltor.Mods.Common/UI/Layout/ResponsivePanelWatcher.h"
#include "Veltor.Mods.Common/UI/Layout/TableScreenLayout.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaLayout.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/UiMetrics.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace Veltor::Common {

namespace {

// The label line of a compact row and what lies below it.
struct CompactRowSplit {
    int32_t LabelHeight;
    int32_t BelowY;
    int32_t BelowHeight;
};

// The label line is served first and the rest takes what remains. A cell 100 high with a line of
// 20 and a gap of 8 gives a label of 20 and 72 below it, starting 28 down. In a cell shorter than
// line and gap, BelowY stops at the cell's bottom and BelowHeight is 0.
CompactRowSplit SplitCompactRow(const IntRect& cell, const UiMetrics& m) {
    const int32_t h1 = std::min(m.LineHeight(), cell.Height);
    const int32_t y2 = std::min(cell.Bottom(), cell.Y + h1 + m.Spacing());
    return {h1, y2, std::max(cell.Bottom() - y2, 0)};
}

// Shared by the tabbed pages and the lobby, so both divide the tab strip by the same rule.
void LayoutTabsOn(WidgetNode& panel, const IntRect& rect) {
    LayoutButtonTrio(panel.GetById<TextLabelControl>(PanelKindIds::Tabs[0]),
                     panel.GetById<TextLabelControl>(PanelKindIds::Tabs[1]),
                     panel.GetById<TextLabelControl>(PanelKindIds::Tabs[2]), rect);
}

} // namespace

// Compact metrics stack the two widgets at full cell width; otherwise they stand side by side.
void SplitLabelAndField(WidgetNode& panel, std::string_view first, std::string_view second, const IntRect& cell,
                        const UiMetrics& m) {
    const int32_t g = m.Spacing();
    if (m.Compact()) {
        const CompactRowSplit split = SplitCompactRow(cell, m);
        SetBoundsIfPresent(panel, first, {cell.X, cell.Y, cell.Width, split.LabelHeight});
        SetBoundsIfPresent(panel, second, {cell.X, split.BelowY, cell.Width, split.BelowHeight});
        return;
    }
    // The label takes a quarter of the cell but at least one control size. With a cell of 400, a
    // control size of 48 and a gap of 8 it is 100 wide, and the second widget gets 292 from 108
    // on.
    const int32_t w1 = std::max(m.ControlSize(), cell.Width / 4);
    SetBoundsIfPresent(panel, first, {cell.X, cell.Y, w1, cell.Height});
    const int32_t x2 = std::min(cell.Right(), cell.X + w1 + g);
    SetBoundsIfPresent(panel, second, {x2, cell.Y, std::max(cell.Right() - x2, 0), cell.Height});
}

void LayoutFieldThenControlRow(WidgetNode& panel, const IntRect& cell, const UiMetrics& m) {
    const int32_t g = m.Spacing();
    const int32_t c = m.ControlSize();
    if (m.Compact()) {
        const CompactRowSplit split = SplitCompactRow(cell, m);
        // The control takes a third of the width, but gives way first so that the field keeps at
        // least one control size while the cell can hold that and the gap. With a gap of 8 and a
        // control size of 48, a cell of 300 gives 100 to the control and 192 to the field; a cell
        // of 60 gives 4 and 48.
        const int32_t n = std::min(cell.Width / 3, std::max(cell.Width - g - c, 0));
        const int32_t fw = std::max(cell.Width - g - n, 0);
        SetBoundsIfPresent(panel, PanelKindIds::FieldRowLabel, {cell.X, cell.Y, cell.Width, split.LabelHeight});
        SetBoundsIfPresent(panel, PanelKindIds::FieldRowField, {cell.X, split.BelowY, fw, split.BelowHeight});
        SetBoundsIfPresent(panel, PanelKindIds::FieldRowControl, {cell.X + g + fw, split.BelowY, n, split.BelowHeight});
        return;
    }
    const int32_t lw = std::max(c, cell.Width / 4);
    SetBoundsIfPresent(panel, PanelKindIds::FieldRowLabel, {cell.X, cell.Y, lw, cell.Height});
    const int32_t x2 = std::min(cell.Right(), cell.X + lw + g);
    const int32_t rem = std::max(cell.Right() - x2, 0);
    // Here the shares are taken from what the label leaves: a quarter, raised to one control size,
    // yet never over a third. A cell of 400 with a gap of 8 and a control size of 48 leaves 292,
    // so the control is 73 wide and the field 211, and the control ends exactly at the cell's
    // right edge.
    const int32_t n = std::min(rem / 3, std::max(c, rem / 4));
    const int32_t fw = std::max(rem - g - n, 0);
    SetBoundsIfPresent(panel, PanelKindIds::FieldRowField, {x2, cell.Y, fw, cell.Height});
    SetBoundsIfPresent(panel, PanelKindIds::FieldRowControl,
                       {std::min(cell.Right(), x2 + fw + g), cell.Y, n, cell.Height});
}

// The mirror of the field-first row: the control has the fixed width and the field absorbs the
// rest, so narrowing the cell shrinks the field first.
void LayoutControlThenFieldRow(WidgetNode& panel, const IntRect& cell, const UiMetrics& m) {
    const int32_t g = m.Spacing();
    const int32_t c = m.ControlSize();
    if (m.Compact()) {
        const CompactRowSplit split = SplitCompactRow(cell, m);
        const int32_t cw = std::min(c, cell.Width);
        SetBoundsIfPresent(panel, PanelKindIds::ControlRowLabel, {cell.X, cell.Y, cell.Width, split.LabelHeight});
        SetBoundsIfPresent(panel, PanelKindIds::ControlRowControl, {cell.X, split.BelowY, cw, split.BelowHeight});
        const int32_t x3 = std::min(cell.Right(), cell.X + g + cw);
        SetBoundsIfPresent(panel, PanelKindIds::ControlRowField,
                           {x3, split.BelowY, std::max(cell.Right() - x3, 0), split.BelowHeight});
        return;
    }
    const int32_t lw = std::max(c, cell.Width / 4);
    SetBoundsIfPresent(panel, PanelKindIds::ControlRowLabel, {cell.X, cell.Y, lw, cell.Height});
    const int32_t x2 = std::min(cell.Right(), cell.X + g + lw);
    // Up to two control sizes, where the compact row allows one. In a cell of 400 with a gap of 8
    // and a control size of 48, the control covers 108 to 204 and the field gets the 188 from 212
    // on.
    const int32_t cw = std::min(2 * c, std::max(cell.Right() - x2, 0));
    SetBoundsIfPresent(panel, PanelKindIds::ControlRowControl, {x2, cell.Y, cw, cell.Height});
    const int32_t x3 = std::min(cell.Right(), x2 + g + cw);
    SetBoundsIfPresent(panel, PanelKindIds::ControlRowField, {x3, cell.Y, std::max(cell.Right() - x3, 0), cell.Height});
}

void LayoutButtonTrio(TextLabelControl* first, TextLabelControl* second, TextLabelControl* third, const IntRect& rect) {
    const std::array<TextLabelControl*, 3> labels = {first, second, third};
    std::array<int32_t, 3> widths{};
    // The index ties each label to its width and its span, so a null label keeps its place in the
    // arrays and is skipped only when bounds are written.
    for (std::size_t i = 0; i < labels.size(); ++i) widths[i] = LayoutCallbacks::VisibleTextWidth(labels[i]);
    const std::vector<IntRect> spans = FitSpans(rect.Width, widths);
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (labels[i] != nullptr) labels[i]->Bounds = {rect.X + spans[i].X, rect.Y, spans[i].Width, rect.Height};
}

void LayoutTabbedPages(WidgetNode& panel, const ListBrowserLayout& layout, const UiMetrics& m) {
    LayoutTabsOn(panel, layout.DetailTitle());
    const IntRect& body = layout.DetailBody();
    for (std::string_view id : PanelKindIds::Pages) {
        WidgetNode* page = panel.GetById(id);
        if (page == nullptr) continue;
        // The pages all take the same rectangle, whichever of them is showing, so switching tabs
        // needs no new layout.
        page->Bounds = body;
        std::vector<TextLabelControl*> labels;
        for (const std::shared_ptr<WidgetNode>& child : page->Children())
            if (auto* label = TypeCast<TextLabelControl>(child.get())) labels.push_back(label);
        // Also keeps the row height below from dividing by zero.
        if (labels.empty()) continue;
        const auto n = static_cast<int32_t>(labels.size());
        const int32_t rowH = std::max(1, body.Height / n);
        for (int32_t i = 0; i < n; ++i) {
            TextLabelControl& label = *labels[static_cast<std::size_t>(i)];
            // The old X serves only as a mark that the label is indented, so it must be read
            // before the bounds are replaced. The indent survives repeated layouts while half the
            // spacing is at least one pixel.
            const int32_t x = label.Bounds.X >= 1 ? m.Spacing() / 2 : 0;
            // The last row takes the rounding remainder: three labels in a body 100 high get 33,
            // 33 and 34.
            const int32_t height = i == n - 1 ? std::max(body.Height - (n - 1) * rowH, 0) : rowH;
            label.Bounds = {x, i * rowH, std::max(body.Width - x, 0), height};
            label.WordWrap = true;
        }
    }
}

void ApplyListBrowserLayout(WidgetNode& panel, const UiMetrics& m) {
    const ListBrowserLayout layout = ListBrowserLayout::Create(m);
    panel.Bounds = m.ContentBounds();
    SetBoundsIfPresent(panel, ResponsivePanelIds::Title, layout.Header());
    SplitLabelAndField(panel, PanelKindIds::Leading, ResponsivePanelIds::SecondHeading, layout.FieldCells()[0], m);
    LayoutFieldThenControlRow(panel, layout.FieldCells()[1], m);
    LayoutControlThenFieldRow(panel, layout.FieldCells()[2], m);
    LayoutTabbedPages(panel, layout, m);
    WidgetNode* list = panel.GetById(ResponsivePanelIds::BrowserList);
    // The list needs its new bounds before the list panel layout runs on it at the end, since that
    // works from the size of its root.
    if (list != nullptr) list->Bounds = layout.SideTop();
    SetBoundsIfPresent(panel, PanelKindIds::SideButton, layout.SideButton());
    SetBoundsIfPresent(panel, ResponsivePanelIds::FooterLeftButton, layout.FooterLeft());
    SetBoundsIfPresent(panel, ResponsivePanelIds::FooterRightButton, layout.FooterRight());
    if (list != nullptr) ListPanelLayout::Apply(list, m);
}

// Takes no metrics from its caller, so it builds them from the current screen. The panel's own
// bounds stay as they are.
void ApplyLobbyPanelLayout(WidgetNode& panel) {
    if (!CompactLayoutSwitch::InUse()) return;
    const UiMetrics metrics = UiMetrics::Create(true, CurrentScreen::Read().Geometry);
    LayoutTabsOn(panel, ListBrowserLayout::Create(metrics).DetailTitle());
}

void ApplyListWithSidePanelLayout(ResponsivePanelWatcher& watcher, WidgetNode& panel, const UiMetrics& m) {
    const int32_t c = m.ControlSize();
    const int32_t g = m.Spacing();
    // The identifier selects between two forms: a screen of its own with title and six footer
    // buttons, or an embedded panel that keeps its given bounds and has two buttons. The full form
    // must take its bounds before width and height are read from them.
    const bool full = panel.Id && *panel.Id == ResponsivePanelIds::ListSidePanel;
    if (full) panel.Bounds = m.ContentBounds();
    const int32_t w = std::max(1, panel.Bounds.Width);
    const int32_t h = std::max(1, panel.Bounds.Height);
    const TableScreenLayout t = TableScreenLayout::Create(w, h, m);

    IntRect r, s;
    if (full) {
        SetBoundsIfPresent(panel, ResponsivePanelIds::Title, t.Header());
        r = t.Body();
        s = t.SideColumn();
    } else {
        // Without a title the body starts at the top and stops one gap above the button row. At a
        // height of 600 with a control size of 48 and a gap of 8 it is 544 high and the buttons
        // start at 552. The side column runs the full height beside them.
        r = {0, 0, t.Body().Width, std::max(h - c - g, 0)};
        s = {r.Width + g, 0, t.SideColumn().Width, h};
    }

    const int32_t titleH = std::min(m.LineHeight(), r.Height);
    const int32_t y1 = std::min(r.Height, titleH + g);
    const IntRect below(r.X, r.Y + y1, r.Width, std::max(r.Height - y1, 0));
    const IntRect strip(below.X, below.Y, below.Width, std::min(m.LineHeight(), below.Height));
    WidgetNode* header = panel.GetById(PanelKindIds::HeaderStrip);
    if (header != nullptr) {
        header->Bounds = strip;
        for (const std::shared_ptr<WidgetNode>& child : header->Children())
            if (TypeCast<TextLabelControl>(child.get()) != nullptr)
                ListPanelLayout::PlaceLabel(child.get(), {g, 0, std::max(strip.Width - 2 * g, 1), strip.Height}, false);
    }
    // A hidden or absent strip gives its line back to the list.
    const IntRect listArea = header != nullptr && IsWidgetVisible(header)
                                 ? CutTop(below, std::min(std::max(strip.Height, 0), below.Height), true)
                                 : below;

    if (WidgetNode* columns = panel.GetById(PanelKindIds::ColumnHeader)) {
        columns->Bounds = {r.X, r.Y, r.Width, titleH};
        TableScreenLayout::ApplyRow(columns, SplitColumns(r.Width, c), titleH, m);
    }

    if (auto* list = panel.GetById<ScrollAreaControl>(ResponsivePanelIds::ItemList)) {
        list->Bounds = listArea;
        list->TouchDragScrolling = true;
        list->DragThreshold = m.SmallSpacing();
        if (m.Compact()) {
            list->ScrollbarPlacement = ScrollAreaControl::ScrollbarNone;
            // The width must be 0 here as well, because the row width below subtracts it: a list
            // 400 wide has rows of 400 on compact screens, and of 352 beside a scroll bar of 48.
            list->ScrollbarWidth = 0;
        } else {
            list->ScrollbarPlacement = ScrollAreaControl::ScrollbarRight;
            list->ScrollbarWidth = c;
            list->MinimumThumbSize = c;
        }
        const int32_t rowW = std::max(list->Bounds.Width - list->ScrollbarWidth, 0);
        const std::array<IntRect, 4> cols = SplitColumns(rowW, c);
        for (const std::shared_ptr<WidgetNode>& row : list->Children()) {
            if (row == nullptr) continue;
            // Only the height, width and X are settled here; each row keeps its Y until the reflow
            // below, which therefore has to come after this loop.
            row->Bounds = {0, row->Bounds.Y, rowW, c};
            TableScreenLayout::ApplyRow(row.get(), cols, c, m);
        }
        if (list->Layout == nullptr)
            throw NullReferenceError(fmt::format("The list {} has no row layout to place its rows.", list->Label()));
        list->Layout->Reflow();
        // Comes after the reflow, when the rows have their final bounds.
        watcher.RememberListRows(*list);
    }
    SetBoundsIfPresent(panel, PanelKindIds::ListCompanion, listArea);

    if (WidgetNode* side = panel.GetById(ResponsivePanelIds::SidePanel)) {
        side->Bounds = s;
        ApplyPanelLayout(side, m, IsWidgetVisible(side->GetById(PanelKindIds::SideWatched)));
    }

    if (full) {
        // The order matters: each identifier is paired by index with the table layout's footer
        // rectangle. Those rectangles are relative to the footer, hence the shift by its Y.
        const std::array<std::string_view, 6> buttons = {
            PanelKindIds::FooterButtons[0],       PanelKindIds::FooterButtons[1],
            PanelKindIds::FooterButtons[2],       PanelKindIds::FooterButtons[3],
            ResponsivePanelIds::FooterLeftButton, ResponsivePanelIds::FooterRightButton};
        for (std::size_t i = 0; i < buttons.size(); ++i)
            SetBoundsIfPresent(panel, buttons[i], ShiftDown(t.FooterButtons()[i], t.Footer().Y));
    } else {
        const int32_t y = std::max(h - c, 0);
        // Three quarters of the width without the gap, but at least one control size. A body 408
        // wide with a gap of 8 gives 300 to the first button and 100 to the second.
        const int32_t lw = std::max(c, 3 * (r.Width - g) / 4);
        SetBoundsIfPresent(panel, PanelKindIds::FooterButtons[0], {0, y, lw, c});
        SetBoundsIfPresent(panel, PanelKindIds::FooterButtons[1], {lw + g, y, std::max(r.Width - lw - g, 0), c});
    }
}

void ApplyTwoFieldFormLayout(WidgetNode& panel, const UiMetrics& m) {
    const int32_t g = m.Spacing();
    panel.Bounds = m.ContentBounds();
    const int32_t w = panel.Bounds.Width;
    const int32_t h = panel.Bounds.Height;
    SetBoundsIfPresent(panel, PanelKindIds::FormTitle, {0, 0, w, m.HeaderHeight()});
    const int32_t y0 = std::min(h, g + m.HeaderHeight());
    // The height between header and footer, less a gap on either side of the fields' block. When
    // it is short the block shrinks, and the label line is served before the field: with 40
    // available, a line of 20 and a gap of 8, the field is left 12.
    const int32_t avail = std::max(h - m.FooterHeight() - 2 * g - y0, 0);
    const int32_t block = std::min(m.LineHeight() + g + m.ControlSize(), avail);
    const int32_t bottom = y0 + block;
    const int32_t lw = std::max(3 * w / 4 - g, 0);
    const int32_t x2 = std::min(w, lw + g);
    const int32_t rw = std::max(w - x2, 0);
    const int32_t lh = std::min(m.LineHeight(), block);
    const int32_t y2 = std::min(bottom, y0 + g + lh);
    const int32_t fh = std::max(bottom - y2, 0);
    SetBoundsIfPresent(panel, PanelKindIds::FirstFieldLabel, {0, y0, lw, lh});
    SetBoundsIfPresent(panel, PanelKindIds::FirstField, {0, y2, lw, fh});
    SetBoundsIfPresent(panel, PanelKindIds::SecondFieldLabel, {x2, y0, rw, lh});
    SetBoundsIfPresent(panel, PanelKindIds::SecondField, {x2, y2, rw, fh});
    // The footer normally sits at the panel's bottom. The first term wins only when nothing was
    // available for the fields; it then pushes the buttons below the header and shortens them,
    // down to 0.
    const int32_t y3 = std::max(bottom + g, h - m.FooterHeight());
    // Rounded down, with the second button taking the odd pixel: a width of 801 and a gap of 8
    // give 396 and 397.
    const int32_t half = w - g >= 2 ? (w - g) / 2 : 0;
    const int32_t bh = std::max(h - y3, 0);
    SetBoundsIfPresent(panel, PanelKindIds::FormFirstButton, {0, y3, half, bh});
    SetBoundsIfPresent(panel, ResponsivePanelIds::FooterRightButton, {half + g, y3, std::max(w - half - g, 0), bh});
}

} // namespace Veltor::Common
