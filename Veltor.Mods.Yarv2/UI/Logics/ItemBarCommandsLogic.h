#pragma once

// The item bar's host in a match (the logic of the ItemBarPanel itself):
// it gives the registered item buttons their work. The order items do what
// the command bar's buttons of the same kind do, for the same selection and
// enabled as those are; the menu and options items press the match screen's
// menu button and are enabled as it is. Other items are left as they are.
// While the bar is in edit mode every item stays enabled, so that it can be
// tapped or dragged, and the bar's own edit callbacks take the clicks.

#include "Veltor.Game/Services/WidgetLogic.h"
#include "Veltor.Mods.Yarv2/UI/ItemBar/ItemBarHost.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Veltor {
class SimulationWorld;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {
class ClickableControl;
class CommandBarLogic;
} // namespace Veltor::Common

namespace Veltor::Yarv2 {

class ItemBarPanel;

class ItemBarCommandsLogic final : public WidgetLogic, public ItemBarHost {
public:
    static constexpr std::string_view WorldArgument = "world";
    // The match screen's menu button, which the menu items press.
    static constexpr std::string_view MenuButtonId = "MENU_BUTTON";

    // InvalidCastError when the widget is no ItemBarPanel; NullReferenceError
    // when the world keeps no selection. Becomes the current host.
    ItemBarCommandsLogic(WidgetNode& widget, SimulationWorld& world);
    ~ItemBarCommandsLogic() override;
    ItemBarCommandsLogic(const ItemBarCommandsLogic&) = delete;
    ItemBarCommandsLogic& operator=(const ItemBarCommandsLogic&) = delete;

    static std::unique_ptr<ItemBarCommandsLogic> Create(WidgetNode& widget, SimulationWorld& world) {
        return std::make_unique<ItemBarCommandsLogic>(widget, world);
    }

    // Binds the buttons it has not bound yet; while the bar is in edit mode
    // (whose callbacks stand in the buttons) it waits for the next tick.
    void RegisterItemBar(const Registration& registration) override;
    void Tick() override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void Dispose(bool disposing) override;

private:
    void BindPending();
    void BindMenuItem(Common::ClickableControl& button);
    // The wrapper of an item's enabled test: enabled in edit mode.
    void KeepEnabledWhileEditing(Common::ClickableControl& button);

    ItemBarPanel* panel_;
    std::unique_ptr<Common::CommandBarLogic> commands_;
    std::vector<Common::ClickableControl*> pending_;
    std::vector<Common::ClickableControl*> bound_;
    // The buttons' callbacks may outlive this logic.
    std::shared_ptr<bool> live_ = std::make_shared<bool>(true);
};

} // namespace Veltor::Yarv2
