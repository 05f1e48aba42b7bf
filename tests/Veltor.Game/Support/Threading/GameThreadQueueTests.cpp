/*
 * Work is queued on one shared queue through free functions and runs only when
 * RunDueDelayedActions is called. Due times come from the engine clock.
 */
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"

#include "Veltor.Game/Support/Threading/DelayedActionQueue.h"
#include "Veltor.Game/Support/Threading/EngineClock.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor {
namespace GameThreadQueueTests {

// The queue outlives a single test, so it is replaced before and after each one. Otherwise a
// leftover action could run later with references to locals that are gone.
class GameThreadQueueTest : public ::testing::Test {
protected:
    void SetUp() override { ReplaceSharedDelayedActionQueue(); }
    void TearDown() override { ReplaceSharedDelayedActionQueue(); }
};

TEST_F(GameThreadQueueTest, WorkQueuedForTheNextTickRunsAtTheNextDrainAndDelayedWorkWaits) {
    std::vector<int> ran;
    // Ten minutes ahead, so it is still pending when the drain below runs.
    QueueAfterDelay(600000, [&] { ran.push_back(3); });
    // A negative delay is accepted and is due at the next drain.
    QueueAfterDelay(-1, [&] { ran.push_back(0); });
    QueueForNextTick([&] { ran.push_back(1); }); // the clock may have moved on: still not earlier
    EXPECT_TRUE(ran.empty());
    RunDueDelayedActions();
    EXPECT_EQ(ran, (std::vector<int>{0, 1}));
    EXPECT_EQ(SharedDelayedActionQueue()->Count(), 1u);
    EXPECT_THROW(QueueForNextTick(nullptr), ArgumentNullError);
}

TEST_F(GameThreadQueueTest, ReplacingTheQueueDropsWhatWasPending) {
    bool ran = false;
    QueueForNextTick([&] { ran = true; });
    ReplaceSharedDelayedActionQueue();
    RunDueDelayedActions();
    EXPECT_FALSE(ran);
}

TEST(EngineClock, StartsNearZeroAndNeverGoesBack) {
    int64_t first = NowMilliseconds();
    EXPECT_GE(first, 0);
    // The bound of one hour rules out a clock that counts from a calendar epoch.
    EXPECT_LT(first, 3600 * 1000);
    EXPECT_GE(NowMilliseconds(), first);
}

} // namespace GameThreadQueueTests
} // namespace Veltor
