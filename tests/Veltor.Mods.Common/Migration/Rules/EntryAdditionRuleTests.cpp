// The rules that add, replace and remove entries of entity rules, each over
// a generated mod: what the entity rules hold before and after.

#include "RuleMigrationFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace EntryAdditionRuleTests {

struct Case {
    const char* label;
    const char* rule;
    const char* before;
    const char* after;
};

class EntryAdditionRuleTest : public Testing::RuleMigrationFixture {};

// None of these rules reports anything, so the rewritten text is the whole result.
TEST_F(EntryAdditionRuleTest, EachRuleRewritesTheEntityRulesItIsGiven) {
    // A leading minus marks an entry, and the rules differ in how they treat it. A marked gatherer
    // doesn't call for a store, yet a marked store is enough to prevent a second one. Marked
    // turrets and mounts get no speed, and a marked TurnSpeed counts as present. Marked cloaks and
    // tooltips are removed like live ones. Suffixes such as "@top" don't matter to the match.
    const Case cases[] = {
        {"a live gatherer gets a store", "AddCompanionEntryRule", "Truck:\n\tGatherer@ore:\n\t\tRate: 2\n",
         "Truck:\n\tGatherer@ore:\n\t\tRate: 2\n\tResourceStore:\n"},
        {"marked gatherers alone add nothing", "AddCompanionEntryRule", "Truck:\n\t-Gatherer:\n\t-Gatherer@ore:\n",
         "Truck:\n\t-Gatherer:\n\t-Gatherer@ore:\n"},
        {"a marked store still counts as one", "AddCompanionEntryRule", "Truck:\n\tGatherer:\n\t-ResourceStore@old:\n",
         "Truck:\n\tGatherer:\n\t-ResourceStore@old:\n"},
        {"turrets with any suffix get 8", "AddAngleEightRule", "Tank:\n\tTurret@1:\n\tTurret@2:\n\t\tOffset: 1\n",
         "Tank:\n\tTurret@1:\n\t\tTurnSpeed: 8\n\tTurret@2:\n\t\tOffset: 1\n\t\tTurnSpeed: 8\n"},
        {"marked turrets and marked speeds stay", "AddAngleEightRule",
         "Tank:\n\t-Turret:\n\tTurret@top:\n\t\t-TurnSpeed:\n\tTurret@side:\n\t\tTurnSpeed@x: 20\n",
         "Tank:\n\t-Turret:\n\tTurret@top:\n\t\t-TurnSpeed:\n\tTurret@side:\n\t\tTurnSpeed@x: 20\n"},
        {"mounts get the shared speed", "AddAngleConstantRule", "Tank:\n\tMount:\n\t-Mount@gone:\n\tTurret:\n",
         "Tank:\n\tMount:\n\t\tTurnSpeed: 12\n\t-Mount@gone:\n\tTurret:\n"},
        {"three cloaks give one pair at the end", "ReplaceWithTwoEntriesRule",
         "Sub:\n\tCloakable:\n\tArmour: 2\n\tCloakable@deep:\n\t-Cloakable:\n\tHealth: 3\n",
         "Sub:\n\tArmour: 2\n\tHealth: 3\n\tConcealment:\n\tConcealmentToggle:\n"},
        {"no cloak, no pair", "ReplaceWithTwoEntriesRule", "Sub:\n\tArmour: 2\n", "Sub:\n\tArmour: 2\n"},
        {"tooltips go, marked ones too", "RemoveEntriesRule",
         "Tank:\n\tLegacyTooltip: a\n\t-LegacyTooltip@b:\n\tTooltipText: c\n", "Tank:\n\tTooltipText: c\n"},
    };
    // In the cloak case three entries go and a single pair is added behind Health, so the new
    // entries don't take the place of the old ones.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Looked up by name, so a name that gives no rule ends the test here, before the pointer
        // is used.
        const std::shared_ptr<MigrationRule> rule = MakeRule(c.rule);
        ASSERT_NE(rule, nullptr);
        const Outcome outcome = Migrate(*rule, c.before);
        EXPECT_EQ(outcome.rules, c.after);
        EXPECT_EQ(outcome.messages, std::vector<std::string>{});
    }
}

TEST_F(EntryAdditionRuleTest, ASecondRunAddsTheStoreNoMore) {
    const std::shared_ptr<MigrationRule> rule = MakeRule("AddCompanionEntryRule");
    // The output of the first run is the input of the second, with the same rule object, so
    // neither the text nor anything kept in the rule may lead to a second ResourceStore.
    const std::string once = Migrate(*rule, "Truck:\n\tGatherer:\n").rules;
    EXPECT_EQ(Migrate(*rule, once).rules, "Truck:\n\tGatherer:\n\tResourceStore:\n");
}

} // namespace EntryAdditionRuleTests
} // namespace Veltor::Common
