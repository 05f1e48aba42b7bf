/*
 * Tests a set of names held as bits in one 64-bit value. Each tag type has a static registry that
 * gives a name its bit on first use, and all sets with that tag share it. A set stores only its
 * bits, so reading names back depends on what the registry holds at that moment. Queries must
 * leave the registry alone, and registration must hold up under several threads.
 */
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Collections/FlagSet64.h"

#include <gtest/gtest.h>

#include <latch>
#include <thread>

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace Veltor {
namespace FlagSet64Tests {

// Each test names its own tag type, so that no other test's names are in
// its registry, and empties that registry first, so that a second run in
// the same process starts afresh too.
struct OrderTag {};
struct KnownTag {};
struct FullTag {};
struct ResetTag {};
struct FamilyA {};
struct FamilyB {};
struct RelationTag {};
struct RaceTag {};

TEST(FlagSet64, GivesNamesBitsInOrderOfFirstUse) {
    using Flags = FlagSet64<OrderTag>;
    Flags::ResetRegistry();
    Flags set{"a", "b", "a", "c"};
    // a, b and c get 1, 2 and 4, which add up to 7; the second a changes nothing.
    EXPECT_EQ(set.Bits(), 7u);
    EXPECT_EQ(Flags{"c"}.Bits(), 4u);
    // b already owns 2, while d is new and takes the next bit, 8.
    EXPECT_EQ(Flags(std::vector<std::string>{"b", "d"}).Bits(), 2u | 8u);
    EXPECT_EQ(set.Names(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(set.ToString(), "a,b,c");
    EXPECT_TRUE(set.Contains("b"));
    EXPECT_FALSE(Flags{"a"}.Contains("b"));

    Flags none{};
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_EQ(none, Flags::Empty);
    EXPECT_EQ(Flags(std::vector<std::string>{}).ToString(), "");
    // Bits that no registered name owns add no names.
    EXPECT_EQ(Flags(uint64_t{1} << 40 | 1).Names(), (std::vector<std::string>{"a"}));
}

TEST(FlagSet64, KnownNamesAndMembershipDoNotRegister) {
    using Flags = FlagSet64<KnownTag>;
    Flags::ResetRegistry();
    // Built only to register x, which gets bit 0.
    Flags{"x"};
    EXPECT_FALSE(Flags{"x"}.Contains("y"));
    // Even with every bit set, a name without a bit of its own is not contained.
    EXPECT_FALSE(Flags::BitsContain(~uint64_t{0}, "y"));
    // The unknown y is left out instead of being registered.
    EXPECT_EQ(Flags::FromKnownNames({"x", "y"}).Bits(), 1u);
    EXPECT_EQ(Flags::GetKnownBits(std::vector<std::string>{"y"}), 0u);
    // y is still new, so it takes the next free bit.
    EXPECT_EQ(Flags::GetBits({"y"}), 2u);
}

TEST(FlagSet64, HoldsAtMost63Names) {
    using Flags = FlagSet64<FullTag>;
    Flags::ResetRegistry();
    // Each new name takes the next bit, so name i owns bit i, up to bit 62.
    for (int i = 0; i < 63; ++i) EXPECT_EQ(Flags::GetBits({std::to_string(i)}), uint64_t{1} << i) << i;
    EXPECT_THROW(Flags{"63"}, OverflowError);
    EXPECT_THROW(Flags{"64"}, OverflowError);
    // The two refused names were not registered, so they contribute no bits.
    EXPECT_FALSE(Flags::FromKnownNames({"63", "64"}).Bits());
    EXPECT_EQ((Flags{"0", "62"}.Bits()), 1u | uint64_t{1} << 62);

    // A failure in the middle keeps the names before it (here known ones).
    EXPECT_THROW(Flags({"1", "new", "2"}), OverflowError);
    // All bits set name exactly the 63 registered entries, so "new" left nothing behind.
    EXPECT_EQ(Flags::GetNames(~uint64_t{0}).size(), 63u);
}

TEST(FlagSet64, ResetStartsTheBitsAgain) {
    using Flags = FlagSet64<ResetTag>;
    Flags::ResetRegistry();
    Flags before{"p", "q"};
    Flags::ResetRegistry();
    // Bit 0 is still set in the old set, but p no longer has a bit to look for.
    EXPECT_FALSE(before.Contains("p"));
    EXPECT_EQ(Flags{"r"}.Bits(), 1u);
    // The old set keeps its bits, which now mean the names registered since.
    EXPECT_EQ(before.ToString(), "r");
}

TEST(FlagSet64, EachTagHasItsOwnRegistry) {
    FlagSet64<FamilyA>::ResetRegistry();
    FlagSet64<FamilyB>::ResetRegistry();
    EXPECT_EQ((FlagSet64<FamilyA>{"m", "n"}.Bits()), 3u);
    EXPECT_EQ((FlagSet64<FamilyB>{"n"}.Bits()), 1u);
    // m was registered second here but first under FamilyA, so the same name has a different bit
    // in each family.
    EXPECT_EQ((FlagSet64<FamilyB>{"m"}.Bits()), 2u);
    EXPECT_EQ((FlagSet64<FamilyA>{"n"}.Bits()), 2u);
}

TEST(FlagSet64, ThreadsRegisteringAtOnceNeverShareABit) {
    using Flags = FlagSet64<RaceTag>;
    Flags::ResetRegistry();
    // 8 × 7 = 56 names stay below the limit of 63, so no thread runs into an overflow.
    constexpr int threads = 8, perThread = 7;
    std::latch start(threads);
    std::vector<uint64_t> bits(threads);
    {
        // The jthreads join when this vector goes out of scope, so bits is complete before it is
        // read below.
        std::vector<std::jthread> workers;
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([&, t] {
                std::vector<std::string> names;
                for (int i = 0; i < perThread; ++i) names.push_back(std::to_string(t) + "." + std::to_string(i));
                // The names are ready beforehand, so all threads start registering at nearly the
                // same moment.
                start.arrive_and_wait();
                // Each thread writes only its own slot of bits, so the vector needs no lock; the
                // registry is what they compete for.
                for (const std::string& name : names) bits[t] |= Flags::GetBits({name});
            });
    }
    uint64_t all = 0;
    for (uint64_t b : bits) {
        EXPECT_EQ(all & b, 0u);
        EXPECT_EQ(__builtin_popcountll(b), perThread);
        all |= b;
    }
    // Bits 0 to 55 are all taken, so the race left no gaps either.
    EXPECT_EQ(all, (uint64_t{1} << (threads * perThread)) - 1);
}

TEST(FlagSet64, RelationsAndOperationsWorkOnTheBits) {
    using Flags = FlagSet64<RelationTag>;
    // Sets made from raw bits need no registry, so these relations can be checked at compile time.
    constexpr Flags ab(0b011), bc(0b110), a(0b001), empty;
    static_assert(a.IsSubsetOf(ab) && a.IsProperSubsetOf(ab) && ab.IsSupersetOf(a) && ab.IsProperSupersetOf(a));
    static_assert(ab.IsSubsetOf(ab) && !ab.IsProperSubsetOf(ab) && !ab.IsProperSupersetOf(ab));
    // The empty set is a subset of others but overlaps nothing, not even itself.
    static_assert(empty.IsSubsetOf(ab) && !empty.Overlaps(ab) && !empty.Overlaps(empty));
    static_assert(ab.Overlaps(bc) && !a.IsSubsetOf(bc) && !a.Overlaps(bc));
    static_assert(ab.Union(bc).Bits() == 0b111 && (ab | bc) == Flags(0b111));
    static_assert(ab.Intersect(bc).Bits() == 0b010 && (ab & bc) == Flags(0b010));
    static_assert(ab.Except(bc).Bits() == 0b001);
    static_assert(ab.SymmetricExcept(bc).Bits() == 0b101 && (ab ^ bc) == Flags(0b101));
    static_assert(ab.SetEquals(Flags(0b011)) && ab.Equals(Flags(0b011)) && ab != bc);

    // The hash is the upper half XOR the lower half: 1 ^ 1 = 0 here, then 2 ^ 0 = 2, and all ones
    // ^ 0 = -1.
    EXPECT_EQ(Flags(uint64_t{1} | uint64_t{1} << 32).GetHashCode(), 0);
    EXPECT_EQ(Flags(uint64_t{1} << 33).GetHashCode(), 2);
    EXPECT_EQ(Flags(0xFFFFFFFF00000000u).GetHashCode(), -1);
    std::unordered_set<Flags> sets{ab, bc, Flags(0b011)};
    // The third set has the same bits as ab and counts as a duplicate.
    EXPECT_EQ(sets.size(), 2u);
}

} // namespace FlagSet64Tests
} // namespace Veltor
