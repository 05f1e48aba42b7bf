// The lobby window in the responsive layout: everything placed from the
// lobby layout of the current screen.

#include "Veltor.Mods.Common/UI/Lobby/LobbyPanel.h"

#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Mods.Common/Helpers/CompactLayoutSwitch.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Layout/CurrentScreen.h"
#include "Veltor.Mods.Common/UI/Layout/ListPanelLayout.h"
#include "Veltor.Mods.Common/UI/Layout/ResponsivePanelWatcher.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyHelpers.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaLayout.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <algorithm>
#include <vector>

namespace Veltor::Common {

namespace {

// Works in 64 bits so that callers can add and subtract coordinates before narrowing. A width
// below zero becomes 0: a label with 20 units of room but starting at 36 gets width 0, not -16.
// The height passes through unclamped.
IntRect LobbyLayoutRect(int64_t x, int64_t y, int64_t width, int64_t height) {
    return {static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(std::max<int64_t>(0, width)),
            static_cast<int32_t>(height)};
}

} // namespace

// True when the responsive layout is in use and either no layout has been built yet or the window
// size differs from the one ApplyLayout recorded. It changes nothing itself, so it keeps answering
// true until ApplyLayout has run.
bool LobbyPanel::LayoutNeeded() const {
    if (!CompactLayoutSwitch::InUse()) return false;
    if (!layout_) return true;
    const Int2Pair size = CurrentScreen::Read().WindowSize;
    const IntRect screen(0, 0, size.X, size.Y);
    return screen.X != layoutScreen_.X || screen.Y != layoutScreen_.Y || size != layoutScreenSize_;
}

// Rebuilds the metrics and the layout from the current screen and then places the whole window.
// The order matters: the window's bounds come from the metrics, and the layout is computed from
// those bounds. slotList_ and the three row templates must be set by then, because
// ApplySlotListLayout dereferences them.
void LobbyPanel::ApplyLayout() {
    if (!CompactLayoutSwitch::InUse()) return;
    const CurrentScreen screen = CurrentScreen::Read();
    metrics_ = UiMetrics::Create(true, screen.Geometry);
    const UiMetrics& metrics = *metrics_;
    WidgetNode& window = *widget_;
    window.Bounds = metrics.ContentBounds();
    layout_ = LobbyLayout::Create(window.Bounds.Width, window.Bounds.Height, metrics, skirmish_);
    // These two fields are what LayoutNeeded compares against; without them the window would be
    // laid out again at each check.
    layoutScreen_ = IntRect(0, 0, screen.WindowSize.X, screen.WindowSize.Y);
    layoutScreenSize_ = screen.WindowSize;
    const LobbyLayout& layout = *layout_;

    ApplyTouchSizes(window, metrics);
    PlaceChild(window, ServerNameId, layout.ServerName());
    WidgetNode* mapArea = PlaceChild(window, MapAreaId, layout.MapArea());
    // The page rectangles are in window coordinates while a page's bounds are relative to its
    // container, so the container's origin is subtracted. With the container at (10, 50), a page
    // rectangle at (10, 60) becomes (0, 10). PlaceChild has to move the container first, as its
    // new bounds are the ones subtracted.
    if (WidgetNode* pages = PlaceChild(window, PageContainerId, layout.PageContainer()))
        for (const std::shared_ptr<WidgetNode>& page : pages->Children()) {
            const IntRect& r = page->Id == ServerPageId ? layout.ServerPage() : layout.OtherPages();
            page->Bounds = IntRect(r.X - pages->Bounds.X, r.Y - pages->Bounds.Y, r.Width, r.Height);
        }
    // Both bars get the same rectangle, cut into three columns for a skirmish and four for a
    // network lobby.
    if (WidgetNode* bar = window.GetById(SkirmishPageBarId)) SplitIntoColumns(*bar, layout.PageBar(), 3);
    if (WidgetNode* bar = window.GetById(NetworkPageBarId)) SplitIntoColumns(*bar, layout.PageBar(), 4);
    if (WidgetNode* chat = PlaceChild(window, ChatAreaId, layout.ChatArea())) {
        // The chat is hidden on the server page only. The callback holds the panel weakly, and
        // once the panel is gone it answers true without touching it.
        chat->IsVisible = [life = std::weak_ptr<Life>(life_)] {
            const LobbyPanel* panel = Alive(life);
            return panel == nullptr || panel->page_ != LobbyPage::Servers;
        };
        ApplyChatLayout(*chat, layout, metrics);
    }
    PlaceChild(window, StartButtonId, layout.StartButton());
    PlaceChild(window, LeaveButtonId, layout.LeaveButton());
    PlaceChild(window, ChangeMapButtonId, layout.ChangeMapButton());
    // Only one of the two shows at a time.
    PlaceChild(window, SlotMenuButtonId, layout.SlotMenuButton());
    PlaceChild(window, ResetOptionsButtonId, layout.SlotMenuButton());
    ApplySlotListLayout(layout, metrics, skirmish_);
    if (mapArea != nullptr) ListPanelLayout::Apply(mapArea, metrics);
}

// Gives the children equal columns, with the last one taking what the division leaves over. A
// width of 100 with count 3 and three children gives 33, 33 and 34. With only two children the
// second takes the remaining 67. A count below 1 is treated as 1, which avoids a division by zero.
void LobbyPanel::SplitIntoColumns(WidgetNode& container, const IntRect& bounds, int32_t count) {
    container.Bounds = bounds;
    const int64_t n = std::max(1, count);
    const int64_t each = bounds.Width / n;
    const std::vector<std::shared_ptr<WidgetNode>>& children = container.Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        const int64_t x = static_cast<int64_t>(i) * each;
        const bool last = i + 1 == children.size();
        const int64_t width = last ? bounds.Width - static_cast<int64_t>(children.size() - 1) * each : each;
        // Child coordinates are relative to the container, so y is 0 and the container's own x is
        // left out. With more children than columns the last width can turn negative, and the
        // helper makes it 0.
        children[i]->Bounds = LobbyLayoutRect(x, 0, width, bounds.Height);
    }
}

// A compact screen scrolls by dragging alone and gives the bar's width back to the content;
// otherwise the bar and its thumb are at least one control size wide. DragThreshold is set in both
// cases, since dragging works in both.
void LobbyPanel::ApplyScrollSettings(ScrollAreaControl& area, const UiMetrics& metrics) {
    area.TouchDragScrolling = true;
    area.DragThreshold = metrics.SmallSpacing();
    if (metrics.Compact()) {
        area.ScrollbarPlacement = ScrollAreaControl::ScrollbarNone;
        area.ScrollbarWidth = 0;
    } else {
        area.ScrollbarPlacement = ScrollAreaControl::ScrollbarRight;
        area.ScrollbarWidth = metrics.ControlSize();
        area.MinimumThumbSize = metrics.ControlSize();
    }
}

// Places the message list, then splits the row below it into the mode button and the input field.
// These rectangles are set relative to the chat area, which ApplyLayout has placed before.
void LobbyPanel::ApplyChatLayout(WidgetNode& chatArea, const LobbyLayout& layout, const UiMetrics& metrics) {
    if (WidgetNode* list = PlaceChild(chatArea, ChatListId, layout.ChatList()))
        if (auto* area = TypeCast<ScrollAreaControl>(list)) ApplyScrollSettings(*area, metrics);
    const IntRect& row = layout.ChatRow();
    const int64_t end = int64_t{row.X} + row.Width;
    // The button is two control sizes wide but never wider than the row. For a row at x 10, width
    // 300, control size 40 and spacing 8, the button takes 80, and the input starts at 98 and is
    // 212 wide.
    const int64_t button = std::min<int64_t>(row.Width, 2 * int64_t{metrics.ControlSize()});
    PlaceChild(chatArea, ChatModeButtonId, LobbyLayoutRect(row.X, row.Y, button, row.Height));
    // Capped at the row's end: in a row only 60 wide the button fills it and the input gets width
    // 0 instead of reaching past the edge.
    const int64_t inputX = std::min(end, row.X + button + metrics.Spacing());
    PlaceChild(chatArea, ChatInputId, LobbyLayoutRect(inputX, row.Y, end - inputX, row.Height));
}

// Lays out the header, the list, the templates and the rows already in the list. RefreshSlotRows
// calls it again after changing rows, so it has to give the same result when repeated.
void LobbyPanel::ApplySlotListLayout(const LobbyLayout& layout, const UiMetrics& metrics, bool skirmish) {
    ScrollAreaControl& list = *slotList_;
    const std::shared_ptr<WidgetNode> page = list.Parent();
    if (page != nullptr)
        if (WidgetNode* header = FindChildById(page.get(), SlotHeaderId)) {
            header->Bounds = IntRect(0, 0, layout.RowWidth(), layout.HeaderHeight());
            ApplySlotHeaderLayout(*header, layout, skirmish);
        }
    // Without a parent page the list keeps the width it has.
    list.Bounds = IntRect(layout.ListX(), layout.ListY(), page != nullptr ? page->Bounds.Width : list.Bounds.Width,
                          layout.ListHeight());
    // The templates are laid out along with the rows, so a row cloned from one later starts with
    // the current cells.
    ApplyScrollSettings(list, metrics);
    for (const std::shared_ptr<WidgetNode>& slotTemplate :
         {editableSlotTemplate_, readOnlySlotTemplate_, emptySlotTemplate_})
        ApplySlotRowLayout(*slotTemplate, layout, metrics, skirmish);
    // Walks a copy of the child list, so the loop does not depend on the list's own container
    // staying unchanged.
    for (const std::shared_ptr<WidgetNode>& row : std::vector(list.Children()))
        ApplySlotRowLayout(*row, layout, metrics, skirmish);
    // Comes last because the list can only arrange its rows once they have their new heights.
    if (list.Layout != nullptr) list.Layout->Reflow();
}

void LobbyPanel::ApplySlotHeaderLayout(WidgetNode& header, const LobbyLayout& layout, bool skirmish) {
    // Heading i belongs to column i, so SlotHeaderCellIds must keep the order of layout.Columns()
    // and have no more entries than it.
    for (std::size_t i = 0; i < SlotHeaderCellIds.size(); ++i) {
        const IntRect& column = layout.Columns()[i];
        PlaceChild(header, SlotHeaderCellIds[i], IntRect(column.X, 0, column.Width, header.Bounds.Height));
    }
    for (std::string_view id : {HandicapHeadingId, ReadinessHeadingId})
        if (WidgetNode* heading = header.GetById(id))
            heading->IsVisible = skirmish ? &LobbyHelpers::AlwaysFalse : &LobbyHelpers::AlwaysTrue;
    for (const std::shared_ptr<WidgetNode>& child : header.Children())
        if (auto* label = TypeCast<TextLabelControl>(child.get())) {
            label->HorizontalAlignment = 1;
            label->WordWrap = true;
        }
}

// Serves all three kinds of row: PlaceChild skips an id the row does not have, so controls that
// replace each other, such as a button and its read-only label, can share one column. The row's y
// is kept, as its place in the list is not decided here.
void LobbyPanel::ApplySlotRowLayout(WidgetNode& row, const LobbyLayout& layout, const UiMetrics& metrics,
                                    bool skirmish) {
    using H = LobbyHelpers;
    using L = LobbyLayout;
    const int32_t height = layout.RowHeight();
    row.Bounds = IntRect(layout.RowX(), row.Bounds.Y, layout.RowWidth(), height);

    const IntRect& name = layout.ColumnRect(L::NameColumn);
    for (std::string_view id : {H::NameId, H::SlotMenuButtonId, H::PlayerMenuButtonId}) PlaceChild(row, id, name);
    const IntRect& colour = layout.ColumnRect(L::ColourColumn);
    PlaceChild(row, H::ColourButtonId, colour);
    // A read-only row shows its colour block in the row itself; the colour
    // button's block stays where it is inside the button.
    if (WidgetNode* block = FindChildById(&row, H::ColourBlockId)) block->Bounds = colour;
    WidgetNode* faction = PlaceChild(row, H::FactionButtonId, layout.ColumnRect(L::FactionColumn));
    for (std::string_view id : {H::TeamButtonId, H::TeamLabelId}) PlaceChild(row, id, layout.ColumnRect(L::TeamColumn));
    for (std::string_view id : {H::HandicapButtonId, H::HandicapLabelId})
        PlaceChild(row, id, layout.ColumnRect(L::HandicapColumn));
    for (std::string_view id : {H::SpawnButtonId, H::SpawnLabelId})
        PlaceChild(row, id, layout.ColumnRect(L::SpawnColumn));
    const IntRect& ready = layout.ColumnRect(L::ReadinessColumn);
    static constexpr std::array<std::string_view, 4> readiness = {H::ReadyCheckboxId, H::ReadyIndicatorId,
                                                                  H::MapStatusTextId, H::MapStatusDetailId};
    for (std::string_view id : readiness) PlaceChild(row, id, ready);
    // Placing a cell does not hide it, so a skirmish row hides its handicap and readiness cells
    // explicitly.
    if (skirmish) {
        for (std::string_view id : {H::HandicapButtonId, H::HandicapLabelId}) H::HideChild(row, id);
        for (std::string_view id : readiness) H::HideChild(row, id);
    }

    // The join button covers the columns from colour to the end of readiness. With colour at x 200
    // and readiness at 700, 100 wide, it is 600 wide.
    PlaceChild(row, JoinButtonId, LobbyLayoutRect(colour.X, 0, int64_t{ready.X} + ready.Width - colour.X, height));
    // A square of the row's height at the left of the name column, narrowed when that column is
    // narrower. The indicator and its region share it.
    const IntRect latency(name.X, 0, std::min(name.Width, height), height);
    PlaceChild(row, H::LatencyIndicatorId, latency);
    PlaceChild(row, H::LatencyRegionId, latency);

    if (faction == nullptr) return;
    // Flag and name are children of the faction button, so only the cell's width and height are
    // used below, not its position.
    const IntRect cell = faction->Bounds;
    const IntRect flagRect = LobbyLayout::FactionFlag(metrics, cell.Width, cell.Height);
    if (WidgetNode* flag = faction->GetById(H::FactionFlagId)) {
        flag->Bounds = flagRect;
        if (auto* picture = TypeCast<PictureControl>(flag)) picture->Stretch = true;
    }
    if (WidgetNode* label = faction->GetById(H::FactionNameId)) {
        // A button's label leaves its arrow free.
        const auto* button = TypeCast<ClickableControl>(faction);
        const int64_t content = button != nullptr ? button->TextAreaWidth() : cell.Width;
        // The name starts after the flag and one spacing, at most at the cell's edge. With a cell
        // of 120, a flag of 30, spacing 6 and a text area of 100, it starts at 36 and is 64 wide.
        const int64_t x = std::min<int64_t>(cell.Width, int64_t{flagRect.Width} + metrics.Spacing());
        label->Bounds = LobbyLayoutRect(x, 0, content - x, cell.Height);
    }
}

// Returns the child so that callers can place its contents, or null when the parent has no child
// with this id, which is normal for the shared row code.
WidgetNode* LobbyPanel::PlaceChild(WidgetNode& parent, std::string_view id, const IntRect& rect) {
    WidgetNode* child = parent.GetById(id);
    if (child != nullptr) child->Bounds = rect;
    return child;
}

} // namespace Veltor::Common
