// The replay browser as a player meets it: a match of two bots, played
// headless as `make bot-match` does, is written into the documents' replay
// folder; the browser lists it with its map, length and players, watches it
// to its end with the bot match's final hash, and Escape goes back to the
// menu. The single-player page hides the buttons whose windows the sample
// content does not offer.

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Application/Matches/MatchStarts.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/Replays/ReplayConnection.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/UI/Browsers/EngineReplayBrowserServices.h"

#include "TestSupport/Files/FileText.h"
#include "LayoutFit.h"
#include "UiDriver/UiDriver.h"
#include "WindowChecks.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace Veltor::Testing {
namespace BrowserUiTests {

namespace fs = std::filesystem;
using namespace WindowChecks;

// The running content's replay folder in the test's documents.
std::optional<fs::path> ReplayFolder(UiDriver& ui) {
    std::optional<fs::path> folder;
    ui.OnGameThread([&folder] {
        if (ContentContext* content = ApplicationCore::Content())
            folder = Common::EngineReplayBrowserServices(*content).ReplayFolder();
    });
    return folder;
}

// Short enough to watch at game speed in a few seconds.
constexpr int32_t MatchTicks = 150;

struct BotMatch {
    int Status = -1;
    std::string Output;
    std::optional<uint32_t> FinalHash;
};

// `make bot-match` (or its playback of a replay) on the program's own copy
// of the sample content, with the replay written to or read from the file.
BotMatch PlayBotMatch(const std::string& mode, const fs::path& content, const fs::path& replay, int32_t ticks,
                      const fs::path& scratch) {
    std::vector<std::string> arguments = {VELTOR_PROGRAM, "BotMatch=" + mode, "Content=" + content.string(),
                                          "Replay=" + replay.string(), "Ticks=" + std::to_string(ticks)};
    if (mode == "local") arguments.emplace_back("Overwrite=on");
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    const fs::path output = scratch / ("bot-match-" + mode + "-" + std::to_string(ticks) + ".txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, VELTOR_PROGRAM, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    BotMatch match;
    if (spawned != 0) return match;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    int status = 0;
    pid_t done = 0;
    while ((done = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (done == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    match.Status = done > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    match.Output = ReadFileText(output);
    std::smatch found;
    if (std::regex_search(match.Output, found, std::regex("final hash: ([0-9a-f]{8})")))
        match.FinalHash = static_cast<uint32_t>(std::stoul(found[1].str(), nullptr, 16));
    return match;
}

// The shown rows of the replay list.
std::vector<const UiDriver::Widget*> ReplayRows(const UiDriver::Widget& window) {
    std::vector<const UiDriver::Widget*> rows;
    if (const UiDriver::Widget* list = window.Find("REPLAY_LIST"))
        for (const UiDriver::Widget& child : list->Children)
            if (child.Shown && child.Find("TITLE") != nullptr) rows.push_back(&child);
    return rows;
}

// The texts of the player list's names.
std::vector<std::string> PlayerNames(const UiDriver::Widget& window) {
    std::vector<std::string> names;
    if (const UiDriver::Widget* list = window.Find("PLAYER_LIST"))
        for (const UiDriver::Widget& child : list->Children)
            if (const UiDriver::Widget* name = child.Find("NAME"); name != nullptr && name->Shown && name->Text)
                names.push_back(*name->Text);
    return names;
}

// Where the replay being watched stands: whether its recording is used up,
// and the world's hash.
struct Watching {
    bool Replay = false;
    bool Ended = false;
    std::optional<uint32_t> Hash;
    int32_t Ticks = 0;
};

Watching WatchedReplay(UiDriver& ui) {
    Watching watching;
    ui.OnGameThread([&watching] {
        FrameCommandManager* manager = CurrentFrameCommandManager();
        if (manager == nullptr) return;
        const auto* replay = dynamic_cast<const ReplayConnection*>(&manager->Connection());
        if (replay == nullptr) return;
        watching.Replay = true;
        watching.Ended = replay->Chunks().empty();
        if (manager->World() == nullptr) return;
        watching.Hash = static_cast<uint32_t>(manager->World()->SyncHash());
        watching.Ticks = manager->World()->FrameNumber();
    });
    return watching;
}

TEST(ReplayBrowserUiTest, ListsTheBotMatchShowsItsDetailsAndWatchesItToTheSameFinalHash) {
    const UiDriver::Options options = ForThisTest();
    UiDriver ui(options);
    ASSERT_TRUE(ui.WaitForWidget("MAIN_MENU", 150));

    const std::optional<fs::path> folder = ReplayFolder(ui);
    ASSERT_TRUE(folder.has_value());
    const fs::path& output = options.OutputFolder;
    const fs::path content = output / "bundle" / "sample";
    const fs::path replay = *folder / "bot-match.vreplay";
    const BotMatch match = PlayBotMatch("local", content, replay, MatchTicks, output);
    ASSERT_EQ(match.Status, 0) << match.Output;
    ASSERT_TRUE(match.FinalHash.has_value()) << match.Output;

    ASSERT_TRUE(ui.Click("REPLAYS_BUTTON"));
    ASSERT_TRUE(ui.WaitForWidget("REPLAYBROWSER_PANEL"));
    ASSERT_TRUE(ui.WaitForWidget("DURATION"));
    // The pointer is still where the menu's button was, over a filter.
    ui.MovePointer({1279, 799});
    ui.Frames(3);
    const UiDriver::Frame frame = ui.Capture("replay-browser");
    EXPECT_EQ(frame.Width, 1024);
    EXPECT_EQ(frame.Height, 768);
    const UiDriver::Widget window = *ui.Tree().Find("REPLAYBROWSER_PANEL");
    // The players' names are in their colours.
    EXPECT_GT(ExpectReadableTexts(window, frame, {"NAME"}), 15);

    // One row, selected at once: the bot match's map, length and players.
    const std::vector<const UiDriver::Widget*> rows = ReplayRows(window);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(TextOf(*rows[0], "TITLE"), "bot-match.vreplay");
    EXPECT_EQ(TextOf(window, "MAP_TITLE"), "Duel");
    EXPECT_TRUE(std::regex_match(TextOf(window, "DURATION"), std::regex("Length: [0-9:]+")))
        << TextOf(window, "DURATION");
    EXPECT_EQ(PlayerNames(window).size(), 2u);
    EXPECT_EQ(TextOf(window, "WATCH_BUTTON"), "Watch");

    ASSERT_TRUE(ui.Click("WATCH_BUTTON"));
    // Watched at game speed: a few seconds, and some allowance for a slow
    // software renderer.
    Watching watching;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (std::chrono::steady_clock::now() < deadline) {
        watching = WatchedReplay(ui);
        if (watching.Replay && watching.Ended && watching.Hash) break;
        ui.Frames(5);
    }
    ASSERT_TRUE(watching.Replay) << "the replay was not started";
    ASSERT_TRUE(watching.Ended) << "the replay did not play to its end";
    // The last recorded frame may still be running through the world.
    ui.Frames(20);
    watching = WatchedReplay(ui);
    ASSERT_TRUE(watching.Hash.has_value());
    // The recording holds the orders already sent when the match stopped at
    // its tick limit, a network frame beyond it: the watched world ends
    // where a bot match of that length ends, and where the headless
    // playback of the same file ends.
    ASSERT_GE(watching.Ticks, MatchTicks);
    const BotMatch played = PlayBotMatch("replay", content, replay, 30000, output);
    ASSERT_TRUE(played.FinalHash.has_value()) << played.Output;
    EXPECT_EQ(*watching.Hash, *played.FinalHash) << played.Output;
    EXPECT_NE(played.Output.find("ticks: " + std::to_string(watching.Ticks) + " "), std::string::npos) << played.Output;
    const BotMatch sameLength = PlayBotMatch("local", content, output / "same-length.vreplay", watching.Ticks, output);
    ASSERT_TRUE(sameLength.FinalHash.has_value()) << sameLength.Output;
    EXPECT_EQ(*watching.Hash, *sameLength.FinalHash) << sameLength.Output;
}

// A watched replay's view: the pointer at the window's edge scrolls it, the
// wheel zooms it, and it shows nothing beyond the map.
TEST(ReplayBrowserUiTest, AWatchedReplayScrollsAtTheEdgeAndZoomsByTheWheel) {
    const UiDriver::Options options = ForThisTest();
    UiDriver ui(options);
    ASSERT_TRUE(ui.WaitForWidget("MAIN_MENU", 150));
    const std::optional<fs::path> folder = ReplayFolder(ui);
    ASSERT_TRUE(folder.has_value());
    const fs::path& output = options.OutputFolder;
    // Long enough to go on playing while the test looks.
    const BotMatch match = PlayBotMatch("local", output / "bundle" / "sample", *folder / "long.vreplay", 1500, output);
    ASSERT_EQ(match.Status, 0) << match.Output;
    ASSERT_TRUE(ui.Click("REPLAYS_BUTTON"));
    ASSERT_TRUE(ui.WaitForWidget("WATCH_BUTTON"));
    ASSERT_TRUE(ui.Click("WATCH_BUTTON"));
    struct View {
        Int2Pair Centre;
        IntRect Shown, Bounds;
        Viewport::CentreRange Limits;
        float Zoom = 0;
    };
    const auto view = [&ui]() -> std::optional<View> {
        std::optional<View> seen;
        ui.OnGameThread([&seen] {
            WorldRenderer* presenter = ApplicationCore::Presenter();
            FrameCommandManager* manager = CurrentFrameCommandManager();
            if (presenter == nullptr || manager == nullptr || &presenter->World() != manager->World() ||
                dynamic_cast<const ReplayConnection*>(&manager->Connection()) == nullptr ||
                presenter->World().FrameNumber() < 1)
                return;
            const Viewport& v = presenter->Viewport();
            seen = View{v.Centre(), v.Rectangle(), v.MapBounds(), v.CentreLimits(), v.Zoom()};
        });
        return seen;
    };
    std::optional<View> start;
    for (int32_t frame = 0; frame < 600 && !start; ++frame) {
        start = view();
        if (!start) ui.Frames(1);
    }
    ASSERT_TRUE(start.has_value()) << "the replay does not play";
    EXPECT_GE(start->Shown.X, start->Bounds.X);
    EXPECT_GE(start->Shown.Y, start->Bounds.Y);
    EXPECT_LE(start->Shown.Bottom(), start->Bounds.Bottom());
    // Down the left side of the window, clear of the menu button.
    const bool up = start->Centre.Y > start->Limits.Top;
    ui.MovePointer({300, up ? 1 : 766});
    ui.Frames(10);
    const std::optional<View> scrolled = view();
    ASSERT_TRUE(scrolled.has_value());
    if (up)
        EXPECT_LT(scrolled->Centre.Y, start->Centre.Y);
    else
        EXPECT_GT(scrolled->Centre.Y, start->Centre.Y);
    ui.Wheel({300, 400}, -3);
    ui.Frames(2);
    const std::optional<View> closer = view();
    ASSERT_TRUE(closer.has_value());
    EXPECT_GT(closer->Zoom, start->Zoom);
}

// The browser's dialogs: renaming asks for the new name, deleting asks
// first; Escape cancels each, and a confirmed deletion removes the file.
TEST(ReplayBrowserUiTest, TheRenameAndDeleteDialogsShowMessagesAndEscapeCancelsThem) {
    const UiDriver::Options options = ForThisTest();
    UiDriver ui(options);
    ASSERT_TRUE(ui.WaitForWidget("MAIN_MENU", 150));
    const std::optional<fs::path> folder = ReplayFolder(ui);
    ASSERT_TRUE(folder.has_value());
    const fs::path& output = options.OutputFolder;
    const fs::path replay = *folder / "short.vreplay";
    ASSERT_EQ(PlayBotMatch("local", output / "bundle" / "sample", replay, 30, output).Status, 0);
    ASSERT_TRUE(ui.Click("REPLAYS_BUTTON"));
    ASSERT_TRUE(ui.WaitForWidget("DURATION"));

    struct Case {
        const char* button;
        const char* dialog;
        const char* screenshot;
        const char* title;
    };
    const Case cases[] = {
        {"RENAME_BUTTON", "TEXT_INPUT_PROMPT", "rename-dialog", "Rename replay"},
        {"DELETE_BUTTON", "TWOBUTTON_PROMPT", "delete-dialog", "Delete replay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        ASSERT_TRUE(ui.Click(c.button));
        ASSERT_TRUE(ui.WaitForWidget(c.dialog));
        ui.Frames(2);
        const UiDriver::Frame frame = ui.Capture(c.screenshot);
        const UiDriver::Widget dialog = *ui.Tree().Find(c.dialog);
        EXPECT_GE(ExpectReadableTexts(dialog, frame), 3);
        EXPECT_EQ(TextOf(dialog, "PROMPT_TITLE"), c.title);
        ui.Key(SDLK_ESCAPE);
        const UiDriver::Widget tree = ui.Tree();
        EXPECT_EQ(tree.Find(c.dialog), nullptr);
        EXPECT_TRUE(tree.Find("REPLAYBROWSER_PANEL")->Shown);
        EXPECT_TRUE(fs::exists(replay));
    }

    ASSERT_TRUE(ui.Click("DELETE_BUTTON"));
    ASSERT_TRUE(ui.Click("CONFIRM_BUTTON"));
    ui.Frames(2);
    EXPECT_FALSE(fs::exists(replay));
    EXPECT_TRUE(ReplayRows(*ui.Tree().Find("REPLAYBROWSER_PANEL")).empty());
}

TEST(ReplayBrowserUiTest, EscapeGoesBackToTheMenu) {
    UiDriver ui(ForThisTest());
    ASSERT_TRUE(ui.Click("REPLAYS_BUTTON", 150));
    ASSERT_TRUE(ui.WaitForWidget("REPLAYBROWSER_PANEL"));
    // Without replays the list is empty and nothing is selected.
    const UiDriver::Widget window = *ui.Tree().Find("REPLAYBROWSER_PANEL");
    EXPECT_TRUE(ReplayRows(window).empty());
    EXPECT_TRUE(window.Find("WATCH_BUTTON")->Disabled);
    ui.Key(SDLK_ESCAPE);
    ui.Frames(2);
    const UiDriver::Widget tree = ui.Tree();
    EXPECT_EQ(tree.Find("REPLAYBROWSER_PANEL"), nullptr);
    ASSERT_NE(tree.Find("MAIN_MENU"), nullptr);
    EXPECT_TRUE(tree.Find("MAIN_MENU")->Shown);
}

// The browser lies inside the window at the default size and at a larger
// one, centred, and follows a resize while it shows.
TEST(ReplayBrowserUiTest, TheBrowserFitsTheWindowAndFollowsAResize) {
    UiDriver::Options options = ForThisTest();
    options.WindowSize = Int2Pair{1024, 768};
    UiDriver ui(options);
    ASSERT_TRUE(ui.Click("REPLAYS_BUTTON", 150));
    ASSERT_TRUE(ui.WaitForWidget("REPLAYBROWSER_PANEL"));
    for (const Int2Pair size : {Int2Pair{1024, 768}, Int2Pair{1280, 800}, Int2Pair{1024, 768}}) {
        SCOPED_TRACE(std::to_string(size.X) + "x" + std::to_string(size.Y));
        LayoutFit::ResizeWindow(ui, size);
        const UiDriver::Widget tree = ui.Tree();
        EXPECT_GE(LayoutFit::ExpectWindowFits(tree, "REPLAYBROWSER_PANEL", size), 15);
        const UiDriver::Widget* window = tree.Find("REPLAYBROWSER_PANEL");
        ASSERT_NE(window, nullptr);
        EXPECT_NEAR(window->Bounds.X + window->Bounds.Width / 2, size.X / 2, 1);
        EXPECT_NEAR(window->Bounds.Y + window->Bounds.Height / 2, size.Y / 2, 1);
    }
}

// A launch that names a replay file plays it in place of the menu.
TEST(ReplayBrowserUiTest, ALaunchThatOpensAReplayFileWatchesIt) {
    UiDriver::Options options = ForThisTest();
    const fs::path& output = options.OutputFolder;
    const fs::path replay = output / "launched.vreplay";
    const BotMatch match =
        PlayBotMatch("local", fs::path(VELTOR_SOURCE_DIR) / "content" / "sample", replay, 30, output);
    ASSERT_EQ(match.Status, 0) << match.Output;
    options.Words = {"Launch.Open=" + replay.string()};
    UiDriver ui(options);
    Watching watching;
    for (int32_t frame = 0; frame < 400 && !(watching.Replay && watching.Ended); ++frame) {
        watching = WatchedReplay(ui);
        ui.Frames(1);
    }
    EXPECT_TRUE(watching.Replay) << "the replay was not started";
    EXPECT_TRUE(watching.Ended) << "the replay did not play to its end";
}

// The menu's launch command opens the browser at start, once.
TEST(ReplayBrowserUiTest, TheReplaysLaunchCommandOpensTheBrowserAtStart) {
    UiDriver ui(ForThisTest({"Game.LaunchCommand=replays"}));
    ASSERT_TRUE(ui.WaitForWidget("REPLAYBROWSER_PANEL", 150));
    EXPECT_FALSE(ui.Tree().Find("MAIN_MENU")->Shown);
    ui.Key(SDLK_ESCAPE);
    EXPECT_TRUE(ui.WaitForWidget("MAIN_MENU").has_value());
}

// The sample content has no missions and no saved games: their buttons stay
// hidden, and no window is laid out for them.
TEST(ReplayBrowserUiTest, TheMenuHidesTheMissionAndSavedGameButtons) {
    UiDriver ui(ForThisTest());
    ASSERT_TRUE(ui.WaitForWidget("MAIN_MENU", 150));
    const UiDriver::Widget tree = ui.Tree();
    for (const char* id : {"MISSIONS_BUTTON", "LOAD_BUTTON"}) {
        const UiDriver::Widget* button = tree.Find(id);
        ASSERT_NE(button, nullptr) << id;
        EXPECT_FALSE(button->Visible) << id;
    }
    EXPECT_TRUE(tree.Find("REPLAYS_BUTTON")->Visible);
    EXPECT_TRUE(tree.Find("MULTIPLAYER_BUTTON")->Visible);
}

} // namespace BrowserUiTests
} // namespace Veltor::Testing
