/*
 * Declares a hotkey member that turns one key press into a viewport move. The base class gets the
 * argument name and the key bindings, and this class adds only the action and its two targets.
 */
#pragma once

// Centres the view on the selected entities.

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

class CenterOnSelectionHotkey final : public HotkeyLogicBase {
public:
    // The constructor passes this name to the base together with the logic arguments; renaming it
    // changes what layouts must write.
    static constexpr std::string_view ArgumentName = "CenterOnSelectionKey";

    CenterOnSelectionHotkey(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer,
                            const WidgetLogicSettings* arguments, const KeyBindingLookup* bindings);
    static std::unique_ptr<CenterOnSelectionHotkey> Create(WidgetNode& widget, SimulationWorld& world,
                                                           WorldRenderer& renderer,
                                                           const std::shared_ptr<const WidgetLogicSettings>& arguments);

    bool OnHotkeyActivated(const KeyboardInput& input) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    // Not owned, and set once in the constructor.
    Viewport* viewport_;
    SelectionSet* selection_;
};

} // namespace Veltor::Common
