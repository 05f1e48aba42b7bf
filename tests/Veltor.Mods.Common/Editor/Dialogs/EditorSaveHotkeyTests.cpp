/*
 * Tests EditorSaveHotkey at two levels. The first two tests build a map editing world, hang a key
 * listener under a widget and send it Ctrl+S, so the press runs through the binding, the
 * unsaved-changes check and, when there is something to save, the whole save. The last test skips
 * the key and calls CompleteSave with a write step that only records its arguments, which shows
 * what is copied into the map and which package is handed on. The Modified and SaveStarted flags
 * of the world's EditHistory are the state that decides whether a press does anything.
 */
#include "Veltor.Mods.Common/Editor/Dialogs/EditorSaveHotkey.h"

#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Map/MapPlayerSet.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Editor/History/EditHistory.h"
#include "Veltor.Mods.Common/Editor/History/EditHistoryConfig.h"
#include "Veltor.Mods.Common/Editor/Dialogs/EditorMapTargets.h"
#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyIds.h"
#include "Veltor.Mods.Common/UI/Controls/KeyHandlerListControl.h"

#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Content/MemoryPackage.h"

#include "Veltor.Mods.Common/UI/FakeKeyBindings.h"
#include "Veltor.Mods.Common/UI/Layout/LayoutTestWidgets.h"
#include "Veltor.Mods.Common/Editor/MapEntityWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {
namespace EditorSaveHotkeyTests {

using Testing::MapEntityWorld;

// A package that can only be read.
class ReadOnlyPackage final : public ContentPackage {
public:
    std::string Name() const override { return "sealed"; }
    std::vector<std::string> Contents() const override { return {}; }
    std::unique_ptr<Stream> GetStream(std::string_view) const override { return nullptr; }
    bool Contains(std::string_view) const override { return false; }
    std::shared_ptr<ContentPackage> OpenPackage(std::string_view, ContentFileSystem*) override { return nullptr; }
    void Dispose() override {}
};

// Knows no map: nothing to ask about.
class NoMapsTargets final : public EditorMapTargets {
public:
    std::vector<Folder> MapFolders() const override { return {}; }
    bool HasAvailableMapAt(std::string_view) const override { return false; }
    std::optional<std::string> CurrentMapId(std::string_view) const override { return std::nullopt; }
    bool IsAvailable(std::string_view) const override { return false; }
    std::string ContentId() const override { return "test-content"; }
};

// Keeps the list's order and any duplicates, so comparing the result with an expected vector
// checks the order of entries as well as their presence.
std::vector<std::string> KeysOf(const TextEntryList& list) {
    std::vector<std::string> keys;
    for (const TextEntry& entry : list.Entries()) keys.push_back(std::string(entry.Key().View()));
    return keys;
}

TEST(EditorSaveHotkey, NothingStartsWithoutUnsavedChangesOrWhileASaveRuns) {
    struct Case {
        bool modified, started, saves;
    };
    // Only modified without started may save. The pair true, true is the case that matters most:
    // there are changes, but a running save blocks a second one until it ends.
    for (const Case& c :
         {Case{false, false, false}, Case{true, true, false}, Case{false, true, false}, Case{true, false, true}}) {
        // The EditHistoryConfig passed here gives the world entity the EditHistory fetched below;
        // the bare world at the end of the test is made without it.
        MapEntityWorld w("", Testing::EditorPlayers, WorldKind::MapEditing, 20,
                         {std::make_shared<EditHistoryConfig>()});
        EditHistory& history = w.World().WorldEntity()->Get<EditHistory>();
        history.Modified = c.modified;
        history.SaveStarted = c.started;
        EXPECT_EQ(EditorSaveHotkey::HasSomethingToSave(w.World()), c.saves) << c.modified << c.started;
        // The saving case stops at the predicate. The other three go on to show that a real key
        // press is refused for the same reason.
        if (c.saves) continue;
        UiTesting::FakeKeyBindings bindings;
        bindings.Chords["Save"] = KeyChord(Keycode::S, ModifierKeys::Ctrl);
        WidgetLogicSettings arguments;
        arguments.Add(std::string(EditorSaveHotkey::ArgumentName), TextNode(SharedText(std::string("Save"))));
        auto widget = std::make_shared<ContainerWidget>();
        // The hotkey is handed the parent widget and not the listener, so the listener has to hang
        // under that widget with this id before the hotkey is constructed.
        auto listener = LayoutTesting::Child<KeyHandlerListControl>(*widget, HotkeyIds::EditorListener);
        EditorSaveHotkey hotkey(*widget, w.World(), &arguments, &bindings, std::make_shared<NoMapsTargets>());
        KeyboardInput input;
        input.KeyCode = Keycode::S;
        input.Modifiers = ModifierKeys::Ctrl;
        EXPECT_FALSE(listener->HandleKeyPress(input)) << "the key travels on";
    }
    // Without a history the answer is yes: unknown changes count as something to save, so a world
    // lacking the component can still be saved.
    MapEntityWorld bare;
    EXPECT_TRUE(EditorSaveHotkey::HasSomethingToSave(bare.World())) << "no history to ask";
}

TEST(EditorSaveHotkey, TheKeySavesTheEditedMapIntoItsPackageWithWhatTheRegistryHolds) {
    Veltor::Testing::MemoryFileSystem noTexts{};
    // Localization is one shared instance for the whole process, so it is set up here from an
    // empty file system and does not depend on what an earlier test loaded.
    Localization::Shared().Initialize("en", {}, noTexts);
    MapEntityWorld w("Actor0: tree\n\tOwner: Neutral\n\tLocation: 2,2\n", Testing::EditorPlayers, WorldKind::MapEditing,
                     20, {std::make_shared<EditHistoryConfig>()});
    w.Show();
    EditHistory& history = w.World().WorldEntity()->Get<EditHistory>();
    auto package = std::make_shared<Veltor::Testing::MemoryPackage>("saved", std::map<std::string, std::string>{});
    package->listUpdates = true;
    w.Map().Package = package;
    // The map's own entries are emptied on purpose. Actor0 can then appear in them after the save
    // only if the save wrote the registry's entities back.
    w.Map().EntityEntries = TextEntryList();
    history.Modified = true;

    UiTesting::FakeKeyBindings bindings;
    bindings.Chords["Save"] = KeyChord(Keycode::S, ModifierKeys::Ctrl);
    WidgetLogicSettings arguments;
    arguments.Add(std::string(EditorSaveHotkey::ArgumentName), TextNode(SharedText(std::string("Save"))));
    auto widget = std::make_shared<ContainerWidget>();
    auto listener = LayoutTesting::Child<KeyHandlerListControl>(*widget, HotkeyIds::EditorListener);
    // Missing targets are refused in the constructor, not at the first key press. The same widget
    // and listener then serve the working hotkey below.
    EXPECT_THROW(EditorSaveHotkey(*widget, w.World(), &arguments, &bindings, nullptr), NullReferenceError)
        << "no content's maps";
    EditorSaveHotkey hotkey(*widget, w.World(), &arguments, &bindings, std::make_shared<NoMapsTargets>());
    KeyboardInput input;
    input.KeyCode = Keycode::S;
    input.Modifiers = ModifierKeys::Ctrl;
    // The save is finished by the time the handler returns, so the flags, the map and the package
    // can be checked straight away.
    EXPECT_TRUE(listener->HandleKeyPress(input));
    EXPECT_FALSE(history.Modified) << "saved";
    EXPECT_FALSE(history.SaveStarted);
    EXPECT_EQ(w.Map().HeaderText, "test-content") << "names the content it needs";
    EXPECT_EQ(KeysOf(w.Map().EntityEntries), std::vector<std::string>{"Actor0"}) << "the registry's entities";
    EXPECT_FALSE(package->updates.empty()) << "written into the map's own package";
    // The first press cleared Modified, so this one meets the same state as the false, false case
    // of the test above and is not consumed.
    EXPECT_FALSE(listener->HandleKeyPress(input)) << "nothing left to save";
}

TEST(EditorSaveHotkey, CompletingASaveBringsTheRegistryIntoTheMap) {
    MapEntityWorld w("Actor0: tree\n\tOwner: Neutral\n\tLocation: 2,2\n");
    w.Show();
    // Taking one owner out of the registry makes its list recognisable: the map's player entries
    // must come out without Creeps.
    w.registry->Owners().Remove("Creeps");
    w.Map().Package = nullptr;
    GridMap* written = nullptr;
    // A marker that is never dereferenced. Starting from a non-null value means the null check
    // below passes only if the write step really ran and was given null.
    WritableContentPackage* package = reinterpret_cast<WritableContentPackage*>(1);
    const EditorSaveHotkey::WriteStep write = [&](GridMap& map, WritableContentPackage* p) {
        written = &map;
        package = p;
    };
    EditorSaveHotkey::CompleteSave(w.World(), w.Map(), write);
    EXPECT_EQ(written, &w.Map());
    EXPECT_EQ(package, nullptr) << "a map never saved has no package";
    EXPECT_EQ(
        KeysOf(w.Map().FirstEntryList),
        (std::vector<std::string>{"PlayerReference@Neutral", "PlayerReference@Multi0", "PlayerReference@Multi1"}));
    EXPECT_EQ(KeysOf(w.Map().EntityEntries), std::vector<std::string>{"Actor0"});

    // A registry without owners leaves the map's own.
    w.registry->SetOwners(MapPlayerSet());
    // An empty owner set is not copied over the map's players. The three entries left by the
    // previous call stay, where a plain overwrite would give zero.
    EditorSaveHotkey::CompleteSave(w.World(), w.Map(), write);
    EXPECT_EQ(w.Map().FirstEntryList.Entries().size(), 3u);

    auto memory = std::make_shared<Veltor::Testing::MemoryPackage>("saved", std::map<std::string, std::string>{});
    w.Map().Package = memory;
    EditorSaveHotkey::CompleteSave(w.World(), w.Map(), write);
    EXPECT_EQ(package, memory.get());

    w.Map().Package = std::make_shared<ReadOnlyPackage>();
    // Cleared because the earlier calls left it pointing at the map; otherwise the check after the
    // throw could not tell whether the write step ran again.
    written = nullptr;
    // The package must be writable, and that is found out before the write step is called, so a
    // read-only package ends in an exception with nothing written.
    EXPECT_THROW(EditorSaveHotkey::CompleteSave(w.World(), w.Map(), write), InvalidCastError);
    EXPECT_EQ(written, nullptr) << "nothing written";
}

} // namespace EditorSaveHotkeyTests
} // namespace Veltor::Common
