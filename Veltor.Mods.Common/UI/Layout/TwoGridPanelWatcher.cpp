/*
 * Lays a panel's widgets out from rectangles computed for the present screen, and does so again
 * when that screen changes. The constructor reads the grid counts and runs the first layout; each
 * later tick compares the screen with the size and inset bounds stored by the last completed
 * layout. The layout itself looks widgets up by identifier, so the tree must already hold the side
 * and bottom buttons, while the pages may be absent. With the compact layout switched off, neither
 * the first layout nor a tick touches a widget.
 */
#include "Veltor.Mods.Common/UI/Layout/TwoGridPanelWatcher.h"

#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Helpers/CompactLayoutSwitch.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Layout/CurrentScreen.h"
#include "Veltor.Mods.Common/UI/Layout/ListPanelLayout.h"
#include "Veltor.Mods.Common/UI/Layout/PickAvailableFont.h"
#include "Veltor.Mods.Common/UI/LayoutMath.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/UiMetrics.h"

#include <fmt/format.h>

#include <charconv>
#include <string>
#include <vector>

namespace Veltor::Common {

namespace {

// The grid labels' second choice when the emphasised font is missing.
constexpr std::string_view GridLabelFallbackFont = UiMetrics::RegularFontName;

void SetWidgetBounds(WidgetNode* widget, const IntRect& rect) {
    if (widget != nullptr) widget->Bounds = rect;
}

} // namespace

// Absent settings and an absent entry both give the default, but an entry that is present has to
// parse, so a mistyped count is reported rather than replaced.
int32_t ReadPositiveCountArg(const WidgetLogicSettings* arguments, std::string_view key, int32_t defaultValue) {
    if (arguments == nullptr) return defaultValue;
    const TextNode* entry = arguments->Find(std::string(key));
    if (entry == nullptr) return defaultValue;
    const std::string_view text = entry->Value().View();
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects text with a tail: "8x" parses as 8 but stops before the x. An empty
    // text, a leading space or plus sign, and a number beyond int32_t come back as errors, while
    // "0" and "-3" parse and fail the last test.
    if (error != std::errc() || end != text.data() + text.size() || value <= 0)
        throw FormatError(fmt::format("The panel's {} must be a whole number above 0, not '{}'.", key, text));
    return value;
}

// Matching children are collected first, because a cell follows from an item's place among the
// matches and not among all children. Null children and those with another identifier or none are
// passed over.
void LayoutGridItems(WidgetNode* grid, std::string_view itemId, int32_t columns, int32_t rows,
                     const std::function<IntRect(int32_t, int32_t)>& cellRect) {
    if (grid == nullptr) return;
    std::vector<WidgetNode*> items;
    for (const std::shared_ptr<WidgetNode>& child : grid->Children())
        if (child != nullptr && child->Id && *child->Id == itemId) items.push_back(child.get());
    if (items.empty()) return;
    // Checked before the division below, and only once there are items: an empty grid with 0
    // columns returns quietly.
    if (columns == 0) throw DivideByZeroError("A grid of items needs at least one column.");
    items.front()->Bounds = cellRect(0, 0);
    for (std::size_t i = 1; i < items.size(); ++i) {
        // Counting starts anew after the template. With 8 columns, items[1] gets column 0 of row
        // 0, items[8] column 7 of row 0, and items[9] column 0 of row 1.
        const auto j = static_cast<int32_t>(i - 1);
        const int32_t row = j / columns;
        // Rows only grow with i, so the first item past the last row ends the loop.
        if (row >= rows) break;
        items[i]->Bounds = cellRect(j % columns, row);
    }
}

void StyleGridLabel(WidgetNode* labelRow) {
    if (labelRow == nullptr) return;
    WidgetNode* text = FindChildById(labelRow, TwoGridPanelIds::LabelText);
    if (text == nullptr) return;
    // Takes its size from the row, so the row's own bounds must be set before this call.
    text->Bounds = {0, 0, labelRow->Bounds.Width, labelRow->Bounds.Height};
    // A text child of another type is still resized but keeps its font.
    if (auto* label = TypeCast<TextLabelControl>(text))
        label->FontName = PickAvailableFont(UiMetrics::EmphasisedFontName, GridLabelFallbackFont);
}

// The counts are read before Apply uses them, and a malformed one throws before any widget has
// moved. The panel is held by plain pointer and must outlive this object.
TwoGridPanelWatcher::TwoGridPanelWatcher(WidgetNode& panel, const WidgetLogicSettings* arguments)
    : panel_(&panel), columns_(ReadPositiveCountArg(arguments, ColumnsKey, 8)),
      firstRows_(ReadPositiveCountArg(arguments, FirstRowsKey, 2)),
      secondRows_(ReadPositiveCountArg(arguments, SecondRowsKey, 1)) {
    Apply();
}

void TwoGridPanelWatcher::Tick() {
    if (!CompactLayoutSwitch::InUse()) return;
    const CurrentScreen screen = CurrentScreen::Read();
    // Either value alone is enough: the inset area can change while the window keeps its size.
    if (screen.WindowSize != lastWindowSize_ || screen.InsetBounds() != lastInsetBounds_) Apply();
}

void TwoGridPanelWatcher::Apply() {
    if (!CompactLayoutSwitch::InUse()) return;
    const CurrentScreen screen = CurrentScreen::Read();
    const TwoGridLayout l = LayoutMath::CreateTwoGridLayout(screen.Geometry, columns_, firstRows_, secondRows_);
    WidgetNode& panel = *panel_;
    panel.Bounds = l.PanelRect();

    const std::string_view buttonFont = PickAvailableFont(UiMetrics::EmphasisedFontName, UiMetrics::EmphasisMarker);
    auto placeButton = [&](std::string_view id, const IntRect& rect) {
        // A missing button throws here, leaving the widgets placed before it at their new bounds.
        auto& button = panel.GetByIdOrFail<ClickableControl>(id);
        button.Bounds = rect;
        button.FontName = buttonFont;
    };
    placeButton(TwoGridPanelIds::SideMiddleButton, l.SideMiddleRect());
    placeButton(TwoGridPanelIds::SideBottomButton, l.SideBottomRect());
    panel.GetByIdOrFail(TwoGridPanelIds::SideTop).Bounds = l.SideTopRect();
    placeButton(TwoGridPanelIds::LeftButton, l.LeftButtonRect());
    placeButton(TwoGridPanelIds::RightButton, l.RightButtonRect());

    if (WidgetNode* page = panel.GetById(TwoGridPanelIds::HeaderPage)) {
        page->Bounds = l.HeaderPageRect();
        WidgetNode* strip = page->GetById(TwoGridPanelIds::HeaderStrip);
        SetWidgetBounds(strip, l.HeaderRect());
        if (strip != nullptr) SetWidgetBounds(strip->GetById(TwoGridPanelIds::HeaderInner), l.HeaderInnerRect());
        WidgetNode* body = page->GetById(TwoGridPanelIds::PageBody);
        SetWidgetBounds(body, l.PageBodyRect());
        if (body != nullptr) SetWidgetBounds(body->GetById(TwoGridPanelIds::PageBodyInner), l.PageBodyInnerRect());
    }

    if (WidgetNode* page = panel.GetById(TwoGridPanelIds::GridPage)) {
        page->Bounds = l.GridPageRect();
        SetWidgetBounds(page->GetById(TwoGridPanelIds::GridContent), l.GridPageLocalRect());
        // One label row and grid after the other.
        auto placeGrid = [&](std::string_view labelId, const IntRect& labelRect, std::string_view gridId,
                             const IntRect& gridRect, int32_t rows, auto cellOf) {
            // The order matters: the row gets its bounds first, since StyleGridLabel copies the
            // row's size to the text. All three calls accept null, so a missing label or grid
            // needs no test here.
            WidgetNode* label = page->GetById(labelId);
            SetWidgetBounds(label, labelRect);
            StyleGridLabel(label);
            WidgetNode* grid = page->GetById(gridId);
            SetWidgetBounds(grid, gridRect);
            LayoutGridItems(grid, TwoGridPanelIds::GridItem, columns_, rows,
                            [&l, cellOf](int32_t column, int32_t row) { return (l.*cellOf)(column, row); });
        };
        placeGrid(TwoGridPanelIds::FirstLabelRow, l.FirstLabelRect(), TwoGridPanelIds::FirstGrid, l.FirstGridRect(),
                  firstRows_, &TwoGridLayout::FirstGridCell);
        placeGrid(TwoGridPanelIds::SecondLabelRow, l.SecondLabelRect(), TwoGridPanelIds::SecondGrid, l.SecondGridRect(),
                  secondRows_, &TwoGridLayout::SecondGridCell);
    }

    // Stored last and from the same reading the layout used. If a lookup throws on the way, the
    // old values stay, and the next tick still sees the difference.
    lastInsetBounds_ = screen.InsetBounds();
    lastWindowSize_ = screen.WindowSize;
}

const TypeInfo& TwoGridPanelWatcher::StaticType() {
    // Content names logic by the class name without its "Logic" ending.
    static const TypeInfo& info =
        TypeInfo::Describe<TwoGridPanelWatcher>("TwoGridPanelWatcherLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, WidgetArgKeys::LogicSettings}, &TwoGridPanelWatcher::Create);
    return info;
}

} // namespace Veltor::Common
