/*
 * Tests a dictionary that raises events carrying keys and walks its entries in the order they were
 * added. Not every change is announced: Add and removal raise the key, Clear and Refresh raise a
 * refresh, but Set is silent whether it adds or overwrites. A listener that must see values
 * written by Set therefore depends on a later Refresh.
 */
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Collections/NotifyingDictionary.h"

#include "TestSupport/ItemEventLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor {
namespace NotifyingDictionaryTests {

using Lines = std::vector<std::string>;
using Testing::ItemEventLog;

TEST(NotifyingDictionary, RaisesTheKeyOfAdditionsAndRemovals) {
    NotifyingDictionary<std::string, int> map;
    ItemEventLog log(map);
    map.Add("b", 1);
    map.AddPair({"a", 2});
    // A duplicate key throws and leaves no line in the log.
    EXPECT_THROW(map.Add("a", 3), ArgumentError);
    map.Set("a", 4);                        // overwrites silently
    map.Set("c", 5);                        // adds silently
    // The log gets a removal of c although it never reported c as added, because Set had stored it
    // silently.
    EXPECT_TRUE(map.RemovePair({"c", 99})); // the value is not compared
    EXPECT_FALSE(map.Remove("c"));
    map.Refresh();
    // Walked in the order the keys were added.
    EXPECT_EQ(Testing::ItemTexts(map.ObservedItems()), (Lines{"b", "a"}));
    map.Clear();
    EXPECT_EQ(log.Lines, (Lines{"added b", "added a", "removed c", "refreshed", "refreshed"}));
}

TEST(NotifyingDictionary, ForwardsTheQueries) {
    NotifyingDictionary<std::string, int> map;
    map.Add("z", 1);
    map.Add("y", 2);
    EXPECT_EQ(map.Get("y"), 2);
    EXPECT_THROW(map.Get("x"), KeyNotFoundError);
    EXPECT_TRUE(map.ContainsKey("z"));
    // Absence is an empty optional here, where Get throws.
    EXPECT_EQ(map.TryGetValue("x"), std::nullopt);
    EXPECT_EQ(map.TryGetValue("z"), 1);
    EXPECT_TRUE(map.ContainsPair({"z", 1}));
    EXPECT_FALSE(map.ContainsPair({"z", 2}));
    EXPECT_EQ(map.Count(), 2);
    EXPECT_FALSE(map.IsReadOnly());
    EXPECT_EQ(map.Keys(), (std::vector<std::string>{"z", "y"}));
    EXPECT_EQ(map.Values(), (std::vector<int>{1, 2}));

    // Three slots hold the two entries from index 1 on; from index 2 only one slot is left, so
    // that copy is refused.
    std::vector<std::pair<std::string, int>> array(3);
    map.CopyTo(array, 1);
    EXPECT_EQ(array[1], (std::pair<std::string, int>{"z", 1}));
    EXPECT_THROW(map.CopyTo(array, 2), ArgumentError);
    std::vector<std::string> walked;
    for (const auto& [key, value] : map) walked.push_back(key + std::to_string(value));
    EXPECT_EQ(walked, (std::vector<std::string>{"z1", "y2"}));
}

} // namespace NotifyingDictionaryTests
} // namespace Veltor
