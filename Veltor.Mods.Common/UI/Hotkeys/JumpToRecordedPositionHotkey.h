/*
 * Declares a hotkey that leaves key matching to its base class and adds only the target of the
 * jump. The layout makes it through Create, which StaticType registers as the constructor.
 */
#pragma once

// Centres the view on the place the world entity's position-recording
// component remembers, when it has one.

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

class RecordedPositionSource;
class SelectionSet;

class JumpToRecordedPositionHotkey final : public HotkeyLogicBase {
public:
    // The logic argument whose value names the binding; without it the hotkey never fires.
    static constexpr std::string_view ArgumentName = "JumpToLastEventKey";

    JumpToRecordedPositionHotkey(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer,
                                 const WidgetLogicSettings* arguments, const KeyBindingLookup* bindings);
    static std::unique_ptr<JumpToRecordedPositionHotkey>
    Create(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer,
           const std::shared_ptr<const WidgetLogicSettings>& arguments);

    bool OnHotkeyActivated(const KeyboardInput& input) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    Viewport* viewport_;
    // Null when the world entity or its recording component was absent at construction, so it is
    // tested on every press.
    const RecordedPositionSource* recorder_;
};

} // namespace Veltor::Common
