// A watched bot match in the window, driven as a person would: once the
// match has ended a banner says who won, and the run goes on until a key
// is pressed or the window is closed.

#include "UiDriver/UiDriver.h"
#include "WatchedMatchDriving.h"
#include "WindowChecks.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchContent.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchRunner.h"
#include "Veltor.iOS/RegisterTypes.h"
#include "Veltor.iOS/Shell/AppShell.h"
#include "Veltor.iOS/Shell/WatchedMatchLaunch.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Testing {
namespace WatchedMatchUiTests {

using Widget = UiDriver::Widget;

using WatchedMatchDriving::WatchedMatch;

// The first shown text in the tree that holds the part.
std::optional<std::string> ShownTextWith(const Widget& widget, std::string_view part) {
    if (!widget.Shown) return std::nullopt;
    if (widget.Text && widget.Text->find(part) != std::string::npos) return widget.Text;
    for (const Widget& child : widget.Children)
        if (std::optional<std::string> text = ShownTextWith(child, part)) return text;
    return std::nullopt;
}

// Plays the short match to its end and checks that the banner stays and the
// program waits; the banner's text.
std::optional<std::string> PlayToTheBanner(UiDriver& ui) {
    std::optional<std::string> banner;
    for (int32_t frame = 0; frame < 600 && ui.Running() && !banner; ++frame) {
        banner = ShownTextWith(ui.Tree(), "Press a key");
        if (!banner) ui.Frames(1);
    }
    if (!banner) {
        ADD_FAILURE() << "no banner at the match's end";
        ui.SaveFrame("no-banner");
        return banner;
    }
    ui.Frames(40);
    EXPECT_TRUE(ui.Running()) << "the ended match waits";
    EXPECT_EQ(ShownTextWith(ui.Tree(), "Press a key"), banner);
    return banner;
}

TEST(WatchedMatchUiTest, TheEndedMatchSaysHowItEndedUntilAKeyIsPressed) {
    UiDriver ui(WatchedMatch({"Ticks=25", "GameSeed=7"}));
    const std::optional<std::string> banner = PlayToTheBanner(ui);
    ASSERT_TRUE(banner.has_value());
    EXPECT_NE(banner->find("Nobody won: the tick limit was reached."), std::string::npos) << *banner;
    ui.Key(SDLK_SPACE);
    EXPECT_EQ(ui.WaitForExit(), 0);
}

TEST(WatchedMatchUiTest, TheEndedMatchWaitsForTheWindowToClose) {
    UiDriver ui(WatchedMatch({"Ticks=25", "GameSeed=7"}));
    ASSERT_TRUE(PlayToTheBanner(ui).has_value());
    ui.CloseWindow();
    EXPECT_EQ(ui.WaitForExit(), 0);
}

// The wait is no part of the match: a recording of it ends where the match
// did, and plays back to that tick (and the few frames sent ahead of it).
TEST(WatchedMatchUiTest, TheRecordingEndsWhereTheMatchDidNotWhereTheWaitDid) {
    const UiDriver::Options options = WindowChecks::ForThisTest();
    const std::filesystem::path replay = options.OutputFolder / "watched.vreplay";
    std::filesystem::remove(replay);
    {
        UiDriver ui(WatchedMatch({"Ticks=25", "GameSeed=7", "Replay=" + replay.string()}));
        ASSERT_TRUE(PlayToTheBanner(ui).has_value());
        ui.Frames(150);
        ui.Key(SDLK_SPACE);
        ASSERT_EQ(ui.WaitForExit(), 0);
    }
    ASSERT_TRUE(std::filesystem::is_regular_file(replay));
    Common::HeadlessMatchSettings settings;
    settings.ContentFolder = options.OutputFolder / "bundle" / "sample";
    settings.Mode = Common::HeadlessMatchMode::Replay;
    settings.ReplayFile = replay;
    settings.TickLimit = 100000;
    auto content = std::make_shared<Common::HeadlessMatchContent>(settings.ContentFolder, &iOS::RegisterAllTypes);
    const Common::HeadlessMatchResult played = Common::HeadlessMatchRunner(settings, content).Run();
    EXPECT_GE(played.Ticks, 25);
    EXPECT_LE(played.Ticks, 30);
}

TEST(WatchedMatchUiTest, WithoutWaitingTheRunEndsWithTheMatch) {
    UiDriver ui(WatchedMatch({"Ticks=25", "GameSeed=7", "WaitAtEnd=off"}));
    EXPECT_EQ(ui.WaitForExit(600), 0);
}

// While nothing is decided, the watched match shows its clock and menu
// button and no outcome box or statistics over the map: there is nobody's
// result to show yet, and no replay to control.
TEST(WatchedMatchUiTest, AWatchedMatchShowsNoEmptyPanelsOverTheMap) {
    UiDriver ui(WatchedMatch({"Ticks=2000", "WaitAtEnd=off"}));
    bool shown = false;
    for (int32_t frame = 0; frame < 600 && ui.Running() && !shown; ++frame) {
        const Widget tree = ui.Tree();
        const Widget* clock = tree.Find("GAME_TIMER");
        shown = clock != nullptr && clock->Shown && clock->Text && !clock->Text->empty();
        if (!shown) ui.Frames(1);
    }
    ASSERT_TRUE(shown) << "the watched match shows its clock";
    ui.Frames(30);
    ui.MovePointer({0, 0});
    ui.SaveFrame("watched");
    const Widget tree = ui.Tree();
    for (std::string_view id : {"OUTCOME_BOX", "OBJECTIVES_PANEL", "MATCH_STATS", "STATS_DROPDOWN", "REPLAY_PLAYER"}) {
        const Widget* widget = tree.Find(id);
        EXPECT_TRUE(widget == nullptr || !widget->Shown) << id << " shows";
    }
    const Widget* menu = tree.Find("MENU_BUTTON");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->Shown);
}

// What the view shows: its zoom, its limits, its centre and the map's
// bounds, read on the game thread.
struct View {
    float Zoom = 0;
    float Lower = 0;
    float Upper = 0;
    Int2Pair Centre;
    IntRect Bounds;
    IntRect Shown;
};

std::optional<View> ShownView(UiDriver& ui) {
    std::optional<View> view;
    ui.OnGameThread([&view] {
        WorldRenderer* presenter = ApplicationCore::Presenter();
        if (presenter == nullptr || presenter->World().Kind() != WorldKind::Match) return;
        const Viewport& v = presenter->Viewport();
        view = View{v.Zoom(), v.LowerZoomLimit(), v.MaxZoom(), v.Centre(), v.MapBounds(), v.Rectangle()};
    });
    return view;
}

// The watched match's view once it shows the whole map.
std::optional<View> WaitForTheMatch(UiDriver& ui) {
    for (int32_t frame = 0; frame < 600 && ui.Running(); ++frame) {
        if (std::optional<View> view = ShownView(ui); view && view->Zoom < 1.0f) return view;
        ui.Frames(1);
    }
    ADD_FAILURE() << "the watched match never showed its map";
    return std::nullopt;
}

TEST(WatchedMatchUiTest, TheWholeMapIsDrawnAtTheWindowsSizeWithCellsOfTheViewsSize) {
    UiDriver ui(WatchedMatch({"Ticks=2000", "WaitAtEnd=off"}));
    const std::optional<View> view = WaitForTheMatch(ui);
    ASSERT_TRUE(view.has_value());
    ui.MovePointer({0, 0});
    const UiDriver::Frame frame = ui.Capture("whole-map");
    EXPECT_EQ(frame.Width, 1024);
    EXPECT_EQ(frame.Height, 768);
    // The map's playable part fills the window.
    EXPECT_NEAR(view->Zoom, std::min(1024.0f / view->Bounds.Width, 768.0f / view->Bounds.Height), 0.001f);
    const float cell = 24 * view->Zoom;
    // Along the row and the column of cell centres near the middle.
    const std::optional<Int2Pair> centre = ui.CellOnScreen({24, 24});
    ASSERT_TRUE(centre.has_value());
    EXPECT_NEAR(WindowChecks::DrawnCellSize(frame, {0, centre->Y}, {1, 0}, 1024), cell, 1) << "across";
    EXPECT_NEAR(WindowChecks::DrawnCellSize(frame, {centre->X, 0}, {0, 1}, 768), cell, 1) << "down";
}

// How the world pass draws: its pixels and the world pixels per pixel.
struct WorldPass {
    Int2Pair Drawn;
    Int2Pair Buffer;
    Float2Vector Downscale;
};

WorldPass WorldPassNow(UiDriver& ui) {
    WorldPass pass;
    ui.OnGameThread([&pass] {
        const QuadBatchRenderer& renderer = *QuadBatchRenderer::Current();
        pass = {renderer.WorldSprite() ? renderer.WorldSprite()->Bounds().Size() : Int2Pair(),
                renderer.WorldSheetSize(), renderer.WorldDownscale()};
    });
    return pass;
}

// Shown whole, the map is drawn straight at the window's pixels, not at
// more to be stretched down; zoomed in, one world pixel is one drawn pixel.
TEST(WatchedMatchUiTest, TheWorldIsDrawnAtNoMorePixelsThanTheWindowShows) {
    UiDriver ui(WatchedMatch({"Ticks=2000", "WaitAtEnd=off"}));
    const std::optional<View> whole = WaitForTheMatch(ui);
    ASSERT_TRUE(whole.has_value());
    ui.Frames(2);
    const WorldPass out = WorldPassNow(ui);
    EXPECT_EQ(out.Drawn, Int2Pair(1024, 768));
    EXPECT_EQ(out.Buffer, Int2Pair(1024, 1024));
    EXPECT_NEAR(out.Downscale.X, static_cast<float>(whole->Shown.Width) / 1024, 0.01f);
    EXPECT_NEAR(out.Downscale.Y, static_cast<float>(whole->Shown.Height) / 768, 0.01f);

    ui.Wheel({512, 384}, -200);
    ui.Frames(2);
    const std::optional<View> in = ShownView(ui);
    ASSERT_TRUE(in.has_value());
    ASSERT_FLOAT_EQ(in->Zoom, 2.0f);
    const WorldPass near = WorldPassNow(ui);
    EXPECT_EQ(near.Downscale.X, 1.0f);
    EXPECT_EQ(near.Downscale.Y, 1.0f);
    EXPECT_EQ(near.Drawn, Int2Pair(512, 384));
}

// The wheel zooms at the pointer: the world under it stays there.
TEST(WatchedMatchUiTest, TheWheelZoomsAtThePointerWithinTheLimits) {
    UiDriver ui(WatchedMatch({"Ticks=2000", "WaitAtEnd=off"}));
    const std::optional<View> whole = WaitForTheMatch(ui);
    ASSERT_TRUE(whole.has_value());
    // Over the drawn map, which the window's height bounds at 1024x768.
    // Narrower than the window, the map stays in its middle across; once
    // the view is inside the map both ways, the ground under the pointer
    // stays there.
    const Int2Pair pointer{700, 300};
    const Int2Pair cell{40, 10};
    ui.Wheel(pointer, -3);
    EXPECT_GT(ShownView(ui)->Zoom, whole->Zoom);
    ui.Wheel(pointer, -20);
    const std::optional<View> near = ShownView(ui);
    const std::optional<Int2Pair> before = ui.CellOnScreen(cell);
    ASSERT_TRUE(near && before);
    ASSERT_LT(near->Shown.Width, near->Bounds.Width);
    ui.Wheel(pointer, -3);
    const std::optional<View> closer = ShownView(ui);
    const std::optional<Int2Pair> after = ui.CellOnScreen(cell);
    ASSERT_TRUE(closer && after);
    EXPECT_GT(closer->Zoom, near->Zoom);
    const float ratio = closer->Zoom / near->Zoom;
    EXPECT_NEAR(after->X, pointer.X + (before->X - pointer.X) * ratio, 2);
    EXPECT_NEAR(after->Y, pointer.Y + (before->Y - pointer.Y) * ratio, 2);

    // Far in, then far out: the view stops at its limits, the closest being
    // twice the zoom at which the sample's cells are 24 pixels.
    ui.Wheel(pointer, -200);
    EXPECT_FLOAT_EQ(ShownView(ui)->Zoom, 2.0f);
    EXPECT_FLOAT_EQ(ShownView(ui)->Upper, 2.0f);
    ui.Wheel(pointer, 400);
    EXPECT_FLOAT_EQ(ShownView(ui)->Zoom, whole->Lower);
}

TEST(WatchedMatchUiTest, PlusAndMinusZoomHoweverTheyAreTyped) {
    UiDriver ui(WatchedMatch({"Ticks=2000", "WaitAtEnd=off"}));
    std::optional<View> view = WaitForTheMatch(ui);
    ASSERT_TRUE(view.has_value());
    ui.MovePointer({640, 400});
    struct Case {
        const char* Label;
        int32_t Key;
        uint16_t Modifiers;
        bool In;
    };
    const Case cases[] = {
        {"Shift and =", SDLK_EQUALS, KMOD_LSHIFT, true}, {"+", SDLK_PLUS, 0, true},
        {"the keypad's +", SDLK_KP_PLUS, 0, true},       {"-", SDLK_MINUS, 0, false},
        {"the keypad's -", SDLK_KP_MINUS, 0, false},
    };
    for (const Case& c : cases) {
        ui.Key(c.Key, c.Modifiers);
        ui.Frames(1);
        const std::optional<View> now = ShownView(ui);
        ASSERT_TRUE(now.has_value());
        if (c.In)
            EXPECT_GT(now->Zoom, view->Zoom) << c.Label;
        else
            EXPECT_LT(now->Zoom, view->Zoom) << c.Label;
        view = now;
    }
}

// Scrolling by the pointer at the window's edge stops where the view's
// edge meets the map's.
TEST(WatchedMatchUiTest, ScrollingStopsAtTheMapsEdge) {
    UiDriver ui(WatchedMatch({"Ticks=2000", "WaitAtEnd=off"}));
    ASSERT_TRUE(WaitForTheMatch(ui).has_value());
    ui.Wheel({640, 400}, -20);
    ui.MovePointer({0, 400});
    // The view moves by the time each frame takes, so how many frames it
    // needs to reach the edge depends on how fast they are drawn.
    std::optional<View> left;
    for (int32_t frames = 0; frames < 3000; frames += 10) {
        ui.Frames(10);
        left = ShownView(ui);
        ASSERT_TRUE(left.has_value());
        if (left->Shown.X <= left->Bounds.X) break;
    }
    EXPECT_EQ(left->Shown.X, left->Bounds.X);
    ui.Frames(20);
    EXPECT_EQ(ShownView(ui)->Shown.X, left->Bounds.X);
}

} // namespace WatchedMatchUiTests
} // namespace Veltor::Testing
