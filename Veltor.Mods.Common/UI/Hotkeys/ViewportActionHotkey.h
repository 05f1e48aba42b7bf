/*
 * Declares a hotkey logic that holds nothing of its own but a pointer to the viewport it zooms;
 * the key matching is left to its base class.
 */
#pragma once

// Runs the view's own key action: switching between the lowest and the
// highest zoom.

#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyLogicBase.h"

#include <memory>
#include <string_view>

namespace Veltor {
class SimEntity;
class SimulationWorld;
class Viewport;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class SelectionSet;

class ViewportActionHotkey final : public HotkeyLogicBase {
public:
    // Names the logic argument that the constructor hands to the base class to find the key.
    static constexpr std::string_view ArgumentName = "ZoomKey";

    ViewportActionHotkey(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer,
                         const WidgetLogicSettings* arguments, const KeyBindingLookup* bindings);
    static std::unique_ptr<ViewportActionHotkey> Create(WidgetNode& widget, SimulationWorld& world,
                                                        WorldRenderer& renderer,
                                                        const std::shared_ptr<const WidgetLogicSettings>& arguments);

    bool OnHotkeyActivated(const KeyboardInput& input) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    // Not owned. It is set once from the renderer in the constructor and used without a null check
    // at each activation.
    Viewport* viewport_;
};

} // namespace Veltor::Common
