/*
 * Wires the production palette together: tab buttons, icon grid, scroll buttons and background
 * rows. The constructor finds the widgets by id, ties the background to the grid's icon count and
 * gives each tab button callbacks into its own TabRecord. A click, a press end or a shortcut
 * reaches Select, which looks up the local participant's matching queues and hands one to the
 * grid; Tick clicks the first enabled tab while the grid has no source. Callbacks pair the raw
 * grid pointer with a weak one and lock that first, and Dispose takes back the hooks set on the
 * grid itself.
 */
#include "Veltor.Mods.Common/UI/Palette/ProductionTabsPanel.h"

#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Simulation/Components/ComponentRegistry.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Production/ProductionQueue.h"
#include "Veltor.Mods.Common/Production/ProductionQueueConfig.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Palette/IconGridControl.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Palette/PaletteQueries.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"

#include <fmt/format.h>

#include <algorithm>
#include <any>
#include <optional>
#include <string>
#include <utility>

namespace Veltor::Common {

// The local participant's queues of a tab, asked afresh at every use: its
// buildings come and go (and change hands) while the panel lives.
struct ProductionTabsPanel::TabRecord {
    std::weak_ptr<WidgetNode> Button;
    ListRowControl* Control = nullptr;
    // Locked before GridControl is used: the record does not keep the grid alive, and the raw
    // pointer alone cannot tell that the grid is gone.
    std::weak_ptr<WidgetNode> Grid;
    IconGridControl* GridControl = nullptr;
    SimulationWorld* World = nullptr;
    std::string Key;
    // The key in lower case, for image names only. Key keeps its case because it is compared
    // exactly with the queues' group.
    std::string ImageKey;

    std::vector<ProductionQueue*> Queues() const { return LocalQueuesOfGroup(*World, Key); }
    bool HasFinishedItem() const {
        const std::vector<ProductionQueue*> queues = Queues();
        return std::any_of(queues.begin(), queues.end(),
                           [](const ProductionQueue* q) { return PaletteQueries::QueueHasFinishedItem(*q); });
    }
    bool Highlighted() const {
        // A finished item takes precedence over the selection, so even the tab shown in the grid
        // goes dark in the off phase. At 1000 ms, 1000 / 400 = 2 is even and the tab is lit; at
        // 1300 ms the quotient is 3 and it is not.
        if (HasFinishedItem()) return BlinkOn(WidgetRoot::Instance().Clock().NowMilliseconds());
        const std::shared_ptr<WidgetNode> grid = Grid.lock();
        if (grid == nullptr) return false;
        const std::vector<ProductionQueue*> queues = Queues();
        // Compares addresses. The list never holds null, so a grid without a source highlights no
        // tab here.
        return std::find(queues.begin(), queues.end(), GridControl->Source()) != queues.end();
    }
    void Select() const {
        const std::shared_ptr<WidgetNode> grid = Grid.lock();
        if (grid == nullptr) return;
        // Prefers the first queue that is active, then the first queue of the list. With no queues
        // the source stays null and the grid is given null.
        const std::vector<ProductionQueue*> queues = Queues();
        ProductionQueue* source = nullptr;
        for (ProductionQueue* queue : queues)
            if (queue->Active()) {
                source = queue;
                break;
            }
        if (source == nullptr && !queues.empty()) source = queues.front();
        GridControl->SetSource(source);
        if (source != nullptr) GridControl->SelectSourceEntry();
        GridControl->RebuildIcons();
        // The old scroll offset belonged to the previous list, so the view returns to the top row
        // before the last rebuild.
        GridControl->FirstVisibleRow = 0;
        GridControl->RebuildIcons();
    }
};

// The rows behind the icons: the column container's rows with the footer
// below them, and the side container's rows.
struct ProductionTabsPanel::Background {
    std::weak_ptr<WidgetNode> ColumnContainer;
    std::weak_ptr<WidgetNode> SideContainer;
    // Held here: emptying their containers would drop them otherwise.
    std::shared_ptr<WidgetNode> RowTemplate;
    std::shared_ptr<WidgetNode> Footer;
    std::shared_ptr<WidgetNode> SideRowTemplate;

    // Replaces the container's children with clones of the template, stacked by its height: with a
    // height of 48, row 2 lies at Y = 96. The template must be owned elsewhere, since
    // RemoveChildren may drop the container's hold on it.
    static void Fill(WidgetNode& container, const WidgetNode& rowTemplate, int32_t rows) {
        container.RemoveChildren();
        for (int32_t i = 0; i < rows; ++i) {
            std::shared_ptr<WidgetNode> row = rowTemplate.Clone();
            row->Bounds.Y = i * rowTemplate.Bounds.Height;
            container.AddChild(std::move(row));
        }
    }
    void Update(const IconGridControl& grid, int32_t count) const {
        // Ceiling without overflow for any count.
        int32_t rows = Divide(count, grid.Columns) + (Remainder(count, grid.Columns) > 0 ? 1 : 0);
        // The maximum is applied last and wins if the limits conflict. With 3 columns, 7 icons
        // give 2 full rows plus 1 for the remainder, so 3 rows before the limits.
        rows = std::min(std::max(rows, grid.MinimumRows), grid.MaximumRows);
        if (const std::shared_ptr<WidgetNode> columns = ColumnContainer.lock(); columns != nullptr) {
            Fill(*columns, *RowTemplate, rows);
            // Fill has just removed the footer along with the old rows, so it is placed under the
            // last row and added again on each update.
            if (Footer != nullptr) {
                Footer->Bounds.Y = rows * RowTemplate->Bounds.Height;
                columns->AddChild(Footer);
            }
        }
        // Follows the count also when the column container has no footer.
        if (const std::shared_ptr<WidgetNode> side = SideContainer.lock(); side != nullptr)
            Fill(*side, *SideRowTemplate, rows);
    }
};

namespace {

// Lets an optional lookup result pass through as null; calling shared_from_this on a null pointer
// is not allowed.
std::shared_ptr<WidgetNode> ProductionTabsShared(WidgetNode* node) {
    return node != nullptr ? node->shared_from_this() : nullptr;
}

} // namespace

// Without a local participant the result is empty. The pointers are not owned, and callers look
// them up again instead of storing the list.
std::vector<ProductionQueue*> ProductionTabsPanel::LocalQueuesOfGroup(SimulationWorld& world, std::string_view group) {
    std::vector<ProductionQueue*> queues;
    const ParticipantObject* local = world.LocalParticipant();
    if (local == nullptr) return queues;
    const auto add = [&](ProductionQueue& queue) {
        const ProductionQueueConfig& config = queue.QueueConfig();
        // The queue kind counts only when no group is set: a queue with group "A" and kind "B" is
        // found under "A", not under "B".
        if (config.Group.value_or(config.QueueKind) != group) return;
        // The participant's own entity can also turn up in the world-wide pass below; the check
        // keeps its queues from being listed twice and leaves them at the front.
        if (std::find(queues.begin(), queues.end(), &queue) == queues.end()) queues.push_back(&queue);
    };
    SimEntity* own = local->ParticipantEntity();
    if (own != nullptr && !own->Destroyed())
        for (ProductionQueue& queue : own->All<ProductionQueue>()) add(queue);
    for (EntityComponentPair<ProductionQueue> pair : world.Components().All<ProductionQueue>()) {
        const SimEntity& entity = *pair.Entity;
        // Ownership is compared at each call, so a building that changed hands leaves the list at
        // the next lookup.
        if (entity.Owner() == local && entity.InWorld() && !entity.Destroyed()) add(*pair.Component);
    }
    return queues;
}

ProductionTabsPanel::ProductionTabsPanel(WidgetNode& widget, SimulationWorld& world)
    : gridControl_(&widget.GetByIdOrFail<IconGridControl>(GridId)), world_(&world) {
    grid_ = gridControl_->weak_from_this();
    IconGridControl* grid = gridControl_;

    WidgetNode* columns = widget.GetById(ColumnContainerId);
    WidgetNode* side = widget.GetById(SideContainerId);
    // Either container is enough for a background. Its row template is required only if the
    // container exists, while the footer may be missing.
    if (columns != nullptr || side != nullptr) {
        auto background = std::make_shared<Background>();
        if (columns != nullptr) {
            background->ColumnContainer = columns->weak_from_this();
            background->RowTemplate = columns->GetByIdOrFail(RowTemplateId).shared_from_this();
            background->Footer = ProductionTabsShared(columns->GetById(FooterId));
        }
        if (side != nullptr) {
            background->SideContainer = side->weak_from_this();
            background->SideRowTemplate = side->GetByIdOrFail(RowTemplateId).shared_from_this();
        }
        background_ = background;
        // The handler shares ownership of the background but only watches the grid, so the grid
        // does not keep itself alive through its own handler.
        countHandler_ = grid->AddIconCountChanged([background, weak = grid_, grid](int32_t, int32_t count) {
            if (weak.lock() != nullptr) background->Update(*grid, count);
        });
        hasCountHandler_ = true;
        // Draws the rows for an empty grid at once, without waiting for the first count change; a
        // count of 0 gives the minimum number of rows, within the maximum.
        background->Update(*grid, 0);
    }

    WidgetNode& container = widget.GetByIdOrFail(TabContainerId);
    tabContainer_ = container.weak_from_this();
    // Children that are not list rows are skipped, so tabs_ holds the tab buttons in container
    // order, which is the order CycleTab steps through.
    for (const std::shared_ptr<WidgetNode>& child : container.Children())
        if (auto* button = TypeCast<ListRowControl>(child.get()); button != nullptr) tabs_.push_back(SetupTab(*button));

    // Captures the panel itself, which is why Dispose must clear it while the grid is still alive.
    grid->TabCycler = [this](int32_t direction) { return CycleTab(direction); };

    // Widened to 64 bits before multiplying, so large row counts cannot overflow. With 3 columns
    // and 4 visible rows, 12 items fit and the 13th brings up the scroll buttons.
    const auto overflows = [weak = grid_, grid] {
        return weak.lock() != nullptr &&
               static_cast<int64_t>(grid->ItemCount()) >
                   static_cast<int64_t>(grid->Columns) * static_cast<int64_t>(grid->VisibleRows);
    };
    if (auto* down = widget.GetById<ClickableControl>(ScrollDownId); down != nullptr) {
        down->SetClickAction([weak = grid_, grid] {
            if (weak.lock() != nullptr) grid->ScrollDown();
        });
        down->IsVisible = overflows;
        down->IsDisabled = [weak = grid_, grid] { return weak.lock() == nullptr || !grid->CanScrollDown(); };
    }
    if (auto* up = widget.GetById<ClickableControl>(ScrollUpId); up != nullptr) {
        up->SetClickAction([weak = grid_, grid] {
            if (weak.lock() != nullptr) grid->ScrollUp();
        });
        up->IsVisible = overflows;
        up->IsDisabled = [weak = grid_, grid] { return weak.lock() == nullptr || grid->FirstVisibleRow < 1; };
    }
    FitVisibleRows(*grid);
}

ProductionTabsPanel::~ProductionTabsPanel() = default;

std::shared_ptr<ProductionTabsPanel::TabRecord> ProductionTabsPanel::SetupTab(ListRowControl& button) {
    // The pointer form of any_cast yields null for an empty or differently typed value, so a wrong
    // key ends in the error below, which names the button.
    const std::string* key = std::any_cast<std::string>(&button.Key.Value());
    if (key == nullptr) throw NullReferenceError(fmt::format("The tab button {} has no key text.", button.Label()));
    auto tab = std::make_shared<TabRecord>();
    tab->Button = button.weak_from_this();
    tab->Control = &button;
    tab->Grid = grid_;
    tab->GridControl = gridControl_;
    tab->World = world_;
    tab->Key = *key;

    // The callbacks keep this bare pointer, so the record has to stay in tabs_ while they can run.
    // Capturing the shared pointer would make the button an owner of the record.
    TabRecord* record = tab.get();
    button.IsDisabled = [record] { return record->Queues().empty(); };
    button.PressEnded = [record](const PointerInput&) { record->Select(); };
    button.ShortcutPressed = [record](const KeyboardInput&) { record->Select(); };
    button.SetClickAction([record] { record->Select(); });
    button.SelectedCheck = [record] { return record->Highlighted(); };

    tab->ImageKey = *key;
    // Changes only the letters A to Z and leaves other bytes alone, whatever the locale: "Tab"
    // becomes "tab", and "tab-alert" while the alert shows.
    std::transform(tab->ImageKey.begin(), tab->ImageKey.end(), tab->ImageKey.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    if (auto* image = button.FindDescendantAs<PictureControl>(TabImageId); image != nullptr)
        image->ImageNameSource = [record]() -> std::optional<std::string> {
            if (record->HasFinishedItem() && BlinkOn(WidgetRoot::Instance().Clock().NowMilliseconds()))
                return record->ImageKey + std::string(AlertSuffix);
            return record->ImageKey;
        };
    return tab;
}

// Returns false with fewer than two tabs, no highlighted tab or no enabled tab in that direction.
// The start is the first tab whose SelectedCheck holds.
bool ProductionTabsPanel::CycleTab(int32_t direction) {
    if (tabs_.size() < 2) return false;
    const int32_t count = static_cast<int32_t>(tabs_.size());
    int32_t start = -1;
    for (int32_t i = 0; i < count; ++i)
        if (tabs_[static_cast<std::size_t>(i)]->Control->SelectedCheck()) {
            start = i;
            break;
        }
    if (start < 0) return false;
    const int32_t next = IconGridControl::FindNextMatchingIndex(
        start, count, [this](int32_t i) { return !tabs_[static_cast<std::size_t>(i)]->Control->IsDisabledNow(); },
        direction);
    if (next < 0) return false;
    // Works on a copy, so the callback stays valid even if the click replaces the button's own.
    ClickableControl::ActionCallback click = tabs_[static_cast<std::size_t>(next)]->Control->Activated;
    if (click) click();
    return true;
}

void ProductionTabsPanel::FitVisibleRows(IconGridControl& grid) {
    WidgetNode* anchor = WidgetRoot::Instance().Root().GetById(AnchorId);
    if (anchor == nullptr) return;
    const int32_t height = WidgetRoot::Instance().LayoutWindowSize().Y;
    // One row is held back from those that fit. With a window height of 1080, an anchor at 300 and
    // icons 48 high, 780 / 48 gives 16, so 15 rows remain before the cap.
    const int32_t rows = Divide(height - anchor->RenderOrigin().Y, grid.IconSize.Y) - 1;
    grid.VisibleRows = std::min(rows, grid.MaximumRows);
}

void ProductionTabsPanel::Tick() {
    // Acts whenever the source is null, not just once after opening. An enabled tab has at least
    // one queue, so its selection normally ends the search.
    if (grid_.lock() == nullptr || gridControl_->Source() != nullptr) return;
    const std::shared_ptr<WidgetNode> container = tabContainer_.lock();
    if (container == nullptr) return;
    for (const std::shared_ptr<WidgetNode>& child : container->Children())
        if (auto* button = TypeCast<ListRowControl>(child.get()); button != nullptr && !button->IsDisabledNow()) {
            ClickableControl::ActionCallback click = button->Activated;
            if (click) click();
            return;
        }
}

// The raw grid pointer is used only if the grid still exists. Clearing the flag afterwards keeps a
// repeated call from removing the handler twice.
void ProductionTabsPanel::Dispose(bool disposing) {
    if (!disposing) return;
    if (grid_.lock() != nullptr) {
        if (hasCountHandler_) gridControl_->RemoveIconCountChanged(countHandler_);
        gridControl_->TabCycler = nullptr;
    }
    hasCountHandler_ = false;
}

// The argument names are listed in the order of Create's parameters, widget first and then world;
// both have to change together.
const TypeInfo& ProductionTabsPanel::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ProductionTabsPanel>("ProductionTabsPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, WorldArgument}, &ProductionTabsPanel::Create);
    return info;
}

} // namespace Veltor::Common
