/*
 * Checks an event whose handlers are called in the order they were added and removed by the id
 * that Add returned. A raise works on the handlers present when it began, so changes made by a
 * handler count from the next raise. The threaded tests add and remove from several threads and
 * compare the final count with what must be left.
 */
#include "Veltor.Game/Support/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace Veltor {
namespace EventTests {

TEST(Event, RaisesHandlersInOrderAndRemovesThem) {
    Event<int> changed;
    std::vector<std::string> calls;
    auto a = changed.Add([&](int v) { calls.push_back("a" + std::to_string(v)); });
    changed.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
    changed.Raise(1);
    EXPECT_TRUE(changed.Remove(a));
    EXPECT_FALSE(changed.Remove(a));
    // Add does not give out 0 as an id, so a variable still at 0 can be passed to Remove without
    // effect.
    EXPECT_FALSE(changed.Remove(0));
    changed.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
    EXPECT_EQ(changed.Count(), 1u);
}

// An event that never had a handler holds no list: every operation on it
// must still behave, and a first Add after them must work.
TEST(Event, AnEventThatNeverHadAHandlerBehavesAsEmpty) {
    for (const bool clearFirst : {false, true}) {
        Event<int> fresh;
        fresh.Raise(1);
        EXPECT_FALSE(fresh.Remove(1));
        if (clearFirst) fresh.Clear();
        EXPECT_TRUE(fresh.Empty());
        std::vector<int> seen;
        const EventHandlerId id = fresh.Add([&](int v) { seen.push_back(v); });
        EXPECT_NE(id, 0u);
        fresh.Raise(2);
        EXPECT_EQ(fresh.Count(), 1u);
        EXPECT_TRUE(fresh.Remove(id));
        fresh.Raise(3);
        EXPECT_EQ(seen, (std::vector<int>{2})) << "clear first: " << clearFirst;
    }
}

TEST(Event, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    Event<> fired;
    std::vector<std::string> calls;
    // The first handler reads both ids through references when it runs, by which time both have
    // been assigned.
    EventHandlerId self = 0, other = 0;
    self = fired.Add([&] {
        calls.push_back("self");
        fired.Remove(self);
        fired.Remove(other);
        fired.Add([&] { calls.push_back("added"); });
    });
    other = fired.Add([&] { calls.push_back("other"); });
    // The first raise calls "self" and then "other", although "other" was removed meanwhile. The
    // second finds just the added handler.
    fired.Raise();
    fired.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "other", "added"}));
}

TEST(Event, ConcurrentAddsAreAllKept) {
    Event<> fired;
    constexpr int threads = 8, perThread = 200;
    std::vector<std::jthread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            for (int i = 0; i < perThread; ++i) fired.Add([] {});
        });
    // Clearing the vector joins the workers, so the count is read after the last Add.
    workers.clear();
    EXPECT_EQ(fired.Count(), static_cast<std::size_t>(threads * perThread));
}

// Adds and removes racing on several threads: the count an empty raise
// trusts must end as the newest list's, never zero with handlers left.
TEST(Event, ConcurrentAddsAndRemovesLeaveTheRightCount) {
    Event<> fired;
    constexpr int threads = 8, rounds = 300;
    std::vector<std::jthread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&fired, t] {
            for (int i = 0; i < rounds; ++i) {
                const EventHandlerId id = fired.Add([] {});
                // Threads with an even t remove everything they add; those with an odd t keep the
                // handlers of odd rounds.
                if (i % 2 == 0 || t % 2 == 0) fired.Remove(id);
            }
        });
    workers.clear();
    int calls = 0;
    fired.Add([&calls] { ++calls; });
    fired.Raise();
    // Four threads keep 150 handlers each, 600 in all, and the counting handler makes 601.
    const std::size_t kept = static_cast<std::size_t>(threads / 2 * rounds / 2) + 1;
    EXPECT_EQ(fired.Count(), kept);
    EXPECT_EQ(calls, 1);

    fired.Clear();
    EXPECT_TRUE(fired.Empty());
    fired.Raise();
    EXPECT_EQ(calls, 1);
}

} // namespace EventTests
} // namespace Veltor
