/*
 * Tests the dictionary variant kept in key order, here descending through std::greater. A new key
 * may land anywhere in the walk, so an addition raises a refresh in place of the key, while a
 * removal still names its key.
 */
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Collections/NotifyingSortedDictionary.h"

#include "TestSupport/ItemEventLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Veltor {
namespace NotifyingSortedDictionaryTests {

using Lines = std::vector<std::string>;
using Testing::ItemEventLog;

TEST(NotifyingSortedDictionary, AddsRefreshAndTheWalkFollowsTheKeyOrder) {
    NotifyingSortedDictionary<int, std::string, std::greater<int>> map;
    ItemEventLog log(map);
    map.Add(1, "one");
    map.AddPair({3, "three"}); // through the override
    NotifyingDictionary<int, std::string, std::map<int, std::string, std::greater<int>>>& base = map;
    // Called through the base reference, yet the log shows a refresh, so the derived Add runs here
    // too.
    base.Add(2, "two");
    EXPECT_THROW(map.Add(2, "again"), ArgumentError);
    EXPECT_TRUE(map.Remove(1));
    // Stores the new key without an event, so the log ends with the removal.
    map.Set(0, "zero");
    EXPECT_EQ(Testing::ItemTexts(map.ObservedItems()), (Lines{"3", "2", "0"}));
    EXPECT_EQ(map.Values(), (std::vector<std::string>{"three", "two", "zero"}));
    EXPECT_EQ(log.Lines, (Lines{"refreshed", "refreshed", "refreshed", "removed 1"}));
}

} // namespace NotifyingSortedDictionaryTests
} // namespace Veltor
