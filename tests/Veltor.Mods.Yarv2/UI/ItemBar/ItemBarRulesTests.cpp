/*
 * Checks which item names the catalogue offers and how the rules filter and normalise a list of
 * them for a small or a large bar. Items are addressed by catalogue position through At, so the
 * expectations rest on the order of the entries. Moving or inserting an entry shifts the numbers
 * used below even when the rules stay the same.
 */
#include "Veltor.Mods.Yarv2/UI/ItemBar/ItemBarRules.h"

#include "Veltor.Mods.Yarv2/UI/ItemBar/ItemBarCatalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {
namespace ItemBarRulesTests {

using Names = std::vector<std::string>;

std::string At(std::size_t position) { return std::string(ItemBarCatalogue::NameAt(position)); }

Names AllNames() {
    Names names;
    for (const ItemBarEntry& entry : ItemBarCatalogue::Entries()) names.emplace_back(entry.Name);
    return names;
}

TEST(ItemBarCatalogue, ThirtyThreeDistinctItemsOfWhichTwentyFiveAreShownByDefault) {
    const Names all = AllNames();
    EXPECT_EQ(all.size(), 33u);
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), 33u);
    Names expected;
    // Positions 0 to 12 and 18 to 29 give 13 + 12 = 25 names, in catalogue order.
    for (std::size_t i = 0; i < 33; ++i)
        if (i <= 12 || (i >= 18 && i <= 29)) expected.push_back(all[i]);
    EXPECT_EQ(ItemBarCatalogue::DefaultNames(), expected);
    for (const ItemBarEntry& entry : ItemBarCatalogue::Entries()) EXPECT_EQ(entry.Width, 48);
    EXPECT_EQ(ItemBarCatalogue::Find(At(7))->Name, At(7));
    EXPECT_FALSE(ItemBarCatalogue::Find("Stop").has_value());
    EXPECT_FALSE(ItemBarCatalogue::Find("").has_value());
    // The sequence is compared element by element and is not plain catalogue order: 25 comes
    // before 24, and 13 is last.
    const std::size_t small[] = {0, 1, 2, 3, 4, 5, 18, 23, 25, 24, 13};
    ASSERT_EQ(ItemBarCatalogue::SmallModeNames().size(), std::size(small));
    for (std::size_t i = 0; i < std::size(small); ++i) EXPECT_EQ(ItemBarCatalogue::SmallModeNames()[i], At(small[i]));
}

TEST(ItemBarRules, OnlyTheFixedPairOfALargeBarIsFixed) {
    EXPECT_TRUE(ItemBarRules::IsFixed(At(24), true));
    EXPECT_TRUE(ItemBarRules::IsFixed(At(13), true));
    EXPECT_FALSE(ItemBarRules::IsRemovable(At(13), true));
    EXPECT_FALSE(ItemBarRules::IsFixed(At(24), false));
    EXPECT_TRUE(ItemBarRules::IsRemovable(At(24), false));
    EXPECT_FALSE(ItemBarRules::IsFixed(At(0), true));
}

TEST(ItemBarRules, FilteringKeepsInputOrderAndDropsWhatTheModeNeverShows) {
    const Names large = ItemBarRules::FilterAllowed(AllNames(), true);
    const std::set<std::size_t> excluded = {6, 7, 8, 9, 10, 12, 19, 20, 21, 22, 26, 27, 28};
    Names expected;
    for (std::size_t i = 0; i < 33; ++i)
        if (!excluded.contains(i)) expected.push_back(At(i));
    EXPECT_EQ(large, expected);

    const Names mixed = {At(5), "unknown", At(6), At(5), At(0)};
    // Position 5 is refused in small mode and 6 in large mode. The large result still holds 5
    // twice, because removing repeats is left to Normalize.
    EXPECT_EQ(ItemBarRules::FilterAllowed(mixed, false), (Names{At(6), At(0)}));
    EXPECT_EQ(ItemBarRules::FilterAllowed(mixed, true), (Names{At(5), At(5), At(0)}));
}

struct NormalizeCase {
    Names Input;
    bool Large;
    int32_t Version;
    Names Expected;
};

TEST(ItemBarRules, NormalizingDropsRepeatsMigratesOldLargeBarsAndAddsTheFixedPair) {
    // For a large bar below version 3, position 5 goes in right after 4 if 4 is there ({0, 4, 1}
    // gives 0, 4, 5, 1), otherwise after the last name, and it is not added a second time.
    // Whichever of 24 and 13 is absent is then appended, so a 13 already in the list keeps its
    // place and only 24 follows.
    const NormalizeCase cases[] = {
        {{}, true, 4, {At(24), At(13)}},
        {{}, false, 4, {}},
        {{At(0), At(0), At(1)}, false, 1, {At(0), At(1)}},
        {{At(0), At(4), At(1)}, true, 1, {At(0), At(4), At(5), At(1), At(24), At(13)}},
        {{At(0), At(1)}, true, 2, {At(0), At(1), At(5), At(24), At(13)}},
        {{At(0), At(4)}, true, 3, {At(0), At(4), At(24), At(13)}},
        {{At(5), At(4), At(13)}, true, 1, {At(5), At(4), At(13), At(24)}},
        // Small bars never migrate, and the migrated item is not one of theirs.
        {{At(4), At(5)}, false, 1, {At(4)}},
    };
    for (const NormalizeCase& c : cases)
        EXPECT_EQ(ItemBarRules::Normalize(c.Input, c.Large, c.Version), c.Expected)
            << c.Input.size() << " names, large " << c.Large << ", version " << c.Version;
}

} // namespace ItemBarRulesTests
} // namespace Veltor::Yarv2
