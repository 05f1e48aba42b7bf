/*
 * Turns a key press into a save that may finish later. The handler checks the edit history, then
 * gives SaveMapPanel a callback that runs CompleteSave at once or after a confirmation.
 * CompleteSave first copies the editor's owners and entities into the map, then calls the write
 * step, so what is written matches the editor. Standard exceptions thrown inside the callback
 * become a failure notice, while those thrown before it leave the handler.
 */
#include "Veltor.Mods.Common/Editor/Dialogs/EditorSaveHotkey.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Content/Packages/WritableContentPackage.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Map/TextEntryList.h"
#include "Veltor.Game/Input/KeyBindingLookup.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapPlayerSet.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Editor/History/EditHistory.h"
#include "Veltor.Mods.Common/Editor/Dialogs/EditorMapTargets.h"
#include "Veltor.Mods.Common/Editor/Dialogs/MapCacheTargets.h"
#include "Veltor.Mods.Common/Editor/Dialogs/SaveMapPanel.h"
#include "Veltor.Mods.Common/Editor/Layers/MapEntityRegistry.h"
#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyIds.h"

#include <fmt/format.h>

#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Common {

namespace EditorSaveHotkeyDetail {

// Checked before the base hands the listener a handler of this object.
WidgetNode& WithTargets(WidgetNode& widget, const std::shared_ptr<EditorMapTargets>& maps) {
    if (maps == nullptr) throw NullReferenceError("The editor's save key needs the content's maps.");
    return widget;
}

} // namespace EditorSaveHotkeyDetail

// The base is initialised before the members, so WithTargets sees the pointer before it is moved
// into maps_.
EditorSaveHotkey::EditorSaveHotkey(WidgetNode& widget, SimulationWorld& world, const WidgetLogicSettings* arguments,
                                   const KeyBindingLookup* bindings, std::shared_ptr<EditorMapTargets> maps)
    : HotkeyLogicBase(EditorSaveHotkeyDetail::WithTargets(widget, maps), bindings, ArgumentName,
                      HotkeyIds::EditorListener, arguments),
      world_(&world), maps_(std::move(maps)) {}

std::unique_ptr<EditorSaveHotkey>
EditorSaveHotkey::Create(WidgetNode& widget, SimulationWorld& world,
                         const std::shared_ptr<const WidgetLogicSettings>& arguments) {
    // This local keeps the lookup alive during the constructor call, which receives only a raw
    // pointer.
    const std::shared_ptr<const KeyBindingLookup> bindings = KeyBindingLookup::Current();
    return std::make_unique<EditorSaveHotkey>(widget, world, arguments.get(), bindings.get(),
                                              MapCacheTargets::ForContent(ApplicationCore::Content()));
}

// A world without an entity or a history has no record of changes, so it counts as worth saving.
// With a history, Modified and SaveStarted both true gives false, which stops a second press from
// starting another save.
bool EditorSaveHotkey::HasSomethingToSave(const SimulationWorld& world) {
    const SimEntity* worldEntity = world.WorldEntity();
    const EditHistory* history = worldEntity != nullptr ? worldEntity->GetOrDefault<EditHistory>() : nullptr;
    if (history == nullptr) return true;
    return history->Modified && !history->SaveStarted;
}

// True means that the save was handed over, not that it was written: the callback reports the
// outcome of the write through its own result.
bool EditorSaveHotkey::OnHotkeyActivated(const KeyboardInput&) {
    if (!HasSomethingToSave(*world_)) return false;
    // The callback captures these locals instead of this, so it does not need the hotkey object to
    // live until a confirmation. The world and the map are raw pointers and must still exist when
    // it runs.
    SimulationWorld* world = world_;
    GridMap* map = world->Map();
    if (map == nullptr) throw NullReferenceError("The edited world has no map.");
    const std::string target = map->Package != nullptr ? map->Package->Name() : std::string();
    // A confirmation may run the save later: it holds the targets.
    SaveMapPanel::BindSlotHandlers(*maps_, *world, *map, target, [world, map, maps = maps_](const std::string&) {
        try {
            CompleteSave(*world, *map, [&](GridMap& saved, WritableContentPackage*) {
                // CompleteSave has already refused a package that is not writable, so a null
                // result from this cast means that the map has no package.
                SaveMapPanel::ResetSlotEntry(saved, std::dynamic_pointer_cast<WritableContentPackage>(saved.Package),
                                             *world, *maps);
            });
        } catch (const std::exception& error) {
            SaveMapPanel::ReportSaveError(error, *world);
            return false;
        }
        return true;
    });
    return true;
}

void EditorSaveHotkey::CompleteSave(SimulationWorld& world, GridMap& map, const WriteStep& write) {
    SimEntity* worldEntity = world.WorldEntity();
    MapEntityRegistry* registry = worldEntity != nullptr ? worldEntity->GetOrDefault<MapEntityRegistry>() : nullptr;
    if (registry == nullptr) throw NullReferenceError("The edited world keeps no entity registry.");
    // A registry without owners has none to give; the map keeps its own.
    if (!registry->Owners().Players().Empty())
        map.FirstEntryList =
            TextEntryList(std::make_shared<const std::vector<TextEntry>>(registry->Owners().ToEntries()));
    // Unlike the owners, the entities are replaced unconditionally: a registry with no definitions
    // leaves the map with an empty list.
    map.EntityEntries = TextEntryList(std::make_shared<const std::vector<TextEntry>>(registry->SaveDefinitions()));
    WritableContentPackage* package = nullptr;
    // The entries above are already replaced when this check throws, but the write step has not
    // run. A map without a package passes on to it with null.
    if (map.Package != nullptr) {
        package = dynamic_cast<WritableContentPackage*>(map.Package.get());
        if (package == nullptr)
            throw InvalidCastError(fmt::format("The map's package '{}' cannot be written to.", map.Package->Name()));
    }
    write(map, package);
}

const TypeInfo& EditorSaveHotkey::StaticType() {
    // Described once, on the first call. The argument keys stand in the order of Create's
    // parameters and must change with them.
    static const TypeInfo& info =
        TypeInfo::Describe<EditorSaveHotkey>("EditorSaveHotkeyLogic")
            .Base<HotkeyLogicBase>()
            .Constructor({WidgetArgKeys::Widget, HotkeyIds::WorldArgument, WidgetArgKeys::LogicSettings},
                         &EditorSaveHotkey::Create);
    return info;
}

} // namespace Veltor::Common
