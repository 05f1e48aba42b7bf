/*
 * Tests how MigrationRuleRegistry turns a name into a list of rules: from a rule class of that
 * name, or else from a group, with the groups it leads to added on request. The fixture registers
 * three classes, builds a creator over them and sets up a small registry whose paths form a chain.
 * Rules are told apart by name: those placed in groups have names of their own, while one made by
 * the creator has the default name. Two tests build their own registries for broken chains and for
 * a group that shares a class name.
 */
#include "Veltor.Mods.Common/Migration/MigrationRuleRegistry.h"

#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Migration/MigrationPath.h"
#include "Veltor.Mods.Common/Migration/MigrationPathTable.h"
#include "Veltor.Mods.Common/Migration/MigrationRule.h"

#include "../Tooling/UtilityTestContent.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace MigrationRuleRegistryTests {

class NamedRule : public MigrationRule {
public:
    // The default argument lets the creator make the class without arguments. A rule called
    // "named" therefore came from its class and not from a group.
    explicit NamedRule(std::string name = "named") : name_(std::move(name)) {}
    std::string Name() const override { return name_; }
    std::string Description() const override { return "Renames " + name_ + "."; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<NamedRule>("NamedRule").Base<MigrationRule>().Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::string name_;
};

// A rule class that content cannot make.
class AbstractRule : public MigrationRule {
public:
    static const TypeInfo& StaticType() {
        // Has the rule base but is not marked creatable, so it must not show up among the rule
        // class names.
        static const TypeInfo& info = TypeInfo::Describe<AbstractRule>("AbstractRule").Base<MigrationRule>();
        return info;
    }
};

class NotARule final : public Object {
public:
    static const TypeInfo& StaticType() {
        // Bears the same name as a group in the fixture, so looking up "second" meets a class that
        // has to be passed over.
        static const TypeInfo& info = TypeInfo::Describe<NotARule>("second").Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

void RegisterFixtureTypes(TypeRegistry& registry) {
    registry.Add<NamedRule>();
    registry.Add<AbstractRule>();
    registry.Add<NotARule>();
}

// Makes a new object on each call, so comparing pointers shows whether a rule is shared or made
// afresh.
std::shared_ptr<MigrationRule> Rule(std::string name) { return std::make_shared<NamedRule>(std::move(name)); }

std::vector<std::string> NamesOf(const MigrationRuleRegistry::RuleList& rules) {
    std::vector<std::string> names;
    for (const auto& rule : rules) names.push_back(rule->Name());
    return names;
}

struct MigrationRuleRegistryTest : ::testing::Test {
    // Registers the classes and hands back the same registry, so that this can happen inside the
    // initializer of content.
    static TypeRegistry& FixtureTypes(TypeRegistry& types) {
        types.AddModule(TypeRegistry::EngineModuleName, &RegisterFixtureTypes);
        return types;
    }

    // Members are set up in the order they are declared: types has to come before content, and
    // content before creator.
    TypeRegistry types;
    // The creator takes the modules as they stand: the fixture's types go in first.
    Veltor::Testing::UtilityTestContent content{FixtureTypes(types)};
    const ObjectCreator* creator = content.Creator();
    // first -> second -> third; "second" is also a class that is no rule.
    MigrationRuleRegistry registry{{
        MigrationPath{"first", "second", {Rule("a1"), Rule("a2")}},
        MigrationPath{"second", "third", {Rule("b1")}},
        MigrationPath{"third", std::nullopt, {Rule("c1")}},
        MigrationPath{"Third", std::nullopt, {Rule("upper")}},
        MigrationPath{std::nullopt, std::nullopt, {Rule("unnamed")}},
    }};
};

TEST_F(MigrationRuleRegistryTest, GroupNamesAndRuleClassNamesFollowTheirLists) {
    // Names come in list order. Spellings that differ only in case stay apart, and the group
    // without a name keeps its place as an absent value.
    EXPECT_EQ(registry.GroupNames(),
              (std::vector<std::optional<std::string>>{"first", "second", "third", "Third", std::nullopt}));
    // Of the three classes, AbstractRule cannot be made and the one called "second" is no rule,
    // which leaves one.
    EXPECT_EQ(MigrationRuleRegistry::MapEntries(creator), std::vector<std::string>{"NamedRule"});
    EXPECT_THROW(MigrationRuleRegistry::MapEntries(nullptr), NullReferenceError);
    // The program's table is empty until filled (as other tests may have).
    MigrationPathTable::ResetSharedForTesting();
    EXPECT_TRUE(MigrationRuleRegistry::Shared().GroupNames().empty());
}

TEST_F(MigrationRuleRegistryTest, FindByNameTakesARuleClassFirstThenTheFirstGroupOfThatName) {
    struct Case {
        std::optional<std::string> name;
        bool chain;
        std::optional<std::vector<std::string>> rules;
    };
    using Names = std::vector<std::string>;
    // "first" with its chain runs through second and third: a1, a2, then b1, then c1. An unknown
    // name gives no list at all, which differs from an empty one, and an absent name finds the
    // unnamed group.
    const Case cases[] = {
        {"NamedRule", true, Names{"named"}},
        {"first", true, Names{"a1", "a2", "b1", "c1"}},
        {"first", false, Names{"a1", "a2"}},
        // A class that is no rule does not hide the group.
        {"second", true, Names{"b1", "c1"}},
        {"third", true, Names{"c1"}},
        {"Third", false, Names{"upper"}},
        {"THIRD", true, std::nullopt},
        {"missing", true, std::nullopt},
        {std::nullopt, true, Names{"unnamed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.value_or("<absent>"));
        const auto found = registry.FindByName(creator, c.name, c.chain);
        // Compared first, so that below a found list has an expected list to be checked against.
        ASSERT_EQ(found.has_value(), c.rules.has_value());
        if (found) {
            EXPECT_EQ(NamesOf(*found), *c.rules);
        }
    }
    // A rule made by its class is new each time; a group's rules are shared.
    EXPECT_NE(registry.FindByName(creator, "NamedRule", false)->front(),
              registry.FindByName(creator, "NamedRule", false)->front());
    EXPECT_EQ(registry.FindByName(creator, "third", false)->front(), registry.Groups()[2].Rules.front());
    // There is a group called "first", but the lookup still needs the creator, because rule
    // classes are tried before groups.
    EXPECT_THROW(registry.FindByName(nullptr, "first", true), NullReferenceError);
}

TEST_F(MigrationRuleRegistryTest, NameMatchesIsOrdinalAndAbsentNamesMatchEachOther) {
    const MigrationPath upper{"Third", std::nullopt, {}};
    const MigrationPath unnamed{};
    // NameMatches returns a test to be applied to a path. The whole name must agree, including its
    // case, so "third" and "Thir" both fail against "Third".
    EXPECT_TRUE(MigrationRuleRegistry::NameMatches("Third")(&upper));
    EXPECT_FALSE(MigrationRuleRegistry::NameMatches("third")(&upper));
    EXPECT_FALSE(MigrationRuleRegistry::NameMatches("Thir")(&upper));
    EXPECT_FALSE(MigrationRuleRegistry::NameMatches(std::nullopt)(&upper));
    EXPECT_TRUE(MigrationRuleRegistry::NameMatches(std::nullopt)(&unnamed));
    // An empty name is not an absent one.
    EXPECT_FALSE(MigrationRuleRegistry::NameMatches("")(&unnamed));
    EXPECT_THROW(MigrationRuleRegistry::NameMatches("x")(nullptr), NullReferenceError);
    EXPECT_THROW(MigrationRuleRegistry::GroupNameOf(nullptr), NullReferenceError);
    EXPECT_THROW(MigrationRuleRegistry::VirtualValueOf(nullptr), NullReferenceError);
}

// Uses a suite name of its own, because googletest does not allow TEST and TEST_F in one suite.
// These rules are made directly, so the fixture's types are not needed.
TEST(MigrationRuleRegistry, ABrokenChainFailsWhenExpanded) {
    const MigrationRuleRegistry dangling{{MigrationPath{"old", "gone", {Rule("x")}}}};
    // Without the chain the next name is not followed, so a path to a missing group still gives
    // its own rules.
    EXPECT_EQ(NamesOf(dangling.Expand(dangling.Groups()[0], false)), std::vector<std::string>{"x"});
    EXPECT_THROW(dangling.Expand(dangling.Groups()[0], true), InvalidOperationError);
    // a leads to b and b back to a; following them must end in an error instead of going round
    // forever.
    const MigrationRuleRegistry looping{{MigrationPath{"a", "b", {Rule("x")}}, MigrationPath{"b", "a", {Rule("y")}}}};
    EXPECT_THROW(looping.Expand(looping.Groups()[0], true), InvalidOperationError);
}

// The class and the group both fit the name. The single rule called "named" shows that the class
// was taken and that the group's rule was not added to it.
TEST_F(MigrationRuleRegistryTest, ARuleClassWinsOverAGroupOfItsName) {
    const MigrationRuleRegistry shadowed{{MigrationPath{"NamedRule", std::nullopt, {Rule("grouped")}}}};
    const auto found = shadowed.FindByName(creator, "NamedRule", true);
    ASSERT_TRUE(found.has_value());
    ASSERT_EQ(found->size(), 1u);
    EXPECT_EQ(found->front()->Name(), "named");
    // The rule is a new object, not the one the group holds.
    EXPECT_NE(found->front(), shadowed.Groups()[0].Rules.front());
}

} // namespace MigrationRuleRegistryTests
} // namespace Veltor::Common
