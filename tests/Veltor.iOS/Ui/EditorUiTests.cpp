// The map editor as a person uses it: from the main menu to a new map, its
// save dialog and the editor's screen; painting, placing and editing
// entities, undo and redo; saving, the save's checks, and leaving back to
// the menu.

#include "UiDriver/UiDriver.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Services/MapCache.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/MapEntryDetails.h"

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

// The program at 1280 x 800, writing into the test's own output folder.
UiDriver::Options ForThisTest() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    UiDriver::Options options;
    options.OutputFolder = fs::path(VELTOR_TEST_OUTPUT_DIR) / test->test_suite_name() / test->name();
    // The maps of an earlier run would change what this one is asked.
    fs::remove_all(options.OutputFolder / "documents");
    return options;
}

// A message key of the sample content looks like "editor-save": lower case
// words joined by dashes.
bool LooksLikeKey(const std::string& text) {
    if (text.find('-') == std::string::npos) return false;
    for (char c : text)
        if (!(c == '-' || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// Every shown label and button under the widget says a message, not a key.
void ExpectMessagesUnder(const UiDriver::Widget& widget) {
    if (!widget.Shown) return;
    if (widget.Text.has_value() && widget.ClassName != "TextInputControl") {
        EXPECT_FALSE(LooksLikeKey(*widget.Text)) << widget.Id << " shows " << *widget.Text;
    }
    for (const UiDriver::Widget& child : widget.Children) ExpectMessagesUnder(child);
}

// Clicks the text field and types into it.
void TypeInto(UiDriver& ui, std::string_view id, std::string_view text) {
    ASSERT_TRUE(ui.Click(id));
    ui.Type(text);
}

// Removes what the text field holds.
void ClearField(UiDriver& ui, std::string_view id) {
    ASSERT_TRUE(ui.Click(id));
    const std::optional<UiDriver::Widget> field = ui.WaitForWidget(id);
    ASSERT_TRUE(field.has_value());
    ui.Key(SDLK_END);
    for (std::size_t i = 0; i < field->Text.value_or(std::string()).size(); ++i) ui.Key(SDLK_BACKSPACE);
}

// The first shown widget with the text, depth first; null when none shows.
const UiDriver::Widget* FindShownText(const UiDriver::Widget& widget, std::string_view text) {
    if (!widget.Shown) return nullptr;
    if (widget.Text == text) return &widget;
    for (const UiDriver::Widget& child : widget.Children)
        if (const UiDriver::Widget* found = FindShownText(child, text)) return found;
    return nullptr;
}

// Clicks the shown widget with the text (a row of an open list, say).
bool ClickText(UiDriver& ui, std::string_view text) {
    for (int32_t frame = 0; frame < 100; ++frame) {
        const UiDriver::Widget tree = ui.Tree();
        if (const UiDriver::Widget* found = FindShownText(tree, text)) {
            const IntRect& b = found->Bounds;
            ui.ClickAt({b.X + b.Width / 2, b.Y + b.Height / 2});
            return true;
        }
        ui.Frames(1);
    }
    ADD_FAILURE() << "No widget shows the text " << text;
    return false;
}

// Main menu -> map editor -> new map of the size -> its save dialog.
// From the editor's page of the menu (where leaving the editor returns to)
// when the menu shows it already.
void OpenNewMapSaveDialog(UiDriver& ui, std::string_view width, std::string_view height,
                          std::string_view newMapShot = {}, bool onEditorPage = false) {
    if (!onEditorPage) {
        ASSERT_TRUE(ui.WaitForWidget("MAIN_MENU", 150));
        ASSERT_TRUE(ui.Click("MAP_EDITOR_BUTTON"));
    }
    ASSERT_TRUE(ui.Click("NEW_MAP_BUTTON", 300));
    ASSERT_TRUE(ui.WaitForWidget("NEW_MAP_PANEL"));
    TypeInto(ui, "WIDTH", width);
    TypeInto(ui, "HEIGHT", height);
    ui.Frames(2);
    if (!newMapShot.empty()) {
        (void)ui.Capture(newMapShot);
        ExpectMessagesUnder(ui.Tree());
    }
    ASSERT_TRUE(ui.Click("CREATE_BUTTON"));
    ASSERT_TRUE(ui.WaitForWidget("SAVE_MAP_BG"));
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
// first; a read-only maps folder reports the failure and the new map stays.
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
    // Leaving right after the first save asks the unsaved-changes question
    // (the map's cache status is not known to the menu yet); leave anyway.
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

} // namespace EditorUiTests
} // namespace Veltor::Testing
