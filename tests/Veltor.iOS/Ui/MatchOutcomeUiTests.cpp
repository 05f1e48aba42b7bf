// The end of a skirmish as the player meets it: the computer player gives
// up, every player is told, and the outcome screen names the winner and
// each side's result beside the menu that opens by itself, out of the way
// of the statistics. The replay of that match is watched with its
// controls: it pauses, plays at another speed, shows its clock, and shows
// the result once it has come to it.

#include "LayoutFit.h"
#include "LobbyDriving.h"
#include "MatchDriving.h"
#include "UiDriver/UiDriver.h"
#include "WindowChecks.h"

#include "Veltor.Game/Application/Matches/MatchStarts.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/Replays/ReplayConnection.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Services/NotificationMessage.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <utility>

namespace Veltor::Testing {
namespace MatchOutcomeUiTests {

using namespace MatchDriving;
using namespace WindowChecks;
using Widget = UiDriver::Widget;

struct Names {
    std::string Player;
    std::string Computer;
};

Names NamesOfTheSides(UiDriver& ui) {
    Names names;
    ui.OnGameThread([&names] {
        SimulationWorld* world = RunningWorld();
        if (world == nullptr) return;
        for (ParticipantObject* participant : world->Participants()) {
            if (!participant->Playable() || participant->IsNonCombatant()) continue;
            (participant == world->LocalParticipant() ? names.Player : names.Computer) = participant->PlayerName();
        }
    });
    return names;
}

bool NoticeShown(UiDriver& ui, std::string_view text) {
    bool found = false;
    ui.OnGameThread([&] {
        for (const NotificationMessage& line : NotificationLog::Messages())
            if (line.Text() == text) found = true;
    });
    return found;
}

// Each shown result row: the side's name and its result.
std::map<std::string, std::string> ShownResults(const Widget& tree) {
    std::map<std::string, std::string> results;
    const Widget* list = tree.Find("OUTCOME_RESULTS");
    if (list == nullptr || !list->Shown) return results;
    for (const Widget& row : list->Children) {
        if (!row.Shown) continue;
        const Widget* name = row.Find("PLAYER");
        const Widget* result = row.Find("RESULT");
        if (name != nullptr && result != nullptr && name->Text && result->Text) results[*name->Text] = *result->Text;
    }
    return results;
}

const Widget* Shown(const Widget& tree, std::string_view id) {
    const Widget* widget = tree.Find(id);
    return widget != nullptr && widget->Shown ? widget : nullptr;
}

// The widget without the results, which are coloured as they read.
Widget WithoutColouredTexts(Widget widget) {
    std::erase_if(widget.Children,
                  [](const Widget& child) { return child.Id == "RESULT" || child.Id == "OBJECTIVE_STATUS"; });
    for (Widget& child : widget.Children) child = WithoutColouredTexts(std::move(child));
    return widget;
}

class MatchOutcomeUiTest : public ::testing::TestWithParam<Int2Pair> {};

TEST_P(MatchOutcomeUiTest, TheOutcomeScreenNamesTheWinnerAndEachSidesResultBesideTheMenu) {
    UiDriver::Options options = ForThisTest();
    options.WindowSize = GetParam();
    UiDriver ui(options);
    StartSkirmish(ui);
    if (HasFatalFailure()) return;
    const Names names = NamesOfTheSides(ui);
    ASSERT_FALSE(names.Player.empty());
    ASSERT_FALSE(names.Computer.empty());
    WinBySurrender(ui);
    if (HasFatalFailure()) return;

    // The player is told that the computer player gave up.
    for (int32_t frame = 0; frame < 100 && !NoticeShown(ui, names.Computer + " is defeated."); ++frame) ui.Frames(1);
    EXPECT_TRUE(NoticeShown(ui, names.Computer + " is defeated.")) << "the surrender is announced";

    ASSERT_TRUE(ui.WaitForWidget("LEAVE_MATCH", 400)) << "the menu opens by itself";
    ASSERT_TRUE(WaitForText(ui, "OUTCOME_WINNER", names.Player + " won the match."));
    ui.MovePointer({2, GetParam().Y - 2});
    ui.Frames(3);
    const UiDriver::Frame frame = ui.Capture("outcome-with-menu");
    const Widget tree = ui.Tree();
    const std::map<std::string, std::string> expected = {{names.Player, "Victory"}, {names.Computer, "Defeat"}};
    EXPECT_EQ(ShownResults(tree), expected);

    // The outcome, the statistics and the menu each have a place of their
    // own in the window, and the outcome's texts are drawn readably.
    const Widget* outcome = Shown(tree, "OUTCOME_BOX");
    const Widget* stats = Shown(tree, "MATCH_STATS");
    const Widget* menu = Shown(tree, "MATCH_MENU_BACKGROUND");
    ASSERT_TRUE(outcome != nullptr && stats != nullptr && menu != nullptr);
    const IntRect window{0, 0, GetParam().X, GetParam().Y};
    for (const Widget* part : {outcome, stats, menu})
        EXPECT_TRUE(LayoutFit::Inside(part->Bounds, window)) << LayoutFit::Describe(*part);
    EXPECT_FALSE(LayoutFit::Overlap(menu->Bounds, stats->Bounds)) << LayoutFit::Describe(*stats);
    EXPECT_FALSE(LayoutFit::Overlap(menu->Bounds, outcome->Bounds)) << LayoutFit::Describe(*outcome);
    EXPECT_FALSE(LayoutFit::Overlap(outcome->Bounds, stats->Bounds)) << LayoutFit::Describe(*outcome);
    if (const Widget* notices = Shown(tree, "NOTIFICATIONS_LOG")) {
        EXPECT_FALSE(LayoutFit::Overlap(notices->Bounds, outcome->Bounds)) << LayoutFit::Describe(*notices);
    }
    // The title, the winner, the two sides' names and the objective; the
    // results are drawn in their colours, not in white.
    EXPECT_GE(ExpectReadableTexts(WithoutColouredTexts(*outcome), frame), 5);

    // Out of the menu, the statistics' views open from the drop-down at the
    // window's bottom, the list of views inside the window.
    ASSERT_TRUE(ui.Click("RESUME"));
    ASSERT_TRUE(ui.Click("STATS_DROPDOWN"));
    const Widget* views = nullptr;
    Widget open;
    for (int32_t wait = 0; wait < 50 && views == nullptr; ++wait) {
        ui.Frames(1);
        open = ui.Tree();
        views = Shown(open, "LABEL_DROPDOWN_TEMPLATE");
    }
    ASSERT_NE(views, nullptr) << "the drop-down opens its list";
    EXPECT_TRUE(LayoutFit::Inside(views->Bounds, window)) << LayoutFit::Describe(*views);
    ui.SaveFrame("statistics-views");
    ASSERT_TRUE(LobbyDriving::ChooseOption(ui, "LABEL_DROPDOWN_TEMPLATE", "Combat"));
    EXPECT_TRUE(WaitForText(ui, "STATS_DROPDOWN", "Combat", 50));
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, MatchOutcomeUiTest, ::testing::Values(Int2Pair{1024, 768}, Int2Pair{1280, 800}),
                         [](const ::testing::TestParamInfo<Int2Pair>& info) {
                             return std::to_string(info.param.X) + "x" + std::to_string(info.param.Y);
                         });

// The watched replay's world and its pace: the tick, the timestep it is
// played at and the world's own.
struct Playback {
    bool Watching = false;
    int32_t Tick = 0;
    int32_t ReplayTimestep = 0;
    int32_t Timestep = 0;
};

Playback WatchedPlayback(UiDriver& ui) {
    Playback playback;
    ui.OnGameThread([&playback] {
        FrameCommandManager* manager = CurrentFrameCommandManager();
        if (manager == nullptr || dynamic_cast<const ReplayConnection*>(&manager->Connection()) == nullptr) return;
        const SimulationWorld* world = manager->World();
        if (world == nullptr) return;
        playback = {true, world->FrameNumber(), world->ReplayTimestep(), world->Timestep()};
    });
    return playback;
}

TEST(ReplayControlsUiTest, AReplayPausesPlaysAtAnotherSpeedShowsItsClockAndEndsWithTheResult) {
    UiDriver ui(ForThisTest());
    StartSkirmish(ui);
    if (HasFatalFailure()) return;
    const Names names = NamesOfTheSides(ui);
    // Long enough to be paused and sped up on the way.
    PlayTicks(ui, 150);
    WinBySurrender(ui);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(ui.WaitForWidget("LEAVE_MATCH", 400));
    ASSERT_NO_FATAL_FAILURE(LeaveMatch(ui));
    ASSERT_TRUE(ui.WaitForWidget("DISCONNECT_BUTTON", 400)) << "back in the lobby";
    ASSERT_TRUE(ui.Click("DISCONNECT_BUTTON"));
    // From the single player menu back to the main menu.
    ASSERT_TRUE(ui.WaitForWidget("SINGLEPLAYER_MENU", 300));
    ASSERT_TRUE(ui.Click("BACK_BUTTON"));
    ASSERT_TRUE(ui.Click("REPLAYS_BUTTON", 300));
    ASSERT_TRUE(ui.WaitForWidget("REPLAYBROWSER_PANEL"));
    ASSERT_TRUE(ui.WaitForWidget("DURATION")) << "the match's replay is chosen";
    ASSERT_TRUE(ui.Click("WATCH_BUTTON"));

    ASSERT_TRUE(ui.WaitForWidget("BUTTON_PAUSE", 600)) << "the replay shows its controls";
    {
        const Widget tree = ui.Tree();
        EXPECT_EQ(Shown(tree, "BUTTON_PLAY"), nullptr) << "it plays";
        const std::string clock = TextOf(tree, "GAME_TIMER");
        EXPECT_TRUE(std::regex_match(clock, std::regex("[0-9]+:[0-9]{2}"))) << clock;
        EXPECT_EQ(Shown(tree, "OUTCOME_BOX"), nullptr) << "nothing is decided yet";
        EXPECT_EQ(Shown(tree, "STATS_DROPDOWN"), nullptr);
    }
    ui.MovePointer({2, 766});
    ui.SaveFrame("replay-playing");

    // Paused, the world stands and the clock says so.
    ASSERT_TRUE(ui.Click("BUTTON_PAUSE"));
    ASSERT_TRUE(ui.WaitForWidget("BUTTON_PLAY", 50));
    const Playback paused = WatchedPlayback(ui);
    ASSERT_TRUE(paused.Watching);
    EXPECT_EQ(paused.ReplayTimestep, 0);
    ui.Frames(30);
    EXPECT_EQ(WatchedPlayback(ui).Tick, paused.Tick) << "the paused replay stands";
    EXPECT_TRUE(WaitForText(ui, "GAME_TIMER_STATUS", "Paused", 600));
    ui.SaveFrame("replay-paused");

    // A speed chosen while paused waits for play; play takes it. Each speed
    // plays at its share of the world's own timestep.
    ASSERT_TRUE(ui.Click("BUTTON_FAST"));
    ui.Frames(2);
    EXPECT_EQ(WatchedPlayback(ui).ReplayTimestep, 0) << "still paused";
    ASSERT_TRUE(ui.Click("BUTTON_PLAY"));
    ui.Frames(2);
    const int32_t base = paused.Timestep;
    ASSERT_GT(base, 0);
    EXPECT_EQ(WatchedPlayback(ui).ReplayTimestep, (base + 1) / 2) << "twice as fast";
    EXPECT_TRUE(WaitForText(ui, "GAME_TIMER_STATUS", "Speed 200%", 600));
    ASSERT_TRUE(ui.Click("BUTTON_SLOW"));
    ui.Frames(2);
    EXPECT_EQ(WatchedPlayback(ui).ReplayTimestep, 2 * base) << "half as fast";
    const int32_t before = WatchedPlayback(ui).Tick;
    ui.Frames(20);
    EXPECT_GT(WatchedPlayback(ui).Tick, before) << "it plays on";

    // As fast as it goes, to the end: the result shows, and there is
    // nothing left to play.
    ASSERT_TRUE(ui.Click("BUTTON_MAXIMUM"));
    ui.Frames(2);
    EXPECT_EQ(WatchedPlayback(ui).ReplayTimestep, 1);
    ASSERT_TRUE(WaitForText(ui, "OUTCOME_WINNER", names.Player + " won the match.", 3000));
    for (int32_t frame = 0; frame < 1500; ++frame) {
        const Widget tree = ui.Tree();
        if (const Widget* play = Shown(tree, "BUTTON_PLAY"); play != nullptr && play->Disabled) break;
        ui.Frames(1);
    }
    ui.MovePointer({2, 766});
    ui.Frames(3);
    ui.SaveFrame("replay-ended");
    const Widget tree = ui.Tree();
    const Widget* play = Shown(tree, "BUTTON_PLAY");
    ASSERT_NE(play, nullptr) << "at the end only play shows";
    EXPECT_TRUE(play->Disabled);
    EXPECT_EQ(Shown(tree, "BUTTON_PAUSE"), nullptr);
    EXPECT_EQ(Shown(tree, "OBJECTIVES_PANEL"), nullptr) << "a spectator has no objectives to list";
    const std::map<std::string, std::string> expected = {{names.Player, "Victory"}, {names.Computer, "Defeat"}};
    EXPECT_EQ(ShownResults(tree), expected);
}

} // namespace MatchOutcomeUiTests
} // namespace Veltor::Testing
