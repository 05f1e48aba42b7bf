/*
 * Checks a table of four-number entries that is keyed by the second number and walked in the order
 * in which keys were first stored. Storing a known key replaces its values in place, and the walk
 * must cope with entries added while it runs.
 */
#include "Veltor.Mods.Common/Markers/KeyedEntrySet.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor::Common {
namespace KeyedEntrySetTests {

std::vector<KeyedEntry> Listed(const KeyedEntrySet& set) {
    std::vector<KeyedEntry> all;
    for (const KeyedEntry& e : set.Entries()) all.push_back(e);
    return all;
}

TEST(KeyedEntrySet, ListsEntriesInStoreOrderWithTheKeySecond) {
    KeyedEntrySet set;
    EXPECT_TRUE(Listed(set).empty());
    set.Store(1, 7, 2, 3);
    EXPECT_EQ(Listed(set), (std::vector<KeyedEntry>{{1, 7, 2, 3}}));
    set.Store(-4, 2, 5, 6);
    set.Store(9, 7, 8, 0); // the key keeps its place and takes the new values
    EXPECT_EQ(Listed(set), (std::vector<KeyedEntry>{{9, 7, 8, 0}, {-4, 2, 5, 6}}));
    EXPECT_EQ(set.Count(), 2);
}

TEST(KeyedEntrySet, AnEntryStoredDuringTheWalkIsStillListed) {
    KeyedEntrySet set;
    set.Store(0, 1, 0, 0);
    std::vector<int32_t> keys;
    for (const KeyedEntry& e : set.Entries()) {
        keys.push_back(e.Key);
        // Each key below 40 stores its double plus one: 1 adds 3, and so on until 31 adds 63,
        // which adds nothing and ends the walk.
        if (e.Key < 40) set.Store(0, e.Key * 2 + 1, 0, 0); // enough to move the table's storage
    }
    EXPECT_EQ(keys, (std::vector<int32_t>{1, 3, 7, 15, 31, 63}));
}

} // namespace KeyedEntrySetTests
} // namespace Veltor::Common
