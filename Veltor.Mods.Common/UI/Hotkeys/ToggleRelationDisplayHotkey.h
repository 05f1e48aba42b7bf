#pragma once

// Switches the relationship colours of the game settings and shows every
// participant in its colour as the local participant now sees it.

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

class ToggleRelationDisplayHotkey final : public HotkeyLogicBase {
public:
    static constexpr std::string_view ArgumentName = "ToggleRelationColoursKey";

    ToggleRelationDisplayHotkey(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer,
                                const WidgetLogicSettings* arguments, const KeyBindingLookup* bindings);
    static std::unique_ptr<ToggleRelationDisplayHotkey>
    Create(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer,
           const std::shared_ptr<const WidgetLogicSettings>& arguments);

    bool OnHotkeyActivated(const KeyboardInput& input) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    SimulationWorld* world_;
    WorldRenderer* renderer_;
};

} // namespace Veltor::Common
