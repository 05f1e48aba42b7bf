/*
 * Tests reflection helpers used for linting: comparing Synced markers with the SyncedComponent
 * interface, matching names without regard to case, reading flags and configs, and walking an
 * object's members with their values. Four small types cover the combinations of marker and
 * interface. The first test feeds their descriptions to the helpers, and the last one walks a live
 * UnmarkedDerived, whose members come partly from MarkedBase.
 */
#include "Veltor.Mods.Common/Tooling/LintReflection.h"

#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Game/Support/Types/Object.h"

#include "TestSupport/Worlds/RuleTestConfigs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace LintReflectionTests {

// A marked private field in the base, nothing marked in the derived class.
class MarkedBase : public Object {
public:
    int32_t Plain = 1;
    static const TypeInfo& StaticType() {
        // Synced applies to the field named just before it, so facing is marked and Plain is not.
        // Taking the address of the protected facing_ works because this function is a member of
        // the class.
        static const TypeInfo& info = TypeInfo::Describe<MarkedBase>("MarkedBase")
                                          .Field("Plain", &MarkedBase::Plain)
                                          .NonPublicField("facing", &MarkedBase::facing_)
                                          .Synced();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    int32_t facing_ = 2;
};

// Implements the interface and inherits a marked member, so it counts as consistent although it
// marks nothing itself. A search limited to the type's own fields would wrongly report it.
class UnmarkedDerived : public MarkedBase, public SyncedComponent {
public:
    int32_t Extra = 3;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<UnmarkedDerived>("UnmarkedDerived")
                                          .Base<MarkedBase>()
                                          .Interface<SyncedComponent>()
                                          .Field("Extra", &UnmarkedDerived::Extra);
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Marked through a property only.
class MarkedProperty : public Object, public SyncedComponent {
public:
    // Exposed as a property with no field behind it, so the marker search has to look at
    // properties as well as fields.
    int32_t Level() const { return 4; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<MarkedProperty>("MarkedProperty")
                                          .Interface<SyncedComponent>()
                                          .Property("Level", &MarkedProperty::Level)
                                          .Synced();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Claims the kind but marks nothing.
class UnmarkedSynced : public Object, public SyncedComponent {
public:
    int32_t Count = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<UnmarkedSynced>("UnmarkedSynced")
                                          .Interface<SyncedComponent>()
                                          .Field("Count", &UnmarkedSynced::Count);
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// The search looks at markers alone: MarkedBase answers true without the interface, and
// UnmarkedSynced answers false despite it. Comparing the two facts is left to CheckMarkedMembers.
TEST(LintReflectionTest, MarkedMembersAreFoundInTheTypeOrAnyBase) {
    EXPECT_TRUE(LintReflection::DeclaresMarkerMembers(MarkedBase::StaticType()));
    EXPECT_TRUE(LintReflection::DeclaresMarkerMembers(UnmarkedDerived::StaticType()));
    EXPECT_TRUE(LintReflection::DeclaresMarkerMembers(MarkedProperty::StaticType()));
    EXPECT_FALSE(LintReflection::DeclaresMarkerMembers(UnmarkedSynced::StaticType()));

    // Both directions of disagreement, in the order of the types.
    const TypeInfo* types[] = {&MarkedBase::StaticType(), &UnmarkedDerived::StaticType(), &MarkedProperty::StaticType(),
                               &UnmarkedSynced::StaticType()};
    std::vector<std::string> errors;
    LintReflection::CheckMarkedMembers(types, [&](const std::string& line) { errors.push_back(line); });
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "MarkedBase marks members Synced but does not implement SyncedComponent.",
                          "UnmarkedSynced implements SyncedComponent but marks no member Synced.",
                      }));
}

TEST(LintReflectionTest, NamesMatchIgnoringCaseTheSameEverywhere) {
    const LintReflection::NameMatches matches("harvester");
    struct Case {
        std::string text;
        bool match;
    };
    // One letter too many, one too few and the empty text all fail, so the match covers the whole
    // name and is not a prefix test.
    for (const Case& c : {Case{"harvester", true}, Case{"Harvester", true}, Case{"HARVESTER", true},
                          Case{"harvesters", false}, Case{"harveste", false}, Case{"", false}}) {
        EXPECT_EQ(matches(c.text), c.match) << c.text;
    }
    // Beyond ASCII too.
    EXPECT_TRUE(LintReflection::NameMatches("\xC3\xA4rmel")("\xC3\x84RMEL"));

    // Each call makes a list of its own; the key is not used.
    std::vector<std::string> first = LintReflection::NewNameList("any");
    std::vector<std::string> second = LintReflection::NewNameList({});
    // If both calls handed out one shared list, this entry would turn up in second.
    first.push_back("one");
    EXPECT_TRUE(second.empty());
}

TEST(LintReflectionTest, FlagsAndConfigurationQueriesRefuseNull) {
    // The two calls differ in the second argument alone, so that is the one FlagOf follows.
    EXPECT_TRUE(LintReflection::FlagOf(FieldOptions::General(true, true, false).get()));
    EXPECT_FALSE(LintReflection::FlagOf(FieldOptions::General(true, false, false).get()));
    EXPECT_THROW(LintReflection::FlagOf(nullptr), NullReferenceError);

    auto health = std::make_shared<RuleTests::HealthConfig>();
    auto descriptor = EntityDescriptor::FromConfigs("tank", {health});
    EXPECT_TRUE(LintReflection::HasConfigOfKind<RuleTests::HealthConfig>(descriptor.get()));
    EXPECT_FALSE(LintReflection::HasConfigOfKind<RuleTests::ArmourConfig>(descriptor.get()));
    // Compares addresses: the result is the config object itself and not a copy. An absent kind
    // gives a null pointer, whereas a null descriptor throws.
    EXPECT_EQ(LintReflection::ConfigOfKind<RuleTests::HealthConfig>(descriptor.get()), health.get());
    EXPECT_EQ(LintReflection::ConfigOfKind<RuleTests::ArmourConfig>(descriptor.get()), nullptr);
    EXPECT_THROW(LintReflection::HasConfigOfKind<RuleTests::HealthConfig>(nullptr), NullReferenceError);
    EXPECT_THROW(LintReflection::ConfigOfKind<RuleTests::HealthConfig>(nullptr), NullReferenceError);
}

TEST(LintReflectionTest, MemberValuesAreReadWhileTheCallerSteps) {
    EXPECT_THROW(LintReflection::MemberValues("key", nullptr), NullReferenceError);

    UnmarkedDerived owner;
    // Refers to the owner rather than to a snapshot of its values, so the owner has to outlive the
    // reading.
    LintReflection::MemberValueSequence values = LintReflection::MemberValues("key", &owner);
    owner.Extra = 30; // after the query was made, before it is read
    std::vector<std::string> names;
    std::vector<int32_t> valuesRead;
    for (LintReflection::MemberValue v : values) {
        names.push_back(v.Member->Name());
        // Value is an untyped pointer; the cast is valid because Extra, Plain and facing_ are all
        // int32_t.
        valuesRead.push_back(*static_cast<const int32_t*>(v.Value));
    }
    // The type's own members come first, then those of its base in declared order, with the
    // non-public one under its registered name facing rather than facing_.
    EXPECT_EQ(names, (std::vector<std::string>{"Extra", "Plain", "facing"}));
    EXPECT_EQ(valuesRead, (std::vector<int32_t>{30, 1, 2}));
    EXPECT_EQ(values.Key(), "key");

    const LintReflection::ValueOf read(owner);
    EXPECT_THROW(read(nullptr), NullReferenceError);
}

} // namespace LintReflectionTests
} // namespace Veltor::Common
