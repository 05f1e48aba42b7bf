/*
 * Checks the small helpers around stored values: an addition that reports overflow, fixed time
 * spans, a null test, a set-based name filter and a pair that passes its second value to a
 * callback. The tests share no state, and each drives one helper directly with values at its
 * edges.
 */
#include "Veltor.Mods.Yarv2/StorageValues/Helpers/IsNullItem.h"
#include "Veltor.Mods.Yarv2/StorageValues/Helpers/NameSetFilter.h"
#include "Veltor.Mods.Yarv2/StorageValues/Helpers/StorageValuePair.h"
#include "Veltor.Mods.Yarv2/StorageValues/Helpers/TryCheckedAdd.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageDurations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {
namespace StorageHelpersTests {

// The 64-bit value and the 32-bit addend are summed in 64 bits: 0 plus the smallest int32_t fits,
// while the same addend on Min does not. Max - 1 plus 1 lands exactly on Max and still counts as
// fitting.
TEST(TryCheckedAdd, AnswersTheSumOrFalseWithZeroWithoutRaising) {
    constexpr int64_t Max = std::numeric_limits<int64_t>::max();
    constexpr int64_t Min = std::numeric_limits<int64_t>::min();
    struct Case {
        int64_t value;
        int32_t addend;
        bool fits;
        int64_t sum;
    };
    for (const Case& c : {Case{Max, 1, false, 0}, Case{Min, -1, false, 0}, Case{5, -7, true, -2},
                          Case{Max, 0, true, Max}, Case{Min, 0, true, Min}, Case{Max - 1, 1, true, Max},
                          Case{Min, std::numeric_limits<int32_t>::min(), false, 0},
                          Case{0, std::numeric_limits<int32_t>::min(), true, std::numeric_limits<int32_t>::min()}}) {
        // Starts at a value that no case expects, so a refused addition that left its output
        // untouched would be noticed.
        int64_t sum = 99;
        EXPECT_EQ(TryCheckedAdd(c.value, c.addend, sum), c.fits) << c.value << " + " << c.addend;
        EXPECT_EQ(sum, c.sum) << c.value << " + " << c.addend;
    }
}

TEST(StorageDurations, TheSevenSpansInTicks) {
    // This local is a number of ticks; StorageDurations::Second in the table is one of the spans,
    // 30 of these long.
    constexpr int64_t Second = StorageDurations::TicksPerSecond;
    struct Case {
        StorageDurations::Ticks span;
        int64_t ticks;
    };
    for (const Case& c :
         {Case{StorageDurations::First, 7 * StorageDurations::TicksPerDay}, Case{StorageDurations::Second, 30 * Second},
          Case{StorageDurations::Third, 10 * Second}, Case{StorageDurations::Fourth, 10 * Second},
          Case{StorageDurations::Fifth, 5 * Second}, Case{StorageDurations::Sixth, 30 * 60 * Second},
          Case{StorageDurations::Seventh, 90 * Second}})
        EXPECT_EQ(c.span.count(), c.ticks);
    // Comparing counts alone would not notice a wrong tick period. Converting through chrono does:
    // seven days must come out as 168 hours.
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::hours>(StorageDurations::First).count(), 7 * 24);
}

TEST(IsNullItem, OnlyAnAbsentPointerOrOptionalIsNull) {
    const int value = 0;
    EXPECT_TRUE(IsNullItem(static_cast<const int*>(nullptr)));
    EXPECT_FALSE(IsNullItem(&value));
    EXPECT_TRUE(IsNullItem(std::shared_ptr<int>()));
    // The pointer is what is tested, not the zero it points to.
    EXPECT_FALSE(IsNullItem(std::make_shared<int>(0)));
    EXPECT_TRUE(IsNullItem(std::optional<std::string>()));
    EXPECT_FALSE(IsNullItem(std::optional<std::string>("")));
    // A value type is never null, not even its zero.
    EXPECT_FALSE(IsNullItem(0));
    EXPECT_FALSE(IsNullItem(std::string()));
}

// Compares names without letter case, to show whose comparer decides.
struct CaseBlind {
    using is_transparent = void;
    // Folds only the ASCII capitals, so bytes of multi-byte UTF-8 characters stay as they are.
    static char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
    bool operator()(std::string_view a, std::string_view b) const {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](char x, char y) { return Lower(x) < Lower(y); });
    }
};

// The same question, whether "A" is absent, gets opposite answers: true for the exact set, which
// holds "a", and false for the CaseBlind set. Calling the filter like a function answers as
// NotInSet does, and a null set is refused at construction.
TEST(NameSetFilter, PassesWhatTheSetDoesNotHoldByTheSetsComparer) {
    const auto exact =
        std::make_shared<const std::set<std::string, std::less<>>>(std::set<std::string, std::less<>>{"a", "B"});
    const NameSetFilter filter(exact);
    EXPECT_FALSE(filter.NotInSet(std::string_view("a")));
    EXPECT_TRUE(filter.NotInSet(std::string_view("A")));
    EXPECT_TRUE(filter(std::string("c")));
    const auto blind = std::make_shared<const std::set<std::string, CaseBlind>>(std::set<std::string, CaseBlind>{"a"});
    EXPECT_FALSE(NameSetFilter(blind).NotInSet(std::string_view("A")));
    EXPECT_THROW(NameSetFilter(std::shared_ptr<const std::set<std::string>>()), ArgumentNullError);
}

// The callback receives the stored second value first and the argument after it, and its return
// value comes back unchanged: 40 and 2 give 42, 40 and "n" give "n40".
TEST(StorageValuePair, ForwardHandsTheSecondValueAndTheArgumentOn) {
    const StorageValuePair<std::string, int> pair("first", 40);
    EXPECT_EQ(pair.Forward([](int second, int argument) { return second + argument; }, 2), 42);
    EXPECT_EQ(
        pair.Forward([](const int& second, const std::string& argument) { return argument + std::to_string(second); },
                     std::string("n")),
        "n40");
}

} // namespace StorageHelpersTests
} // namespace Veltor::Yarv2
