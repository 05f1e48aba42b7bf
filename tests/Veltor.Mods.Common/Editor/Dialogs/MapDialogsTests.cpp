/*
 * Tests the editor's dialogs for creating and saving maps with real widgets, a temporary support
 * directory and a fake map cache. SaveScene and NewMapScene build a dialog's widgets in code and
 * record its callbacks, while the save dialog opened by the Create button comes from the layout
 * text and runs as a window on the root. A test fills in texts and clicks rows, activates a
 * button, and then reads the map, the edit history, the window count and the files on disk. The
 * fixture has to install the layout loader before a dialog opens and close the windows before it
 * takes the loader away.
 */
#include "Veltor.Mods.Common/Editor/Dialogs/NewMapPanel.h"
#include "Veltor.Mods.Common/Editor/Dialogs/SaveMapPanel.h"

#include "Veltor.Game/Content/Packages/FolderPackage.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapBinaryData.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/LayoutRegistry.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Editor/Layers/CellOverlayLayer.h"
#include "Veltor.Mods.Common/Editor/Layers/CellOverlayStore.h"
#include "Veltor.Mods.Common/Editor/History/EditHistory.h"
#include "Veltor.Mods.Common/Editor/Dialogs/EditorMapTargets.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/StandardDialogs.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"

#include "Veltor.Mods.Common/UI/ButtonTestFixture.h"
#include "Veltor.Mods.Common/UI/KickDialogFixture.h"
#include "Veltor.Mods.Common/Editor/EditorToolWorld.h"
#include "TestSupport/Worlds/MapFixtures.h"
#include "TestSupport/Content/MemoryPackage.h"
#include "TestSupport/Files/TempSupportDirectory.h"
#include "TestSupport/Widgets/TestLayoutContent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace MapDialogsTests {

using KickDialogTesting::AddChildWidget;

// The static is made once for each T, so only the first name given for a type counts; a second
// call with another name would return the first description.
template <class T>
const TypeInfo& WidgetType(const char* name) {
    static const TypeInfo& info = TypeInfo::Describe<T>(name).template Base<WidgetNode>().Creatable();
    return info;
}
// The registered names end in Widget while the layout text leaves that ending out: MapDialogsRow
// there is MapDialogsRowWidget here. SaveMapPanel is added as well because the layout names it as
// the Logic of the save dialog.
void RegisterTypes(TypeRegistry& registry) {
    KickDialogTesting::RegisterDialogTypes(registry);
    registry.Add(WidgetType<ScrollAreaControl>("MapDialogsListWidget"));
    registry.Add(WidgetType<ListRowControl>("MapDialogsRowWidget"));
    registry.Add(WidgetType<TextLabelControl>("MapDialogsLabelWidget"));
    registry.Add(WidgetType<ToggleBoxControl>("MapDialogsBoxWidget"));
    registry.Add(WidgetType<TextInputControl>("MapDialogsInputWidget"));
    registry.Add(WidgetType<ChoiceButtonControl>("MapDialogsDropdownWidget"));
    registry.Add(SaveMapPanel::StaticType());
}

// Three separate trees: the option list for dropdowns, the panel of visibility flags and the save
// dialog itself. Nesting is given by indentation alone, and the ids after the @ are what the
// dialog code looks widgets up by, so both must survive an edit.
constexpr const char* Templates = "MapDialogsList@LABEL_DROPDOWN_TEMPLATE:\n"
                                  "    Width: 100\n"
                                  "    Height: 500\n"
                                  "    Children:\n"
                                  "        MapDialogsRow@OPTION_TEMPLATE:\n"
                                  "            Height: 30\n"
                                  "            Children:\n"
                                  "                MapDialogsLabel@LABEL:\n"
                                  "                    Height: 30\n"
                                  "Container@MAP_SAVE_VISIBILITY_PANEL:\n"
                                  "    Children:\n"
                                  "        MapDialogsBox@VISIBILITY_TEMPLATE:\n"
                                  "            Height: 20\n"
                                  "Container@SAVE_MAP_PANEL:\n"
                                  "    Logic: SaveMapPanel\n"
                                  "    Children:\n"
                                  "        MapDialogsInput@TITLE:\n"
                                  "        MapDialogsInput@AUTHOR:\n"
                                  "        MapDialogsInput@FILENAME:\n"
                                  "        MapDialogsDropdown@VISIBILITY_DROPDOWN:\n"
                                  "        MapDialogsDropdown@DIRECTORY_DROPDOWN:\n"
                                  "        MapDialogsDropdown@TYPE_DROPDOWN:\n"
                                  "        PlayerDialogButton@SAVE_BUTTON:\n"
                                  "        PlayerDialogButton@CANCEL_BUTTON:\n";

// The cache's answers, as the tests set them.
class FakeTargets final : public EditorMapTargets {
public:
    std::vector<Folder> MapFolders() const override { return folders; }
    // An exact text match with no path normalisation, so a test has to insert the very string that
    // TargetPath returns.
    bool HasAvailableMapAt(std::string_view path) const override {
        return availablePaths.count(std::string(path)) != 0;
    }
    // The path is ignored: one answer serves every map, and an empty optional stands for a map the
    // cache does not know.
    std::optional<std::string> CurrentMapId(std::string_view) const override { return newest; }
    bool IsAvailable(std::string_view id) const override { return available.count(std::string(id)) != 0; }
    std::string ContentId() const override { return "test-content"; }

    std::vector<Folder> folders;
    std::set<std::string> availablePaths;
    std::optional<std::string> newest;
    std::set<std::string> available;
};

class MapDialogsTest : public ButtonTesting::ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        // After the renderer's set-up, which resets the platform paths.
        support.emplace();
        // The dropdown images are appended to the button chrome because these dialogs contain
        // choice buttons, which the plain button tests' chrome does not cover.
        UiTesting::LoadTestChrome(content, (std::string(ButtonTesting::ButtonChrome) +
                                            "dropdown:\n    Image: ui.png\n    Regions:\n        arrow: 50, 50, 6, "
                                            "4\n        separator: 60, 50, 2, 10\n")
                                               .c_str());
        root.SetLoader(&registry);
        folder = std::make_shared<FolderPackage>((support->Path() / "maps").string());
        // The order matters to tests that take the first directory. The memory package is listed
        // to show that it is left out: the dialog offers only the folder on disk.
        targets.folders = {
            {folder, 2},
            {std::make_shared<::Veltor::Testing::MemoryPackage>("memory", std::map<std::string, std::string>{}), 1}};
    }
    // Undoes SetUp backwards. Windows close while the loader and the support directory still
    // exist, the root then drops its pointer to the registry member, and the temporary directory
    // goes last.
    void TearDown() override {
        while (root.WindowCount() > 0) root.CloseWindow();
        root.SetLoader(nullptr);
        ButtonTest::TearDown();
        support.reset();
    }

    // The dialog's widgets made in code under a window of the panel.
    struct SaveScene {
        // All widgets are in place before the panel is constructed, since the panel receives only
        // their container. The callbacks capture this, so a scene must stay where it was built and
        // must not be copied or moved.
        SaveScene(MapDialogsTest& test, GridMap& map, SimulationWorld& world) {
            title = AddChildWidget<TextInputControl>(*widget, SaveMapPanel::TitleInputId);
            author = AddChildWidget<TextInputControl>(*widget, SaveMapPanel::AuthorInputId);
            file = AddChildWidget<TextInputControl>(*widget, SaveMapPanel::FileNameInputId);
            flags = AddChildWidget<ChoiceButtonControl>(*widget, SaveMapPanel::FlagsButtonId);
            directory = AddChildWidget<ChoiceButtonControl>(*widget, SaveMapPanel::DirectoryButtonId);
            type = AddChildWidget<ChoiceButtonControl>(*widget, SaveMapPanel::TypeButtonId);
            save = AddChildWidget<ClickableControl>(*widget, SaveMapPanel::SaveButtonId);
            cancel = AddChildWidget<ClickableControl>(*widget, SaveMapPanel::CancelButtonId);
            test.panel->AddChild(widget);
            panel.emplace(
                *widget, test.targets, map, [this](const std::string& id) { saved.push_back(id); }, [this] { ++exits; },
                world);
        }
        // Fills the three texts but chooses no folder, so in a new map's dialog saving stays
        // disabled until a directory is selected too.
        void Fill(std::string name) {
            title->SetText("Title");
            author->SetText("Author");
            file->SetText(std::move(name));
        }
        // Valid only once the button has been activated and its list is attached. In the type
        // dropdown, row 0 is the archive and row 1 the folder. An index past the end throws.
        static ListRowControl& Row(const ChoiceButtonControl& button, std::size_t i) {
            return *std::dynamic_pointer_cast<ListRowControl>(button.AttachedPanel()->Children().at(i));
        }

        std::shared_ptr<ContainerWidget> widget = std::make_shared<ContainerWidget>();
        std::shared_ptr<TextInputControl> title, author, file;
        std::shared_ptr<ChoiceButtonControl> flags, directory, type;
        std::shared_ptr<ClickableControl> save, cancel;
        std::vector<std::string> saved;
        int exits = 0;
        // Declared last so that it is destroyed first, while the widgets and the recording members
        // its callbacks write to are still alive.
        std::optional<SaveMapPanel> panel;
    };

    // Looks only in the topmost window. A failed ASSERT here leaves just this helper and not the
    // calling test, which goes on with its next line.
    static void Press(std::string_view button) {
        std::shared_ptr<WidgetNode> top = WidgetRoot::Instance().TopWindow();
        ASSERT_NE(top, nullptr);
        top->GetByIdOrFail<ClickableControl>(button).Activated();
    }
    // Must use the same identity, test-content and 1, that the tests give to the overlay layer;
    // with another one the checks for a marks file would look in the wrong place.
    std::filesystem::path MarksOf(const std::string& packageName) const {
        return CellOverlayStore::StatePath(support->Path().string(), "test-content", "1", packageName);
    }

    // The world's map as one never saved, whose rules offer a faction for
    // new maps' players.
    static GridMap& Unsaved(Testing::EditorToolWorld& t) {
        // Clearing both the package and the id is what makes the map count as never saved. Other
        // fields, such as HeaderNumber, keep what a test set before the call. The returned
        // reference lives as long as the world passed in.
        t.w.content->factions = {MapFaction{"north", true}};
        t.w.Map().Package = nullptr;
        t.w.Map().Uid.reset();
        return t.w.Map();
    }

    std::optional<::Veltor::Testing::TempSupportDirectory> support;
    // Declared before the registry because the registry is constructed from it, and members are
    // initialised in the order of their declaration.
    Veltor::Testing::TestLayoutContent layouts{
        {{"ui/dialogs.yaml", std::string(Templates) + KickDialogTesting::DialogTemplates}}, &RegisterTypes};
    LayoutRegistry registry{layouts};
    std::shared_ptr<FolderPackage> folder;
    FakeTargets targets;
};

TEST(MapDialogSizes, TypedSizesAreWholeNumbersOfAtLeastTwoAndTheMapFitsTheCellRange) {
    struct Case {
        const char* text;
        int32_t size;
    };
    // A text that is not a whole number in range gives the minimum and not a partial or clamped
    // value: 64x is 2 instead of 64, and 99999999999, too big for 32 bits, is also 2.
    for (const Case& c : {Case{"", 2}, Case{"1", 2}, Case{"0", 2}, Case{"-5", 2}, Case{"x", 2}, Case{"3", 3},
                          Case{"64", 64}, Case{"64x", 2}, Case{"99999999999", 2}})
        EXPECT_EQ(NewMapPanel::ParseSize(c.text), c.size) << c.text;
    using Size = std::pair<int32_t, int32_t>;
    // The last argument is the height margin. 64 by 32 needs 66 by 44 cells with border and
    // margin, far below the limit, so it comes back unchanged.
    EXPECT_EQ(NewMapPanel::FitSize(0, 64, 32, 10), Size(64, 32));
    EXPECT_EQ(NewMapPanel::FitSize(0, 100000, 100000, 0), Size(2046, 2046)) << "2048 cells with the border";
    // Only the height gives way to the margin: 2036 playable rows, 2 for the border and 10 for the
    // margin make 2048.
    EXPECT_EQ(NewMapPanel::FitSize(0, 100000, 100000, 10), Size(2046, 2036)) << "the margin counts too";
    // For the other grid type the test fixes no numbers. It adds the border of 2 to each side and
    // asks the map format whether the result can be stored.
    const Size diamond = NewMapPanel::FitSize(1, 100000, 100000, 0);
    EXPECT_TRUE(MapBinaryData::IsSupportedSize(1, diamond.first + 2, diamond.second + 2));
}

// The new-map counterpart of SaveScene. Each callback has its own record, so a test can tell
// whether the editor was started on a saved map, by id, or on an unsaved one, by object.
struct NewMapScene {
    NewMapScene(WidgetNode& parent, EditorMapTargets& targets, SimulationWorld& world) {
        // Two table names share one kind of tile set. The button's caption follows the table name,
        // while a created map takes its id from the set itself.
        terrains.Add("test-tiles", std::make_shared<::Veltor::Testing::TestTileSet>());
        terrains.Add("second", std::make_shared<::Veltor::Testing::TestTileSet>());
        terrain = AddChildWidget<ChoiceButtonControl>(*widget, NewMapPanel::TerrainButtonId);
        width = AddChildWidget<TextInputControl>(*widget, NewMapPanel::WidthInputId);
        height = AddChildWidget<TextInputControl>(*widget, NewMapPanel::HeightInputId);
        create = AddChildWidget<ClickableControl>(*widget, NewMapPanel::CreateButtonId);
        AddChildWidget<ClickableControl>(*widget, NewMapPanel::CancelButtonId);
        parent.AddChild(widget);
        panel.emplace([this] { ++exits; }, [this](const std::string& id) { selected.push_back(id); }, *widget, world,
                      terrains, targets,
                      [this](GridMap& map, const std::string& id) {
                          // The map arrives as a reference for the length of the call, so its id
                          // is copied here to be compared afterwards with the id passed beside it.
                          started.push_back(id);
                          startedUid = map.Uid.value_or("");
                      },
                      [this](std::unique_ptr<GridMap> map) { unsaved.push_back(std::move(map)); });
    }
    NewMapPanel::TerrainTable terrains;
    std::shared_ptr<ContainerWidget> widget = std::make_shared<ContainerWidget>();
    std::shared_ptr<ChoiceButtonControl> terrain;
    std::shared_ptr<TextInputControl> width, height;
    std::shared_ptr<ClickableControl> create;
    int exits = 0;
    std::vector<std::string> selected, started;
    std::string startedUid;
    // Owns the maps handed over after a cancelled save, which keeps them readable once the dialog
    // that made them is closed.
    std::vector<std::unique_ptr<GridMap>> unsaved;
    std::optional<NewMapPanel> panel;
};

TEST_F(MapDialogsTest, ANewMapHasTheBorderAndTheHeightMarginAroundItsPlayableArea) {
    Testing::EditorToolWorld t(true, {}, nullptr, "TileSize: 60,30\nMaximumTerrainHeight: 10\n");
    Unsaved(t);
    NewMapScene s(*panel, targets, t.w.World());
    s.width->SetText("64");
    s.height->SetText("32");
    std::vector<Int2Pair> hooked;
    // The hook writes to a local vector through a reference. It is removed after the first map so
    // that the later CreateMap calls leave no further entries.
    t.w.content->newMapHook = [&](GridMap& made) { hooked.push_back(made.Size()); };
    std::shared_ptr<GridMap> map = s.panel->CreateMap();
    // Width is 64 plus 2 for the border. Height is 32 plus 2 plus the terrain's margin of 10,
    // which makes 44.
    EXPECT_EQ(map->Size(), Int2Pair(66, 44));
    EXPECT_EQ(hooked, std::vector<Int2Pair>{Int2Pair(66, 44)}) << "the rules' new-map hook runs once";
    t.w.content->newMapHook = nullptr;
    // The whole margin lies above the playable area: one border row and ten margin rows put its
    // top at row 11, while the left edge is column 1.
    EXPECT_EQ(map->Bounds(), IntRect(1, 11, 64, 32)) << "(1, 11) to (64, 42)";
    EXPECT_FALSE(map->FirstEntryList.Empty()) << "the default players";

    s.width->SetText("");
    s.height->SetText("");
    // Empty texts are read as the minimum size of 2, so a map can be created from blank fields.
    map = s.panel->CreateMap();
    EXPECT_EQ(map->Bounds(), IntRect(1, 11, 2, 2));
    s.width->SetText("100000");
    // The typed width is cut to 2046 before the border brings it back to 2048, so the full map and
    // not just its playable part meets the limit.
    map = s.panel->CreateMap();
    EXPECT_EQ(map->Size().X, 2048) << "clamped to what a cell can address";
}

TEST_F(MapDialogsTest, TheTileSetRowsFollowTheButtonsCaption) {
    Testing::EditorToolWorld t;
    Unsaved(t);
    NewMapScene s(*panel, targets, t.w.World());
    EXPECT_EQ(s.terrain->LabelTextSource(), "test-tiles");
    s.terrain->Activated();
    // Reads the attached panel anew at each call, so it also works on the list built after the
    // dropdown is reopened.
    auto rows = [&] {
        std::vector<bool> selected;
        for (const auto& row : s.terrain->AttachedPanel()->Children())
            selected.push_back(std::dynamic_pointer_cast<ListRowControl>(row)->SelectedCheck());
        return selected;
    };
    ASSERT_EQ(rows(), (std::vector<bool>{true, false})) << "the first tile set before any click";
    std::dynamic_pointer_cast<ListRowControl>(s.terrain->AttachedPanel()->Children().at(1))->Activated();
    EXPECT_EQ(s.terrain->LabelTextSource(), "second");
    // The open list is removed first so that the next activation makes a new one, whose selection
    // has to come from the stored choice and not from the old rows.
    s.terrain->RemovePanel();
    s.terrain->Activated();
    EXPECT_EQ(rows(), (std::vector<bool>{false, true})) << "the chosen one when the list opens again";
    EXPECT_EQ(s.panel->CreateMap()->TileSetId, "test-tiles") << "both sets have that id";
}

TEST_F(MapDialogsTest, CreateOpensASaveDialogPerMapAndTheSavedMapStartsTheEditor) {
    Testing::EditorToolWorld t;
    Unsaved(t);
    NewMapScene s(*panel, targets, t.w.World());
    // Each activation creates a map and stacks another save dialog on the root, so two windows are
    // open. Both use the one cached exit action, compared here by pointer.
    s.create->Activated();
    const std::shared_ptr<NewMapPanel::ExitCallback> exit = s.panel->CachedExit();
    s.create->Activated();
    EXPECT_EQ(s.panel->CachedExit(), exit) << "one exit action for every dialog";
    ASSERT_EQ(root.WindowCount(), 2u);

    SaveMapPanel* dialog = nullptr;
    // The pointer is overwritten for every logic object visited, so the last one decides; if that
    // is no SaveMapPanel, the result is null and the next assertion stops the test.
    root.TopWindow()->ForEachLogicObject([&](WidgetLogic& logic) { dialog = dynamic_cast<SaveMapPanel*>(&logic); });
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->SaveDisabled()) << "a new map has no folder or name yet";
    // The argument is a pointer into the dialog's own list, so it has to come from this dialog and
    // not from a copy or another panel.
    dialog->SelectDirectory(&dialog->Directories().at(0));
    dialog->FirstTextInput().SetText("New");
    dialog->SecondTextInput().SetText("Me");
    dialog->FileNameInput().SetText("fresh");
    Press(SaveMapPanel::SaveButtonId);
    // Saving runs through within the press: the file is written, the map is selected and the
    // editor started with the same id. One exit is recorded although two dialogs were opened.
    ASSERT_EQ(s.started.size(), 1u);
    EXPECT_EQ(s.selected, s.started);
    EXPECT_EQ(s.started[0], s.startedUid) << "the saved map's id";
    EXPECT_TRUE(std::filesystem::is_regular_file(support->Path() / "maps" / "fresh.vmap"));
    EXPECT_EQ(s.exits, 1);
}

// Cancel in the save dialog keeps the new map: the editor starts on it as
// it is, never saved, and nothing is selected.
TEST_F(MapDialogsTest, CancellingTheSaveOfANewMapStartsTheEditorOnItUnsaved) {
    Testing::EditorToolWorld t;
    Unsaved(t);
    NewMapScene s(*panel, targets, t.w.World());
    s.width->SetText("12");
    s.height->SetText("9");
    s.create->Activated();
    ASSERT_EQ(root.WindowCount(), 1u) << "the save dialog";
    Press(SaveMapPanel::CancelButtonId);
    EXPECT_EQ(root.WindowCount(), 0u);
    // Ownership of the map has moved to the scene, so it outlives the save dialog, which has
    // already closed. The callbacks for saved maps stay silent, because there is no id to report.
    ASSERT_EQ(s.unsaved.size(), 1u);
    ASSERT_NE(s.unsaved[0], nullptr);
    EXPECT_EQ(s.unsaved[0]->Package, nullptr);
    EXPECT_FALSE(s.unsaved[0]->Uid.has_value());
    EXPECT_EQ(s.unsaved[0]->Size().X, 14) << "the typed width with its border";
    EXPECT_TRUE(s.started.empty());
    EXPECT_TRUE(s.selected.empty());
    EXPECT_EQ(s.exits, 1);
}

TEST_F(MapDialogsTest, SaveNeedsThreeTextsAFolderAndASingleFileName) {
    Testing::EditorToolWorld t;
    SaveScene s(*this, Unsaved(t), t.w.World());
    ASSERT_EQ(s.panel->Directories().size(), 1u) << "only the folder package";
    EXPECT_EQ(s.panel->Directories()[0].Caption, "User");
    EXPECT_EQ(s.directory->LabelTextSource(), SaveMapPanel::NoDirectoryKey) << "no folder chosen yet";
    s.Fill("name");
    EXPECT_TRUE(s.panel->SaveDisabled()) << "no folder";
    s.directory->Activated();
    const std::shared_ptr<WidgetNode> list = s.directory->AttachedPanel();
    ASSERT_EQ(list->Children().size(), 1u);
    auto& row = static_cast<ListRowControl&>(*list->Children()[0]);
    // The row is kept across the click: its check is asked again each time, so the same object
    // turns from unselected to selected without rebuilding the list.
    EXPECT_FALSE(row.SelectedCheck());
    row.Activated();
    EXPECT_TRUE(row.SelectedCheck());
    EXPECT_EQ(s.directory->LabelTextSource(), "User");
    EXPECT_FALSE(s.panel->SaveDisabled());
    // The name has to be one path component. Both slash and backslash are refused on every
    // platform, as are the two dot names, which would lead to the folder itself or its parent.
    for (const char* bad : {"", "a/b", "..", ".", "a\\b"}) {
        s.file->SetText(bad);
        EXPECT_TRUE(s.panel->SaveDisabled()) << bad;
    }
    s.file->SetText("name");
    s.title->SetText("");
    // Asks the button instead of the panel, which shows that the button is tied to the same
    // condition. Texts are tested for being empty and are not trimmed, so one space is enough.
    EXPECT_TRUE(s.save->IsDisabledNow());
    s.title->SetText(" ");
    EXPECT_FALSE(s.save->IsDisabledNow()) << "a single space is a text";
}

TEST_F(MapDialogsTest, FlagRowsToggleTheirBitsAndTheMenuFlagShowsOnlyWhenSet) {
    Testing::EditorToolWorld t;
    // The cast is unchecked and relies on the flags panel having toggle boxes as its only
    // children.
    auto boxes = [](const SaveMapPanel& panel) {
        std::vector<ToggleBoxControl*> found;
        for (const auto& child : panel.FlagsPanel()->Children())
            found.push_back(static_cast<ToggleBoxControl*>(child.get()));
        return found;
    };
    // The flags are bits of HeaderNumber. Without the menu bit there are two rows and the second
    // toggles 4: 1 becomes 5 and then 1 again.
    t.w.Map().HeaderNumber = 1;
    {
        SaveScene s(*this, Unsaved(t), t.w.World());
        std::vector<ToggleBoxControl*> rows = boxes(*s.panel);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0]->LabelTextSource(), "editor-save-flag-listed") << "its message key, without messages";
        EXPECT_TRUE(rows[0]->CheckedSource());
        rows[1]->Activated();
        EXPECT_EQ(t.w.Map().HeaderNumber, 5);
        rows[1]->Activated();
        EXPECT_EQ(t.w.Map().HeaderNumber, 1) << "two clicks restore the bits";
        // Two presses in a row must leave the panel's own flags panel attached; the button shows
        // that single object and makes no copies of it.
        s.flags->PressStarted(PointerInput{});
        s.flags->PressStarted(PointerInput{});
        EXPECT_EQ(s.flags->AttachedPanel(), s.panel->FlagsPanel());
    }
    // With 3 the menu bit, 2, is set, so its row stands between the other two. The second row now
    // clears 2, not 4, and 3 becomes 1. The value is set before the scene is built.
    t.w.Map().HeaderNumber = 3;
    SaveScene s(*this, Unsaved(t), t.w.World());
    std::vector<ToggleBoxControl*> rows = boxes(*s.panel);
    ASSERT_EQ(rows.size(), 3u);
    rows[1]->Activated();
    EXPECT_EQ(t.w.Map().HeaderNumber, 1) << "the menu flag can be cleared";
}

TEST_F(MapDialogsTest, TheFileTypeDecidesTheSuffixAndEachChoiceInstallsItsCaption) {
    Testing::EditorToolWorld t;
    SaveScene s(*this, Unsaved(t), t.w.World());
    s.panel->SelectDirectory(&s.panel->Directories()[0]);
    s.Fill("duel");
    // Made absolute and normalised because TargetPath is compared as plain text; a relative or
    // unnormalised base would differ although it meant the same folder.
    const std::string base = std::filesystem::absolute(support->Path() / "maps").lexically_normal().string();
    EXPECT_EQ(s.panel->FileType(), SaveMapPanel::ArchiveType) << "a map without a package";
    EXPECT_EQ(s.type->LabelTextSource(), ".vmap");
    EXPECT_EQ(s.panel->TargetPath(), base + "/duel.vmap");
    s.type->Activated();
    const std::shared_ptr<WidgetNode> list = s.type->AttachedPanel();
    ASSERT_EQ(list->Children().size(), 2u);
    auto row = [&list](std::size_t i) { return std::dynamic_pointer_cast<ListRowControl>(list->Children().at(i)); };
    EXPECT_TRUE(row(0)->SelectedCheck());
    row(1)->Activated();
    EXPECT_EQ(s.panel->FileType(), SaveMapPanel::FolderType);
    // No messages are loaded, so the caption shows the key between angle brackets. The archive's
    // caption is the bare suffix and needs no message.
    EXPECT_EQ(s.type->LabelTextSource(), "<" + std::string(SaveMapPanel::FolderCaptionKey) + ">");
    EXPECT_EQ(s.panel->TargetPath(), base + "/duel") << "no suffix for a folder";
    // The two rows behave as one choice: selecting the second clears the first, since both compare
    // themselves with the current file type.
    EXPECT_EQ((std::vector<bool>{row(0)->SelectedCheck(), row(1)->SelectedCheck()}), (std::vector<bool>{false, true}));
    row(0)->Activated();
    row(0)->Activated();
    EXPECT_EQ(s.type->LabelTextSource(), ".vmap") << "chosen again: a new caption with the same text";
}

TEST_F(MapDialogsTest, SavingToItsOwnFolderKeepsThePackageAndWritesTheMarks) {
    Testing::EditorToolWorld t;
    GridMap& map = Unsaved(t);
    CellOverlayLayer& marks = t.w.World().WorldEntity()->Get<CellOverlayLayer>();
    marks.SetContentIdentity("test-content", "1");
    {
        // The first save runs in its own block, so this dialog is gone before a second one is
        // built on the map that now has a package.
        SaveScene s(*this, map, t.w.World());
        s.panel->SelectDirectory(&s.panel->Directories()[0]);
        s.Fill("own");
        s.type->Activated();
        SaveScene::Row(*s.type, 1).Activated();
        // Set by hand to see the save clear it; the test makes no edit that would raise the flag.
        t.history->Modified = true;
        s.save->Activated();
        EXPECT_EQ(s.saved.size(), 1u);
        EXPECT_FALSE(t.history->Modified);
        EXPECT_EQ(map.HeaderText, "test-content");
    }
    const std::shared_ptr<ContentPackage> first = map.Package;
    ASSERT_NE(std::dynamic_pointer_cast<FolderPackage>(first), nullptr);
    EXPECT_FALSE(std::filesystem::exists(MarksOf(first->Name()))) << "an empty overlay writes no marks";

    // One marked cell makes the overlay worth writing, so the second save must produce the file
    // that the first one left out.
    marks.SetCell(PackedCell(2, 2), 1);
    // No Fill and no folder selection this time: the folder, the name and the type are all read
    // back from the package the map was saved in.
    SaveScene s(*this, map, t.w.World());
    EXPECT_EQ(s.panel->SelectedDirectory(), &s.panel->Directories()[0]) << "the folder holding the map";
    EXPECT_EQ(s.file->Text(), "own");
    EXPECT_EQ(s.panel->FileType(), SaveMapPanel::FolderType);
    s.save->Activated();
    EXPECT_EQ(root.WindowCount(), 0u) << "no question";
    // Compares the pointers, so a new package opened on the same path would fail. Other holders of
    // the package keep seeing the one the map uses.
    EXPECT_EQ(map.Package, first) << "the same package object";
    EXPECT_EQ(s.saved.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_regular_file(MarksOf(first->Name())));
}

TEST_F(MapDialogsTest, AConfirmedReplacementSavesAndWritesTheMarksACancelledOneChangesNothing) {
    Testing::EditorToolWorld t;
    GridMap& map = Unsaved(t);
    CellOverlayLayer& marks = t.w.World().WorldEntity()->Get<CellOverlayLayer>();
    marks.SetContentIdentity("test-content", "1");
    marks.SetCell(PackedCell(2, 2), 1);
    SaveScene s(*this, map, t.w.World());
    s.panel->SelectDirectory(&s.panel->Directories()[0]);
    s.Fill("taken");
    const std::string target = s.panel->TargetPath();
    // Makes the fake cache report a map at exactly the path about to be written, which is what
    // leads the dialog to ask.
    targets.availablePaths.insert(target);

    s.save->Activated();
    ASSERT_EQ(root.WindowCount(), 1u) << "asks first";
    // The flag goes up before the question is answered, so the save hotkey stays blocked while the
    // window is open. Cancelling has to lower it again, or no later save could start.
    EXPECT_TRUE(t.history->SaveStarted);
    Press(StandardDialogIds::Cancel);
    EXPECT_FALSE(t.history->SaveStarted);
    EXPECT_EQ(map.Package, nullptr);
    EXPECT_TRUE(s.saved.empty());
    EXPECT_EQ(s.exits, 0);

    // The same dialog is used again after the cancel, which shows that it can be repeated; the
    // question comes back because the path is still taken.
    s.save->Activated();
    Press(StandardDialogIds::Confirm);
    EXPECT_FALSE(t.history->SaveStarted);
    ASSERT_NE(map.Package, nullptr);
    EXPECT_EQ(map.Package->Name(), target);
    EXPECT_EQ(s.saved.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_regular_file(MarksOf(target))) << "marks follow a confirmed save too";

    // Saved again under its own name while the cache holds a newer version.
    map.Uid = "old";
    // The cache now names another id than the map's own, old, and reports that id as available, so
    // the map is no longer the newest version and saving it asks first.
    targets.newest = "new";
    targets.available.insert("new");
    SaveScene again(*this, map, t.w.World());
    // Sets the texts only. The folder comes from the map's package, which the confirmed save above
    // has set.
    again.Fill("taken");
    again.save->Activated();
    EXPECT_EQ(root.WindowCount(), 1u);
    EXPECT_TRUE(t.history->SaveStarted);
}

TEST_F(MapDialogsTest, AFailedSaveShowsTheNoticeAndNeitherReportsSavedNorWritesMarks) {
    Testing::EditorToolWorld t;
    GridMap& map = Unsaved(t);
    CellOverlayLayer& marks = t.w.World().WorldEntity()->Get<CellOverlayLayer>();
    marks.SetContentIdentity("test-content", "1");
    marks.SetCell(PackedCell(2, 2), 1);
    SaveScene s(*this, map, t.w.World());
    s.panel->SelectDirectory(&s.panel->Directories()[0]);
    s.Fill("blocked");
    s.type->Activated();
    // Choosing the folder type makes the target maps/blocked without a suffix, the very path where
    // the plain file is created next. As an archive it would be blocked.vmap and would not
    // collide.
    SaveScene::Row(*s.type, 1).Activated();
    // A plain file where the map's folder would go.
    std::filesystem::create_directories(support->Path() / "maps");
    { std::ofstream(support->Path() / "maps" / "blocked") << "x"; }
    // Raised before the attempt so that the check afterwards means something: a failed save must
    // leave the changes marked as unsaved.
    t.history->Modified = true;
    s.save->Activated();
    EXPECT_EQ(root.WindowCount(), 1u) << "the notice";
    // The save counts as running until the notice is dismissed, which keeps the hotkey from
    // starting another one behind it. Confirming the notice lowers the flag.
    EXPECT_TRUE(t.history->SaveStarted);
    EXPECT_TRUE(s.saved.empty()) << "not reported as saved";
    EXPECT_TRUE(t.history->Modified);
    // The overlay has a marked cell here, so the missing file is due to the failed save and not to
    // an empty overlay.
    EXPECT_FALSE(std::filesystem::exists(MarksOf(s.panel->TargetPath())));
    Press(StandardDialogIds::Confirm);
    EXPECT_FALSE(t.history->SaveStarted);
}

TEST_F(MapDialogsTest, WritingAMapNeedsAPackage) {
    Testing::EditorToolWorld t;
    // ResetSlotEntry is static and takes the package as an argument, so no dialog is needed. A
    // null one is refused with an exception even though the map, the world and the targets are
    // valid.
    EXPECT_THROW(SaveMapPanel::ResetSlotEntry(Unsaved(t), nullptr, t.w.World(), targets), ArgumentNullError);
}

} // namespace MapDialogsTests
} // namespace Veltor::Common
