// The checks that names in marked configuration fields are declared by the
// world, defined by its named definitions, or entries of a named table.

#include "Veltor.Mods.Common/Tooling/Lint/References/DeclaredNameReferenceCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/NamedDefinitionReferenceCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/TableReferenceCheck.h"

#include "Veltor.Game/Map/MapMetadata.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileDefinition.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/DeclaredNameMarker.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/DeclaredNameReferenceMarker.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/NamedDefinitionReferenceMarker.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/TableReferenceMarker.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/NamedDefinitionConfig.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/ScopedDeclarationConfig.h"

#include "TestSupport/Worlds/LintCheckFixtures.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/RuleNameFixtures.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace RuleReferenceChecksTests {

using ::Veltor::Testing::LintLines;
using ::Veltor::Testing::LineHolds;
using ::Veltor::Testing::RuleNameRules;

// Declares first-kind names, second-kind names and, with a scope, scoped
// first-kind names.
class DeclaringConfig final : public ComponentConfig, public ScopedDeclarationConfig {
public:
    std::vector<std::string> Names;
    std::vector<std::string> Groups;
    // Not owned and never read through in this file: the address alone tells one scope from
    // another, and null means the names are unscoped. Whatever it points to has to outlive the
    // check.
    const void* Scope = nullptr;
    const void* ScopeKey() const override { return Scope; }

    static const TypeInfo& StaticType() {
        using C = DeclaringConfig;
        // The flag in each marker picks the list the names go into: false for first-kind names,
        // true for second-kind ones. The interface is described next to the base class, matching
        // the C++ inheritance.
        static const TypeInfo& info = TypeInfo::Describe<C>("DeclaringConfig")
                                          .Base<ComponentConfig>()
                                          .Interface<ScopedDeclarationConfig>()
                                          .Field("Names", &C::Names)
                                          .Field("Groups", &C::Groups)
                                          .Marker(DeclaredNameMarker{"Names", false})
                                          .Marker(DeclaredNameMarker{"Groups", true})
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Refers to declared names: Target in the list its sibling chooses, Group in
// the second list; names definitions and table entries.
class ReferringConfig final : public ComponentConfig {
public:
    std::string Target;
    // Read by the marker on Target at check time, so two objects of this class can look up the
    // same name in different lists.
    bool TargetIsGroup = false;
    std::vector<std::string> Group;
    std::vector<std::string> Definitions;
    // Holds the name of the table in which Entries are looked up; FixedEntries does not depend on
    // it.
    std::string Table;
    std::vector<std::string> Entries;
    std::vector<std::string> FixedEntries;

    static const TypeInfo& StaticType() {
        using C = ReferringConfig;
        // Both marker kinds come in two forms. Given a sibling field, the list or table is chosen
        // by each object's value; given an empty sibling name, the last argument fixes the choice
        // for the type. So Target follows TargetIsGroup while Group is always second-kind, and
        // Entries follows Table while FixedEntries always uses Table A.
        static const TypeInfo& info = TypeInfo::Describe<C>("ReferringConfig")
                                          .Base<ComponentConfig>()
                                          .Field("Target", &C::Target)
                                          .Field("TargetIsGroup", &C::TargetIsGroup)
                                          .Field("Group", &C::Group)
                                          .Field("Definitions", &C::Definitions)
                                          .Field("Table", &C::Table)
                                          .Field("Entries", &C::Entries)
                                          .Field("FixedEntries", &C::FixedEntries)
                                          .Marker(DeclaredNameReferenceMarker{"Target", "TargetIsGroup", false})
                                          .Marker(DeclaredNameReferenceMarker{"Group", "", true})
                                          .Marker(NamedDefinitionReferenceMarker{"Definitions"})
                                          .Marker(TableReferenceMarker{"Entries", "Table", ""})
                                          .Marker(TableReferenceMarker{"FixedEntries", "", "Table A"})
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Its table field holds a number.
class NumberTableConfig final : public ComponentConfig {
public:
    int32_t Number = 0;
    std::string Entry;
    static const TypeInfo& StaticType() {
        using C = NumberTableConfig;
        // The marker itself is well formed and names an existing field; only the field's type is
        // wrong for a table name, which shows when the check reads it.
        static const TypeInfo& info = TypeInfo::Describe<C>("NumberTableConfig")
                                          .Base<ComponentConfig>()
                                          .Field("Number", &C::Number)
                                          .Field("Entry", &C::Entry)
                                          .Marker(TableReferenceMarker{"Entry", "Number", ""})
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Has no markers and does not describe Id: the definition's name comes from the Name method of the
// interface.
class DefinitionConfig final : public ComponentConfig, public NamedDefinitionConfig {
public:
    std::string Id;
    std::string Name() const override { return Id; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<DefinitionConfig>("DefinitionConfig")
                                          .Base<ComponentConfig>()
                                          .Interface<NamedDefinitionConfig>()
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A projectile instead of a component, used to show that the declared-name check also follows the
// weapons of the rule set into their projectiles.
class ReferringProjectile final : public ProjectileDefinition {
public:
    std::string Target;
    // Creates nothing; the tests use only the described Target field.
    std::unique_ptr<WorldEffect> Create(const ProjectileArgs&) const override { return nullptr; }
    static const TypeInfo& StaticType() {
        // The empty sibling name with true means that Target is always looked up among the
        // second-kind names.
        static const TypeInfo& info = TypeInfo::Describe<ReferringProjectile>("ReferringProjectile")
                                          .Base<ProjectileDefinition>()
                                          .Field("Target", &ReferringProjectile::Target)
                                          .Marker(DeclaredNameReferenceMarker{"Target", "", true})
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Without a scope the names count as unscoped, and a repeat among them is an error wherever it
// stands in the list.
std::shared_ptr<DeclaringConfig> Declares(std::vector<std::string> names, std::vector<std::string> groups = {},
                                          const void* scope = nullptr) {
    auto config = std::make_shared<DeclaringConfig>();
    config->Names = std::move(names);
    config->Groups = std::move(groups);
    config->Scope = scope;
    return config;
}

// Leaves the definition and table fields empty. An empty target is allowed and stands for no
// reference.
std::shared_ptr<ReferringConfig> Refers(std::string target, bool isGroup = false, std::vector<std::string> group = {}) {
    auto config = std::make_shared<ReferringConfig>();
    config->Target = std::move(target);
    config->TargetIsGroup = isGroup;
    config->Group = std::move(group);
    return config;
}

std::shared_ptr<DefinitionConfig> Defines(std::string id) {
    auto config = std::make_shared<DefinitionConfig>();
    config->Id = std::move(id);
    return config;
}

// Fills only Definitions, so Target and the table fields hold nothing to look up.
std::shared_ptr<ReferringConfig> Names(std::vector<std::string> definitions) {
    auto config = std::make_shared<ReferringConfig>();
    config->Definitions = std::move(definitions);
    return config;
}

// The fixed entries are looked up in Table A whatever the table argument says, so one
// configuration can test both marker forms.
std::shared_ptr<ReferringConfig> TableEntries(std::string table, std::vector<std::string> entries,
                                              std::vector<std::string> fixed = {}) {
    auto config = std::make_shared<ReferringConfig>();
    config->Table = std::move(table);
    config->Entries = std::move(entries);
    config->FixedEntries = std::move(fixed);
    return config;
}

// The projectile may be null; the declared-name test passes such a weapon to show that it is
// skipped.
std::shared_ptr<const WeaponDefinition> Weapon(std::shared_ptr<ProjectileDefinition> projectile) {
    auto weapon = std::make_shared<WeaponDefinition>();
    weapon->projectile = std::move(projectile);
    return weapon;
}

TEST(DeclaredNameReferenceCheck, RepeatsAreReportedPerRepetitionAndScopesKeepNamesApart) {
    // Both hold 0, but they are separate objects with separate addresses, and the address is what
    // makes them two scopes.
    const int scopeA = 0, scopeB = 0;
    // 'alpha' is declared three times and gives two lines, one per repetition. 'squad' twice gives
    // one. 'gamma' appears once in each of two scopes and gives none, while 'delta' twice within
    // scope A gives one: 2 + 1 + 0 + 1 = 4.
    auto rules = RuleNameRules(
        {{"world",
          {Declares({"alpha", "beta", "alpha", "alpha"}, {"squad", "squad"}), Declares({"gamma"}, {}, &scopeA),
           Declares({"gamma"}, {}, &scopeB), Declares({"delta", "delta"}, {}, &scopeA)}}});
    LintLines lines;
    DeclaredNameReferenceCheck::Check(lines.OnError, *rules);
    ASSERT_EQ(lines.Errors.size(), 4u) << ::testing::PrintToString(lines.Errors);
    EXPECT_TRUE(LineHolds(lines.Errors[0], {"'alpha'"}));
    EXPECT_TRUE(LineHolds(lines.Errors[1], {"'alpha'"}));
    // Only second-kind names carry this label in the line, which shows that the two lists are
    // checked apart.
    EXPECT_TRUE(LineHolds(lines.Errors[2], {"second-kind", "'squad'"}));
    EXPECT_TRUE(LineHolds(lines.Errors[3], {"'delta'"}));

    std::vector<std::string> first, second;
    LintLines collected;
    // The same pass that reports repeats also fills the two lists; the order of the arguments is
    // first kind, then second kind.
    DeclaredNameReferenceCheck::CollectDeclaredNames(*rules, first, second, collected.OnError);
    // Unscoped names keep their repeats, but a scoped name is listed once: 'gamma' from two scopes
    // and the doubled 'delta' each appear a single time. Code that uses these lists must not take
    // them to be free of duplicates.
    EXPECT_EQ(first, (std::vector<std::string>{"alpha", "beta", "alpha", "alpha", "gamma", "delta"}));
    EXPECT_EQ(second, (std::vector<std::string>{"squad", "squad"}));
}

TEST(DeclaredNameReferenceCheck, NamesMustBeInTheListTheMarkerChooses) {
    auto projectile = std::make_shared<ReferringProjectile>();
    projectile->Target = "alpha"; // declared as first kind only
    // The counterpart that passes: 'squad' is a second-kind name, so the weapon bow gives no line.
    auto declared = std::make_shared<ReferringProjectile>();
    declared->Target = "squad";
    // In tank, 'alpha' and the second-kind 'squad' resolve and the empty target is skipped;
    // 'squad' looked up as first kind and 'Alpha' in the wrong case fail. In jeep, 'alpha' fails
    // twice as second kind, once from Target and once from Group. Of the weapons, gun fails, knife
    // has no projectile and bow passes: 2 + 2 + 1 = 5.
    auto rules =
        RuleNameRules({{"world", {Declares({"alpha"}, {"squad"})}},
                       {"tank", {Refers("alpha"), Refers(""), Refers("squad", true), Refers("squad"), Refers("Alpha")}},
                       {"jeep", {Refers("alpha", true, {"squad", "", "alpha"})}}},
                      {}, {}, {{"gun", Weapon(projectile)}, {"knife", Weapon(nullptr)}, {"bow", Weapon(declared)}});
    LintLines lines;
    DeclaredNameReferenceCheck::Check(lines.OnError, *rules);
    ASSERT_EQ(lines.Errors.size(), 5u) << ::testing::PrintToString(lines.Errors);
    EXPECT_TRUE(LineHolds(lines.Errors[0], {"'squad'", "ReferringConfig", "tank"}));
    // LineHolds can only show that a part is present, so the absence of the label is tested
    // directly. The name does exist as second kind, and the line must not suggest that it was
    // looked up there.
    EXPECT_EQ(lines.Errors[0].find("second-kind"), std::string::npos);
    EXPECT_TRUE(LineHolds(lines.Errors[1], {"'Alpha'", "tank"}));
    EXPECT_TRUE(LineHolds(lines.Errors[2], {"second-kind", "'alpha'", "jeep"}));
    EXPECT_TRUE(LineHolds(lines.Errors[3], {"second-kind", "'alpha'", "jeep"}));
    // Weapons are checked after the descriptors, and the line names the weapon in place of a
    // descriptor.
    EXPECT_TRUE(LineHolds(lines.Errors[4], {"second-kind", "'alpha'", "gun"}));

    // The map kind gives the same lines.
    LintLines asMap;
    DeclaredNameReferenceCheck check;
    static_cast<MapLintRule&>(check).Run(asMap.OnError, asMap.OnWarning, "map", MapMetadata(), *rules);
    EXPECT_EQ(asMap.Errors, lines.Errors);
    EXPECT_TRUE(asMap.Warnings.empty());
}

TEST(NamedDefinitionReferenceCheck, RepeatedDefinitionsOnceAndUnknownNamesPerReference) {
    // 'fast' is defined three times but gives a single line, unlike repeated declared names, which
    // give one per repetition. In tank the empty name is skipped, while 'Fast' and 'medium' fail;
    // jeep's 'medium' is reported again: 1 + 2 + 1 = 4.
    auto rules = RuleNameRules({{"world", {Defines("fast"), Defines("slow"), Defines("fast"), Defines("fast")}},
                                {"tank", {Names({"fast", "", "Fast", "medium"})}},
                                {"jeep", {Names({"medium"})}}});
    LintLines lines;
    NamedDefinitionReferenceCheck::Check(lines.OnError, *rules);
    ASSERT_EQ(lines.Errors.size(), 4u) << ::testing::PrintToString(lines.Errors);
    // Repeated definitions are reported before any reference, although both come from the same
    // call.
    EXPECT_TRUE(LineHolds(lines.Errors[0], {"'fast'", "more than once"}));
    EXPECT_TRUE(LineHolds(lines.Errors[1], {"tank", "'Fast'"}));
    EXPECT_TRUE(LineHolds(lines.Errors[2], {"tank", "'medium'"}));
    EXPECT_TRUE(LineHolds(lines.Errors[3], {"jeep", "'medium'"}));

    LintLines onlyWorld;
    // Repeats are reported even when nothing refers to a definition. The temporary rule set lives
    // until the end of the full statement, so it outlasts the call.
    NamedDefinitionReferenceCheck::Check(onlyWorld.OnError, *RuleNameRules({{"world", {Defines("a"), Defines("a")}}}));
    EXPECT_EQ(onlyWorld.Errors.size(), 1u);
}

TEST(TableReferenceCheck, TableNamesInAnyCaseFindTheLowerCaseTable) {
    // Table A holds only 'shell'. The first configuration loses 'Shell' and the fixed 'rocket',
    // the second names no table, and the third names an unknown one, where even 'shell' cannot be
    // found: 2 + 1 + 1 = 4.
    auto rules = RuleNameRules({{"tank",
                                 {TableEntries("TABLE A", {"shell", "", "Shell"}, {"shell", "rocket"}),
                                  TableEntries("", {"shell"}), TableEntries("table z", {"shell"})}}},
                               {"shell"});
    LintLines lines;
    TableReferenceCheck::Check(lines.OnError, *rules);
    ASSERT_EQ(lines.Errors.size(), 4u) << ::testing::PrintToString(lines.Errors);
    // Case is ignored for the table name but not for the entry, and the table is quoted as the
    // configuration wrote it.
    EXPECT_TRUE(LineHolds(lines.Errors[0], {"'TABLE A'", "'Shell'", "ReferringConfig", "tank"}));
    // The fixed form quotes the table name as the marker spells it.
    EXPECT_TRUE(LineHolds(lines.Errors[1], {"'Table A'", "'rocket'"}));
    // An empty table name does not switch the check off: an entry without a table is an error,
    // shown with a placeholder for the name.
    EXPECT_TRUE(LineHolds(lines.Errors[2], {"(none named)", "'shell'"}));
    // An unknown table is an ordinary report line, and the run goes on instead of throwing.
    EXPECT_TRUE(LineHolds(lines.Errors[3], {"'table z'", "'shell'"}));
}

TEST(TableReferenceCheck, ATableFieldThatIsNoTextFailsTheRun) {
    auto config = std::make_shared<NumberTableConfig>();
    // Gives the check a real entry to look up, so the outcome does not hinge on an empty name
    // being skipped.
    config->Entry = "shell";
    LintLines lines;
    // A wrong field type is a mistake in the described class, not in the rules, so it ends the run
    // with an exception where an unknown table name would only add a line.
    EXPECT_THROW(TableReferenceCheck::Check(lines.OnError, *RuleNameRules({{"tank", {config}}})), InvalidCastError);
}

} // namespace RuleReferenceChecksTests
} // namespace Veltor::Common
