/*
 * Exercises a work queue owned by one thread, together with the events that wake that thread and
 * the leases that keep those events alive. Work may be posted from other threads, but running it,
 * waiting and taking leases belong to the thread that created the state. Closing requires an empty
 * queue. After that the events are disposed at once, or when the last lease is released. The
 * fixture's items append their id to one vector, so its contents show both what ran and in which
 * order.
 */
#include "Veltor.Game/Content/Dispatchers/LoaderThreadState.h"

#include "Veltor.Game/Content/Dispatchers/LoaderThreadLease.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace Veltor {
namespace LoaderThreadStateTests {

// Runs `call` on a thread other than the owner and hands back what it raised.
std::exception_ptr RaisedElsewhere(const std::function<void()>& call) {
    // An exception that escapes a thread's function ends the process, so it is carried back as a
    // pointer for the caller to rethrow. Null means the call raised nothing.
    std::exception_ptr raised;
    std::jthread([&] {
        try {
            call();
        } catch (...) {
            raised = std::current_exception();
        }
    }).join();
    return raised;
}

class LoaderThreadStateTest : public ::testing::Test {
protected:
    void Post(int id) {
        state_->Post([this, id] { ran_.push_back(id); });
    }
    std::unique_ptr<LoaderThreadLease> Lease() { return state_->AcquireLease(outside_); }

    std::shared_ptr<LoaderThreadState> state_ = LoaderThreadState::Create();
    std::shared_ptr<WaitHandle> outside_ = std::make_shared<WaitHandle>(EventResetMode::Auto);
    std::vector<int> ran_;
};

TEST_F(LoaderThreadStateTest, RunningTwoOfFiveRunsTheFirstTwoAndLeavesTheWorkEventSet) {
    for (int id = 1; id <= 5; ++id) Post(id);
    // A waiter that consumed the signal must still be woken for the rest.
    EXPECT_EQ(state_->WaitAny(*outside_), LoaderThreadState::WorkSignalled);
    // The limit stops the run after items 1 and 2, and the return value is the number run. The
    // wait above consumed the signal, so RunPending itself must set the event again while 3 to 5
    // remain.
    EXPECT_EQ(state_->RunPending(2), 2);
    EXPECT_EQ(ran_, (std::vector<int>{1, 2}));
    EXPECT_TRUE(state_->WorkEvent().IsSet());
    EXPECT_FALSE(state_->IsQueueEmpty());
    // A limit above the queue length is fine: three items are left, so 3 comes back, not 10.
    EXPECT_EQ(state_->RunPending(10), 3);
    EXPECT_EQ(ran_, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(state_->IsQueueEmpty());
}

TEST_F(LoaderThreadStateTest, ArgumentsAndTheOwnerThreadAreChecked) {
    EXPECT_THROW(state_->RunPending(0), ArgumentOutOfRangeError);
    EXPECT_THROW(state_->Post(nullptr), ArgumentNullError);
    EXPECT_THROW(state_->AcquireLease(nullptr), ArgumentNullError);
    // No lease has been handed out yet, so there is nothing to release; the null handle above did
    // not count as one.
    EXPECT_THROW(state_->ReleaseLease(), InvalidOperationError);

    // Each call has valid arguments, so the exception can only come from running on the wrong
    // thread.
    std::vector<std::function<void()>> ownerOnly = {
        [&] { state_->RunPending(1); },
        [&] { state_->AcquireLease(outside_); },
        [&] { state_->WaitAny(*outside_); },
    };
    for (const auto& call : ownerOnly) {
        std::exception_ptr raised = RaisedElsewhere(call);
        ASSERT_TRUE(raised);
        EXPECT_THROW(std::rethrow_exception(raised), InvalidOperationError);
    }
    std::jthread([&] {
        EXPECT_FALSE(state_->IsOwnerThread());
        // Off the owner thread TryRunPending answers false, where RunPending throws.
        EXPECT_FALSE(state_->TryRunPending());
    }).join();
}

TEST_F(LoaderThreadStateTest, WorkPostedFromOtherThreadsWakesTheOwnerAndRunsThereInPostingOrder) {
    std::vector<bool> onOwner;
    std::jthread poster([&] {
        for (int id = 1; id <= 3; ++id)
            state_->Post([&, id] {
                ran_.push_back(id);
                onOwner.push_back(state_->IsOwnerThread());
            });
    });
    // The three posts may arrive over several wakeups, and a signal can outlast the item that set
    // it, so the loop counts finished items instead of signals. Both vectors are touched by the
    // items alone until the loop ends, which keeps them on the owner thread.
    while (ran_.size() < 3) {
        EXPECT_EQ(state_->WaitAny(*outside_), LoaderThreadState::WorkSignalled);
        state_->RunPending(3);
    }
    EXPECT_EQ(ran_, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(onOwner, (std::vector<bool>{true, true, true}));
}

TEST_F(LoaderThreadStateTest, WaitAnyAnswersTheOutsideHandle) {
    // It does not matter whether Set comes before or after the wait starts, because the event
    // stays set until a waiter consumes it.
    std::jthread setter([&] { outside_->Set(); });
    EXPECT_EQ(state_->WaitAny(*outside_), LoaderThreadState::HandleSignalled);
}

TEST_F(LoaderThreadStateTest, AFailingItemKeepsTheRestQueuedAndSignalled) {
    Post(1);
    state_->Post([] { throw InvalidOperationError("broken item"); });
    Post(3);
    EXPECT_EQ(state_->WaitAny(*outside_), LoaderThreadState::WorkSignalled);
    // Item 1 runs, the second throws out of RunPending, and item 3 is not reached. The failing
    // item has already left the queue, so the next run goes on with 3 instead of throwing again.
    EXPECT_THROW(state_->RunPending(3), InvalidOperationError);
    EXPECT_EQ(ran_, (std::vector<int>{1}));
    EXPECT_TRUE(state_->WorkEvent().IsSet());
    EXPECT_TRUE(state_->TryRunPending());
    EXPECT_EQ(ran_, (std::vector<int>{1, 3}));
    EXPECT_FALSE(state_->TryRunPending());
}

TEST_F(LoaderThreadStateTest, CloseIsRefusedWhileWorkIsQueuedAndTheStateStaysOpen) {
    Post(1);
    // A refused close must change nothing: item 2 can still be posted, and both items run before
    // the second attempt succeeds.
    EXPECT_THROW(state_->Close(), InvalidOperationError);
    EXPECT_FALSE(state_->IsClosed());
    Post(2);
    EXPECT_EQ(state_->RunPending(5), 2);
    state_->Close();
    EXPECT_TRUE(state_->IsClosed());
    EXPECT_NO_THROW(state_->Close());
}

// With no lease outstanding, Close disposes both events itself. Posting, running and leasing then
// throw, while TryRunPending merely answers false.
TEST_F(LoaderThreadStateTest, AClosedStateRefusesWorkAndWithoutALeaseDisposesItsEvents) {
    state_->Close();
    EXPECT_THROW(Post(1), ObjectDisposedError);
    EXPECT_THROW(state_->RunPending(1), ObjectDisposedError);
    EXPECT_THROW(Lease(), ObjectDisposedError);
    EXPECT_FALSE(state_->TryRunPending());
    EXPECT_TRUE(state_->WorkEvent().IsDisposed());
    EXPECT_TRUE(state_->ClosedEvent().IsDisposed());
    // The events are gone: a wait is refused instead of touching them.
    EXPECT_THROW(state_->WaitAny(*outside_), ObjectDisposedError);
}

TEST_F(LoaderThreadStateTest, ALiveLeaseKeepsTheEventsAndItsWaitAfterCloseAnswersTheClosing) {
    auto lease = Lease();
    Post(1);
    state_->RunPending(1); // leaves the work event set from the post
    state_->Close();
    EXPECT_FALSE(state_->WorkEvent().IsDisposed());
    EXPECT_TRUE(state_->ClosedEvent().IsSet());
    // The work event and the closed event are both set here, and the closing wins. The second wait
    // gets the same answer, so waiting does not use up the closed signal.
    EXPECT_EQ(lease->Wait(), LoaderThreadState::ClosedSignalled);
    EXPECT_EQ(lease->Wait(), LoaderThreadState::ClosedSignalled);

    lease->Dispose();
    EXPECT_TRUE(state_->WorkEvent().IsDisposed());
    EXPECT_TRUE(state_->ClosedEvent().IsDisposed());
    // A second Dispose does nothing, but a disposed lease can no longer wait.
    EXPECT_NO_THROW(lease->Dispose());
    EXPECT_THROW(lease->Wait(), ObjectDisposedError);
}

TEST_F(LoaderThreadStateTest, AWaitThroughALeaseWakesWhenAnotherThreadCloses) {
    auto lease = Lease();
    // Close, unlike the calls that run work or wait, is accepted from a thread other than the
    // owner.
    std::jthread closer([&] { state_->Close(); });
    EXPECT_EQ(lease->Wait(), LoaderThreadState::ClosedSignalled);
    // The wait can return while Close is still finishing, so the thread is joined before the lease
    // goes and the disposal is checked.
    closer.join();
    lease.reset(); // destroying the lease releases it
    EXPECT_TRUE(state_->ClosedEvent().IsDisposed());
}

TEST_F(LoaderThreadStateTest, EveryLeaseMustBeGoneBeforeTheEventsAreDisposed) {
    auto first = Lease();
    auto second = Lease();
    state_->Close();
    first->Dispose();
    // One of two leases is still alive, so the events must survive for its wait.
    EXPECT_FALSE(state_->ClosedEvent().IsDisposed());
    EXPECT_EQ(second->Wait(), LoaderThreadState::ClosedSignalled);
    second->Dispose();
    EXPECT_TRUE(state_->ClosedEvent().IsDisposed());
}

} // namespace LoaderThreadStateTests
} // namespace Veltor
