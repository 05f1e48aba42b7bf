// The skirmish lobby and its map chooser at the program's default window and
// at a larger one, as a player meets them: every shown control lies inside
// the window and none covers a sibling; the map preview is drawn as the
// lobby opens, and so is the server-creation window's on its first opening;
// a click on a map's picture in the chooser picks that map; a window given
// another size while the lobby shows keeps Start in it; and a skirmish
// against a computer starts from the lobby into a drawn match.

#include "UiDriver/UiDriver.h"
#include "LayoutFit.h"
#include "LobbyDriving.h"
#include "MatchDriving.h"
#include "WindowChecks.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Testing {
namespace LobbyLayoutUiTests {

using namespace WindowChecks;
using namespace LobbyDriving;
using Widget = UiDriver::Widget;

std::string SizeName(Int2Pair size) { return std::to_string(size.X) + "x" + std::to_string(size.Y); }

// What lies over its siblings on purpose: a window's background under
// everything, the layer the lobby opens its confirmations in, and the
// latency tooltip's region over the latency light.
const LayoutFit::StackedPairs StackedOnPurpose = {
    LayoutFit::OverAnySibling("LOBBY_BACKGROUND"), LayoutFit::OverAnySibling("MAPCHOOSER_BACKGROUND"),
    LayoutFit::OverAnySibling("LOBBY_DIALOG_CONTAINER"), LayoutFit::OverAnySibling("LATENCY_REGION")};

// The shown window of that id fits the window of the program.
void ExpectWindowFits(UiDriver& ui, std::string_view id, Int2Pair window) {
    EXPECT_GT(LayoutFit::ExpectWindowFits(ui.Tree(), id, window, StackedOnPurpose), 10);
}

// The lobby's controls that a player cannot do without are shown, inside
// the window.
void ExpectLobbyControlsInside(UiDriver& ui, Int2Pair window) {
    SCOPED_TRACE(SizeName(window));
    const Widget tree = ui.Tree();
    for (std::string_view id : {"START_GAME_BUTTON", "CHANGEMAP_BUTTON", "DISCONNECT_BUTTON", "MAP_PREVIEW"}) {
        std::vector<const Widget*> shown = AllShown(tree, id);
        ASSERT_FALSE(shown.empty()) << id;
        const IntRect& b = shown.front()->Bounds;
        EXPECT_TRUE(b.Width > 0 && b.Height > 0 && b.X >= 0 && b.Y >= 0 && b.X + b.Width <= window.X &&
                    b.Y + b.Height <= window.Y)
            << LayoutFit::Describe(*shown.front());
    }
}

// The sample maps' previews are mostly green land.
int32_t GreenPixels(const UiDriver::Frame& frame, const IntRect& area) {
    int32_t green = 0;
    for (int32_t y = area.Y; y < area.Y + area.Height; ++y)
        for (int32_t x = area.X; x < area.X + area.Width; ++x) {
            const uint32_t pixel = frame.Pixel(x, y);
            const int32_t r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
            if (g > r + 20 && g > b + 20) ++green;
        }
    return green;
}

// Waits until the lobby's map preview shows a picture: a good part of it
// green.
bool PreviewDrawn(UiDriver& ui, std::string_view capture, int32_t frames = 100) {
    for (int32_t frame = 0; frame <= frames && ui.Running(); ++frame) {
        const Widget tree = ui.Tree();
        const std::vector<const Widget*> previews = AllShown(tree, "MAP_PREVIEW");
        const Widget* preview = nullptr;
        for (const Widget* shown : previews)
            if (shown->ClassName == "MapPreviewControl") preview = shown;
        if (preview != nullptr) {
            const UiDriver::Frame picture = ui.Capture(capture);
            const IntRect& b = preview->Bounds;
            if (GreenPixels(picture, b) > b.Width * b.Height / 5) return true;
        }
        ui.Frames(1);
    }
    return false;
}

// The lobby, with the pointer out of the way of what the checks read: the
// cursor is drawn into the frame.
void OpenLobbyForChecks(UiDriver& ui) {
    OpenSkirmishLobby(ui);
    if (::testing::Test::HasFatalFailure()) return;
    ui.MovePointer({0, 0});
}

class LobbyLayoutUiTest : public ::testing::TestWithParam<Int2Pair> {};

// The lobby's pages and its map chooser fit the window; the chooser picks
// the map whose picture is clicked.
TEST_P(LobbyLayoutUiTest, TheLobbyAndTheChooserFitAndAPictureClickPicksItsMap) {
    const Int2Pair window = GetParam();
    UiDriver::Options options = ForThisTest();
    options.WindowSize = window;
    UiDriver ui(options);
    OpenLobbyForChecks(ui);
    if (HasFatalFailure()) return;

    EXPECT_TRUE(PreviewDrawn(ui, "lobby-opened")) << "the map preview shows as the lobby opens";
    ExpectLobbyControlsInside(ui, window);
    ExpectWindowFits(ui, "SERVER_LOBBY", window);
    {
        const UiDriver::Frame frame = ui.Capture("lobby");
        EXPECT_EQ(frame.Width, window.X);
        EXPECT_EQ(frame.Height, window.Y);
        const Widget tree = ui.Tree();
        for (std::string_view id : {"START_GAME_BUTTON", "CHANGEMAP_BUTTON", "DISCONNECT_BUTTON", "LABEL_LOBBY_NAME",
                                    "LABEL_LOBBY_FACTION", "LABEL_LOBBY_TEAM", "LABEL_LOBBY_SPAWN"})
            if (const Widget* widget = tree.Find(id)) {
                SCOPED_TRACE(id);
                EXPECT_FALSE(LooksLikeKey(widget->Text.value_or(""))) << *widget->Text;
                EXPECT_GT(LightPixels(frame, widget->Bounds), 10) << "its text is drawn";
            }
    }
    for (std::string_view tab : {"OPTIONS_TAB", "MUSIC_TAB", "PLAYERS_TAB"}) {
        SCOPED_TRACE(tab);
        ASSERT_TRUE(ui.Click(tab));
        ui.Frames(3);
        ExpectWindowFits(ui, "SERVER_LOBBY", window);
    }

    ASSERT_TRUE(ui.Click("CHANGEMAP_BUTTON"));
    ASSERT_TRUE(ui.WaitForWidget("MAPCHOOSER_PANEL"));
    ui.Frames(3);
    (void)ui.Capture("map-chooser");
    ExpectWindowFits(ui, "MAPCHOOSER_PANEL", window);
    // The tile of another map than the lobby's, clicked on its picture.
    const std::string current = ShownText(ui.Tree(), "MAP_TITLE").value_or("");
    const std::string wanted = current == "Duel" ? "Triad" : "Duel";
    bool clicked = false;
    for (int32_t frame = 0; frame < 100 && !clicked; ++frame) {
        const Widget tree = ui.Tree();
        const Widget* chooser = tree.Find("MAPCHOOSER_PANEL");
        ASSERT_NE(chooser, nullptr);
        if (const Widget* title = ShownWithText(*chooser, "TITLE", wanted))
            for (const Widget* tile : AllShown(*chooser, "MAP_TEMPLATE"))
                if (const Widget* picture = tile->Find("PREVIEW");
                    picture != nullptr && HasText(*tile, wanted) && LayoutFit::Overlap(tile->Bounds, title->Bounds)) {
                    ClickOn(ui, *picture);
                    clicked = true;
                    break;
                }
        if (!clicked) ui.Frames(1);
    }
    ASSERT_TRUE(clicked) << "the chooser lists " << wanted;
    ui.Frames(2);
    ASSERT_TRUE(ui.Click("BUTTON_OK"));
    bool changed = false;
    for (int32_t frame = 0; frame < 200 && !changed; ++frame) {
        changed = ShownText(ui.Tree(), "MAP_TITLE") == wanted;
        if (!changed) ui.Frames(1);
    }
    EXPECT_TRUE(changed) << "the lobby's map is the one whose picture was clicked, " << wanted;
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, LobbyLayoutUiTest, ::testing::Values(Int2Pair{1024, 768}, Int2Pair{1280, 800}),
                         [](const ::testing::TestParamInfo<Int2Pair>& size) { return SizeName(size.param); });

// At the default window: the lobby follows the window's size while it
// shows, rows seated afterwards fit the new width too, and Start starts a
// match that is drawn.
TEST(LobbyResizeUiTest, TheLobbyFollowsTheWindowAndStartsADrawnMatch) {
    UiDriver::Options options = ForThisTest();
    options.WindowSize = Int2Pair{1024, 768};
    UiDriver ui(options);
    OpenLobbyForChecks(ui);
    if (HasFatalFailure()) return;
    ExpectLobbyControlsInside(ui, {1024, 768});

    for (const Int2Pair size : {Int2Pair{1280, 800}, Int2Pair{1024, 768}}) {
        LayoutFit::ResizeWindow(ui, size);
        const UiDriver::Frame frame = ui.Capture("resized-" + SizeName(size));
        EXPECT_EQ(frame.Width, size.X);
        EXPECT_EQ(frame.Height, size.Y);
        ExpectLobbyControlsInside(ui, size);
        ExpectWindowFits(ui, "SERVER_LOBBY", size);
    }
    // Larger again: the computer's row is made for the new width.
    LayoutFit::ResizeWindow(ui, {1280, 800});
    SeatBot(ui, 1);
    if (HasFatalFailure()) return;
    ui.Frames(2);
    ExpectWindowFits(ui, "SERVER_LOBBY", {1280, 800});
    LayoutFit::ResizeWindow(ui, {1024, 768});
    ExpectWindowFits(ui, "SERVER_LOBBY", {1024, 768});
    ExpectLobbyControlsInside(ui, {1024, 768});

    // The whole map in sight, so that the land is drawn wherever the view
    // starts.
    ToggleOption(ui, "Explored Map");
    ToggleOption(ui, "Fog of War");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(ui.Click("START_GAME_BUTTON"));
    ASSERT_TRUE(MatchDriving::WaitForRunningMatch(ui)) << "the match runs";
    ASSERT_TRUE(ui.WaitForWidget("MENU_BUTTON", 300));
    MatchDriving::PlayTicks(ui, 5);
    // On the side bar, where the pointer scrolls nothing.
    ui.MovePointer({900, 500});
    const UiDriver::Frame frame = ui.Capture("match");
    EXPECT_EQ(frame.Width, 1024);
    EXPECT_GT(GreenPixels(frame, {0, 0, frame.Width, frame.Height}), frame.Width * frame.Height / 10)
        << "the match's land is drawn";
    ui.CloseWindow();
    EXPECT_EQ(ui.WaitForExit(), 0);
}

// The server-creation window shows the map's picture the first time it
// opens, before any chooser has listed the maps. (At the larger window: the
// multiplayer windows are laid out for it elsewhere.)
TEST(LobbyPreviewUiTest, TheServerCreationWindowShowsItsMapsPictureOnItsFirstOpening) {
    UiDriver::Options options = ForThisTest();
    options.WindowSize = Int2Pair{1280, 800};
    UiDriver ui(options);
    ASSERT_TRUE(ui.Click("MULTIPLAYER_BUTTON", 150));
    ASSERT_TRUE(ui.Click("CREATE_BUTTON"));
    ASSERT_TRUE(ui.WaitForWidget("MULTIPLAYER_CREATESERVER_PANEL"));
    ui.MovePointer({0, 0});
    EXPECT_TRUE(PreviewDrawn(ui, "server-creation"));
}

} // namespace LobbyLayoutUiTests
} // namespace Veltor::Testing
