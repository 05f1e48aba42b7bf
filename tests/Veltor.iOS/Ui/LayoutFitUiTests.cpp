// Every window and panel of the sample content that a player reaches fits
// the window: one run of the program per window size walks them all as a
// player does (the main menu and its pages, the skirmish lobby with its
// pages, lists and map chooser, the match screen with its chat line, menu,
// settings and leave dialog, the outcome screen, the server list with its
// windows, the settings pages, the replays and the map editor with its
// tabs, lists and dialogs) and on each checks the widget tree: every shown
// control lies inside the window, and no two shown siblings overlap unless
// the layout stacks them on purpose (a layer that fills its parent, a
// window over the one it opened from, and the few named below).

#include "LayoutFit.h"
#include "LobbyDriving.h"
#include "MatchDriving.h"
#include "UiDriver/UiDriver.h"
#include "WindowChecks.h"

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Participants/IndexedEntryList.h"

#include <SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace Veltor::Testing {
namespace LayoutFitUiTests {

using Widget = UiDriver::Widget;

// Widgets that lie over their siblings, or past the window, on purpose.
struct OnPurpose {
    std::string_view Id;
    std::string_view Reason;
};

const std::vector<OnPurpose> Stacked = {
    {"LATENCY_REGION", "the latency's hover region lies over the indicator whose tooltip it shows"},
    {"PROGRESS_LABEL", "the server list's search and error messages show inside the empty list"},
    {"NOTICES_FORWARDING", "create server shows one notice area at a time, its text labels over it"},
    {"NOTICES_ROUTER", "create server shows one notice area at a time, its text labels over it"},
    {"NOTICES_LOCAL", "create server shows one notice area at a time, its text labels over it"},
};

const std::vector<OnPurpose> PastTheWindow = {
    {"LOBBY_BACKGROUND", "the lobby's backdrop runs past the window's edges so that its rim is never seen"},
};

bool Listed(const std::vector<OnPurpose>& list, const std::string& id) {
    for (const OnPurpose& entry : list)
        if (entry.Id == id) return true;
    return false;
}

bool HasArea(const IntRect& r) { return r.Width > 0 && r.Height > 0; }

// A label without a text draws nothing where it lies.
bool DrawsNothing(const Widget& widget) {
    return widget.ClassName == "TextLabelControl" && widget.Text.value_or(std::string()).empty();
}

bool Covers(const IntRect& outer, const IntRect& inner) { return LayoutFit::Inside(inner, outer); }

std::string Name(const Widget& widget) {
    const IntRect& b = widget.Bounds;
    return fmt::format("{} ({} {},{} {}x{})", widget.Id.empty() ? "unnamed" : widget.Id, widget.ClassName, b.X, b.Y,
                       b.Width, b.Height);
}

// The faults of the shown widgets under the widget; a scroll area clips
// its content, so the rows it scrolled out of view are not outside.
void FindMisfits(const Widget& widget, const IntRect& window, bool clipped, bool isRoot,
                 std::vector<std::string>& faults) {
    if (!widget.Shown) return;
    if (!clipped && !isRoot && HasArea(widget.Bounds) && !Covers(window, widget.Bounds) &&
        !Listed(PastTheWindow, widget.Id))
        faults.push_back(fmt::format("{} lies outside the window", Name(widget)));
    // The root's children are the open windows, each over the one it
    // opened from.
    if (!isRoot) {
        // A layer that fills its parent (a background, the world under the
        // interface) lies under or over its siblings by design.
        const auto layer = [&widget](const Widget& child) {
            return HasArea(widget.Bounds) && Covers(child.Bounds, widget.Bounds);
        };
        std::vector<const Widget*> shown;
        for (const Widget& child : widget.Children)
            if (child.Shown && HasArea(child.Bounds) && !layer(child) && !DrawsNothing(child) &&
                !Listed(Stacked, child.Id))
                shown.push_back(&child);
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (std::size_t j = i + 1; j < shown.size(); ++j)
                if (LayoutFit::Overlap(shown[i]->Bounds, shown[j]->Bounds))
                    faults.push_back(fmt::format("{} and {} overlap in {}", Name(*shown[i]), Name(*shown[j]),
                                                 widget.Id.empty() ? widget.ClassName : widget.Id));
    }
    const bool clips = clipped || widget.ClassName == "ScrollAreaControl";
    for (const Widget& child : widget.Children) FindMisfits(child, window, clips, false, faults);
}

class LayoutFitUiTest : public ::testing::TestWithParam<Int2Pair> {
protected:
    // The window's size now.
    Int2Pair window_ = GetParam();

    // The window given another size, as a window manager does.
    void Resize(UiDriver& ui, Int2Pair size) {
        LayoutFit::ResizeWindow(ui, size);
        window_ = size;
    }

    // What shows fits the window at the other size of the test too, and
    // again at its own.
    void ExpectFitsResized(UiDriver& ui, std::string_view name) {
        const Int2Pair own = GetParam();
        Resize(ui, own.X == 1024 ? Int2Pair{1280, 800} : Int2Pair{1024, 768});
        ExpectFits(ui, fmt::format("{} resized", name));
        Resize(ui, own);
        ExpectFits(ui, fmt::format("{} resized back", name));
    }

    // The shown tree fits the window; a screenshot of it is kept under the
    // name.
    void ExpectFits(UiDriver& ui, std::string_view name) {
        ui.MovePointer({1, 1});
        ui.Frames(3);
        const UiDriver::Frame frame = ui.Capture(fmt::format("fit-{}", name));
        EXPECT_EQ(frame.Width, window_.X);
        EXPECT_EQ(frame.Height, window_.Y);
        const Widget tree = ui.Tree();
        std::vector<std::string> faults;
        FindMisfits(tree, {0, 0, window_.X, window_.Y}, false, true, faults);
        std::string list;
        for (const std::string& fault : faults) list += "\n  " + fault;
        EXPECT_TRUE(faults.empty()) << name << " at " << window_.X << "x" << window_.Y << ":" << list;
    }

    // Waits for the widget, then checks the window.
    void ExpectFitsWhenShown(UiDriver& ui, std::string_view id, std::string_view name, int32_t frames = 200) {
        SCOPED_TRACE(name);
        if (ui.WaitForWidget(id, frames)) ExpectFits(ui, name);
    }
};

// Clicks the shown widget of the id that lies under the shown one of the
// parent id (several windows share ids).
bool ClickIn(UiDriver& ui, std::string_view parent, std::string_view id) {
    for (int32_t frame = 0; frame < 200 && ui.Running(); ++frame) {
        const Widget tree = ui.Tree();
        for (const Widget* area : LobbyDriving::AllShown(tree, parent))
            for (const Widget* widget : LobbyDriving::AllShown(*area, id)) {
                LobbyDriving::ClickOn(ui, *widget);
                return true;
            }
        ui.Frames(1);
    }
    ADD_FAILURE() << "No " << id << " shows in " << parent;
    return false;
}

// An open drop-down list goes when the player clicks beside it.
void CloseDropDown(UiDriver& ui) {
    ui.ClickAt({2, 2});
    ui.Frames(3);
}

TEST_P(LayoutFitUiTest, EveryWindowAPlayerReachesFitsTheWindow) {
    UiDriver::Options options = WindowChecks::ForThisTest();
    std::filesystem::remove_all(options.OutputFolder / "documents");
    options.WindowSize = GetParam();
    UiDriver ui(options);
    ASSERT_TRUE(ui.WaitForWidget("MAIN_MENU", 150));
    {
        const UiDriver::Frame frame = ui.Capture("start");
        ASSERT_EQ(frame.Width, GetParam().X);
        ASSERT_EQ(frame.Height, GetParam().Y);
    }
    ExpectFits(ui, "main menu");

    // The skirmish lobby, its pages, lists and map chooser.
    ASSERT_TRUE(ui.Click("SINGLEPLAYER_BUTTON"));
    ExpectFitsWhenShown(ui, "SKIRMISH_BUTTON", "single player");
    ASSERT_TRUE(ui.Click("SKIRMISH_BUTTON"));
    ExpectFitsWhenShown(ui, "START_GAME_BUTTON", "skirmish lobby", 400);
    {
        std::vector<Widget> rows = LobbyDriving::SlotRows(ui);
        ASSERT_GE(rows.size(), 2u);
        if (const Widget* menu = rows[1].Find("SLOT_OPTIONS")) {
            LobbyDriving::ClickOn(ui, *menu);
            ExpectFitsWhenShown(ui, "LABEL_DROPDOWN_TEMPLATE", "lobby slot menu");
            CloseDropDown(ui);
        }
    }
    ASSERT_NO_FATAL_FAILURE(LobbyDriving::SeatBot(ui, 1));
    ExpectFits(ui, "lobby with a computer player");
    {
        std::vector<Widget> rows = LobbyDriving::SlotRows(ui);
        if (const Widget* faction = rows.empty() ? nullptr : rows[0].Find("FACTION")) {
            LobbyDriving::ClickOn(ui, *faction);
            ExpectFitsWhenShown(ui, "FACTION_DROPDOWN_TEMPLATE", "lobby faction list");
            CloseDropDown(ui);
        }
    }
    ASSERT_TRUE(ui.Click("OPTIONS_TAB"));
    ExpectFitsWhenShown(ui, "LOBBY_OPTIONS", "lobby options page");
    ASSERT_TRUE(ui.Click("MUSIC_TAB"));
    ui.Frames(3);
    ExpectFits(ui, "lobby music page");
    ASSERT_TRUE(ui.Click("PLAYERS_TAB"));
    ASSERT_TRUE(ui.Click("CHANGEMAP_BUTTON"));
    ExpectFitsWhenShown(ui, "MAPCHOOSER_PANEL", "map chooser");
    ui.Key(SDLK_ESCAPE);
    ASSERT_TRUE(ui.WaitForWidget("START_GAME_BUTTON"));

    // The match: its screen, chat line, menu, settings and leave dialog,
    // and the outcome once the computer player gives up.
    ASSERT_TRUE(ui.Click("START_GAME_BUTTON"));
    ASSERT_TRUE(MatchDriving::WaitForRunningMatch(ui)) << "the match runs";
    ExpectFitsWhenShown(ui, "MENU_BUTTON", "match screen", 300);
    ui.Key(SDLK_RETURN);
    ExpectFitsWhenShown(ui, "CHAT_TEXTFIELD", "match chat line", 50);
    ui.Key(SDLK_ESCAPE);
    ui.Frames(3);
    ui.Key(SDLK_ESCAPE);
    ExpectFitsWhenShown(ui, "RESUME", "match menu");
    ExpectFitsResized(ui, "match menu");
    ASSERT_TRUE(ui.Click("SETTINGS"));
    ExpectFitsWhenShown(ui, "SETTINGS_BACKGROUND", "settings over the match");
    ui.Key(SDLK_ESCAPE);
    ASSERT_TRUE(ui.Click("LEAVE_MATCH"));
    ExpectFitsWhenShown(ui, "CONFIRM_BUTTON", "leave dialog");
    ASSERT_TRUE(ui.Click("CANCEL_BUTTON"));
    ASSERT_TRUE(ui.Click("RESUME"));
    ASSERT_TRUE(ui.WaitForWidget("MENU_BUTTON"));
    ASSERT_NO_FATAL_FAILURE(MatchDriving::WinBySurrender(ui));
    ExpectFitsWhenShown(ui, "LEAVE_MATCH", "outcome screen with the menu", 400);
    ASSERT_TRUE(ui.Click("RESUME"));
    ui.Frames(3);
    ExpectFits(ui, "outcome screen");
    ExpectFitsResized(ui, "outcome screen");
    ASSERT_TRUE(ui.Click("MENU_BUTTON"));
    ASSERT_NO_FATAL_FAILURE(MatchDriving::LeaveMatch(ui));
    ASSERT_TRUE(ui.WaitForWidget("START_GAME_BUTTON", 400)) << "back in the lobby";
    ui.Key(SDLK_ESCAPE);
    ASSERT_TRUE(ui.WaitForWidget("SINGLEPLAYER_HEADER"));
    ASSERT_TRUE(ClickIn(ui, "SINGLEPLAYER_MENU", "BACK_BUTTON"));

    // The server list and its windows.
    ASSERT_TRUE(ui.Click("MULTIPLAYER_BUTTON"));
    ExpectFitsWhenShown(ui, "MULTIPLAYER_PANEL", "server list");
    ASSERT_TRUE(ui.Click("CREATE_BUTTON"));
    ExpectFitsWhenShown(ui, "MULTIPLAYER_CREATESERVER_PANEL", "create server");
    ui.Key(SDLK_ESCAPE);
    ASSERT_TRUE(ui.Click("DIRECTCONNECT_BUTTON"));
    ExpectFitsWhenShown(ui, "DIRECTCONNECT_PANEL", "direct connect");
    ui.Key(SDLK_ESCAPE);
    ui.Frames(3);
    ui.Key(SDLK_ESCAPE);
    ASSERT_TRUE(ui.WaitForWidget("MAIN_MENU"));

    // The settings, every page.
    ASSERT_TRUE(ui.Click("SETTINGS_BUTTON"));
    ASSERT_TRUE(ui.WaitForWidget("SETTINGS_BACKGROUND"));
    for (std::string_view page : {"DISPLAY_PANEL", "AUDIO_PANEL", "INPUT_PANEL", "HOTKEYS_PANEL", "ADVANCED_PANEL"}) {
        SCOPED_TRACE(page);
        ASSERT_TRUE(ClickIn(ui, "TAB_CONTAINER", page));
        ui.Frames(3);
        ExpectFits(ui, fmt::format("settings {}", page));
    }
    ui.Key(SDLK_ESCAPE);
    ASSERT_TRUE(ui.WaitForWidget("MAIN_MENU"));

    // The replays, with the match just played in the list.
    ASSERT_TRUE(ui.Click("REPLAYS_BUTTON"));
    ExpectFitsWhenShown(ui, "REPLAYBROWSER_PANEL", "replays");
    ui.Key(SDLK_ESCAPE);
    ASSERT_TRUE(ui.WaitForWidget("MAIN_MENU"));

    // The map editor: its page of the menu, the new map and save dialogs
    // with their lists, every tab with its lists, the view options and the
    // editor's menu.
    ASSERT_TRUE(ui.Click("MAP_EDITOR_BUTTON"));
    ExpectFitsWhenShown(ui, "NEW_MAP_BUTTON", "map editor menu");
    ASSERT_TRUE(ui.Click("NEW_MAP_BUTTON"));
    ExpectFitsWhenShown(ui, "NEW_MAP_PANEL", "new map dialog");
    ASSERT_TRUE(ui.Click("TILESET"));
    ui.Frames(3);
    ExpectFits(ui, "new map tile sets");
    CloseDropDown(ui);
    ASSERT_TRUE(ui.Click("CREATE_BUTTON"));
    ExpectFitsWhenShown(ui, "SAVE_MAP_BG", "save dialog");
    ASSERT_TRUE(ui.Click("VISIBILITY_DROPDOWN"));
    ExpectFitsWhenShown(ui, "MAP_SAVE_VISIBILITY_PANEL", "save dialog flags");
    CloseDropDown(ui);
    ASSERT_TRUE(ui.Click("DIRECTORY_DROPDOWN"));
    ui.Frames(3);
    ExpectFits(ui, "save dialog folders");
    ASSERT_TRUE(LobbyDriving::ChooseOption(ui, "LABEL_DROPDOWN_TEMPLATE", "User"));
    ASSERT_TRUE(ui.Click("FILENAME"));
    ui.Type("fit");
    ASSERT_TRUE(ui.Click("SAVE_BUTTON"));
    ASSERT_TRUE(ui.WaitForWidget("MAP_EDITOR", 300));
    for (std::string_view tab :
         {"TILES_TAB", "OVERLAYS_TAB", "ACTORS_TAB", "TOOLS_TAB", "HISTORY_TAB", "SELECTION_TAB"}) {
        SCOPED_TRACE(tab);
        ASSERT_TRUE(ui.Click(tab));
        ui.Frames(3);
        ExpectFits(ui, fmt::format("map editor {}", tab));
    }
    // A box drawn on the map selects its area, which the selection tab
    // tells about.
    ASSERT_TRUE(ui.DragCells({2, 2}, {6, 6}));
    ExpectFitsWhenShown(ui, "AREA_EDIT_PANEL", "map editor area selection", 50);
    ExpectFitsResized(ui, "map editor area selection");
    for (const auto& [tab, page, list] : std::vector<std::tuple<std::string_view, std::string_view, std::string_view>>{
             {"TILES_TAB", "TILE_WIDGETS", "CATEGORIES_DROPDOWN"},
             {"ACTORS_TAB", "ACTOR_WIDGETS", "CATEGORIES_DROPDOWN"},
             {"ACTORS_TAB", "ACTOR_WIDGETS", "OWNERS_DROPDOWN"},
             {"TOOLS_TAB", "TOOL_WIDGETS", "MODE_DROPDOWN"}}) {
        SCOPED_TRACE(fmt::format("{} {}", page, list));
        ASSERT_TRUE(ui.Click(tab));
        ui.Frames(2);
        ASSERT_TRUE(ClickIn(ui, page, list));
        ui.Frames(3);
        ExpectFits(ui, fmt::format("map editor {} {}", page, list));
        CloseDropDown(ui);
    }
    ASSERT_TRUE(ui.Click("VIEW_OPTIONS_BUTTON"));
    ExpectFitsWhenShown(ui, "VIEW_OPTIONS_PANEL", "map editor view options");
    CloseDropDown(ui);
    ASSERT_TRUE(ui.Click("MENU_BUTTON"));
    ExpectFitsWhenShown(ui, "EXIT_EDITOR", "map editor's menu");
    ExpectFitsResized(ui, "map editor's menu");
    ASSERT_TRUE(ui.Click("SAVE_MAP"));
    ExpectFitsWhenShown(ui, "SAVE_MAP_BG", "map editor save dialog");
    ASSERT_TRUE(ClickIn(ui, "SAVE_MAP_BG", "CANCEL_BUTTON"));
    // With the map changed since its save, leaving asks first.
    ASSERT_TRUE(ui.Click("MENU_BUTTON"));
    ASSERT_TRUE(ui.Click("EXIT_EDITOR"));
    for (int32_t frame = 0; frame < 30; ++frame) {
        const Widget tree = ui.Tree();
        if (const Widget* confirm = tree.Find("CONFIRM_BUTTON"); confirm != nullptr && confirm->Shown) {
            ExpectFits(ui, "leave the editor dialog");
            ui.Click("CONFIRM_BUTTON");
            break;
        }
        if (const Widget* header = tree.Find("MAP_EDITOR_HEADER"); header != nullptr && header->Shown) break;
        ui.Frames(1);
    }
    EXPECT_TRUE(ui.WaitForWidget("MAP_EDITOR_HEADER", 300)) << "back at the editor's page of the menu";
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, LayoutFitUiTest, ::testing::Values(Int2Pair{1024, 768}, Int2Pair{1280, 800}),
                         [](const ::testing::TestParamInfo<Int2Pair>& size) {
                             return fmt::format("{}x{}", size.param.X, size.param.Y);
                         });

} // namespace LayoutFitUiTests
} // namespace Veltor::Testing
