#pragma once

// Pauses or resumes the match: always for the host, otherwise only while
// the local participant is still playing (its outcome is not 2); else
// the key travels on.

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

class TogglePauseHotkey final : public HotkeyLogicBase {
public:
    static constexpr std::string_view ArgumentName = "PauseKey";

    TogglePauseHotkey(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer,
                      const WidgetLogicSettings* arguments, const KeyBindingLookup* bindings);
    static std::unique_ptr<TogglePauseHotkey> Create(WidgetNode& widget, SimulationWorld& world,
                                                     WorldRenderer& renderer,
                                                     const std::shared_ptr<const WidgetLogicSettings>& arguments);

    bool OnHotkeyActivated(const KeyboardInput& input) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    SimulationWorld* world_;
};

} // namespace Veltor::Common
