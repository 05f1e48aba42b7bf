/*
 * Tests a list that forwards its operations to storage and raises an event for each successful
 * change. The event depends on the operation called, not on its effect: Add reports the item,
 * while Insert reports only a refresh, even at the end. Remove reports the item and RemoveAt the
 * position. Queries and failed operations raise nothing.
 */
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Collections/NotifyingList.h"

#include "TestSupport/ItemEventLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor {
namespace NotifyingListTests {

using Lines = std::vector<std::string>;
using Testing::ItemEventLog;

TEST(NotifyingList, RaisesTheEventOfEachOperation) {
    NotifyingList<std::string> list;
    ItemEventLog log(list);
    list.Add("a");
    list.Add("b");
    list.Insert(1, "c");
    list.Set(0, "d");
    // The list is d, c, b, so this names c. The log must still say c although the removal moves b
    // into that place.
    EXPECT_TRUE(list.Remove(list[1])); // an item of the list itself
    EXPECT_FALSE(list.Remove("x"));
    list.RemoveAt(1);
    list.Refresh();
    EXPECT_EQ(Testing::ItemTexts(list.ObservedItems()), (Lines{"d"}));
    list.Clear();
    EXPECT_EQ(log.Lines, (Lines{"added a", "added b", "refreshed", "replaced a d", "removed c", "removedAt 1",
                                "refreshed", "refreshed"}));
    EXPECT_EQ(list.Count(), 0);
}

TEST(NotifyingList, ForwardsTheQueriesAndRaisesNothingForFailures) {
    NotifyingList<int> list;
    for (int v : {5, 6, 7}) list.Add(v);
    ItemEventLog log(list);
    EXPECT_EQ(list[2], 7);
    EXPECT_TRUE(list.Contains(6));
    EXPECT_EQ(list.IndexOf(8), -1);
    EXPECT_FALSE(list.IsReadOnly());
    EXPECT_EQ(std::vector<int>(list.begin(), list.end()), (std::vector<int>{5, 6, 7}));

    std::vector<int> array(5, 0);
    // Three items from index 2 exactly fill the five slots; starting at 3 would need six.
    list.CopyTo(array, 2);
    EXPECT_EQ(array, (std::vector<int>{0, 0, 5, 6, 7}));
    EXPECT_THROW(list.CopyTo(array, 3), ArgumentError);
    EXPECT_THROW(list.CopyTo(array, -1), ArgumentOutOfRangeError);

    // Position 3, the count, would still be a valid insert; 4 leaves a gap.
    EXPECT_THROW(list.Insert(4, 1), ArgumentOutOfRangeError);
    EXPECT_THROW(list.RemoveAt(3), ArgumentOutOfRangeError);
    EXPECT_THROW(list.Set(-1, 1), ArgumentOutOfRangeError);
    EXPECT_THROW(list[3], ArgumentOutOfRangeError);
    EXPECT_TRUE(log.Lines.empty());
}

TEST(NotifyingList, AnInsertAtTheEndRefreshesAndAnEqualValueStillReplaces) {
    NotifyingList<std::string> list;
    list.Add("a");
    ItemEventLog log(list);
    list.Insert(1, "b");
    list.Set(0, "a");
    EXPECT_EQ(log.Lines, (Lines{"refreshed", "replaced a a"}));
}

} // namespace NotifyingListTests
} // namespace Veltor
