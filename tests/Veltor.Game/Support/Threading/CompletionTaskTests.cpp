/*
 * A task leaves the running state once, and whichever of completion, fault or cancellation comes
 * first decides its outcome for good. Finishing also sets the wait handle and releases waiters.
 */
#include "Veltor.Game/Support/Threading/CompletionTask.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace Veltor {
namespace CompletionTaskTests {

using namespace std::chrono_literals;

TEST(CompletionTask, FinishesOnceAndKeepsItsOutcome) {
    CompletionTask task;
    EXPECT_EQ(task.Status(), CompletionTask::State::Running);
    EXPECT_FALSE(task.Wait(1ms));
    EXPECT_FALSE(task.GetWaitHandle().IsSet());
    // The first finishing call returns true; the later ones return false and change neither the
    // state nor the stored error.
    EXPECT_TRUE(task.Fault({std::make_exception_ptr(IoError("first"))}));
    EXPECT_FALSE(task.Complete());
    EXPECT_FALSE(task.Cancel());
    EXPECT_EQ(task.Status(), CompletionTask::State::Faulted);
    ASSERT_EQ(task.Errors().size(), 1u);
    EXPECT_THROW(std::rethrow_exception(task.Errors()[0]), IoError);
    EXPECT_TRUE(task.GetWaitHandle().IsSet());
    EXPECT_TRUE(task.Wait(0ms));

    EXPECT_EQ(CompletionTask::FromCompleted()->Status(), CompletionTask::State::Completed);
    EXPECT_EQ(CompletionTask::FromCancelled()->Status(), CompletionTask::State::Cancelled);
    EXPECT_TRUE(CompletionTask::FromCancelled()->Errors().empty());
    // A fault needs at least one error, and a null exception pointer does not count as one.
    EXPECT_THROW(CompletionTask().Fault({}), ArgumentError);
    EXPECT_THROW(CompletionTask().Fault({nullptr}), ArgumentError);
}

TEST(CompletionTask, WakesAWaiterOnAnotherThread) {
    CompletionTask task;
    std::thread worker([&] {
        std::this_thread::sleep_for(10ms);
        task.Complete();
    });
    task.Wait();
    EXPECT_TRUE(task.IsFinished());
    // The worker uses the task by reference, so it is joined before the task goes out of scope.
    worker.join();
}

} // namespace CompletionTaskTests
} // namespace Veltor
