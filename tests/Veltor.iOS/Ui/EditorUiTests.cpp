// The map editor as a person uses it: from the main menu to a new map, its
// save dialog and the editor's screen; painting, placing and editing
// entities, undo and redo; saving, the save's checks, and leaving back to
// the menu.

#include "TestSupport/Files/OwnedFolder.h"
#include "UiDriver/UiDriver.h"
#include "EditorDriving.h"
#include "LobbyDriving.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <unistd.h>

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Map/CellResource.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/WorldKind.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Services/MapCache.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/MapEntryDetails.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Editor/Layers/EditorPlacedEntity.h"
#include "Veltor.Mods.Common/Editor/Layers/MapEntityRegistry.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Testing {
namespace EditorUiTests {

namespace fs = std::filesystem;
using namespace EditorDriving;

// The program at its default 1024 x 768, writing into the test's own output folder.
UiDriver::Options ForThisTest() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    UiDriver::Options options;
    options.OutputFolder = OwnedFolder(fs::path(VELTOR_TEST_OUTPUT_DIR) / test->test_suite_name() / test->name());
    // The maps of an earlier run would change what this one is asked.
    fs::remove_all(options.OutputFolder / "documents");
    return options;
}

// The map the program's map cache holds at the path of the user's maps:
// its title, its status and how many players can play it; none when the
// cache has no such map.
struct CachedMap {
    std::string Title;
    int32_t Status = -1;
    int32_t Playable = 0;
};

std::optional<CachedMap> CachedMapAt(UiDriver& ui, const fs::path& file) {
    std::optional<CachedMap> found;
    ui.OnGameThread([&] {
        auto* cache = dynamic_cast<MapCache*>(ApplicationCore::Content()->MapCache());
        if (cache == nullptr) return;
        for (MapCacheEntry* entry : cache->Entries()) {
            const std::shared_ptr<const MapEntryDetails> details = entry->Details();
            if (details == nullptr || details->Package == nullptr) continue;
            if (fs::path(details->Package->Name()).lexically_normal() != file.lexically_normal()) continue;
            CachedMap map{details->Title, details->Status, 0};
            for (bool playable : details->PlayablePlayers) map.Playable += playable ? 1 : 0;
            found = map;
        }
    });
    return found;
}

std::string FileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The texts of the widgets with the id under the widget, depth first.
void CollectTexts(const UiDriver::Widget& widget, std::string_view id, std::vector<std::string>& texts) {
    if (widget.Id == id) texts.push_back(widget.Text.value_or(""));
    for (const UiDriver::Widget& child : widget.Children) CollectTexts(child, id, texts);
}

// The texts of the history list's rows, in order.
std::vector<std::string> HistoryRows(UiDriver& ui) {
    std::vector<std::string> rows;
    const UiDriver::Widget tree = ui.Tree();
    if (const UiDriver::Widget* list = tree.Find("HISTORY_LIST")) CollectTexts(*list, "TITLE", rows);
    return rows;
}

// One entity placed on the edited map, as the editor's registry holds it.
struct Placed {
    std::string Name;
    std::string Type;
    std::string Owner;
    Int2Pair Cell;
};

// Every entity placed on the edited map, in the registry's order; none
// outside the editor.
std::vector<Placed> PlacedEntities(UiDriver& ui) {
    std::vector<Placed> placed;
    ui.OnGameThread([&placed] {
        WorldRenderer* presenter = ApplicationCore::Presenter();
        SimEntity* owner = presenter != nullptr ? presenter->World().WorldEntity() : nullptr;
        auto* registry = owner != nullptr ? owner->GetOrDefault<Common::MapEntityRegistry>() : nullptr;
        if (registry == nullptr) return;
        for (const auto& record : registry->Records())
            placed.push_back({record->Name(),
                              record->TypeName(),
                              record->Owner().Name.value_or(""),
                              {record->Cell().X(), record->Cell().Y()}});
    });
    return placed;
}

// The entities placed on the cell, by type name.
std::vector<std::string> TypesAt(UiDriver& ui, Int2Pair cell) {
    std::vector<std::string> types;
    for (const Placed& entity : PlacedEntities(ui))
        if (entity.Cell.X == cell.X && entity.Cell.Y == cell.Y) types.push_back(entity.Type);
    return types;
}

// The placed entity of the name; a failure when there is none.
std::optional<Placed> PlacedNamed(UiDriver& ui, std::string_view name) {
    for (const Placed& entity : PlacedEntities(ui))
        if (entity.Name == name) return entity;
    ADD_FAILURE() << "No entity named " << name << " is placed";
    return std::nullopt;
}

// Ore painted on the cells with the resource palette's first brush.
void PaintOre(UiDriver& ui, const std::vector<Int2Pair>& cells) {
    ASSERT_TRUE(ui.Click("OVERLAYS_TAB"));
    const std::optional<UiDriver::Widget> brushes = ui.WaitForWidget("BRUSHES_LIST");
    ASSERT_TRUE(brushes.has_value());
    const UiDriver::Widget* ore = brushes->Find("BRUSH_TEMPLATE");
    ASSERT_NE(ore, nullptr) << "a brush row for the ore";
    ui.ClickAt({ore->Bounds.X + ore->Bounds.Width / 2, ore->Bounds.Y + ore->Bounds.Height / 2});
    for (const Int2Pair cell : cells) ASSERT_TRUE(ui.ClickCell(cell));
    // The right button hands the view back to the selection tool.
    ui.SecondaryClickAt(*ui.CellOnScreen({1, 1}));
}

// Saved again where it is, through the editor's menu.
void SaveThroughTheMenu(UiDriver& ui) {
    ASSERT_TRUE(ui.Click("MENU_BUTTON"));
    ASSERT_TRUE(ui.Click("SAVE_MAP"));
    ASSERT_TRUE(ui.WaitForWidget("SAVE_MAP_BG"));
    ASSERT_TRUE(ui.Click("SAVE_BUTTON"));
    ui.Frames(5);
}

// The shown widget of the id whose text, or a descendant's, is the text.
const UiDriver::Widget* ShownRowWithText(const UiDriver::Widget& tree, std::string_view id, std::string_view text) {
    return LobbyDriving::ShownWithText(tree, id, text);
}

// A click on the widget of the id under the shown widget of the parent id
// (the menu's pages share their buttons' ids).
bool ClickIn(UiDriver& ui, std::string_view parent, std::string_view id) {
    const std::optional<UiDriver::Widget> shown = ui.WaitForWidget(parent);
    const UiDriver::Widget* widget = shown.has_value() ? shown->Find(id) : nullptr;
    if (widget == nullptr || !widget->Shown) {
        ADD_FAILURE() << "No " << id << " shows in " << parent;
        return false;
    }
    ui.ClickAt({widget->Bounds.X + widget->Bounds.Width / 2, widget->Bounds.Y + widget->Bounds.Height / 2});
    return true;
}

// The pixels in the area that are not the dark of an empty panel.
int32_t DrawnPixels(const UiDriver::Frame& frame, const IntRect& area) {
    int32_t drawn = 0;
    for (int32_t y = area.Y; y < area.Y + area.Height; ++y)
        for (int32_t x = area.X; x < area.X + area.Width; ++x) {
            const uint32_t pixel = frame.Pixel(x, y);
            if (((pixel >> 16) & 0xFF) > 80 || ((pixel >> 8) & 0xFF) > 80 || (pixel & 0xFF) > 80) ++drawn;
        }
    return drawn;
}

TEST(EditorUiTest, MakesPaintsEditsAndSavesANewMap) {
    const UiDriver::Options options = ForThisTest();
    const fs::path saved = options.OutputFolder / "documents" / "Veltor" / "maps" / "sample" / "two-shores.vmap";
    UiDriver ui(options);
    ASSERT_NO_FATAL_FAILURE(OpenNewMapSaveDialog(ui, "32", "32", "new-map"));
    // A new map is saved first, under its title and file name, into the
    // user's maps.
    ASSERT_NO_FATAL_FAILURE(ClearField(ui, "TITLE"));
    TypeInto(ui, "TITLE", "Two shores");
    ASSERT_TRUE(ui.Click("DIRECTORY_DROPDOWN"));
    ASSERT_TRUE(ClickText(ui, "User"));
    TypeInto(ui, "FILENAME", "two-shores");
    ui.Frames(2);
    (void)ui.Capture("save-map");
    ExpectMessagesUnder(ui.Tree());
    ASSERT_TRUE(ui.Click("SAVE_BUTTON"));
    ASSERT_TRUE(ui.WaitForWidget("MAP_EDITOR", 300));
    EXPECT_TRUE(fs::is_regular_file(saved));
    ui.Frames(5);
    (void)ui.Capture("editor");
    ExpectMessagesUnder(ui.Tree());

    // The map cache offers the saved map at once, as a map to play.
    const std::optional<CachedMap> cached = CachedMapAt(ui, saved);
    ASSERT_TRUE(cached.has_value());
    EXPECT_EQ(cached->Title, "Two shores");
    EXPECT_EQ(cached->Status, MapEntryDetails::AvailableStatus);

    // Ore on two grass cells; then sand flood-fills the grass.
    ASSERT_TRUE(ui.Click("OVERLAYS_TAB"));
    const std::optional<UiDriver::Widget> brushes = ui.WaitForWidget("BRUSHES_LIST");
    ASSERT_TRUE(brushes.has_value());
    const UiDriver::Widget* ore = brushes->Find("BRUSH_TEMPLATE");
    ASSERT_NE(ore, nullptr) << "a brush row for the ore";
    ui.ClickAt({ore->Bounds.X + ore->Bounds.Width / 2, ore->Bounds.Y + ore->Bounds.Height / 2});
    ASSERT_TRUE(ui.ClickCell({12, 12}));
    ASSERT_TRUE(ui.ClickCell({13, 12}));
    (void)ui.Capture("editor-ore");
    ASSERT_TRUE(ui.Click("TILES_TAB"));
    ASSERT_TRUE(ClickText(ui, "Sand"));
    ASSERT_TRUE(ui.ClickCell({10, 10}, KMOD_LSHIFT));

    // Undo twice and redo once: the history list shows all three edits,
    // the last one undone.
    ASSERT_TRUE(ui.Click("HISTORY_TAB"));
    ASSERT_TRUE(ui.Click("UNDO_BUTTON"));
    ASSERT_TRUE(ui.Click("UNDO_BUTTON"));
    ASSERT_TRUE(ui.Click("REDO_BUTTON"));
    ui.Frames(2);
    const std::vector<std::string> rows = HistoryRows(ui);
    ASSERT_GE(rows.size(), 3u) << ::testing::PrintToString(rows);
    EXPECT_NE(rows[rows.size() - 3].find("Painted ore"), std::string::npos) << rows[rows.size() - 3];
    EXPECT_NE(rows.back().find("Filled with terrain"), std::string::npos) << rows.back();
    (void)ui.Capture("editor-history");
    ExpectMessagesUnder(ui.Tree());

    // Saving through the menu writes the map again where it is.
    const std::string first = FileBytes(saved);
    ASSERT_TRUE(ui.Click("MENU_BUTTON"));
    ASSERT_TRUE(ui.Click("SAVE_MAP"));
    ASSERT_TRUE(ui.WaitForWidget("SAVE_MAP_BG"));
    ASSERT_TRUE(ui.Click("SAVE_BUTTON"));
    ui.Frames(5);
    const std::string second = FileBytes(saved);
    EXPECT_TRUE(first != second) << "the edits are in the file";
    // A second save without edits writes the same bytes.
    ASSERT_TRUE(ui.Click("MENU_BUTTON"));
    ASSERT_TRUE(ui.Click("SAVE_MAP"));
    ASSERT_TRUE(ui.Click("SAVE_BUTTON"));
    ui.Frames(5);
    EXPECT_TRUE(FileBytes(saved) == second) << "a second save without edits writes the same bytes";

    // Leaving asks nothing once everything is saved, and shows the menu's
    // editor page again.
    ASSERT_TRUE(ui.Click("MENU_BUTTON"));
    ASSERT_TRUE(ui.Click("EXIT_EDITOR"));
    ASSERT_TRUE(ui.WaitForWidget("MAP_EDITOR_MENU", 300));
}

// The save dialog's checks: a name with a path separator or a reserved name
// is refused with its message; a name the user's maps hold already asks
// first (a read-only maps folder has a test of its own below).
TEST(EditorUiTest, SaveDialogRefusesBadNamesAndAsksBeforeReplacing) {
    const UiDriver::Options options = ForThisTest();
    const fs::path maps = options.OutputFolder / "documents" / "Veltor" / "maps" / "sample";
    UiDriver ui(options);
    ASSERT_NO_FATAL_FAILURE(OpenNewMapSaveDialog(ui, "16", "16"));
    ASSERT_TRUE(ui.Click("DIRECTORY_DROPDOWN"));
    ASSERT_TRUE(ClickText(ui, "User"));
    struct Case {
        std::string_view Name;
        std::string_view Message;
    };
    for (const Case& c : {Case{"a/b", "no folder separators"}, Case{"..", "reserved"}}) {
        SCOPED_TRACE(std::string(c.Name));
        ASSERT_NO_FATAL_FAILURE(ClearField(ui, "FILENAME"));
        TypeInto(ui, "FILENAME", c.Name);
        const std::optional<UiDriver::Widget> error = ui.WaitForWidget("FILENAME_ERROR");
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->Text.value_or("").find(c.Message), std::string::npos) << error->Text.value_or("");
        const std::optional<UiDriver::Widget> save = ui.WaitForWidget("SAVE_BUTTON");
        ASSERT_TRUE(save.has_value());
        EXPECT_TRUE(save->Disabled);
    }

    // Saved once under a name, a second new map saved under it asks first,
    // and cancelling leaves the first map's file alone.
    ASSERT_NO_FATAL_FAILURE(ClearField(ui, "FILENAME"));
    TypeInto(ui, "FILENAME", "taken");
    ASSERT_TRUE(ui.Click("SAVE_BUTTON"));
    ASSERT_TRUE(ui.WaitForWidget("MAP_EDITOR", 300));
    const std::string first = FileBytes(maps / "taken.vmap");
    ASSERT_FALSE(first.empty());
    // Leaving with an edit made since the save asks the unsaved-changes
    // question; leave anyway.
    ASSERT_NO_FATAL_FAILURE(PaintOre(ui, {{4, 4}}));
    ASSERT_TRUE(ui.Click("MENU_BUTTON"));
    ASSERT_TRUE(ui.Click("EXIT_EDITOR"));
    ASSERT_TRUE(ui.WaitForWidget("PROMPT_TITLE"));
    (void)ui.Capture("editor-leave-question");
    ExpectMessagesUnder(ui.Tree());
    ASSERT_TRUE(ui.Click("CONFIRM_BUTTON"));
    ASSERT_NO_FATAL_FAILURE(OpenNewMapSaveDialog(ui, "20", "20", {}, true));
    ASSERT_TRUE(ui.Click("DIRECTORY_DROPDOWN"));
    ASSERT_TRUE(ClickText(ui, "User"));
    TypeInto(ui, "FILENAME", "taken");
    ASSERT_TRUE(ui.Click("SAVE_BUTTON"));
    ASSERT_TRUE(ui.WaitForWidget("PROMPT_TITLE"));
    (void)ui.Capture("save-map-replace");
    ExpectMessagesUnder(ui.Tree());
    ASSERT_TRUE(ui.Click("CANCEL_BUTTON"));
    ui.Frames(3);
    EXPECT_TRUE(FileBytes(maps / "taken.vmap") == first) << "the file stays as it was";
}

// A maps folder and its file the program cannot write until Release (or
// the end of the scope): their write permissions taken away, and for a
// program run by the super-user, who writes whatever the permissions say,
// the game thread's file-system user set to an unprivileged one.
class ReadOnlyFolder {
public:
    ReadOnlyFolder(UiDriver& ui, const fs::path& folder, const fs::path& file)
        : ui_(&ui), folder_(folder), file_(file) {
        fs::permissions(file_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        fs::permissions(folder_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        if (geteuid() == 0) ui_->OnGameThread([] { setfsuid(UnprivilegedUser); });
        held_ = true;
    }
    ~ReadOnlyFolder() { Release(); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    void Release() {
        if (!held_) return;
        held_ = false;
        if (geteuid() == 0) ui_->OnGameThread([] { setfsuid(0); });
        fs::permissions(folder_, fs::perms::owner_write, fs::perm_options::add);
        fs::permissions(file_, fs::perms::owner_write, fs::perm_options::add);
    }

private:
    // The traditional "nobody".
    static constexpr uid_t UnprivilegedUser = 65534;

    UiDriver* ui_;
    fs::path folder_;
    fs::path file_;
    bool held_ = false;
};

// The whole way of a map a person makes: terrain filled and ore painted,
// two start points and a building placed, the building moved and given to
// the other player, undo and redo, saved; then the skirmish lobby's chooser
// offers it with its preview, and a match against a bot plays on it.
TEST(EditorUiTest, AMapMadeInTheEditorPlaysInASkirmish) {
    const UiDriver::Options options = ForThisTest();
    const fs::path saved = options.OutputFolder / "documents" / "Veltor" / "maps" / "sample" / "shore-duel.vmap";
    UiDriver ui(options);
    ASSERT_NO_FATAL_FAILURE(SaveNewMap(ui, "32", "Shore duel", "shore-duel"));
    const std::string empty = FileBytes(saved);
    ASSERT_FALSE(empty.empty());

    ASSERT_NO_FATAL_FAILURE(PaintOre(ui, {{20, 4}, {21, 4}}));
    ASSERT_TRUE(ui.Click("TILES_TAB"));
    ASSERT_TRUE(ClickText(ui, "Sand"));
    ASSERT_TRUE(ui.ClickCell({3, 3}, KMOD_LSHIFT));
    ui.SecondaryClickAt(*ui.CellOnScreen({1, 1}));

    // Two start points, each a playable player of the map; a third one
    // placed and undone takes its player away again.
    ASSERT_NO_FATAL_FAILURE(ArmEntityBrush(ui, "spawn"));
    ASSERT_TRUE(ui.ClickCell({6, 6}));
    ASSERT_TRUE(ui.ClickCell({25, 25}));
    ASSERT_TRUE(ui.ClickCell({6, 25}));
    EXPECT_EQ(TypesAt(ui, {6, 25}), std::vector<std::string>{"spawn"});
    ASSERT_TRUE(ui.Click("UNDO_BUTTON"));
    EXPECT_TRUE(TypesAt(ui, {6, 25}).empty()) << "undo takes the placement back";
    EXPECT_EQ(TypesAt(ui, {6, 6}), std::vector<std::string>{"spawn"});
    EXPECT_EQ(TypesAt(ui, {25, 25}), std::vector<std::string>{"spawn"});

    // A vehicle placed for the first player, and removed by the right
    // button once the view has its selection tool again.
    ASSERT_NO_FATAL_FAILURE(ArmEntityBrush(ui, "crimson-generator"));
    ASSERT_TRUE(ui.Click("OWNERS_DROPDOWN"));
    ASSERT_TRUE(LobbyDriving::ChooseOption(ui, "LABEL_DROPDOWN_TEMPLATE", "Multi0"));
    ASSERT_TRUE(ui.ClickCell({16, 8}));
    ASSERT_NO_FATAL_FAILURE(ArmEntityBrush(ui, "crimson-scout"));
    ASSERT_TRUE(ui.ClickCell({10, 16}));
    ui.SecondaryClickAt(*ui.CellOnScreen({1, 1}));
    EXPECT_EQ(TypesAt(ui, {10, 16}), std::vector<std::string>{"crimson-scout"});
    ui.SecondaryClickAt(*ui.CellOnScreen({10, 16}));
    EXPECT_TRUE(TypesAt(ui, {10, 16}).empty()) << "the right button removes the entity";
    (void)ui.Capture("editor-placed");
    ExpectMessagesUnder(ui.Tree());

    // The building selected, dragged four cells down and given to the
    // other player in its panel.
    const std::vector<std::string> building = TypesAt(ui, {16, 8});
    ASSERT_EQ(building, std::vector<std::string>{"crimson-generator"});
    std::string name;
    for (const Placed& entity : PlacedEntities(ui))
        if (entity.Type == "crimson-generator") name = entity.Name;
    EXPECT_EQ(PlacedNamed(ui, name)->Owner, "Multi0");
    ASSERT_TRUE(ui.ClickCell({16, 8}));
    ASSERT_TRUE(ui.WaitForWidget("ACTOR_EDIT_PANEL"));
    ASSERT_TRUE(ui.DragCells({16, 8}, {16, 12}));
    EXPECT_EQ(TypesAt(ui, {16, 12}), building) << "the drag moves the building";
    ASSERT_TRUE(ui.Click("DROPDOWN"));
    ASSERT_TRUE(LobbyDriving::ChooseOption(ui, "LABEL_DROPDOWN_TEMPLATE", "Multi1"));
    (void)ui.Capture("editor-entity-panel");
    ASSERT_TRUE(ui.Click("OK_BUTTON"));
    ui.Frames(2);
    EXPECT_EQ(PlacedNamed(ui, name)->Owner, "Multi1");

    // OK cleared the selection after the owner's edit: undo twice brings the
    // first owner back, redo once the second.
    ASSERT_TRUE(ui.Click("HISTORY_TAB"));
    ASSERT_TRUE(ui.Click("UNDO_BUTTON"));
    ASSERT_TRUE(ui.Click("UNDO_BUTTON"));
    EXPECT_EQ(PlacedNamed(ui, name)->Owner, "Multi0");
    ASSERT_TRUE(ui.Click("REDO_BUTTON"));
    ui.Frames(2);
    EXPECT_EQ(PlacedNamed(ui, name)->Owner, "Multi1");
    {
        const std::vector<std::string> rows = HistoryRows(ui);
        ASSERT_GE(rows.size(), 3u) << ::testing::PrintToString(rows);
        EXPECT_NE(rows[rows.size() - 3].find("Moved"), std::string::npos) << rows[rows.size() - 3];
        EXPECT_NE(rows[rows.size() - 2].find("Edited"), std::string::npos) << rows[rows.size() - 2];
        EXPECT_NE(rows.back().find("Cleared the selection"), std::string::npos) << rows.back();
    }
    (void)ui.Capture("editor-history");
    EXPECT_EQ(PlacedNamed(ui, name)->Cell.Y, 12);

    ASSERT_NO_FATAL_FAILURE(SaveThroughTheMenu(ui));
    EXPECT_TRUE(FileBytes(saved) != empty) << "the edits are in the file";
    const std::optional<CachedMap> cached = CachedMapAt(ui, saved);
    ASSERT_TRUE(cached.has_value());
    EXPECT_EQ(cached->Playable, 2) << "one playable player per start point";
    ASSERT_TRUE(ui.Click("MENU_BUTTON"));
    ASSERT_TRUE(ui.Click("EXIT_EDITOR"));
    ASSERT_TRUE(ui.WaitForWidget("MAP_EDITOR_MENU", 300));
    ASSERT_TRUE(ClickIn(ui, "MAP_EDITOR_MENU", "BACK_BUTTON"));

    // The skirmish lobby's chooser offers the map among the user's maps,
    // with its preview drawn.
    ASSERT_TRUE(ui.WaitForWidget("MAIN_MENU", 150));
    ASSERT_TRUE(ui.Click("SINGLEPLAYER_BUTTON"));
    ASSERT_TRUE(ui.Click("SKIRMISH_BUTTON"));
    ASSERT_TRUE(ui.WaitForWidget("START_GAME_BUTTON", 400));
    ASSERT_TRUE(ui.Click("CHANGEMAP_BUTTON"));
    ASSERT_TRUE(ui.WaitForWidget("MAPCHOOSER_PANEL"));
    ASSERT_TRUE(ui.Click("USER_MAPS_TAB_BUTTON"));
    ui.Frames(3);
    {
        const UiDriver::Frame frame = ui.Capture("map-chooser");
        const UiDriver::Widget tree = ui.Tree();
        const UiDriver::Widget* tile = ShownRowWithText(tree, "MAP_TEMPLATE", "Shore duel");
        ASSERT_NE(tile, nullptr) << "the chooser offers the saved map";
        const UiDriver::Widget* preview = tile->Find("PREVIEW");
        ASSERT_NE(preview, nullptr);
        EXPECT_GT(DrawnPixels(frame, preview->Bounds), preview->Bounds.Width * preview->Bounds.Height / 4)
            << "the map's preview is drawn";
    }
    ASSERT_TRUE(LobbyDriving::ClickText(ui, "TITLE", "Shore duel"));
    ASSERT_TRUE(ui.Click("BUTTON_OK"));
    ASSERT_TRUE(LobbyDriving::WaitForRows(ui, [](const std::vector<UiDriver::Widget>& rows) {
        return rows.size() == 2;
    })) << "a seat per start point";
    ASSERT_NO_FATAL_FAILURE(LobbyDriving::SeatBot(ui, 1));
    ASSERT_TRUE(ui.Click("START_GAME_BUTTON"));

    // The match runs 500 ticks on the map, with its placed building.
    constexpr int32_t Ticks = 500;
    struct Seen {
        int32_t Frame = 0;
        std::string Title;
        int32_t Buildings = 0;
        int32_t Participants = 0;
    } seen;
    for (int32_t poll = 0; poll < 20 * Ticks && seen.Frame < Ticks && ui.Running(); ++poll) {
        ui.OnGameThread([&seen] {
            FrameCommandManager* manager = ApplicationCore::CurrentManager();
            SimulationWorld* world = manager != nullptr ? manager->World() : nullptr;
            if (world == nullptr || world->Map() == nullptr) return;
            seen.Frame = world->FrameNumber();
            seen.Title = world->Map()->Title;
            // The most seen at once: the bot that owns it may sell it.
            int32_t buildings = 0;
            for (const auto& [id, entity] : world->EntitiesById())
                if (entity->DescriptorName() == "crimson-generator" && entity->Owner() != nullptr &&
                    entity->Owner()->InternalName() == "Multi1")
                    ++buildings;
            seen.Buildings = std::max(seen.Buildings, buildings);
            seen.Participants = 0;
            for (ParticipantObject* participant : world->Participants())
                if (participant->Playable()) ++seen.Participants;
        });
        if (seen.Frame < Ticks) ui.Frames(1);
    }
    EXPECT_GE(seen.Frame, Ticks) << "the match runs its ticks";
    EXPECT_EQ(seen.Title, "Shore duel");
    EXPECT_EQ(seen.Participants, 2);
    EXPECT_GE(seen.Buildings, 1) << "the building placed in the editor stands for its owner";
    EXPECT_EQ(ui.Tree().Find("RESUME"), nullptr) << "the match goes on: no menu opened over it";
    (void)ui.Capture("match");
}

// A saved map opened in the editor again and saved without edits is written
// byte for byte as it was, and leaving asks nothing.
TEST(EditorUiTest, AReopenedMapSavedWithoutEditsIsTheSame) {
    const UiDriver::Options options = ForThisTest();
    const fs::path saved = options.OutputFolder / "documents" / "Veltor" / "maps" / "sample" / "kept.vmap";
    UiDriver ui(options);
    ASSERT_NO_FATAL_FAILURE(SaveNewMap(ui, "24", "Kept", "kept"));
    ASSERT_NO_FATAL_FAILURE(PaintOre(ui, {{5, 5}}));
    ASSERT_NO_FATAL_FAILURE(ArmEntityBrush(ui, "spawn"));
    ASSERT_TRUE(ui.ClickCell({4, 4}));
    ASSERT_TRUE(ui.ClickCell({18, 18}));
    ui.SecondaryClickAt(*ui.CellOnScreen({1, 1}));
    ASSERT_NO_FATAL_FAILURE(SaveThroughTheMenu(ui));
    const std::string first = FileBytes(saved);
    ASSERT_FALSE(first.empty());
    ASSERT_TRUE(ui.Click("MENU_BUTTON"));
    ASSERT_TRUE(ui.Click("EXIT_EDITOR"));
    ASSERT_TRUE(ui.WaitForWidget("MAP_EDITOR_MENU", 300));

    ASSERT_TRUE(ui.Click("LOAD_MAP_BUTTON"));
    ASSERT_TRUE(ui.WaitForWidget("MAPCHOOSER_PANEL"));
    ASSERT_TRUE(ui.Click("USER_MAPS_TAB_BUTTON"));
    ASSERT_TRUE(LobbyDriving::ClickText(ui, "TITLE", "Kept"));
    ASSERT_TRUE(ui.Click("BUTTON_OK"));
    ASSERT_TRUE(ui.WaitForWidget("MAP_EDITOR", 300));
    ui.Frames(3);
    (void)ui.Capture("reopened");
    EXPECT_EQ(TypesAt(ui, {4, 4}), std::vector<std::string>{"spawn"}) << "the map opens with its entities";
    ASSERT_NO_FATAL_FAILURE(SaveThroughTheMenu(ui));
    EXPECT_TRUE(FileBytes(saved) == first) << "a save without edits writes the same bytes";

    ASSERT_TRUE(ui.Click("MENU_BUTTON"));
    ASSERT_TRUE(ui.Click("EXIT_EDITOR"));
    ASSERT_TRUE(ui.WaitForWidget("MAP_EDITOR_MENU", 300)) << "leaving asks nothing";
    EXPECT_EQ(ui.Tree().Find("PROMPT_TITLE"), nullptr);
}

// A maps folder that cannot be written: the save dialog offers no folder
// and says why; a folder that stops being writable while the dialog is
// open makes the save fail with its notice. Either way the file stays as
// it was and the editor stays open with its edits, which save once the
// folder can be written again.
TEST(EditorUiTest, ASaveIntoAReadOnlyFolderReportsItAndKeepsTheEdits) {
    const UiDriver::Options options = ForThisTest();
    const fs::path maps = options.OutputFolder / "documents" / "Veltor" / "maps" / "sample";
    const fs::path saved = maps / "locked.vmap";
    UiDriver ui(options);
    ASSERT_NO_FATAL_FAILURE(SaveNewMap(ui, "16", "Locked", "locked"));
    const std::string first = FileBytes(saved);
    ASSERT_FALSE(first.empty());
    ASSERT_NO_FATAL_FAILURE(PaintOre(ui, {{6, 6}}));
    const auto expectTheEditsKept = [&] {
        EXPECT_TRUE(FileBytes(saved) == first) << "the file stays as it was";
        ASSERT_TRUE(ui.WaitForWidget("MAP_EDITOR")) << "the editor stays open";
        const std::optional<UiDriver::Widget> undo = ui.WaitForWidget("UNDO_BUTTON");
        ASSERT_TRUE(undo.has_value());
        EXPECT_FALSE(undo->Disabled) << "the edit is kept";
    };

    {
        ReadOnlyFolder locked(ui, maps, saved);
        ASSERT_TRUE(ui.Click("MENU_BUTTON"));
        ASSERT_TRUE(ui.Click("SAVE_MAP"));
        const std::optional<UiDriver::Widget> error = ui.WaitForWidget("FILENAME_ERROR");
        ASSERT_TRUE(error.has_value()) << "the dialog says why it cannot save";
        EXPECT_NE(error->Text.value_or("").find("cannot be saved"), std::string::npos) << error->Text.value_or("");
        EXPECT_TRUE(ui.WaitForWidget("SAVE_BUTTON")->Disabled);
        (void)ui.Capture("save-no-folder");
        ExpectMessagesUnder(ui.Tree());
        ASSERT_TRUE(ClickIn(ui, "SAVE_MAP_BG", "CANCEL_BUTTON"));
        ui.Frames(3);
    }
    ASSERT_NO_FATAL_FAILURE(expectTheEditsKept());

    {
        ASSERT_TRUE(ui.Click("MENU_BUTTON"));
        ASSERT_TRUE(ui.Click("SAVE_MAP"));
        ASSERT_TRUE(ui.WaitForWidget("SAVE_MAP_BG"));
        ReadOnlyFolder locked(ui, maps, saved);
        ASSERT_TRUE(ui.Click("SAVE_BUTTON"));
        const std::optional<UiDriver::Widget> title = ui.WaitForWidget("PROMPT_TITLE");
        ASSERT_TRUE(title.has_value()) << "the failure is reported";
        EXPECT_EQ(title->Text, "The map was not saved");
        locked.Release();
        (void)ui.Capture("save-failed");
        ExpectMessagesUnder(ui.Tree());
        ASSERT_TRUE(ui.Click("CONFIRM_BUTTON"));
        ui.Frames(3);
    }
    ASSERT_NO_FATAL_FAILURE(expectTheEditsKept());

    ASSERT_NO_FATAL_FAILURE(SaveThroughTheMenu(ui));
    EXPECT_EQ(ui.Tree().Find("PROMPT_TITLE"), nullptr);
    EXPECT_TRUE(FileBytes(saved) != first) << "the kept edit saves once the folder is writable";
}

// The program at the default window, writing into the test's own folder.
UiDriver::Options AtTheDefaultWindow() {
    UiDriver::Options options = ForThisTest();
    options.WindowSize = Int2Pair{1024, 768};
    return options;
}

// The edited map's resource at the cell; none outside the editor.
std::optional<CellResource> ResourceAt(UiDriver& ui, Int2Pair cell) {
    std::optional<CellResource> found;
    ui.OnGameThread([&] {
        WorldRenderer* presenter = ApplicationCore::Presenter();
        const GridMap* map = presenter != nullptr && presenter->World().Kind() == WorldKind::MapEditing
                                 ? presenter->World().Map()
                                 : nullptr;
        if (map == nullptr) return;
        const PackedCell at(cell.X, cell.Y);
        if (map->Resources().Contains(at)) found = map->Resources()[at];
    });
    return found;
}

// The Resources tab offers the sample's ore as a brush with its picture;
// the brush paints ore on the cells clicked.
TEST(EditorUiTest, TheResourcesTabOffersTheOreAndItPaints) {
    UiDriver ui(AtTheDefaultWindow());
    ASSERT_NO_FATAL_FAILURE(SaveNewMap(ui, "20", "Ore field", "ore-field"));
    ASSERT_TRUE(ui.Click("OVERLAYS_TAB"));
    ui.Frames(3);
    const UiDriver::Frame frame = ui.Capture("resources-tab");
    const UiDriver::Widget tree = ui.Tree();
    const std::vector<const UiDriver::Widget*> rows = LobbyDriving::AllShown(tree, "BRUSH_TEMPLATE");
    ASSERT_EQ(rows.size(), 1u) << "one brush: the ore";
    const IntRect& b = rows.front()->Bounds;
    EXPECT_GT(b.Width, 0);
    EXPECT_GT(b.Height, 0);
    EXPECT_GT(DrawnPixels(frame, b), b.Width * b.Height / 10) << "the brush shows the ore";
    EXPECT_LE(b.X + b.Width, 1024);
    EXPECT_LE(b.Y + b.Height, 768);

    EXPECT_EQ(ResourceAt(ui, {8, 8}).value_or(CellResource(9, 9)).Kind, 0) << "no ore before";
    ui.ClickAt({b.X + b.Width / 2, b.Y + b.Height / 2});
    ASSERT_TRUE(ui.ClickCell({8, 8}));
    ASSERT_TRUE(ui.ClickCell({9, 8}));
    (void)ui.Capture("resources-painted");
    for (const Int2Pair cell : {Int2Pair{8, 8}, Int2Pair{9, 8}}) {
        const std::optional<CellResource> ore = ResourceAt(ui, cell);
        ASSERT_TRUE(ore.has_value());
        EXPECT_EQ(ore->Kind, 1) << "the ore's kind on " << cell.X << "," << cell.Y;
        EXPECT_GT(ore->Density, 0);
    }
    EXPECT_EQ(ResourceAt(ui, {12, 12}).value_or(CellResource(9, 9)).Kind, 0) << "only where painted";
}

// Cancel in the save dialog that follows New map keeps the new map in the
// editor, unsaved; it saves later through the editor's menu.
TEST(EditorUiTest, CancellingTheSaveOfANewMapKeepsItInTheEditor) {
    const UiDriver::Options options = AtTheDefaultWindow();
    const fs::path maps = options.OutputFolder / "documents" / "Veltor" / "maps" / "sample";
    UiDriver ui(options);
    ASSERT_NO_FATAL_FAILURE(OpenNewMapSaveDialog(ui, "18", "14"));
    ASSERT_TRUE(ClickIn(ui, "SAVE_MAP_BG", "CANCEL_BUTTON"));
    ASSERT_TRUE(ui.WaitForWidget("MAP_EDITOR", 300)) << "the editor opens on the new map";
    ui.Frames(3);
    (void)ui.Capture("new-map-unsaved");
    struct Shown {
        bool Editing = false;
        bool Saved = true;
        int32_t Width = 0;
    } shown;
    ui.OnGameThread([&shown] {
        WorldRenderer* presenter = ApplicationCore::Presenter();
        if (presenter == nullptr || presenter->World().Map() == nullptr) return;
        const GridMap& map = *presenter->World().Map();
        shown.Editing = presenter->World().Kind() == WorldKind::MapEditing;
        shown.Saved = map.Package != nullptr;
        shown.Width = map.Size().X;
    });
    EXPECT_TRUE(shown.Editing);
    EXPECT_FALSE(shown.Saved) << "nothing is written before the player saves";
    EXPECT_EQ(shown.Width, 18 + 2) << "the typed width with its border";
    EXPECT_FALSE(fs::exists(maps) && !fs::is_empty(maps));

    // Painted and then saved through the menu into the user's maps.
    ASSERT_NO_FATAL_FAILURE(PaintOre(ui, {{5, 5}}));
    EXPECT_EQ(ResourceAt(ui, {5, 5}).value_or(CellResource()).Kind, 1);
    ASSERT_TRUE(ui.Click("MENU_BUTTON"));
    ASSERT_TRUE(ui.Click("SAVE_MAP"));
    ASSERT_TRUE(ui.WaitForWidget("SAVE_MAP_BG"));
    ASSERT_TRUE(ui.Click("DIRECTORY_DROPDOWN"));
    ASSERT_TRUE(ClickText(ui, "User"));
    TypeInto(ui, "FILENAME", "kept-new");
    ASSERT_TRUE(ui.Click("SAVE_BUTTON"));
    ui.Frames(5);
    EXPECT_TRUE(fs::is_regular_file(maps / "kept-new.vmap"));
    const std::optional<CachedMap> cached = CachedMapAt(ui, maps / "kept-new.vmap");
    ASSERT_TRUE(cached.has_value());
    EXPECT_EQ(cached->Title, "Untitled map");
}

// The save dialog's folder list names each map folder once, also after the
// skirmish lobby's map chooser has looked for new maps.
TEST(EditorUiTest, TheSaveDialogListsEachFolderOnce) {
    UiDriver ui(AtTheDefaultWindow());
    ASSERT_TRUE(ui.WaitForWidget("MAIN_MENU", 150));
    ASSERT_TRUE(ui.Click("SINGLEPLAYER_BUTTON"));
    ASSERT_TRUE(ui.Click("SKIRMISH_BUTTON"));
    ASSERT_TRUE(ui.WaitForWidget("START_GAME_BUTTON", 400));
    ASSERT_TRUE(ui.Click("CHANGEMAP_BUTTON"));
    ASSERT_TRUE(ui.WaitForWidget("MAPCHOOSER_PANEL"));
    ASSERT_TRUE(ui.Click("BUTTON_CANCEL"));
    ASSERT_TRUE(ui.WaitForWidget("START_GAME_BUTTON"));
    ASSERT_TRUE(ui.Click("DISCONNECT_BUTTON"));
    ASSERT_TRUE(ClickIn(ui, "SINGLEPLAYER_MENU", "BACK_BUTTON"));
    ASSERT_NO_FATAL_FAILURE(OpenNewMapSaveDialog(ui, "16", "16"));
    ASSERT_TRUE(ui.Click("DIRECTORY_DROPDOWN"));
    ui.Frames(3);
    (void)ui.Capture("save-folders");
    std::vector<std::string> folders;
    const UiDriver::Widget tree = ui.Tree();
    for (const UiDriver::Widget* row : LobbyDriving::AllShown(tree, "LABEL_DROPDOWN_TEMPLATE"))
        for (const UiDriver::Widget* label : LobbyDriving::AllShown(*row, "LABEL"))
            folders.push_back(label->Text.value_or(""));
    EXPECT_EQ(folders, (std::vector<std::string>{"System", "User"}));
}

} // namespace EditorUiTests
} // namespace Veltor::Testing
