#pragma once

// The match screen's two menu buttons. Each opens its menu widget (the
// match menu) into the screen's menu parent, and while that menu is open
// both buttons are disabled; by the button's flags the match pauses (when
// this machine is its only client; through a pause order, so that the
// replay pauses at the same frame), the screen's frame hides and the sounds
// go silent, and all of it is put back as it was when the menu exits. The
// first button blinks for attention when the local participant's entry
// list changes loudly, until it is pressed; the second opens the menu on
// its developer tab and shows only with the session's developer option,
// outside the compact layout.

#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetLogic.h"
#include "Veltor.Game/Support/Event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace Veltor {
class SimEntity;
class SimulationWorld;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class IndexedEntryList;
class MenuButtonControl;

class MenuOverlayPanel final : public WidgetLogic {
public:
    using FrameSource = std::function<int32_t()>;

    // Children of the interface root: what hides while a menu is open and
    // where the menu goes.
    static constexpr std::string_view FrameContainerId = "MATCH_FRAME";
    static constexpr std::string_view MenuParentId = "MENU_ROOT";
    // The panel's own optional buttons.
    static constexpr std::string_view MenuButtonId = "MENU_BUTTON";
    static constexpr std::string_view DeveloperButtonId = "DEVELOPER_BUTTON";
    // The blink: on for the first BlinkOnFrames frames of every BlinkPeriod.
    static constexpr int32_t BlinkPeriod = 50;
    static constexpr int32_t BlinkOnFrames = 25;

    // frames: the engine's frame counter unless given. The frame container
    // and the menu parent missing yet are looked up when a menu opens.
    MenuOverlayPanel(WidgetNode& widget, SimulationWorld& world, FrameSource frames = {});
    ~MenuOverlayPanel() override;
    MenuOverlayPanel(const MenuOverlayPanel&) = delete;
    MenuOverlayPanel& operator=(const MenuOverlayPanel&) = delete;

    static std::unique_ptr<MenuOverlayPanel> Create(WidgetNode& widget, SimulationWorld& world) {
        return std::make_unique<MenuOverlayPanel>(widget, world);
    }

    // Loads the button's menu into the menu parent with the arguments (a
    // new table when none), the world and the on-exit action that puts
    // everything back.
    // NullReferenceError, with nothing changed, when the root still lacks
    // the frame container or the menu parent.
    void OpenMenu(MenuButtonControl& button, std::optional<WidgetArgs> arguments);

    bool MenuOpen() const noexcept { return menuOpen_; }
    bool Attention() const noexcept { return attention_; }
    WidgetNode* OpenedMenu() const noexcept { return openMenu_.get(); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void Dispose(bool disposing) override;

private:
    bool SingleClient() const;
    // True while a menu of any view stands under the menu parent.
    bool AnyMenuShown();

    SimulationWorld& world_;
    FrameSource frames_;
    WidgetNode* frameContainer_;
    WidgetNode* menuParent_;
    std::shared_ptr<WidgetNode> openMenu_;
    bool menuOpen_ = false;
    bool attention_ = false;
    IndexedEntryList* entries_ = nullptr;
    // The entity that holds the list: the handler goes only while it lives.
    std::weak_ptr<SimEntity> entriesOwner_;
    std::optional<EventHandlerId> entriesHandler_;
    std::shared_ptr<bool> live_ = std::make_shared<bool>(true);
};

} // namespace Veltor::Common
