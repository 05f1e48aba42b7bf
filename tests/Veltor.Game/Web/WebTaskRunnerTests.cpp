/*
 * Checks how WebTaskRunner ends its jobs and itself, using one worker so that jobs queue behind
 * each other. Promises hold a job open until the test has set up the state it wants, and the
 * resulting task states or a weak reference are read afterwards.
 */
#include "Veltor.Game/Web/WebTaskRunner.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace Veltor {
namespace WebTaskRunnerTests {

TEST(WebTaskRunnerTest, TasksFinishWithTheirJobAndQueuedJobsAreCancelledOnDestruction) {
    std::shared_ptr<CompletionTask> done, failed, queued;
    std::promise<void> release;
    std::atomic<bool> queuedRan{false};
    // Declared outside the block because the runner's destructor waits for the blocked job, which
    // this thread releases.
    std::jthread opener;
    {
        WebTaskRunner runner(1);
        done = runner.Start([] {});
        failed = runner.Start([] { throw InvalidDataError("bad answer"); });
        ASSERT_TRUE(failed->Wait(std::chrono::seconds(10)));
        std::shared_future<void> gate = release.get_future().share();
        auto blocking = runner.Start([gate] { gate.wait(); });
        queued = runner.Start([&] { queuedRan = true; });
        // The destructor stops the worker once the running job has ended.
        opener = std::jthread([&] {
            // The pause lets destruction begin while the gate is shut; opened earlier, the worker
            // could take the queued job and run it.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            release.set_value();
        });
    }
    opener.join();
    EXPECT_EQ(done->Status(), CompletionTask::State::Completed);
    EXPECT_EQ(failed->Status(), CompletionTask::State::Faulted);
    EXPECT_EQ(queued->Status(), CompletionTask::State::Cancelled);
    EXPECT_FALSE(queuedRan);
    EXPECT_THROW(WebTaskRunner(0), ArgumentOutOfRangeError);
}

TEST(WebTaskRunnerTest, AJobMayHoldTheLastReferenceToItsRunner) {
    auto runner = std::make_shared<WebTaskRunner>(1);
    std::weak_ptr<WebTaskRunner> watched = runner;
    std::promise<void> ran;
    std::promise<void> go;
    std::shared_future<void> started = go.get_future().share();
    // The job keeps the runner; once the test lets go, the job's end is the
    // runner's end, on its own worker.
    runner->Start([held = runner, started, &ran] {
        // Holds the job until the test has dropped its own reference, leaving the captured one as
        // the last.
        started.wait();
        ran.set_value();
    });
    runner.reset();
    go.set_value();
    ran.get_future().wait();
    // The promise is set before the job's captures are destroyed, so expiry is polled for about a
    // second.
    for (int i = 0; i < 500 && !watched.expired(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(watched.expired());
}

} // namespace WebTaskRunnerTests
} // namespace Veltor
