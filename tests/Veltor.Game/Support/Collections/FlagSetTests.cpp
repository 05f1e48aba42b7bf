/*
 * Checks sets of named flags whose bits come from a registry kept per tag type. Building a set
 * from names registers them, a new name taking the next free bit, while lookups leave the registry
 * alone. The registry outlives the sets, so the bit of a name depends on what was registered
 * earlier in the process. That is why the tests that compare exact words or counts reset their tag
 * before they build any set.
 */
#include "Veltor.Game/Support/Collections/FlagSet.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace Veltor {
namespace FlagSetTests {

// Each test has tags of its own, whose registries it empties first where it
// counts bits or names, so that a second run in the process starts afresh.
struct OrderTag {};
struct RegisteredOnlyTag {};
// Not reset by its test: a second run registers the same names again, which keep their bits, so
// n129 is still bit 129.
struct WideTag {};
struct RelationTag {};
struct OtherTag {};
struct ThreadTag {};

TEST(FlagSetTests, NamesGetBitsInOrderOfFirstUseAndEnumerateInThatOrder) {
    FlagSetNames<OrderTag>::ResetRegistry();
    FlagSetNames<OtherTag>::ResetRegistry();
    FlagSet<OrderTag> a{"a"};
    FlagSet<OrderTag> b{"b"};
    FlagSet<OrderTag> again{"a"};
    EXPECT_EQ(a.Bits().Words(), std::vector<uint64_t>{1});
    EXPECT_EQ(b.Bits().Words(), std::vector<uint64_t>{2});
    EXPECT_EQ(again, a);
    // Given as b, a but listed as a, b: names come back in bit order, and equal contents give
    // equal sets and hash codes.
    FlagSet<OrderTag> both{"b", "a"};
    EXPECT_EQ(both.Names(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(both.ToString(), "a,b");
    EXPECT_EQ(FlagSet<OrderTag>({"a", "b"}), both);
    EXPECT_EQ(FlagSet<OrderTag>({"a", "b"}).GetHashCode(), both.GetHashCode());
    // The same name is a different bit in another tag's registry.
    FlagSet<OtherTag> otherB{"b"};
    EXPECT_EQ(otherB.Bits().Words(), std::vector<uint64_t>{1});
}

TEST(FlagSetTests, RegisteredNamesAndContainsNeverRegister) {
    FlagSetNames<RegisteredOnlyTag>::ResetRegistry();
    FlagSet<RegisteredOnlyTag> x{"x"};
    FlagSet<RegisteredOnlyTag> known = FlagSet<RegisteredOnlyTag>::FromRegisteredNames({"x", "unseen"});
    EXPECT_EQ(known, x);
    EXPECT_FALSE(x.Contains("other"));
    EXPECT_EQ(FlagSetNames<RegisteredOnlyTag>::Count(), 1u);
    // Gets bit 1, word value 2, which shows that the two lookups above did not use up a bit for
    // the names they failed to find.
    FlagSet<RegisteredOnlyTag> unseen{"unseen"};
    EXPECT_EQ(unseen.Bits().Words(), std::vector<uint64_t>{2});
    EXPECT_TRUE(unseen.Contains("unseen"));
}

TEST(FlagSetTests, MoreThanSixtyFourNamesKeepWorking) {
    std::vector<std::string> names;
    for (int i = 0; i < 130; ++i) names.push_back("n" + std::to_string(i));
    FlagSet<WideTag> all(names);
    FlagSet<WideTag> last{"n129"};
    // Bit 64 is the lowest bit of the second word, so this set needs two words where n129 (129 /
    // 64 = 2) needs three.
    FlagSet<WideTag> b64{"n64"};
    EXPECT_TRUE(last.Bits().Test(129));
    EXPECT_EQ(last.Bits().Words().size(), 3u);
    EXPECT_TRUE(all.Contains("n100"));
    EXPECT_TRUE(last.IsProperSubsetOf(all));
    EXPECT_EQ(all.Except(last).Names().size(), 129u);
    // Removing the high bits leaves no trailing zero words behind.
    EXPECT_EQ(last.Union(b64).Except(last), b64);
    EXPECT_EQ(last.SymmetricExcept(last), FlagSet<WideTag>());
    EXPECT_TRUE(last.Intersect(b64).IsEmpty());
}

TEST(FlagSetTests, SetRelations) {
    FlagSet<RelationTag> ab{"a", "b"};
    FlagSet<RelationTag> a{"a"};
    FlagSet<RelationTag> c{"c"};
    FlagSet<RelationTag> empty;
    EXPECT_FALSE(ab.IsProperSubsetOf(ab));
    EXPECT_TRUE(ab.IsSubsetOf(ab));
    EXPECT_TRUE(empty.IsSubsetOf(c));
    EXPECT_TRUE(a.IsProperSubsetOf(ab));
    EXPECT_TRUE(ab.IsProperSupersetOf(a));
    EXPECT_FALSE(ab.IsProperSupersetOf(ab));
    EXPECT_TRUE(ab.Overlaps(a));
    EXPECT_FALSE(ab.Overlaps(c));
    EXPECT_EQ(ab.Union(c).ToString(), "a,b,c");
    // The shared b cancels out, leaving a from one side and c from the other.
    EXPECT_EQ(ab.SymmetricExcept(FlagSet<RelationTag>{"b", "c"}).ToString(), "a,c");
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(FlagSetTests, ThreadsRegisteringOneNameGetOneBit) {
    FlagSetNames<ThreadTag>::ResetRegistry();
    // Sized before the threads start, so that each writes only its own element and the vector
    // never moves.
    std::vector<FlagSet<ThreadTag>> results(8);
    {
        // The threads join at the end of this block, before the results are read.
        std::vector<std::jthread> threads;
        for (int t = 0; t < 8; ++t)
            threads.emplace_back([&results, t] {
                std::vector<std::string> names;
                for (int i = 0; i < 200; ++i) names.push_back("s" + std::to_string(i));
                results[t] = FlagSet<ThreadTag>(names);
            });
    }
    EXPECT_EQ(FlagSetNames<ThreadTag>::Count(), 200u);
    for (const auto& r : results) EXPECT_EQ(r, results[0]);
}

} // namespace FlagSetTests
} // namespace Veltor
