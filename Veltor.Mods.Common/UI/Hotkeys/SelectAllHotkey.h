#pragma once

// Selects the viewer's selectable entities on the screen, reduced to those
// of the highest selection priority under the held modifiers; when that
// adds nothing, the same over the whole map. Refused after the game ended.

#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyLogicBase.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class EntityDescriptor;
class SimEntity;
class SimulationWorld;
class Viewport;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class SelectionSet;

class SelectAllHotkey final : public HotkeyLogicBase {
public:
    static constexpr std::string_view ArgumentName = "SelectAllKey";

    SelectAllHotkey(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer,
                    const WidgetLogicSettings* arguments, const KeyBindingLookup* bindings);
    static std::unique_ptr<SelectAllHotkey> Create(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer,
                                                   const std::shared_ptr<const WidgetLogicSettings>& arguments);

    bool OnHotkeyActivated(const KeyboardInput& input) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    SimulationWorld* world_;
    WorldRenderer* renderer_;
    SelectionSet* selection_;
    std::string sound_;
};

} // namespace Veltor::Common
