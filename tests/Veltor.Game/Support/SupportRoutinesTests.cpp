#include "Veltor.Game/Support/ActionSlot.h"
#include "Veltor.Game/Support/IterateSequence.h"
#include "Veltor.Game/Support/ListAndSet.h"
#include "Veltor.Game/Support/MedianOfSorted.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor {
namespace {

TEST(SupportRoutinesTests, IterateSequenceYieldsSeedThenEachResult) {
    std::vector<int> taken;
    for (int v : IterateSequence(3, [](int x) { return x * 2 + 1; })) {
        taken.push_back(v);
        if (taken.size() == 4) break;
    }
    EXPECT_EQ(taken, (std::vector<int>{3, 7, 15, 31}));
}

TEST(SupportRoutinesTests, MedianOfSortedSortsAndTakesTheMiddle) {
    std::vector<int64_t> odd{5, 1, 3};
    EXPECT_EQ(MedianOfSorted(odd), 3);
    EXPECT_EQ(odd, (std::vector<int64_t>{1, 3, 5}));
    std::vector<int64_t> even{4, -7, 10, 1};
    EXPECT_EQ(MedianOfSorted(even), 2); // (1 + 4) / 2, truncated
    std::vector<int64_t> negative{-2, -1};
    EXPECT_EQ(MedianOfSorted(negative), -1); // -3 / 2 toward zero
    std::vector<int64_t> large{INT64_MAX, INT64_MAX};
    EXPECT_EQ(MedianOfSorted(large), INT64_MAX);
    std::vector<int64_t> none;
    EXPECT_THROW(MedianOfSorted(none), IndexOutOfRangeError);
}

TEST(SupportRoutinesTests, ActionSlotSetsFlagsAndRuns) {
    ActionSlot slot;
    EXPECT_THROW(slot.Run(), NullReferenceError);
    int runs = 0;
    slot.SetCallbackWithFlag([&] { ++runs; }, false);
    EXPECT_FALSE(slot.FlagA);
    EXPECT_TRUE(slot.FlagB);
    EXPECT_TRUE(slot.Run());
    slot.SetCallback([&] { runs += 10; });
    EXPECT_TRUE(slot.FlagA);
    slot.Run();
    EXPECT_EQ(runs, 11);
}

TEST(SupportRoutinesTests, ListAndSetKeepsTheFirstOrderAndRefusesRepeats) {
    ListAndSet<std::string> names;
    EXPECT_TRUE(names.Items.empty());
    EXPECT_TRUE(names.Members.empty());
    for (const char* n : {"b", "a", "b", "c"}) names.Add(n);
    EXPECT_EQ(names.Items, (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_TRUE(names.Contains("a"));
    EXPECT_FALSE(names.Add("a"));
}

} // namespace
} // namespace Veltor
