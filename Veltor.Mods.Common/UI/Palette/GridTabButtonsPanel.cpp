/*
 * Connects the strip's buttons, the tabs control and the cells behind the grid's icons. Each
 * button gets callbacks that share one record and ask the tabs control for its state at the moment
 * of the call, so no button state is stored that could go stale. Entities entering or leaving the
 * world rebuild the tabs, and a changed icon count lays out the background cells again. The
 * constructor does its lookups first and subscribes last; Detach undoes the subscriptions and is
 * reached from map start, Dispose and the destructor.
 */
#include "Veltor.Mods.Common/UI/Palette/GridTabButtonsPanel.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Input/ModifierKeys.h"
#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Production/ProductionQueue.h"
#include "Veltor.Mods.Common/UI/Palette/IconGridControl.h"
#include "Veltor.Mods.Common/UI/Palette/IconGridTabGroup.h"
#include "Veltor.Mods.Common/UI/Palette/IconGridTabsControl.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"
#include "Veltor.Mods.Common/UI/Palette/ProductionTabsPanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <any>
#include <optional>
#include <string>
#include <utility>

namespace Veltor::Common {

// Keeps the tabs control twice: the weak node tells whether it still lives, the raw pointer gives
// typed access. The button callbacks may outlast the control, so TabsNode is tested before Tabs is
// followed.
struct GridTabButtonsPanel::ButtonRecord {
    std::weak_ptr<WidgetNode> TabsNode;
    IconGridTabsControl* Tabs = nullptr;
    // The key text as the button carries it, and its lower-case image key.
    std::string KeyText;
    std::string Key;

    // Follows Tabs without a test of its own; callers check TabsNode first. Null means that no
    // group has this key text.
    const IconGridTabGroup* Group() const { return Tabs->GroupNamed(KeyText); }
    // A control that is gone, an unknown group and a group without tabs all count as empty, the
    // last because none_of is true for an empty range.
    bool IsGroupEmpty() const {
        if (TabsNode.expired()) return true;
        const IconGridTabGroup* group = Group();
        if (group == nullptr) return true;
        return std::none_of(group->Tabs().begin(), group->Tabs().end(),
                            [](const IconGridTab& tab) { return !tab.Queue->ListedTypes().empty(); });
    }
    bool WantsAttention() const {
        if (TabsNode.expired()) return false;
        const IconGridTabGroup* group = Group();
        return group != nullptr && IconGridTabsControl::EnabledSources(*group);
    }
    // The phase comes from the shared UI clock, so all blinking buttons change together and a
    // button's highlight agrees with its image.
    static bool BlinkOn() { return ProductionTabsPanel::BlinkOn(WidgetRoot::Instance().Clock().NowMilliseconds()); }
    // While attention is wanted the blink alone decides, so even the current group's button loses
    // its highlight in the off phase.
    bool IsHighlighted() const {
        if (TabsNode.expired()) return false;
        if (WantsAttention()) return BlinkOn();
        return Tabs->CurrentGroup() == KeyText;
    }
    // Disabled takes precedence over the alert. With the key text "Tanks" the names are
    // "tanks-disabled", "tanks-alert" during the blink's on phase, and otherwise "tanks".
    std::string ImageName() const {
        if (IsGroupEmpty()) return Key + std::string(DisabledSuffix);
        if (WantsAttention() && BlinkOn()) return Key + std::string(AttentionSuffix);
        return Key;
    }
    void SelectOrCycle(bool reverse) const {
        if (TabsNode.expired()) return;
        // Compares the key text in its original case; the lower-case Key serves image names only.
        if (Tabs->CurrentGroup() == KeyText)
            Tabs->SelectNextTab(reverse);
        else
            Tabs->SelectGroup(KeyText); // from the strip's start, forwards
        Tabs->RefreshGrid();
    }
};

GridTabButtonsPanel::GridTabButtonsPanel(WidgetNode& widget, SimulationWorld& world)
    : tabs_(TypeCast<IconGridTabsControl>(&widget)), world_(&world) {
    if (tabs_ == nullptr)
        throw InvalidCastError(fmt::format("{} is no {}.", widget.Label(), IconGridTabsControl::StaticType().Name()));
    tabsNode_ = widget.weak_from_this();

    IconGridTabsControl* tabs = tabs_;

    // Every lookup comes first, so that a failing one leaves no handler
    // behind.
    WidgetNode& root = WidgetRoot::Instance().Root();
    WidgetNode& buttons = root.GetByIdOrFail(tabs->GroupButtonsWidgetId);
    // The comparison asks for exactly ListRowControl, which makes the static_cast valid; direct
    // children of other types, derived ones included, are passed over.
    for (const std::shared_ptr<WidgetNode>& child : buttons.Children())
        if (&child->Type() == &ListRowControl::StaticType()) BindTabButton(static_cast<ListRowControl*>(child.get()));
    // The background is optional. Without the id, or without a widget of that id, grid_ stays null
    // and the constructor ends after the world and map subscriptions.
    WidgetNode* cells = tabs->BackgroundCellsWidgetId ? root.GetById(*tabs->BackgroundCellsWidgetId) : nullptr;
    if (cells != nullptr) {
        const std::shared_ptr<WidgetNode> parent = tabs->Parent();
        if (parent == nullptr || !tabs->GridWidgetId)
            throw InvalidOperationError(fmt::format("{} finds no production palette beside it.", tabs->Label()));
        grid_ = &parent->GetByIdOrFail<IconGridControl>(*tabs->GridWidgetId);
        gridNode_ = grid_->weak_from_this();
        cellTemplate_ = cells->GetByIdOrFail(CellTemplateId).shared_from_this();
        cellContainer_ = cells->weak_from_this();
    }

    // The raw tabs pointer is used only while the weak node lives, since the world can raise these
    // events after the control has gone.
    const auto rebuild = [weak = tabsNode_, tabs](SimEntity& entity) {
        if (!weak.expired()) tabs->RebuildTabs(entity);
    };
    addedHandler_ = world.EntityAdded().Add(rebuild);
    removedHandler_ = world.EntityRemoved().Add(rebuild);
    detachHandler_ = ApplicationCore::MapStarting().Add([this] { Detach(); });
    // Set before the early return, so that a panel without background cells is detached as well.
    attached_ = true;
    if (grid_ == nullptr) return;
    countHandler_ = grid_->AddIconCountChanged([this](int32_t, int32_t count) { LayoutBackgroundCells(count); });
    // Laying out zero cells empties the container, so the template itself does not stay visible
    // among the cells.
    LayoutBackgroundCells(0);
}

GridTabButtonsPanel::~GridTabButtonsPanel() { Detach(); }

void GridTabButtonsPanel::BindTabButton(ListRowControl* button) {
    if (button == nullptr) return;
    auto record = std::make_shared<ButtonRecord>();
    record->TabsNode = tabsNode_;
    record->Tabs = tabs_;
    // The callbacks share the record: a set-up that fails later must not
    // leave them pointing at nothing.
    const std::shared_ptr<const ButtonRecord> r = record;
    button->IsDisabled = [r] { return r->IsGroupEmpty(); };
    // Modifier bit 1 reverses the stepping; the shortcut handler below uses the same bit.
    button->PressEnded = [r](const PointerInput& input) {
        r->SelectOrCycle((static_cast<int32_t>(input.Modifiers) & 1) != 0);
    };
    button->ShortcutPressed = [r](const KeyboardInput& input) {
        r->SelectOrCycle((static_cast<int32_t>(input.Modifiers) & 1) != 0);
    };
    button->SelectedCheck = [r] { return r->IsHighlighted(); };
    // The pointer form of any_cast gives null instead of throwing, so an empty value and one of
    // another type both end in the error below.
    const std::string* key = std::any_cast<std::string>(&button->Key.Value());
    if (key == nullptr) throw NullReferenceError(fmt::format("The group button {} has no key text.", button->Label()));
    // Filled in after the callbacks were made; they see the text because they share this record
    // and hold no copy.
    record->KeyText = *key;
    record->Key = AsciiLowerCase(*key);
    if (auto* image = button->FindDescendantAs<PictureControl>(ButtonImageId); image != nullptr)
        image->ImageNameSource = [r]() -> std::optional<std::string> { return r->ImageName(); };
    buttons_.push_back(std::move(record));
}

void GridTabButtonsPanel::LayoutBackgroundCells(int32_t count) {
    const std::shared_ptr<WidgetNode> container = cellContainer_.lock();
    // An expired gridNode_ means that grid_ must not be followed, so both widgets are checked
    // before any cell is touched.
    if (container == nullptr || gridNode_.expired()) return;
    container->RemoveChildren();
    for (int32_t i = 0; i < count; ++i) {
        std::shared_ptr<WidgetNode> cell = cellTemplate_->Clone();
        // With 3 columns and icons of 64 by 48, cell 4 has remainder 1 and quotient 1 and lands at
        // (64, 48).
        cell->Bounds.X = grid_->IconSize.X * Remainder(i, grid_->Columns);
        cell->Bounds.Y = grid_->IconSize.Y * Divide(i, grid_->Columns);
        container->AddChild(std::move(cell));
    }
}

void GridTabButtonsPanel::Detach() {
    if (!attached_) return;
    // Cleared before the removals, so that the later calls from Dispose or the destructor return
    // at once.
    attached_ = false;
    ApplicationCore::MapStarting().Remove(detachHandler_);
    world_->EntityAdded().Remove(addedHandler_);
    world_->EntityRemoved().Remove(removedHandler_);
    // The grid may outlive the panel: its handler goes too.
    if (grid_ != nullptr && !gridNode_.expired()) grid_->RemoveIconCountChanged(countHandler_);
}

void GridTabButtonsPanel::Dispose(bool disposing) {
    if (disposing) Detach();
}

const TypeInfo& GridTabButtonsPanel::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<GridTabButtonsPanel>("GridTabButtonsPanel")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, WorldArgument}, &GridTabButtonsPanel::Create);
    return info;
}

} // namespace Veltor::Common
