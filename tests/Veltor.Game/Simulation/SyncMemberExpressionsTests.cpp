/*
 * Checks the list of names and hash functions that Build() makes from a class description, and the
 * point at which an unsuitable member is refused. The classes mark members with Synced() in a
 * TypeInfo chain, and the tests call the resulting functions on objects. Here text has a hash,
 * false hashes to 0, and a member type without a hash makes the description itself throw.
 */
#include "Veltor.Game/Simulation/SyncMemberExpressions.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor {
namespace {

class Unit : public Object {
public:
    int32_t Health = 10;
    int32_t Cosmetic = 3; // not synced
    bool Moving = true;
    int32_t Doubled() const { return Health * 2; }
    static const TypeInfo& StaticType() {
        // Doubled is described before Moving on purpose: the expected list puts fields ahead of
        // getters whatever the order here.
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
    // The derived class's field leads, the base's fields follow in the order described, and the
    // getter closes the list.
    EXPECT_EQ(list.Names, (std::vector<std::string>{"Crew", "Health", "Moving", "Doubled"}));
    ASSERT_EQ(list.HashFunctions.size(), list.Names.size());
    for (std::size_t i = 0; i < list.Names.size(); ++i) EXPECT_EQ(list.HashFunctions[i].Name(), list.Names[i]);

    Tank tank;
    tank.Health = 21;
    tank.Moving = false;
    std::vector<int32_t> hashes;
    for (const SyncMemberHash& h : list.HashFunctions) hashes.push_back(h(tank));
    // Crew is compared with the hash of the same text, Health 21 gives itself, false gives 0, and
    // Doubled gives 21 * 2 = 42.
    EXPECT_EQ(hashes, (std::vector<int32_t>{SyncValueHash<std::string>::Of("a"), 21, 0, 42}));

    Unit unit;
    // Entry 0 reads Crew, which a plain Unit does not have, so the type check must come before the
    // member is read.
    EXPECT_THROW(list.HashFunctions[0](unit), InvalidCastError);
}

TEST(SyncMemberExpressionsTest, AClassWithoutMarkedMembersYieldsEmptyLists) {
    SyncMemberExpressions::MemberList list = SyncMemberExpressions::Build(Plain::StaticType());
    EXPECT_TRUE(list.HashFunctions.empty());
    EXPECT_TRUE(list.Names.empty());
}

class Unhashable : public Object {
public:
    std::vector<int32_t> Items;
    static const TypeInfo& StaticType() {
        // When the chain throws, the local static stays uninitialised, and another call would run
        // the chain again.
        static const TypeInfo& info =
            TypeInfo::Describe<Unhashable>("Unhashable").Field("Items", &Unhashable::Items).Synced();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

TEST(SyncMemberExpressionsTest, MarkingAMemberWithoutASyncHashFailsItsDescription) {
    // No list is built and no object exists here: asking for the description is enough to fail.
    EXPECT_THROW(Unhashable::StaticType(), InvalidOperationError);
    // Synced() marks the member described last, and this chain has not described one yet.
    EXPECT_THROW(TypeInfo::Describe<Plain>("Plain").Synced(), InvalidOperationError);
}

} // namespace
} // namespace Veltor
