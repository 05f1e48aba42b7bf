/*
 * Tests an observable list whose changes are recorded as text by an event log subscribed to it. A
 * public operation goes through an overridable step that changes the list and then raises the
 * event, so a derived class can refuse a change before anything happens. Failed changes raise
 * nothing, and changes made directly to a shared underlying vector go unnoticed. Handlers run in
 * the thread that makes the change, and an exception from one reaches the caller.
 */
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Collections/NotifyingCollection.h"

#include "TestSupport/ItemEventLog.h"

#include <gtest/gtest.h>

#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Veltor {
namespace NotifyingCollectionTests {

using Lines = std::vector<std::string>;
using Testing::ItemEventLog;

TEST(NotifyingCollection, ReportsEachChangeThroughItsStep) {
    NotifyingCollection<std::string> items;
    ItemEventLog log(items);
    items.Add("a");
    items.Add("b");
    // An insert in front is still reported as an addition, without its position.
    items.Insert(0, "c");
    items.Set(1, "d");
    items.Set(1, "d");
    // The list is c, d, b here, so removing b by value is reported by its position, 2. The failed
    // removal of x below leaves no line in the log.
    EXPECT_TRUE(items.Remove("b"));
    EXPECT_FALSE(items.Remove("x"));
    items.RemoveAt(0);
    EXPECT_EQ(Testing::ItemTexts(items.ObservedItems()), (Lines{"d"}));
    items.Clear();
    // Clearing an empty list still raises refreshed.
    items.Clear();
    EXPECT_EQ(log.Lines, (Lines{"added a", "added b", "added c", "replaced a d", "replaced d d", "removedAt 2",
                                "removedAt 0", "refreshed", "refreshed"}));
}

TEST(NotifyingCollection, AFailedChangeRaisesNothing) {
    NotifyingCollection<int> items;
    items.Add(1);
    ItemEventLog log(items);
    // With one item, positions 0 and 1 are valid for an insert, but only 0 for a replacement.
    EXPECT_THROW(items.Insert(2, 5), ArgumentOutOfRangeError);
    EXPECT_THROW(items.Set(1, 5), ArgumentOutOfRangeError);
    EXPECT_THROW(items.RemoveAt(-1), ArgumentOutOfRangeError);
    EXPECT_THROW(items[1], ArgumentOutOfRangeError);
    EXPECT_TRUE(log.Lines.empty());
    EXPECT_EQ(items.Count(), 1);
}

TEST(NotifyingCollection, WorksOnASharedListWithoutCopying) {
    auto list = std::make_shared<std::vector<int>>(std::vector<int>{1, 2});
    NotifyingCollection<int> items(list);
    ItemEventLog log(items);
    list->push_back(3); // a direct change raises nothing
    EXPECT_EQ(items.Count(), 3);
    EXPECT_EQ(items.IndexOf(3), 2);
    items.Add(4);
    EXPECT_EQ(*list, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(log.Lines, (Lines{"added 4"}));
    EXPECT_THROW(NotifyingCollection<int>(nullptr), ArgumentNullError);
}

// A derived collection can add to or replace a step.
class Rejecting : public NotifyingCollection<int> {
protected:
    void InsertItem(int32_t index, int item) override {
        if (item < 0) throw ArgumentOutOfRangeError("item");
        // Reached only for accepted items; the base step makes the change and raises the event.
        NotifyingCollection<int>::InsertItem(index, item);
    }
};

TEST(NotifyingCollection, DerivedStepsApplyToThePublicOperations) {
    Rejecting items;
    ItemEventLog log(items);
    items.Add(1);
    EXPECT_THROW(items.Insert(0, -1), ArgumentOutOfRangeError);
    EXPECT_EQ(log.Lines, (Lines{"added 1"}));
}

TEST(NotifyingCollection, HandlersComeAndGoAcrossThreads) {
    NotifyingCollection<int> items;
    items.Add(0); // no subscribers: nothing to see, nothing fails
    constexpr int threads = 8;
    // Holds the threads until all eight are ready, so that their subscriptions overlap.
    std::latch start(threads);
    std::vector<EventHandlerId> ids(threads);
    // Needs no lock: the handlers run only in the Clear calls on this thread, after the workers
    // have joined.
    int calls = 0;
    {
        std::vector<std::jthread> workers;
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([&, t] {
                start.arrive_and_wait();
                ids[t] = items.AddRefreshed([&](NotifyingItems&) { ++calls; });
            });
    }
    items.Clear();
    EXPECT_EQ(calls, threads);
    EXPECT_TRUE(items.RemoveRefreshed(ids[0]));
    EXPECT_FALSE(items.RemoveRefreshed(ids[0]));
    EXPECT_FALSE(items.RemoveItemAdded(ids[1])); // never subscribed there
    items.Clear();
    // Eight calls from the first Clear and seven from the second, as one handler was removed: 15.
    EXPECT_EQ(calls, 2 * threads - 1);
}

TEST(NotifyingCollection, AThrowingHandlerStopsTheLaterOnesButNotTheChange) {
    NotifyingCollection<int> items;
    int later = 0;
    items.AddItemAdded([](NotifyingItems&, const std::any&) { throw ContentError("refused"); });
    items.AddItemAdded([&](NotifyingItems&, const std::any&) { ++later; });
    EXPECT_THROW(items.Add(1), ContentError);
    // The item was stored before the handlers ran, and the exception does not undo that.
    EXPECT_EQ(items.Count(), 1);
    EXPECT_EQ(later, 0);
}

} // namespace NotifyingCollectionTests
} // namespace Veltor
