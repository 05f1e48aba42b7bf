/*
 * Checks that a RunOnceGuard repeats its action until it succeeds once, and that threads calling
 * it at the same time never run the action together. The guard is Idle between failed tries and
 * Done after the success.
 */
#include "Veltor.Game/Application/Diagnostics/RunOnceGuard.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace Veltor {
namespace RunOnceGuardTests {

TEST(RunOnceGuard, RunsUntilTheActionSucceedsOnce) {
    RunOnceGuard guard;
    int calls = 0;
    // The comma counts the call and then returns false, which the guard takes as a failed try.
    EXPECT_FALSE(guard.TryRun([&] { return ++calls, false; }));
    EXPECT_FALSE(guard.TryRun([&] { return ++calls, false; }));
    EXPECT_EQ(guard.State(), RunOnceGuard::Idle);
    EXPECT_THROW(guard.TryRun([&]() -> bool {
        ++calls;
        throw std::runtime_error("write failed");
    }),
                 std::runtime_error);
    // The exception reaches the caller, but the guard must be Idle again or no later try could
    // run.
    EXPECT_EQ(guard.State(), RunOnceGuard::Idle);
    EXPECT_TRUE(guard.TryRun([&] { return ++calls, true; }));
    EXPECT_FALSE(guard.TryRun([&] { return ++calls, true; }));
    // Two failures, one throw and one success. The try after the success did not call its action.
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(guard.State(), RunOnceGuard::Done);
    EXPECT_THROW(guard.TryRun(nullptr), ArgumentNullError);
}

TEST(RunOnceGuard, OnlyOneThreadRunsTheAction) {
    RunOnceGuard guard;
    std::atomic<int> inside{0};
    std::atomic<int> most{0};
    std::atomic<int> runs{0};
    std::atomic<int> successes{0};
    {
        // The jthreads join at the end of this block, so the totals are final when they are
        // checked.
        std::vector<std::jthread> threads;
        for (int t = 0; t < 8; ++t)
            threads.emplace_back([&] {
                while (guard.State() != RunOnceGuard::Done)
                    if (guard.TryRun([&] {
                            int now = inside.fetch_add(1) + 1;
                            if (now > most.load()) most.store(now);
                            // Gives other threads a chance to enter while this one is inside, so
                            // that an overlap would show in the highest count.
                            std::this_thread::yield();
                            inside.fetch_sub(1);
                            return runs.fetch_add(1) + 1 == 50; // the 50th run succeeds
                        }))
                        successes.fetch_add(1);
            });
    }
    EXPECT_EQ(runs.load(), 50);
    EXPECT_EQ(most.load(), 1);
    EXPECT_EQ(successes.load(), 1);
}

} // namespace RunOnceGuardTests
} // namespace Veltor
