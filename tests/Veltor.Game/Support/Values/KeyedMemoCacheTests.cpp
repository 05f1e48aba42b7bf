/*
 * Exercises a cache that computes a value per key on first request and stores it, through both its
 * KeyedMemoCache and FactoryCache names. The factories count their calls, and most expectations
 * compare that count with the values returned, which shows whether an answer was stored or
 * computed anew. Lookups that only ask, such as ContainsKey and TryGetValue, must leave the count
 * alone, while Get may raise it. One test races sixteen threads on a single key.
 */
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Values/KeyedMemoCache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <string>
#include <thread>
#include <vector>
#include <vector>

namespace Veltor {
namespace KeyedMemoCacheTests {

TEST(KeyedMemoCache, ComputesEachKeyOnceAndKeepsItUntilCleared) {
    int calls = 0;
    KeyedMemoCache<std::string, int> cache([&](const std::string& key) {
        ++calls;
        // The call number is part of the value, so a recomputation shows in the result. "abc" on
        // call 1 gives 3 * 10 + 1 = 31, "z" on call 2 gives 12, and "abc" after Clear, on call 3,
        // gives 33.
        return static_cast<int>(key.size()) * 10 + calls;
    });
    EXPECT_FALSE(cache.ContainsKey("abc"));
    EXPECT_EQ(cache.TryGetValue("abc"), std::nullopt);
    EXPECT_EQ(calls, 0);

    EXPECT_EQ(cache.Get("abc"), 31);
    EXPECT_EQ(cache["abc"], 31);
    EXPECT_EQ(cache.Get(std::string_view("z")), 12);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(cache.TryGetValue("abc"), 31);
    EXPECT_EQ(cache.Count(), 2u);
    EXPECT_EQ(cache.Keys(), (std::vector<std::string>{"abc", "z"}));
    EXPECT_EQ(cache.Entries(), (std::vector<std::pair<std::string, int>>{{"abc", 31}, {"z", 12}}));

    cache.Clear();
    EXPECT_FALSE(cache.ContainsKey("abc"));
    EXPECT_EQ(cache.Get("abc"), 33);
    EXPECT_EQ(calls, 3);
}

TEST(KeyedMemoCache, AFailingFactoryStoresNothing) {
    int calls = 0;
    KeyedMemoCache<int, int> cache([&](int key) {
        // The count rises before the throw, so the second Get(4) takes the other path and returns
        // 8. A cache that remembered the failure would leave the count at 1.
        if (++calls == 1) throw ContentError("first call fails");
        return key * 2;
    });
    EXPECT_THROW(cache.Get(4), ContentError);
    EXPECT_FALSE(cache.ContainsKey(4));
    EXPECT_EQ(cache.Get(4), 8);
    EXPECT_EQ(calls, 2);
}

TEST(KeyedMemoCache, RefusesAnEmptyFactory) {
    try {
        KeyedMemoCache<int, int> cache(nullptr);
        FAIL();
    } catch (const ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "factory");
    }
}

TEST(KeyedMemoCache, ConcurrentRequestsForOneKeyAllGetTheStoredValue) {
    constexpr int threads = 16;
    std::atomic<int> calls{0};
    // Holds the workers until all sixteen have arrived, so that their Get calls overlap as far as
    // possible.
    std::latch start(threads);
    KeyedMemoCache<int, int> cache([&](int) {
        // Every call yields a different value, so a caller handed its own
        // result instead of the stored one would show.
        int value = calls.fetch_add(1) + 1;
        std::this_thread::yield();
        return value;
    });
    std::vector<int> seen(threads);
    {
        // The jthreads join when this block ends, so seen is complete and no longer written to
        // when it is read below.
        std::vector<std::jthread> workers;
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([&, t] {
                start.arrive_and_wait();
                seen[t] = cache.Get(7);
            });
    }
    int stored = *cache.TryGetValue(7);
    for (int value : seen) EXPECT_EQ(value, stored);
    // Racing threads may each run the factory, so only a lower bound holds. What is fixed is that
    // one value is stored and every thread receives it.
    EXPECT_GE(calls.load(), 1);
    EXPECT_EQ(cache.Count(), 1u);
}

TEST(KeyedMemoCache, AsAFactoryCacheAnswersWithoutProducing) {
    int calls = 0;
    FactoryCache<std::string, int> cache([&](const std::string& key) {
        ++calls;
        return static_cast<int>(key.size());
    });
    int value = -1;
    EXPECT_FALSE(cache.TryGetValue(std::string("abc"), value));
    // A miss overwrites the output with 0 instead of leaving the -1 put there beforehand.
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(cache.ContainsKey(std::string("abc")));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(cache.Get(std::string("abc")), 3);
    EXPECT_EQ(cache.Get(std::string("abc")), 3);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(cache.TryGetValue(std::string("abc"), value));
    EXPECT_EQ(value, 3);
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_EQ(cache.Values(), std::vector<int>{3});
}

} // namespace KeyedMemoCacheTests
} // namespace Veltor
