/*
 * Declares a hotkey logic that works on the selection of one world. It holds plain pointers to the
 * world and its selection and owns neither, so both must outlive it.
 */
#pragma once

// Takes the selected own entities that are alive and in the world out of
// their control groups.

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

class RemoveFromGroupHotkey final : public HotkeyLogicBase {
public:
    static constexpr std::string_view ArgumentName = "RemoveFromGroupKey";

    RemoveFromGroupHotkey(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer,
                          const WidgetLogicSettings* arguments, const KeyBindingLookup* bindings);
    static std::unique_ptr<RemoveFromGroupHotkey> Create(WidgetNode& widget, SimulationWorld& world,
                                                         WorldRenderer& renderer,
                                                         const std::shared_ptr<const WidgetLogicSettings>& arguments);

    // Returns true in every case, also when nothing was removed.
    bool OnHotkeyActivated(const KeyboardInput& input) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    SimulationWorld* world_;
    // Fetched once from the world given to the constructor, so it must remain that world's
    // selection for as long as the logic lives.
    SelectionSet* selection_;
};

} // namespace Veltor::Common
