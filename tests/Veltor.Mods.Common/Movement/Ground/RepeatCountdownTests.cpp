/*
 * Steps RepeatCountdown by hand on a GroundMover whose LastMoveResult the tests write themselves,
 * so no unit has to walk. A countdown answers {false, false} until Arm is called; after that a
 * Step answers a pair of flags that depends on the move result, the retry setting and the abort
 * argument, and it may disarm the countdown. One test goes through the move results in a table,
 * the other counts the steps a drawn delay lasts.
 */
#include "Veltor.Mods.Common/Movement/Ground/RepeatCountdown.h"

#include "Veltor.Game/Support/Errors.h"

#include "../GroundWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace RepeatCountdownTests {

using Testing::GroundWorld;
using Result = GroundMover::MoveResult;
using Answer = std::pair<bool, bool>;

TEST(RepeatCountdown, AnswersFromTheMoveResult) {
    GroundWorld w;
    GroundMover& mover = GroundWorld::MoverOf(w.Unit(w.viewer, PackedCell(2, 2)));
    struct Case {
        Result result;
        bool retryAfterGivingUp;
        bool abort;
        Answer first;
        bool stillArmed;
    };
    // GaveUp answers {true, true} on its own but {true, false} once retrying is allowed. Abort
    // turns Arrived from a result that disarms into {true, true} with the countdown still armed.
    const Case cases[] = {
        {Result::Arrived, false, false, {false, false}, false}, {Result::Stopped, false, false, {false, false}, false},
        {Result::Arrived, false, true, {true, true}, true},     {Result::GaveUp, false, false, {true, true}, true},
        {Result::GaveUp, true, false, {true, false}, true},     {Result::None, false, false, {true, false}, true},
    };
    for (const Case& c : cases) {
        RepeatCountdown countdown(w.World(), &mover);
        countdown.SetRetryAfterGivingUp(c.retryAfterGivingUp);
        mover.LastMoveResult = c.result;
        EXPECT_EQ(countdown.Step(c.abort), (Answer{false, false})) << "never armed";
        countdown.Arm();
        EXPECT_EQ(countdown.Step(c.abort), c.first) << static_cast<int>(c.result);
        EXPECT_EQ(countdown.IsArmed(), c.stillArmed) << static_cast<int>(c.result);
    }
    RepeatCountdown noMover(w.World(), nullptr);
    noMover.Arm();
    EXPECT_EQ(noMover.Step(false), (Answer{false, false}));
    EXPECT_FALSE(noMover.IsArmed());
}

TEST(RepeatCountdown, WaitsTheDrawnDelayThenLetsTheCallerRetry) {
    GroundWorld w;
    GroundMover& mover = GroundWorld::MoverOf(w.Unit(w.viewer, PackedCell(2, 2)));
    mover.LastMoveResult = Result::GaveUp;
    // Both ranges are expected to give 20, so the step count needs no fixed seed.
    for (auto [low, high] : {std::pair{20, 21}, std::pair{20, 20}}) {
        RepeatCountdown countdown(w.World(), &mover);
        countdown.SetRetryAfterGivingUp(true);
        countdown.SetDelayRange(low, high);
        const int32_t drawsBefore = w.World().SharedRandom().TotalCount();
        countdown.Arm();
        EXPECT_EQ(countdown.Step(false), (Answer{true, false}));
        int32_t waited = 0;
        // The first step after arming is not counted. It leaves 20 steps to go, and the twentieth
        // of these disarms the countdown while still answering {true, false}.
        while (countdown.IsArmed()) {
            EXPECT_EQ(countdown.Step(false), (Answer{true, false}));
            ++waited;
        }
        EXPECT_EQ(waited, 20);
        EXPECT_EQ(w.World().SharedRandom().TotalCount(), drawsBefore);
    }
    RepeatCountdown backwards(w.World(), &mover);
    backwards.SetRetryAfterGivingUp(true);
    backwards.SetDelayRange(30, 20);
    backwards.Arm();
    // A reversed range passes SetDelayRange and Arm and throws once Step needs the delay.
    EXPECT_THROW(backwards.Step(false), ArgumentOutOfRangeError);
}

} // namespace RepeatCountdownTests
} // namespace Veltor::Common
