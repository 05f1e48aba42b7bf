/*
 * Declares a hotkey member whose only data is the list of modes it steps through. It takes the
 * world and the renderer like its sibling hotkeys, but keeps neither.
 */
#pragma once

// Steps the three-state status bar display of the game settings: 0, 1,
// 2, then 0 again; a value outside the three becomes 0.

#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyLogicBase.h"

#include <array>
#include <cstdint>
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

class CycleDisplayModeHotkey final : public HotkeyLogicBase {
public:
    // The logic argument name that the constructor hands to the base class.
    static constexpr std::string_view ArgumentName = "CycleStatusBarsKey";

    CycleDisplayModeHotkey(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer,
                           const WidgetLogicSettings* arguments, const KeyBindingLookup* bindings);
    static std::unique_ptr<CycleDisplayModeHotkey> Create(WidgetNode& widget, SimulationWorld& world,
                                                          WorldRenderer& renderer,
                                                          const std::shared_ptr<const WidgetLogicSettings>& arguments);

    bool OnHotkeyActivated(const KeyboardInput& input) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    // The array order is the cycle order, and the first entry is also the fallback for an unknown
    // mode. The handler takes its modulo from the array's size, so a fourth mode needs only a
    // longer array here.
    std::array<int32_t, 3> modes_{0, 1, 2};
};

} // namespace Veltor::Common
