/*
 * Checks the match clock's texts and blinking, the panel that feeds them to labels, and the
 * overlay shown while a match catches up. Every test runs on one fixture: a world whose frame
 * number and timesteps are set by hand, a manager with settable network frames, and a millisecond
 * clock that moves just when told to. The expected times follow from the fixture's 40 milliseconds
 * per frame, and the expected words from its translations.
 */
#include "Veltor.Mods.Common/UI/InGame/GameClockState.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Displays/HintLabelControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Mods.Common/Helpers/ClockText.h"
#include "Veltor.Mods.Common/UI/InGame/CatchUpOverlayPanel.h"
#include "Veltor.Mods.Common/UI/InGame/GameClockPanel.h"
#include "Veltor.Mods.Common/UI/Controls/KeyHandlerListControl.h"
#include "Veltor.Mods.Common/UI/Displays/ProgressBarControl.h"

#include "TestSupport/Content/MemoryFileSystem.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace GameClockStateTests {

// The frames a match's manager stands at.
class FrameManager final : public WorldCommandManager {
public:
    void IssueCommand(const CommandRecord&) override {}
    bool IsReplay() const override { return false; }
    int32_t SessionRandomSeed() const override { return 0; }
    int32_t NetworkFrame() const override { return networkFrame; }
    int32_t CatchUpTargetFrame() const override { return target; }
    std::optional<std::string> LobbyOption(std::string_view) const override { return std::nullopt; }
    int32_t FirstReadyClientIndex() const override { return 0; }

    // Read anew on each call, so a test can change these after a panel or state has been made and
    // see the effect at once.
    int32_t networkFrame = 0;
    int32_t target = 0;
};

// GoogleTest makes a new fixture for each test, so frame numbers, pauses and clock time do not
// carry over. The shared Localization does outlive it and is therefore set up again in the
// constructor.
class GameClockTest : public ::testing::Test {
protected:
    GameClockTest() {
        const std::vector<std::string> translations = {"clock.ftl"};
        Localization::Shared().Initialize("en", translations, texts);
        // At 40 milliseconds a frame, 25 frames make a second, so frame 250 is 10 seconds. It is
        // also the pace with which the replay timestep is compared.
        world.SetTimestep(40);
    }
    // Makes a new state at the clock's present time, from which its blinking is counted. An empty
    // total means that the match has no known length.
    GameClockState Clock(bool speedLabel, GameClockState::FrameTotal total = {}) {
        return GameClockState(world, &manager, speedLabel, std::move(total), clock);
    }

    Veltor::Testing::MemoryFileSystem texts{{"clock.ftl", "label-clock-held = Held\n"
                                                          "label-clock-recorded-pace = Recorded pace\n"
                                                          "label-clock-speed = Speed { $percentage }%\n"
                                                          "label-clock-progress = { $percentage }% watched\n"}};
    SimulationWorld world;
    FrameManager manager;
    // Starts at 5000, an odd number of seconds, so a blink counted from zero and not from the
    // state's creation would begin switched off and fail the tests.
    ManualMillisecondClock clock{5000};
};

TEST_F(GameClockTest, TheClockCountsTheMatchTimeOrWhatIsLeftOfItsLength) {
    // Equal to the world's timestep, so the pace is the recorded one and the hold text cannot take
    // the place of the time.
    world.SetReplayTimestep(40);
    struct Case {
        int32_t frame;
        int64_t total; // 0: no length
        int32_t seconds;
    };
    // Part seconds round up: 251 frames are 10040 ms and give 11, and one frame left of 1000 gives
    // 1. Past the end, 1200 of 1000 stays at 0. A total of -3 counts as no length, so frame 5
    // gives the elapsed 200 ms, rounded up to 1.
    const Case cases[] = {
        {250, 0, 10}, {251, 0, 11}, {999, 1000, 1}, {1000, 1000, 0}, {1200, 1000, 0}, {0, 1000, 40}, {5, -3, 1},
    };
    for (const Case& c : cases) {
        world.SetFrameNumber(c.frame);
        GameClockState::FrameTotal total;
        if (c.total != 0) total = [t = c.total] { return t; };
        EXPECT_EQ(Clock(false, total).ClockText(), FormatClockText(c.seconds, true)) << c.frame << " of " << c.total;
    }
}

// One state is read after each change, which shows that it asks the world every time. A replay
// timestep of 80 against 40 gives 50%, 1 gives the recorded pace text and not a percentage, and 0
// gives the hold text. A pause wins over the timestep, but SpeedTextOf formats the number it is
// given and ignores the pause.
TEST_F(GameClockTest, TheSpeedTextComparesThePaceWithTheRecordedOne) {
    GameClockState state = Clock(true);
    world.SetReplayTimestep(80);
    EXPECT_FALSE(state.PaceIsPlain());
    EXPECT_EQ(state.SpeedText(), "Speed 50%");
    world.SetReplayTimestep(1);
    EXPECT_EQ(state.SpeedText(), "Recorded pace");
    world.SetReplayTimestep(0);
    EXPECT_TRUE(state.PaceIsPlain());
    EXPECT_EQ(state.SpeedText(), "Held");
    world.SetReplayTimestep(80);
    world.SetPaused(true);
    EXPECT_EQ(state.SpeedText(), "Held");
    EXPECT_EQ(state.SpeedTextOf(50), "Speed 50%");
}

TEST_F(GameClockTest, TheSpeedBlinksInWholeSecondsFromTheClocksCreationOffTheRecordedPace) {
    world.SetReplayTimestep(40);
    GameClockState state = Clock(true);
    // No time has passed yet, which would be an "on" second, so the false comes from the pace
    // alone.
    EXPECT_FALSE(state.BlinkOn()) << "running at the recorded pace";
    world.SetReplayTimestep(0);
    // The advances add up to 0, 999, 1000, 1999 and 2000 ms since creation. Even whole seconds are
    // on and odd ones off, and the steps land on both sides of each change.
    const std::pair<int64_t, bool> steps[] = {{0, true}, {999, true}, {1, false}, {999, false}, {1, true}};
    for (const auto& [advance, on] : steps) {
        clock.Advance(advance);
        EXPECT_EQ(state.BlinkOn(), on) << clock.NowMilliseconds();
    }
}

TEST_F(GameClockTest, WithoutASpeedLabelAPlainPaceAlternatesTheHoldTextAndTheTime) {
    world.SetReplayTimestep(0);
    world.SetFrameNumber(250);
    GameClockState state = Clock(false);
    EXPECT_EQ(state.ClockText(), "Held");
    clock.Advance(1000);
    EXPECT_EQ(state.ClockText(), FormatClockText(10, true));
    clock.Advance(1000);
    EXPECT_EQ(state.ClockText(), "Held");
    // This state is new, so it is in the second in which one without a speed label would show the
    // hold text.
    EXPECT_EQ(Clock(true).ClockText(), FormatClockText(10, true)) << "a speed label shows the hold text instead";
}

TEST_F(GameClockTest, ReplayProgressIsExactForLongMatchesAndTheTooltipFollowsTheRecordedTotals) {
    // Half the largest int32 value, rounded down, is just under 50% of the total, so the result
    // must be 49. Multiplying by 100 in 32 bits would overflow, and single precision floats would
    // round to 50.
    world.SetFrameNumber(std::numeric_limits<int32_t>::max() / 2);
    manager.networkFrame = 30;
    auto state = std::make_shared<GameClockState>(Clock(true));
    EXPECT_EQ(state->FrameProgress(std::numeric_limits<int32_t>::max()), "49% watched");
    // Uses the manager's network frame and not the world's frame number: 30 of 120 is 25%.
    EXPECT_EQ(state->NetworkProgress(120), "25% watched");
    EXPECT_FALSE(GameClockPanel::ChooseTooltip(state, nullptr)) << "no replay, no tooltip";
}

TEST_F(GameClockTest, TheOverlayBarFollowsTheCatchUpAndATargetOfZeroShowsNothing) {
    // 50 of 200 is 25%. Targets of zero or below must give 0 without a division, and the last case
    // would overflow if the frame were multiplied by 100 in 32 bits.
    const std::tuple<int32_t, int32_t, int32_t> cases[] = {
        {50, 200, 25},
        {0, 0, 0},
        {10, 0, 0},
        {10, -5, 0},
        {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(), 100}};
    for (const auto& [frame, target, percent] : cases) {
        manager.networkFrame = frame;
        manager.target = target;
        EXPECT_EQ(CatchUpOverlayPanel::Progress(manager), percent) << frame << " of " << target;
    }
}

TEST_F(GameClockTest, EscapeLeavesTheCatchUpAndTheOverlayIsShownWhileItLives) {
    // The widget has no progress bar, and the overlay refuses to be made without one.
    EXPECT_THROW((void)CatchUpOverlayPanel(*std::make_shared<KeyHandlerListControl>(), world), NullReferenceError);
    auto widget = std::make_shared<KeyHandlerListControl>();
    auto bar = std::make_shared<ProgressBarControl>();
    // The id is set before the overlay is made, since the overlay finds its bar by it.
    bar->Id = CatchUpOverlayPanel::ProgressId;
    widget->AddChild(bar);
    int leaves = 0;
    {
        CatchUpOverlayPanel overlay(*widget, manager, [&] { ++leaves; });
        EXPECT_TRUE(CatchUpOverlayPanel::Shown());
        manager.networkFrame = 30;
        manager.target = 60;
        // The frames were set after the overlay was made, so the bar must ask the manager on each
        // call: 30 of 60 is 50%.
        EXPECT_EQ(bar->PercentageSource(), 50);
        ASSERT_EQ(widget->Handlers().size(), 1u);
        const auto& handler = widget->Handlers()[0];
        KeyboardInput key;
        key.KeyCode = Keycode::Escape;
        // The key is right but the kind is wrong; the next try has the right kind and the wrong
        // key. Both must match before the handler takes the input.
        key.Kind = KeyInputKind::Up;
        EXPECT_FALSE(handler(key));
        key.Kind = KeyInputKind::Down;
        key.KeyCode = Keycode::Return;
        EXPECT_FALSE(handler(key));
        key.KeyCode = Keycode::Escape;
        EXPECT_TRUE(handler(key));
        EXPECT_EQ(leaves, 1);
        // Disposed by hand before the scope ends, so the handler can be tried once more while the
        // overlay object still exists.
        overlay.Dispose();
        EXPECT_FALSE(CatchUpOverlayPanel::Shown());
        EXPECT_FALSE(handler(key)) << "a disposed overlay takes no keys";
    }
    EXPECT_FALSE(CatchUpOverlayPanel::Shown());
    // Still 1: neither the key after disposal nor the disposal itself asked to leave.
    EXPECT_EQ(leaves, 1);
}

TEST_F(GameClockTest, ThePanelFeedsItsLabelsAndNeedsItsClockLabel) {
    auto widget = std::make_shared<ContainerWidget>();
    // The widget is still empty, so the clock label is missing and construction fails.
    EXPECT_THROW((void)GameClockPanel(*widget, world, &clock), NullReferenceError);
    auto label = std::make_shared<HintLabelControl>();
    label->Id = std::string(GameClockPanel::ClockLabelId);
    auto speed = std::make_shared<TextLabelControl>();
    speed->Id = std::string(GameClockPanel::SpeedLabelId);
    widget->AddChild(label);
    widget->AddChild(speed);
    world.SetFrameNumber(250);
    // A pace of 80 against 40 is not the recorded one, so the speed label blinks and shows 50%.
    world.SetReplayTimestep(80);
    // Takes the fixture's clock, so the label's visibility changes with Advance and not with real
    // time.
    GameClockPanel panel(*widget, world, &clock);
    EXPECT_EQ(label->TextSource(), FormatClockText(10, true));
    EXPECT_EQ(speed->TextSource(), "Speed 50%");
    EXPECT_TRUE(speed->IsVisible());
    clock.Advance(1000);
    // One second after creation the blink is off, which hides the speed label.
    EXPECT_FALSE(speed->IsVisible());
    EXPECT_EQ(label->HintTextSource(), "") << "no replay: the default, empty tooltip";
}

} // namespace GameClockStateTests
} // namespace Veltor::Common
