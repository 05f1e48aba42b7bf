#pragma once

// Adds to the selection the viewer's entities of the selection classes of
// the selected entities, on the screen or, when that adds nothing, over the
// whole map. Refused after the game ended; with nothing selected it says so
// and plays the error sound.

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

class SelectSameTypeHotkey final : public HotkeyLogicBase {
public:
    static constexpr std::string_view ArgumentName = "SelectSameTypeKey";

    SelectSameTypeHotkey(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer,
                         const WidgetLogicSettings* arguments, const KeyBindingLookup* bindings);
    static std::unique_ptr<SelectSameTypeHotkey> Create(WidgetNode& widget, SimulationWorld& world,
                                                        WorldRenderer& renderer,
                                                        const std::shared_ptr<const WidgetLogicSettings>& arguments);

    bool OnHotkeyActivated(const KeyboardInput& input) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    SimulationWorld* world_;
    WorldRenderer* renderer_;
    SelectionSet* selection_;
    std::string sound_;
    std::string errorSound_;
};

} // namespace Veltor::Common
