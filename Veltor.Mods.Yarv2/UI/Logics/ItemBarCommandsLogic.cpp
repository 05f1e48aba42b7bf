/*
 * Gives the item bar's buttons their work: order items are bound to slots of a command bar logic
 * owned here, and menu items press the match's menu button. Registration queues buttons, and
 * binding follows at once or, while the panel is being edited, on a later tick. Bound callbacks
 * are then wrapped so that they go quiet once this object is disposed. The object makes itself the
 * current item bar host when built and steps down on disposal.
 */
#include "Veltor.Mods.Yarv2/UI/Logics/ItemBarCommandsLogic.h"

#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/InGame/CommandBarLogic.h"
#include "Veltor.Mods.Common/UI/InGame/MenuButtonControl.h"
#include "Veltor.Mods.Yarv2/UI/ItemBar/ItemBarPanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace Veltor::Yarv2 {

namespace {

using Common::CommandBarLogic;

struct OrderItem {
    std::string_view Name;
    CommandBarLogic::Slot Slot;
};

// The item names of the catalogue whose work is a command bar button's.
constexpr std::array<OrderItem, 6> OrderItems = {{
    {"deploy", CommandBarLogic::DeploySlot},
    {"guard", CommandBarLogic::TargetCommandSlot},
    {"stop", CommandBarLogic::StopSlot},
    {"scatter", CommandBarLogic::MoverCommandSlot},
    {"attack-move", CommandBarLogic::AttackMoveSlot},
    {"force-move", CommandBarLogic::ForceAltSlot},
}};

// Both names lead to the same action, a press of the menu button.
constexpr std::array<std::string_view, 2> MenuItems = {"menu", "options"};

// An empty result means the name is no order, and the caller then tries the menu items.
std::optional<CommandBarLogic::Slot> OrderSlot(std::string_view name) {
    for (const OrderItem& item : OrderItems)
        if (item.Name == name) return item.Slot;
    return std::nullopt;
}

ItemBarPanel& RequirePanel(WidgetNode& widget) {
    auto* panel = TypeCast<ItemBarPanel>(&widget);
    if (panel == nullptr)
        throw InvalidCastError(
            fmt::format("The item bar's commands belong on an ItemBarPanel, not on '{}'.", widget.Id.value_or("")));
    return *panel;
}

// The menu button of the view the match screen shows now (the player's or
// the outcome's), if any.
Common::MenuButtonControl* CurrentMenuButton() {
    // Looked up on every call and not kept, because the view on screen, and its button with it,
    // can change.
    return WidgetRoot::Instance().Root().GetById<Common::MenuButtonControl>(ItemBarCommandsLogic::MenuButtonId);
}

} // namespace

ItemBarCommandsLogic::ItemBarCommandsLogic(WidgetNode& widget, SimulationWorld& world)
    : panel_(&RequirePanel(widget)), commands_(std::make_unique<CommandBarLogic>(world, false)) {
    // Reached only when RequirePanel has accepted the widget, so a logic on the wrong widget never
    // becomes the host.
    ItemBarHost::SetCurrent(this);
}

// Disposal starts here and is not left to a base destructor, from which a virtual call could no
// longer reach this class's Dispose(bool).
ItemBarCommandsLogic::~ItemBarCommandsLogic() { WidgetLogic::Dispose(); }

void ItemBarCommandsLogic::Dispose(bool) {
    *live_ = false;
    // Steps down only if still the host: when a newer logic has taken the place before this one is
    // disposed, the newer one stays.
    if (ItemBarHost::Current() == this) ItemBarHost::SetCurrent(nullptr);
}

// Null buttons and those already bound or waiting are skipped, since binding twice would wrap the
// callbacks twice. A queued button must stay alive until it is bound.
void ItemBarCommandsLogic::RegisterItemBar(const Registration& registration) {
    for (Common::ClickableControl* button : registration.Buttons) {
        if (button == nullptr) continue;
        if (std::find(bound_.begin(), bound_.end(), button) != bound_.end()) continue;
        if (std::find(pending_.begin(), pending_.end(), button) != pending_.end()) continue;
        pending_.push_back(button);
    }
    BindPending();
}

void ItemBarCommandsLogic::Tick() {
    // Binding is tried again on each tick until editing has ended, and before the commands tick.
    if (!pending_.empty()) BindPending();
    commands_->Tick();
}

void ItemBarCommandsLogic::BindPending() {
    // Edit mode keeps the buttons' own callbacks to put them back: binding
    // now would replace its own.
    if (panel_->Editing()) return;
    for (Common::ClickableControl* button : pending_) {
        // Recorded even when the name matches nothing below, so that such a button is not queued
        // again; its callbacks stay as they are.
        bound_.push_back(button);
        const std::string_view name = button->Id ? std::string_view(*button->Id) : std::string_view();
        if (const std::optional<CommandBarLogic::Slot> slot = OrderSlot(name)) {
            // Binding comes before wrapping, because the wrapper takes over the callbacks that
            // binding has just set. The other way round, binding would replace the guards.
            commands_->BindButton(*slot, *button);
            KeepEnabledWhileEditing(*button);
        } else if (std::find(MenuItems.begin(), MenuItems.end(), name) != MenuItems.end()) {
            BindMenuItem(*button);
            KeepEnabledWhileEditing(*button);
        }
    }
    pending_.clear();
}

void ItemBarCommandsLogic::BindMenuItem(Common::ClickableControl& button) {
    // Without a menu button on screen the item counts as disabled, and otherwise it follows that
    // button's own state.
    button.IsDisabled = [] {
        const Common::MenuButtonControl* menu = CurrentMenuButton();
        return menu == nullptr || menu->IsDisabledNow();
    };
    button.EmphasisCheck = {};
    button.Activated = [] {
        Common::MenuButtonControl* menu = CurrentMenuButton();
        // The state is checked again at the click, as the menu button may have gone or been
        // disabled since the item was last drawn.
        if (menu == nullptr || menu->IsDisabledNow() || !menu->Activated) return;
        // The menu's opening may replace the button's callbacks.
        const auto press = menu->Activated;
        press();
    };
}

// Moves each callback into a wrapper that holds its own copy of live_, not this. An empty callback
// is allowed and reads as enabled, unlit or without action.
void ItemBarCommandsLogic::KeepEnabledWhileEditing(Common::ClickableControl& button) {
    button.IsDisabled = [live = live_, panel = panel_, disabled = std::move(button.IsDisabled)] {
        // Must come before the panel is touched, since the panel may be gone after disposal. While
        // the panel is being edited the button counts as enabled even if its order is unavailable;
        // afterwards the order's own check decides again.
        if (!*live) return true;
        return !panel->Editing() && disabled && disabled();
    };
    button.EmphasisCheck = [live = live_, lit = std::move(button.EmphasisCheck)] { return *live && lit && lit(); };
    button.Activated = [live = live_, click = std::move(button.Activated)] {
        if (*live && click) click();
    };
}

const TypeInfo& ItemBarCommandsLogic::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ItemBarCommandsLogic>("ItemBarCommandsLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, WorldArgument}, &ItemBarCommandsLogic::Create);
    return info;
}

} // namespace Veltor::Yarv2
