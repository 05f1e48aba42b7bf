#pragma once

// The map editor's save key: unless there is nothing to save or a save is
// already under way, it opens the save dialog for the edited map. The
// dialog finishes its save with CompleteSave, which brings the owners and
// the placed entities the editor keeps into the map and hands the map, with
// its writable package (none for a map never saved), to the write step.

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

class EditorSaveHotkey final : public HotkeyLogicBase {
public:
    static constexpr std::string_view ArgumentName = "SaveMapKey";
    // The layout id of the save dialog the key opens.
    static constexpr std::string_view SaveDialogId = "SAVE_MAP_PANEL";
    // The dialog's argument holding the completion (a Completion).
    static constexpr std::string_view CompletionArgument = "onSaveCompletion";

    using WriteStep = std::function<void(GridMap& map, WritableContentPackage* package)>;
    // Runs CompleteSave for the key's world with the dialog's write step.
    using Completion = std::function<void(const WriteStep& write)>;

    EditorSaveHotkey(WidgetNode& widget, SimulationWorld& world, const WidgetLogicSettings* arguments,
                     const KeyBindingLookup* bindings);
    static std::unique_ptr<EditorSaveHotkey> Create(WidgetNode& widget, SimulationWorld& world,
                                                    const std::shared_ptr<const WidgetLogicSettings>& arguments);

    // False, and nothing opens, when the world's edit history has nothing
    // unsaved or a save has started.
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
};

} // namespace Veltor::Common
