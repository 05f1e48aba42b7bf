/*
 * Tests two ways of joining lists by an optional key, along with two small session helpers.
 * KeyedMergeList keeps a primary and an overriding list and returns the merged result from each
 * setter and from Refresh; UnionByKey joins two lists in a single call. They treat repeated keys
 * differently: the merge keeps repeats within the overriding list, while the union keeps just the
 * first item of a key. Items without a key are never matched with one another in either.
 */
#include "Veltor.Game/Support/InstanceSessionId.h"
#include "Veltor.Game/Support/Collections/KeyedMergeList.h"
#include "Veltor.Game/Support/Threading/RequestGeneration.h"
#include "Veltor.Game/Support/Collections/UnionByKey.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Veltor {
namespace KeyedMergeListTests {

struct Item {
    std::string Name;
    std::optional<std::string> Key;
};

std::optional<std::string> KeyOf(const Item& item) { return item.Key; }

std::vector<std::string> Names(const std::vector<Item>& items) {
    std::vector<std::string> names;
    for (const Item& item : items) names.push_back(item.Name);
    return names;
}

TEST(KeyedMergeListTest, OverridingItemsReplacePrimaryItemsOfTheirKeyAndFollowThem) {
    KeyedMergeList<Item> list(KeyOf);
    EXPECT_TRUE(list.Refresh().empty());
    const std::vector<Item> primary = {{"A", "a"}, {"B", "b"}, {"C", std::nullopt}};
    EXPECT_EQ(Names(list.SetPrimary(&primary)), (std::vector<std::string>{"A", "B", "C"}));
    const std::vector<Item> overriding = {{"B2", "b"}, {"D", std::nullopt}, {"E", "b"}};
    // B goes because b is overridden, while C stays as it has no key. B2 and E share a key and
    // both remain, since the overriding items are not compared among themselves.
    EXPECT_EQ(Names(list.SetOverriding(&overriding)), (std::vector<std::string>{"A", "C", "B2", "D", "E"}));
    EXPECT_EQ(Names(list.Refresh()), (std::vector<std::string>{"A", "C", "B2", "D", "E"}));
    // A null list is an empty one.
    EXPECT_EQ(Names(list.SetOverriding(nullptr)), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(list.SetPrimary(nullptr).empty());
}

TEST(KeyedMergeListTest, KeysCompareOrdinallyAndASelectorIsRequired) {
    KeyedMergeList<Item> list(KeyOf);
    list.SetPrimary(std::vector<Item>{{"A", "key"}});
    EXPECT_EQ(Names(list.SetOverriding(std::vector<Item>{{"B", "KEY"}})), (std::vector<std::string>{"A", "B"}));
    EXPECT_THROW(KeyedMergeList<Item>(nullptr), ArgumentNullError);
    // Null lists are allowed, as the union test shows; it is the null selector that throws.
    EXPECT_THROW(UnionByKey<Item>(nullptr, nullptr, nullptr), ArgumentNullError);
}

TEST(KeyedMergeListTest, BothListsMaySetFromTheirOwnThreads) {
    KeyedMergeList<Item> list(KeyOf);
    std::thread writer([&] {
        // The keys are digits and never equal x, so P is not replaced whichever thread sets its
        // list last.
        for (int i = 0; i < 500; ++i) list.SetPrimary(std::vector<Item>{{"P", std::to_string(i)}});
    });
    for (int i = 0; i < 500; ++i) list.SetOverriding(std::vector<Item>{{"O", "x"}});
    // Joined before the final Refresh, so that both lists have their last values by then.
    writer.join();
    EXPECT_EQ(Names(list.Refresh()), (std::vector<std::string>{"P", "O"}));
}

TEST(UnionByKeyTest, TheFirstItemOfEachKeyAndEveryItemWithoutOneAreKept) {
    const std::vector<Item> first = {{"x", "k1"}, {"y", "k2"}};
    const std::vector<Item> second = {{"z", "k1"}, {"w", std::nullopt}, {"v", std::nullopt}};
    EXPECT_EQ(Names(UnionByKey<Item>(first, second, KeyOf)), (std::vector<std::string>{"x", "y", "w", "v"}));
    // Without the first list, z is the first item with k1 and is kept.
    EXPECT_EQ(Names(UnionByKey<Item>(nullptr, &second, KeyOf)), (std::vector<std::string>{"z", "w", "v"}));
    const std::vector<Item> repeated = {{"a", "k"}, {"b", "k"}};
    EXPECT_EQ(Names(UnionByKey<Item>(&repeated, nullptr, KeyOf)), (std::vector<std::string>{"a"}));
}

TEST(RequestGenerationTest, StopEndsEveryGenerationOnce) {
    const auto token = RequestGeneration::Create();
    EXPECT_EQ(token->Generation(), 0);
    EXPECT_TRUE(token->IsCurrent(0));
    EXPECT_FALSE(token->IsCurrent(1));
    token->Stop();
    EXPECT_EQ(token->Generation(), 1);
    EXPECT_FALSE(token->IsCurrent(0));
    // Stop has moved the generation to 1, yet 1 is not current either: after a stop no generation
    // counts as current, so comparing with Generation() alone is not enough.
    EXPECT_FALSE(token->IsCurrent(1));
    token->Stop();
    EXPECT_EQ(token->Generation(), 1);
}

TEST(InstanceSessionIdTest, OneIdentityPerProcess) {
    EXPECT_EQ(InstanceSessionId().size(), 32u);
    // The same address both times, so callers share one string and do not get a new identity per
    // call.
    EXPECT_EQ(&InstanceSessionId(), &InstanceSessionId());
}

} // namespace KeyedMergeListTests
} // namespace Veltor
