/*
 * Feeds plain calls and numbers to a phased step with a tick limit, a begin-report-close latch and
 * a watch that decides when a file may be read. No match, disk or clock is involved: a test makes
 * its object, calls it in a chosen order and compares the state it is left in. Calls made out of
 * order must raise InvalidOperationError.
 */
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/CaptureFileWatch.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/CompletionLatch.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ScenarioStep.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace Veltor::Yarv2 {
namespace ScenarioStepTests {

using State = ScenarioStepState;

TEST(ScenarioStepTest, FailsOnTheTickAfterItsLimit) {
    ScenarioStep step(300);
    step.FinishWaitReady();
    for (int i = 0; i < 300; ++i) step.Tick();
    EXPECT_EQ(step.State(), State::CaptureBefore);
    EXPECT_FALSE(step.IsFinished());
    // 300 ticks still fit a limit of 300; the 301st is the first above it, and the message carries
    // that count and the open phase.
    step.Tick();
    EXPECT_EQ(step.State(), State::Failed);
    EXPECT_EQ(step.Ticks(), 301);
    EXPECT_NE(step.FailureMessage().find("301"), std::string::npos) << step.FailureMessage();
    EXPECT_NE(step.FailureMessage().find("CaptureBefore"), std::string::npos) << step.FailureMessage();
    // A failed step ignores further ticks, so its count keeps matching the message.
    step.Tick();
    EXPECT_EQ(step.Ticks(), 301);
}

TEST(ScenarioStepTest, WalksItsPhasesInOrderOnly) {
    ScenarioStep step(10);
    step.Tick();
    step.FinishWaitReady();
    step.FinishCaptureBefore();
    EXPECT_THROW(step.FinishCaptureBefore(), InvalidOperationError);
    step.FinishDetonate();
    step.FinishObserve();
    step.FinishCaptureAfter();
    step.FinishAwaitSettled();
    EXPECT_EQ(step.State(), State::Done);
    EXPECT_TRUE(step.IsFinished());
    EXPECT_EQ(step.Ticks(), 1); // moves do not reset the count
    step.Tick();
    EXPECT_EQ(step.Ticks(), 1);
    // Fail is accepted even after Done and replaces that state.
    step.Fail("late");
    EXPECT_EQ(step.State(), State::Failed);
    EXPECT_EQ(step.FailureMessage(), "late");
}

TEST(ScenarioStepTest, AMoveFromTheWrongPhaseRaisesAndChangesNothing) {
    ScenarioStep step(10);
    // SetState jumps straight to a phase, without the Finish calls that lead there.
    step.SetState(State::CaptureBefore);
    try {
        step.FinishObserve();
        ADD_FAILURE();
    } catch (const InvalidOperationError& error) {
        EXPECT_NE(std::string(error.what()).find("CaptureBefore"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("Observe"), std::string::npos);
    }
    EXPECT_EQ(step.State(), State::CaptureBefore);
    EXPECT_EQ(step.FailureMessage(), "");
    // Advance takes the phase to leave and the one to enter, which need not be neighbours.
    step.Advance(State::CaptureBefore, State::AwaitSettled);
    EXPECT_EQ(step.State(), State::AwaitSettled);
}

TEST(CompletionLatchTest, BeginsOnceThenReportsThenCloses) {
    CompletionLatch latch;
    EXPECT_THROW(latch.MarkReported(), InvalidOperationError);
    EXPECT_TRUE(latch.TryBegin());
    EXPECT_FALSE(latch.TryBegin());
    EXPECT_THROW(latch.MarkClosed(), InvalidOperationError);
    EXPECT_FALSE(latch.Closed());
    latch.MarkReported();
    latch.MarkClosed();
    EXPECT_TRUE(latch.Begun() && latch.Reported() && latch.Closed());

    CompletionLatch closed;
    // SetClosed closes a latch that was not begun; the refused TryBegin must not mark it begun
    // either.
    closed.SetClosed(true);
    EXPECT_FALSE(closed.TryBegin());
    EXPECT_FALSE(closed.Begun());
}

TEST(CaptureFileWatchTest, ReadsAFileOnceItsSizeHeldOverTwoFrames) {
    using Reading = std::tuple<int32_t, int64_t, bool>;
    struct Case {
        std::vector<Reading> readings;
        std::vector<bool> answers;
    };
    // A reading is frame, size, readable. In the first row frames 9 and 10 are ignored, 11 notes
    // the size and 12 confirms it. The same frame twice confirms nothing, and a zero size, an
    // unreadable file or a changed size starts the wait again.
    const Case cases[] = {
        {{{9, 500, true}, {10, 500, true}, {11, 500, true}, {12, 500, true}}, {false, false, false, true}},
        {{{11, 500, true}, {12, 500, true}}, {false, true}},
        {{{11, 500, true}, {11, 500, true}}, {false, false}},
        {{{11, 500, true}, {12, 0, true}, {13, 500, true}, {14, 500, true}}, {false, false, false, true}},
        {{{11, 500, true}, {12, 500, false}, {13, 500, true}, {14, 500, true}}, {false, false, false, true}},
        {{{11, 400, true}, {12, 500, true}, {13, 500, true}, {14, 500, true}}, {false, false, true, true}},
    };
    for (std::size_t c = 0; c < std::size(cases); ++c) {
        CaptureFileWatch watch(10);
        for (std::size_t i = 0; i < cases[c].readings.size(); ++i) {
            const auto [frame, size, readable] = cases[c].readings[i];
            EXPECT_EQ(watch.Update(frame, size, readable), cases[c].answers[i]) << "case " << c << " reading " << i;
        }
    }
    // Frame 10 equals the number the watch was built with, so the reading leaves no trace in its
    // fields.
    CaptureFileWatch ignored(10);
    ignored.Update(10, 500, true);
    EXPECT_EQ(ignored.LastFrameSeen(), -1);
    EXPECT_EQ(ignored.LastSize(), -1);
    EXPECT_EQ(ignored.StableCount(), 0);
}

} // namespace ScenarioStepTests
} // namespace Veltor::Yarv2
