/*
 * Checks a cache that remembers one key and its result, and recomputes when a different key is
 * asked for. Values carry a call number or the functions count their calls, so that a reused
 * result can be told from a fresh one. An override replaces the remembered result without running
 * the function, and is dropped once another key is computed. KeyedValueCache and LastKeyMemo are
 * put through the same behaviour.
 */
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Values/LastResultCache.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor {
namespace LastResultCacheTests {

using Key = std::shared_ptr<const std::string>;

struct Counting {
    int calls = 0;
    // The lambda holds this, so a Counting must stay where it was built: a copy's cache would go
    // on counting in the original.
    LastResultCache<Key, std::string> cache{[this](const Key& key) {
        ++calls;
        return key ? *key + std::to_string(calls) : "none" + std::to_string(calls);
    }};
};

TEST(LastResultCache, RecomputesOnlyWhenTheKeyChanges) {
    Counting c;
    auto a = std::make_shared<const std::string>("a");
    auto b = std::make_shared<const std::string>("b");
    EXPECT_EQ(c.cache.Get(a), "a1");
    EXPECT_EQ(c.cache.Get(a), "a1");
    EXPECT_EQ(c.cache.Get(b), "b2");
    EXPECT_EQ(c.cache.Get(nullptr), "none3");
    EXPECT_EQ(c.cache.Get(nullptr), "none3");
    // Only the latest key is kept, so returning to a computes a fourth time although a1 was
    // returned earlier.
    EXPECT_EQ(c.cache.Get(a), "a4");
    EXPECT_EQ(c.calls, 4);
}

TEST(LastResultCache, AnOverrideLastsUntilTheKeyChanges) {
    Counting c;
    auto a = std::make_shared<const std::string>("a");
    c.cache.Get(a);
    c.cache.SetOverride("forced");
    EXPECT_EQ(c.cache.Get(a), "forced");
    // The suffix is 2 because the override did not run the function: call 1 was for a, call 2 is
    // for the null key.
    EXPECT_EQ(c.cache.Get(nullptr), "none2");
    EXPECT_EQ(c.cache.Get(nullptr), "none2");
}

TEST(LastResultCache, AnOverrideBeforeAnyComputationServesTheEmptyKey) {
    Counting c;
    c.cache.SetOverride("early");
    // With nothing computed yet, the null key already counts as the current one, so the override
    // answers it with no call.
    EXPECT_EQ(c.cache.Get(nullptr), "early");
    EXPECT_EQ(c.calls, 0);
    EXPECT_EQ(c.cache.Get(std::make_shared<const std::string>("k")), "k1");
}

TEST(LastResultCache, AFailingFunctionLeavesTheCacheAsItWas) {
    int calls = 0;
    LastResultCache<int, int> cache([&](int key) {
        if (++calls == 2) throw ContentError("fails once");
        return key * 10;
    });
    EXPECT_EQ(cache.Get(1), 10);
    EXPECT_THROW(cache.Get(2), ContentError);
    // Key 2 is not paired with key 1's value: it is computed again.
    EXPECT_EQ(cache.Get(2), 20);
    // Key 2 has displaced key 1, so this is call 4, after the first success, the failure and the
    // retry.
    EXPECT_EQ(cache.Get(1), 10);
    EXPECT_EQ(calls, 4);
    EXPECT_THROW((LastResultCache<int, int>(nullptr)), ArgumentNullError);
}

TEST(LastResultCache, UnderItsOtherNamesOverridesAndMemoisesAsItDoes) {
    int calls = 0;
    KeyedValueCache<std::optional<int>, int> cache([&](const std::optional<int>& k) {
        ++calls;
        return *k * 2;
    });
    EXPECT_EQ(cache.Get(3), 6);
    EXPECT_EQ(cache.Get(3), 6);
    EXPECT_EQ(calls, 1);
    cache.Override(100);
    EXPECT_EQ(cache.Get(3), 100);
    EXPECT_EQ(cache.Get(4), 8);
    // The override of 100 went when key 4 was computed, so key 3 is worked out afresh as the third
    // call.
    EXPECT_EQ(cache.Get(3), 6);
    EXPECT_EQ(calls, 3);

    std::vector<std::string> computed;
    LastKeyMemo<std::string, std::size_t> memo([&](const std::string& key) {
        computed.push_back(key);
        return key.size();
    });
    for (const char* key : {"a", "a", "b", "a"}) memo.Get(key);
    EXPECT_EQ(computed, (std::vector<std::string>{"a", "b", "a"}));
}

} // namespace LastResultCacheTests
} // namespace Veltor
