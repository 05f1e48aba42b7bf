#pragma once

// The map editor's save key: unless there is nothing to save or a save is
// already under way, it saves the edited map where it was loaded from,
// through the editor's save steps (SaveMapPanel::BindSlotHandlers, which
// asks first when the save would replace another map, and ResetSlotEntry).
// CompleteSave brings the owners and the placed entities the editor keeps
// into the map and hands the map, with its writable package (none for a map
// never saved), to the write step. A save that fails, a map without a
// package too, shows the editor's failure notice.

#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyLogicBase.h"

#include <functional>
#include <memory>
#include <string_view>

namespace Veltor {
class GridMap;
class SimulationWorld;
class WidgetNode;
class WorldRenderer;
class WritableContentPackage;
} // namespace Veltor

namespace Veltor::Common {

class EditorMapTargets;

class EditorSaveHotkey final : public HotkeyLogicBase {
public:
    static constexpr std::string_view ArgumentName = "SaveMapKey";
    using WriteStep = std::function<void(GridMap& map, WritableContentPackage* package)>;

    // NullReferenceError without targets (no loaded content).
    EditorSaveHotkey(WidgetNode& widget, SimulationWorld& world, const WidgetLogicSettings* arguments,
                     const KeyBindingLookup* bindings, std::shared_ptr<EditorMapTargets> maps);
    static std::unique_ptr<EditorSaveHotkey> Create(WidgetNode& widget, SimulationWorld& world,
                                                    const std::shared_ptr<const WidgetLogicSettings>& arguments);

    // False, and nothing is saved, when the world's edit history has
    // nothing unsaved or a save has started.
    bool OnHotkeyActivated(const KeyboardInput& input) override;
    // Whether the key may start a save now.
    static bool HasSomethingToSave(const SimulationWorld& world);

    // The world entity's entity registry (NullReferenceError without one)
    // gives the map its owners, unless it has none, and its placed
    // entities; then write runs with the map's package, which must be
    // writable (InvalidCastError naming it otherwise; none without one).
    static void CompleteSave(SimulationWorld& world, GridMap& map, const WriteStep& write);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    SimulationWorld* world_;
    std::shared_ptr<EditorMapTargets> maps_;
};

} // namespace Veltor::Common
