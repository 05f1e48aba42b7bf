/*
 * Checks when failed buffer swaps count as a lost display and how that loss reaches the engine's
 * exit status. Both the watch and the exit status are process-wide, so they are put back around
 * each test and before each case of the table. The tests feed in swap results or report a loss
 * directly, then read the two states together.
 */
#include "Veltor.Game/Application/FrameLoop/EngineExitStatus.h"
#include "Veltor.Platforms.Default/DisplayLossWatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Platforms {
namespace DisplayLossWatchTests {

// Puts the process-wide state back for the tests after these.
class DisplayLossWatchTest : public ::testing::Test {
protected:
    void SetUp() override { Restore(); }
    void TearDown() override { Restore(); }
    static void Restore() {
        DisplayLossWatch::ResetForTests();
        EngineExitStatus::Set(EngineExitStatus::Running);
    }
};

// It takes three failures in a row. The sequence fail, fail, success, fail, fail has four failures
// but no run above two, so the display is kept.
TEST_F(DisplayLossWatchTest, OnlyFailedSwapsInARowLoseTheDisplay) {
    struct Case {
        const char* Label;
        std::vector<bool> Failures;
        bool Lost;
    };
    const Case cases[] = {
        {"one failure", {true}, false},
        {"two failures", {true, true}, false},
        {"three failures", {true, true, true}, true},
        {"a success in between", {true, true, false, true, true}, false},
        {"three after a success", {true, false, true, true, true}, true},
    };
    for (const Case& c : cases) {
        // Without this, failures counted in one case would carry over into the next.
        Restore();
        for (bool failed : c.Failures) DisplayLossWatch::NoteSwap(failed);
        EXPECT_EQ(DisplayLossWatch::Lost(), c.Lost) << c.Label;
        EXPECT_EQ(EngineExitStatus::Current(), c.Lost ? EngineExitStatus::DisplayLost : EngineExitStatus::Running)
            << c.Label;
    }
}

// Only the first report may write the exit status. The second one here gives a different reason,
// and the 0 set in between must survive it.
TEST_F(DisplayLossWatchTest, TheFirstReportEndsTheRunAndLaterOnesLeaveTheStatusAlone) {
    DisplayLossWatch::Report(DisplayLossWatch::X11Reason);
    EXPECT_TRUE(DisplayLossWatch::Lost());
    EXPECT_EQ(EngineExitStatus::Current(), EngineExitStatus::DisplayLost);
    // Whatever the shutdown sets afterwards stays.
    EngineExitStatus::Set(0);
    DisplayLossWatch::Report(DisplayLossWatch::SwapReason);
    EXPECT_EQ(EngineExitStatus::Current(), 0);
}

} // namespace DisplayLossWatchTests
} // namespace Veltor::Platforms
