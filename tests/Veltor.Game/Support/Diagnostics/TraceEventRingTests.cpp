/*
 * Checks a fixed-size ring of trace records: scopes begin and end, instants and data go in, and a
 * snapshot gives the records together with the scopes still open. Tests that compare times hand
 * the ring a clock they set themselves. GateClock relies on the ring reading its clock while it
 * holds its lock, so blocking that reading on one thread makes the ring busy for another. The
 * order there is fixed: arm the gate, start the holder, wait until it is held, and open the gate
 * before joining.
 */
#include "Veltor.Game/Support/Diagnostics/TraceEventRing.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <string_view>
#include <vector>

namespace Veltor {
namespace TraceEventRingTests {

// A clock that can be made to stop inside its next reading, so that a test
// can hold the ring's lock from another thread for as long as it needs.
class GateClock final : public MillisecondClock {
public:
    // Holds a single reading: the flag is cleared before the wait, so later readings pass straight
    // through.
    int64_t NowMilliseconds() const override {
        std::unique_lock lock(mutex_);
        if (closeNext_) {
            closeNext_ = false;
            waiting_ = true;
            changed_.notify_all();
            // Waiting releases mutex_, so Open and Set can get in while a reading is held.
            changed_.wait(lock, [this] { return !waiting_; });
        }
        return now_;
    }
    void CloseOnNextReading() {
        std::lock_guard lock(mutex_);
        closeNext_ = true;
    }
    void WaitUntilHeld() {
        std::unique_lock lock(mutex_);
        // Waits on a flag, not on the notification alone, so it also returns when the holder got
        // there first.
        changed_.wait(lock, [this] { return waiting_; });
    }
    void Open() {
        std::lock_guard lock(mutex_);
        waiting_ = false;
        changed_.notify_all();
    }
    void Set(int64_t now) {
        std::lock_guard lock(mutex_);
        now_ = now;
    }

private:
    // The gate's state is mutable because the clock is read through a const method, which has to
    // change it.
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    mutable bool closeNext_ = false;
    mutable bool waiting_ = false;
    int64_t now_ = 0;
};

TEST(TraceEventRing, NeedsRoomForOneRecord) {
    EXPECT_THROW(TraceEventRing(0), ArgumentOutOfRangeError);
    EXPECT_THROW(TraceEventRing(-3), ArgumentOutOfRangeError);
    EXPECT_EQ(TraceEventRing(1).Capacity(), 1);
}

TEST(TraceEventRing, KeepsTheNewestRecordsWhenFull) {
    ManualMillisecondClock clock(100);
    TraceEventRing ring(TraceEventRing::SharedCapacity, &clock);
    // One record more than fits, so the first (sequence 1, value 0) is overwritten. Sequences
    // count from 1 and i from 0, which leaves sequence 2 with value 1 in front and SharedCapacity
    // + 1 at the back.
    for (int i = 0; i < TraceEventRing::SharedCapacity + 1; ++i)
        ring.RecordInstantCore(TraceCategory::General, "tick", i, -i);
    TraceSnapshot snapshot = ring.SnapshotCore();
    ASSERT_TRUE(snapshot.Valid);
    ASSERT_EQ(snapshot.Records.size(), static_cast<std::size_t>(TraceEventRing::SharedCapacity));
    EXPECT_EQ(snapshot.Records.front().Sequence, 2);
    EXPECT_EQ(snapshot.Records.front().FirstValue, 1);
    EXPECT_EQ(snapshot.Records.back().Sequence, TraceEventRing::SharedCapacity + 1);
    EXPECT_EQ(snapshot.Records.back().SecondValue, -TraceEventRing::SharedCapacity);
}

TEST(TraceEventRing, NestedScopesRecordParentsDataAndEndsInAnyOrder) {
    ManualMillisecondClock clock(10);
    TraceEventRing ring(64, &clock);
    TraceScopeHandle outer = ring.BeginScopeCore(TraceCategory::CommandTick, "tick");
    clock.Set(11);
    TraceScopeHandle inner = ring.BeginScopeWithArgsCore(TraceCategory::ComponentCalls, "components", 4, 5);
    inner.Annotate(7, 8);
    // An instant has no id of its own and takes the innermost open scope as its parent.
    ring.RecordInstantCore(TraceCategory::General, "mark", 1, 2);
    ASSERT_NE(outer.Id(), 0);
    ASSERT_NE(inner.Id(), 0);

    TraceSnapshot open = ring.SnapshotCore();
    ASSERT_EQ(open.Stacks.size(), 1u);
    EXPECT_EQ(open.Stacks[0].Path, "tick > components");
    EXPECT_EQ(open.Stacks[0].InnermostId, inner.Id());
    EXPECT_EQ(open.Stacks[0].InnermostStart, 11);

    clock.Set(20);
    outer.Dispose(); // ends the outer scope from the middle of the stack
    outer.Dispose(); // a second dispose records nothing
    TraceSnapshot afterOuter = ring.SnapshotCore();
    ASSERT_EQ(afterOuter.Stacks.size(), 1u);
    EXPECT_EQ(afterOuter.Stacks[0].Path, "components");
    inner.Dispose();

    TraceSnapshot done = ring.SnapshotCore();
    EXPECT_TRUE(done.Stacks.empty());
    const int32_t thread = done.Records.at(0).ThreadId;
    using K = TraceEventKind;
    using C = TraceCategory;
    // A scope's parent is fixed when it begins: the last record still names the outer scope, which
    // ended before it. Ends carry zeros, not the 4, 5 of the begin or the 7, 8 of the annotation.
    const std::vector<TraceRecord> expected = {
        {1, 10, thread, C::CommandTick, K::Begin, outer.Id(), 0, "tick", 0, 0},
        {2, 11, thread, C::ComponentCalls, K::Begin, inner.Id(), outer.Id(), "components", 4, 5},
        {3, 11, thread, C::ComponentCalls, K::Data, inner.Id(), outer.Id(), "components", 7, 8},
        {4, 11, thread, C::General, K::Instant, 0, inner.Id(), "mark", 1, 2},
        {5, 20, thread, C::CommandTick, K::End, outer.Id(), 0, "tick", 0, 0},
        {6, 20, thread, C::ComponentCalls, K::End, inner.Id(), outer.Id(), "components", 0, 0},
    };
    EXPECT_EQ(done.Records, expected);
    EXPECT_EQ(done.Dropped, 0);
    EXPECT_EQ(done.LatestByCategory.at(C::CommandTick), (CategoryLatest{20, "tick", 0, 0}));
    EXPECT_EQ(done.LatestByCategory.at(C::General), (CategoryLatest{11, "mark", 1, 2}));
}

TEST(TraceEventRing, IsScopeOpenLooksAtEveryThreadByExactName) {
    TraceEventRing ring(16);
    bool open = true;
    TraceScopeHandle elsewhere;
    // The thread is gone after this line, but its scope stays open until the handle is disposed.
    std::jthread([&] { elsewhere = ring.BeginScopeCore(TraceCategory::General, "Load"); }).join();
    EXPECT_TRUE(ring.IsScopeOpenCore("Load", open));
    EXPECT_TRUE(open);
    // The result says whether the ring could answer; the answer itself is in the second argument.
    EXPECT_TRUE(ring.IsScopeOpenCore("load", open));
    EXPECT_FALSE(open);
    elsewhere.Dispose(); // ended on another thread than it began
    EXPECT_TRUE(ring.IsScopeOpenCore("Load", open));
    EXPECT_FALSE(open);
}

TEST(TraceEventRing, ABusyRingDropsEventsAndRecordsEndsLater) {
    GateClock clock;
    clock.Set(5);
    TraceEventRing ring(32, &clock);
    TraceScopeHandle early = ring.BeginScopeCore(TraceCategory::General, "early");

    // Armed after the early scope has begun, because that begin reads the clock too and would
    // block this thread with nobody left to open the gate.
    clock.CloseOnNextReading();
    std::jthread holder([&] { ring.RecordInstantCore(TraceCategory::General, "holding", 0, 0); });
    clock.WaitUntilHeld();

    // Starts as true to show that a busy ring writes false instead of leaving the variable alone.
    bool open = true;
    EXPECT_FALSE(ring.IsScopeOpenCore("early", open));
    EXPECT_FALSE(open);
    TraceScopeHandle missed = ring.BeginScopeCore(TraceCategory::General, "missed");
    EXPECT_EQ(missed.Id(), 0);
    early.Dispose(); // queued for later
    TraceSnapshot busy = ring.SnapshotCore();
    EXPECT_FALSE(busy.Valid);
    // A snapshot that is not valid still carries the drop count and the ring's token.
    EXPECT_EQ(busy.Dropped, 2);
    EXPECT_TRUE(busy.Records.empty());
    EXPECT_EQ(busy.RingToken, ring.RingToken());

    clock.Open();
    // The holder must have left the ring before the snapshot below, which could otherwise find it
    // busy again.
    holder.join();
    clock.Set(50);
    // A handle with id 0 records nothing: the two calls add neither a record nor a drop.
    missed.Annotate(1, 1);
    missed.Dispose();
    TraceSnapshot after = ring.SnapshotCore();
    ASSERT_TRUE(after.Valid);
    EXPECT_EQ(after.Dropped, 2);
    EXPECT_TRUE(after.Stacks.empty());
    // The begin of "early", the held instant, and the queued end, which is recorded after the
    // instant.
    ASSERT_EQ(after.Records.size(), 3u);
    EXPECT_EQ(after.Records[1].Name, "holding");
    EXPECT_EQ(after.Records[2].Kind, TraceEventKind::End);
    EXPECT_EQ(after.Records[2].Name, "early");
    EXPECT_EQ(after.Records[2].Time, 50); // the time of the operation that drained it
}

TEST(TraceEventRing, StaysConsistentUnderConcurrentTracingAndSnapshots) {
    TraceEventRing ring(256);
    std::atomic<bool> stop{false};
    // A failed check returns from the test: the tracers must stop then too,
    // or joining them would wait for ever.
    struct StopOnExit {
        std::atomic<bool>& Stop;
        ~StopOnExit() { Stop.store(true); }
    };
    std::vector<std::jthread> tracers;
    // Declared after the tracers and so destroyed before them: stop is set first, then the threads
    // are joined. In the other order an early return would hang in the join.
    const StopOnExit stopOnExit{stop};
    for (int t = 0; t < 4; ++t)
        tracers.emplace_back([&] {
            while (!stop.load()) {
                TraceScopeHandle outer = ring.BeginScopeCore(TraceCategory::CommandTick, "outer");
                // Neither handle is disposed by hand; each ends its scope when it is destroyed,
                // the inner one first.
                TraceScopeHandle inner = ring.BeginScopeCore(TraceCategory::ComponentCalls, "inner");
                inner.Annotate(1, 2);
                ring.RecordInstantCore(TraceCategory::General, "instant", 3, 4);
            }
        });
    // Snapshots that find the ring busy are simply not valid; look at a
    // good number of valid ones, or at whatever a few seconds give.
    int valid = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (valid < 200 && std::chrono::steady_clock::now() < deadline) {
        TraceSnapshot snapshot = ring.SnapshotCore();
        if (!snapshot.Valid) continue;
        ++valid;
        // Sequences must run without gaps inside a snapshot, even though busy moments drop events.
        for (std::size_t r = 1; r < snapshot.Records.size(); ++r)
            ASSERT_EQ(snapshot.Records[r].Sequence, snapshot.Records[r - 1].Sequence + 1);
        // An end queued while the ring was busy can stay hidden for a moment
        // behind another thread's push (the queue's own rule), so a stack
        // may still show a scope its thread has left: "outer > outer >
        // inner". It holds only the tracers' scopes all the same.
        for (const OpenScopeStack& stack : snapshot.Stacks) {
            std::string_view rest = stack.Path;
            // For "outer > inner" the first cut is 5, giving "outer" and leaving "inner". The next
            // search finds nothing, so the whole rest is the name and the loop ends.
            while (!rest.empty()) {
                const std::size_t cut = rest.find(TraceEventRing::PathSeparator);
                const std::string_view name = rest.substr(0, cut);
                ASSERT_TRUE(name == "outer" || name == "inner") << stack.Path;
                rest = cut == std::string_view::npos ? std::string_view()
                                                     : rest.substr(cut + TraceEventRing::PathSeparator.size());
            }
        }
    }
    stop.store(true);
    // Clearing joins the threads, so nothing competes for the ring and this snapshot has to be
    // valid.
    tracers.clear();
    TraceSnapshot last = ring.SnapshotCore();
    EXPECT_TRUE(last.Valid);
    EXPECT_TRUE(last.Stacks.empty()); // every end arrived, queued ones included
}

TEST(TraceEventRing, EachRingHasItsOwnTokenInEverySnapshot) {
    TraceEventRing first(8);
    TraceEventRing second(8);
    EXPECT_GE(first.RingToken(), 1);
    EXPECT_NE(first.RingToken(), second.RingToken());
    first.RecordInstantCore(TraceCategory::General, "one", 0, 0);
    EXPECT_EQ(first.SnapshotCore().RingToken, first.RingToken());
    EXPECT_EQ(first.SnapshotCore().RingToken, first.SnapshotCore().RingToken);
    // The token does not depend on the contents: this ring has recorded nothing.
    EXPECT_EQ(second.SnapshotCore().RingToken, second.RingToken());
}

} // namespace TraceEventRingTests
} // namespace Veltor
