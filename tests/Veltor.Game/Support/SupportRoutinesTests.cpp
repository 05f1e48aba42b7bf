/*
 * Each test drives one small support helper: a lazy sequence, a sorting median, a callback slot,
 * an ordered set, a named value and a value recomputed per read. The tests share no state, so they
 * can run alone or in any order. Where a helper changes its argument or holds a readied result,
 * the test checks that effect beside the returned value.
 */
#include "Veltor.Game/Support/Values/ActionSlot.h"
#include "Veltor.Game/Support/Collections/IterateSequence.h"
#include "Veltor.Game/Support/Collections/ListAndSet.h"
#include "Veltor.Game/Support/Collections/MedianOfSorted.h"
#include "Veltor.Game/Support/Values/NamedValue.h"
#include "Veltor.Game/Support/Values/RecomputedValue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <unordered_set>
#include <string>
#include <vector>

namespace Veltor {
namespace SupportRoutinesTests {

TEST(SupportRoutinesTests, IterateSequenceYieldsSeedThenEachResult) {
    std::vector<int> taken;
    // The sequence gets no end condition, so the break below is what stops the loop. The seed 3
    // comes first, then 3 * 2 + 1 = 7, 15 and 31.
    for (int v : IterateSequence(3, [](int x) { return x * 2 + 1; })) {
        taken.push_back(v);
        if (taken.size() == 4) break;
    }
    EXPECT_EQ(taken, (std::vector<int>{3, 7, 15, 31}));
}

TEST(SupportRoutinesTests, MedianOfSortedSortsAndTakesTheMiddle) {
    std::vector<int64_t> odd{5, 1, 3};
    EXPECT_EQ(MedianOfSorted(odd), 3);
    // The caller's vector itself is left sorted, so code that still needs the old order must copy
    // it first.
    EXPECT_EQ(odd, (std::vector<int64_t>{1, 3, 5}));
    std::vector<int64_t> even{4, -7, 10, 1};
    EXPECT_EQ(MedianOfSorted(even), 2); // (1 + 4) / 2, truncated
    std::vector<int64_t> negative{-2, -1};
    EXPECT_EQ(MedianOfSorted(negative), -1); // -3 / 2 toward zero
    // The sum of the two middle values does not fit int64_t here, so the mean must not be formed
    // by plain addition.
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
    // The first Run adds 1 and the second adds 10. A total of 11 shows that SetCallback replaced
    // the earlier callback; keeping both would give 12.
    EXPECT_EQ(runs, 11);
}

TEST(SupportRoutinesTests, ListAndSetKeepsTheFirstOrderAndRefusesRepeats) {
    ListAndSet<std::string> names;
    EXPECT_TRUE(names.Items.empty());
    EXPECT_TRUE(names.Members.empty());
    // The second "b" is dropped and does not move the first one.
    for (const char* n : {"b", "a", "b", "c"}) names.Add(n);
    EXPECT_EQ(names.Items, (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_TRUE(names.Contains("a"));
    EXPECT_FALSE(names.Add("a"));
}

TEST(SupportRoutinesTests, NamedValuesCompareByNameTextAndValue) {
    NamedValue<double> a("fps", 60.0);
    EXPECT_EQ(a, NamedValue<double>(std::string("fps"), 60.0));
    EXPECT_NE(a, NamedValue<double>("fps", 59.0));
    EXPECT_NE(a, NamedValue<double>("tick", 60.0));
    EXPECT_EQ(NamedValue<int>(static_cast<const char*>(nullptr), 1).Name, "");
    // Equal values must also hash alike, or the set could keep both.
    std::unordered_set<NamedValue<double>> set{a, NamedValue<double>("fps", 60.0)};
    EXPECT_EQ(set.size(), 1u);
}

TEST(SupportRoutinesTests, RecomputedValueComputesAgainAfterEachRead) {
    int computed = 0;
    RecomputedValue<int> value([&] { return ++computed; });
    EXPECT_EQ(value.Read(), 1);
    EXPECT_EQ(value.Read(), 2);
    // Compute readies the third value ahead of time. The next Read hands it over and clears it, so
    // the callback count stays at 3.
    value.Compute();
    EXPECT_TRUE(value.IsPresent());
    EXPECT_EQ(value.Read(), 3); // the readied value, not a fourth
    EXPECT_FALSE(value.IsPresent());
    EXPECT_EQ(computed, 3);

    EXPECT_EQ(RequiredValue(std::optional<double>(2.5)), 2.5);
    EXPECT_THROW(RequiredValue(std::optional<double>()), InvalidOperationError);
}

} // namespace SupportRoutinesTests
} // namespace Veltor
