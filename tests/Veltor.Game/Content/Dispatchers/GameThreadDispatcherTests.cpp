/*
 * Checks that posted work waits in the shared delayed-action queue until that queue is run, and
 * that ownership follows the constructing thread.
 */
#include "Veltor.Game/Content/Dispatchers/GameThreadDispatcher.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"

#include <gtest/gtest.h>

#include <thread>

namespace Veltor {
namespace GameThreadDispatcherTests {

TEST(GameThreadDispatcher, PostedWorkRunsAtTheNextLogicStepNeverDuringTheCall) {
    ReplaceSharedDelayedActionQueue();
    GameThreadDispatcher dispatcher;
    int runs = 0;
    dispatcher.Post([&] { ++runs; });
    EXPECT_EQ(runs, 0);
    // Nothing is run here even though an action is waiting; the count moves only at
    // RunDueDelayedActions.
    EXPECT_FALSE(dispatcher.TryRunPending());
    EXPECT_EQ(runs, 0);
    RunDueDelayedActions();
    EXPECT_EQ(runs, 1);
    EXPECT_THROW(dispatcher.Post(nullptr), ArgumentNullError);
    ReplaceSharedDelayedActionQueue();
}

TEST(GameThreadDispatcher, TheOwnerIsTheThreadThatMadeIt) {
    GameThreadDispatcher dispatcher;
    EXPECT_TRUE(dispatcher.IsOwnerThread());
    bool elsewhere = true;
    // Joining at once guarantees the write to `elsewhere` happens before it is read.
    std::jthread([&] { elsewhere = dispatcher.IsOwnerThread(); }).join();
    EXPECT_FALSE(elsewhere);
}

} // namespace GameThreadDispatcherTests
} // namespace Veltor
