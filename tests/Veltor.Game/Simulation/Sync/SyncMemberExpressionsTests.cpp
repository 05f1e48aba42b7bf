/*
 * Checks how the marked members of a described class become a list of names and hash functions,
 * and what those functions return. Small classes describe themselves through a TypeInfo chain, in
 * which Synced() marks the member described just before it. Build() turns that description into a
 * MemberList whose two vectors run in parallel, and the tests then call the functions on objects.
 * Building and hashing are separate steps: a member type without a hash rule passes the first and
 * throws in the second.
 */
#include "Veltor.Game/Simulation/Sync/SyncMemberExpressions.h"

#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Simulation/Sync/SyncHashFunctions.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor {
namespace SyncMemberExpressionsTests {

// Describes the getter Doubled before the field Moving, so the order of the description differs
// from the order that Build() is expected to give.
class Unit : public Object {
public:
    int32_t Health = 10;
    int32_t Cosmetic = 3; // not synced
    bool Moving = true;
    int32_t Doubled() const { return Health * 2; }
    static const TypeInfo& StaticType() {
        // The chain runs once, on the first call; the local static keeps its result for later
        // calls.
        static const TypeInfo& info = TypeInfo::Describe<Unit>("Unit")
                                          .Field("Health", &Unit::Health)
                                          .Synced()
                                          .Field("Cosmetic", &Unit::Cosmetic)
                                          .Property("Doubled", &Unit::Doubled)
                                          .Synced()
                                          .Field("Moving", &Unit::Moving)
                                          .Synced();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class Tank : public Unit {
public:
    std::string Crew = "a";
    std::vector<int32_t> Route; // described for loading; no sync hash
    static const TypeInfo& StaticType() {
        // Base<Unit>() is what brings the marked members of Unit into the list built for Tank.
        static const TypeInfo& info = TypeInfo::Describe<Tank>("Tank")
                                          .Base<Unit>()
                                          .Field("Crew", &Tank::Crew)
                                          .Synced()
                                          .Field("Route", &Tank::Route);
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class Plain : public Object {
public:
    int32_t Value = 1;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Plain>("Plain").Field("Value", &Plain::Value);
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

TEST(SyncMemberExpressionsTest, FieldsComeBeforeGettersAndEachNameBelongsToItsFunction) {
    SyncMemberExpressions::MemberList list = SyncMemberExpressions::Build(Tank::StaticType());
    // Tank's own field comes first, then the fields of its base, then the getter: Moving goes
    // ahead of Doubled although Unit describes it later. Cosmetic and Route carry no mark and are
    // left out.
    EXPECT_EQ(list.Names, (std::vector<std::string>{"Crew", "Health", "Moving", "Doubled"}));
    // Asserted, because the loop below indexes both vectors with one counter.
    ASSERT_EQ(list.HashFunctions.size(), list.Names.size());
    for (std::size_t i = 0; i < list.Names.size(); ++i) EXPECT_EQ(list.HashFunctions[i].Name(), list.Names[i]);

    Tank tank;
    tank.Health = 21;
    tank.Moving = false;
    std::vector<int32_t> hashes;
    // Starts at 1 because entry 0 is Crew, whose function throws.
    for (std::size_t i = 1; i < list.HashFunctions.size(); ++i) hashes.push_back(list.HashFunctions[i](tank));
    // Health 21 hashes to itself, false to 0x555, and the getter is called on the same object: 21
    // * 2 = 42.
    EXPECT_EQ(hashes, (std::vector<int32_t>{21, 0x555, 42}));
    // Text has no hash rule: the member fails when hashed, naming its type.
    try {
        list.HashFunctions[0](tank);
        FAIL() << "no error";
    } catch (const InvalidOperationError& e) {
        EXPECT_NE(std::string(e.what()).find("'String'"), std::string::npos) << e.what();
    }

    Unit unit;
    // Health is declared in Unit, yet the function comes from a list built for Tank and refuses an
    // object that is not a Tank.
    EXPECT_THROW(list.HashFunctions[1](unit), InvalidCastError);
}

// One member of every value kind the hash has a rule for.
class Mixed : public Object {
public:
    int32_t Count = -7;
    bool On = true;
    Int2Pair Size{6, 2};
    // 2 * 5 = 10 and 3 * 3 = 9; 10 ^ 9 = 3, and the integer division 3 / 4 gives 0, so this member
    // adds nothing to the combined hash.
    CellOffset Step{2, 3};
    Int2Pair Doubled() const { return {Size.X * 2, Size.Y * 2}; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Mixed>("SyncMixed")
                                          .Field("Count", &Mixed::Count)
                                          .Synced()
                                          .Field("On", &Mixed::On)
                                          .Synced()
                                          .Field("Size", &Mixed::Size)
                                          .Synced()
                                          .Field("Step", &Mixed::Step)
                                          .Synced()
                                          .Property("Doubled", &Mixed::Doubled)
                                          .Synced();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

TEST(SyncMemberExpressionsTest, MembersHashByTheWorldHashRules) {
    SyncMemberExpressions::MemberList list = SyncMemberExpressions::Build(Mixed::StaticType());
    for (bool on : {true, false}) {
        Mixed object;
        object.On = on;
        std::vector<int32_t> hashes;
        // 0 is neutral for XOR, and XOR makes the result independent of the order of the members.
        int32_t combined = 0;
        for (const SyncMemberHash& h : list.HashFunctions) {
            hashes.push_back(h(object));
            combined ^= hashes.back();
        }
        // bool 0xaaa / 0x555; pairs ((X * 5) ^ (Y * 3)) / 4.
        EXPECT_EQ(hashes, (std::vector<int32_t>{-7, on ? 0xaaa : 0x555, (30 ^ 6) / 4, (10 ^ 9) / 4, (60 ^ 12) / 4}));
        // The hash of the whole object must equal its member hashes folded by hand. With On set:
        // -7 ^ 0xaaa ^ 6 ^ 0 ^ 12 = -2727.
        EXPECT_EQ(combined, SyncHashOf(object));
    }
}

TEST(SyncMemberExpressionsTest, AClassWithoutMarkedMembersYieldsEmptyLists) {
    SyncMemberExpressions::MemberList list = SyncMemberExpressions::Build(Plain::StaticType());
    // Plain describes Value but does not mark it, and a description alone puts nothing in the
    // list.
    EXPECT_TRUE(list.HashFunctions.empty());
    EXPECT_TRUE(list.Names.empty());
}

class Unhashable : public Object {
public:
    std::vector<int32_t> Items;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Unhashable>("Unhashable").Field("Items", &Unhashable::Items).Synced();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

TEST(SyncMemberExpressionsTest, AMemberWithoutAHashRuleFailsWhenHashed) {
    // The description takes the mark; hashing an object of the class fails.
    SyncMemberExpressions::MemberList list = SyncMemberExpressions::Build(Unhashable::StaticType());
    ASSERT_EQ(list.HashFunctions.size(), 1u);
    Unhashable object;
    EXPECT_THROW(list.HashFunctions[0](object), InvalidOperationError);
    // Hashing the whole object meets the same member and fails too, rather than leaving it out.
    EXPECT_THROW(SyncHashOf(object), InvalidOperationError);
    EXPECT_THROW(TypeInfo::Describe<Plain>("Plain").Synced(), InvalidOperationError); // no member to mark
}

} // namespace SyncMemberExpressionsTests
} // namespace Veltor
