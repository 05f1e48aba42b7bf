// The cursor, priority and recoil removals, silent or with the places they
// list after the run.

#include "RuleMigrationFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace PropertyRemovalRuleTests {

// Covers rules that remove settings from entity rules and, for one of them, from weapons, and the
// lists some of them give after the run. What counts as one line of a list differs: some rules
// name a definition once, another names each entry that lost a setting, and two remove silently.
// The table compares texts and messages together, and the second test reuses a rule object to show
// that its list starts empty again.
class PropertyRemovalRuleTest : public Testing::RuleMigrationFixture {};

// Removal takes a key in any form: with a suffix, with a removal mark, or written twice, as
// ForceCursor is in the attack-move row. Neighbouring keys stay, such as Mines beside MineCursor.
TEST_F(PropertyRemovalRuleTest, RemovalsAndTheirLists) {
    const struct {
        const char* label;
        const char* rule;
        const char* rules;
        const char* rulesAfter;
        const char* weapons;
        const char* weaponsAfter;
        // The armament rule lists a definition for having an armament, whether or not a cursor was
        // removed: the first Tank has none to lose. Tank stands in the text twice and is still
        // listed once. The turret rule instead lists a and b separately and leaves out c, which
        // had no switch.
        std::vector<std::string> messages;
    } cases[] = {
        {"two selectables with priorities list the definition once",
         "DefinitionPropertyRemovalReportRule",
         "Tank:\n\tSelectable@a:\n\t\tPriority: 1\n\t\t-Priority@x: 2\n\tSelectable@b:\n\t\tPriority: 3\nJeep:\n\tSelectable:\n\t\t"
         "Bounds: 1\n",
         "Tank:\n\tSelectable@a:\n\tSelectable@b:\nJeep:\n\tSelectable:\n\t\tBounds: 1\n",
         "",
         "",
         {"These entity rules lost their selection priority:\n * Tank (rules/migration.yaml)"}},
        {"no priority anywhere, nothing said",
         "DefinitionPropertyRemovalReportRule",
         "Jeep:\n\tSelectable:\n",
         "Jeep:\n\tSelectable:\n",
         "",
         "",
         {}},
        {"every armament lists its definition once; reports go from every weapon entry",
         "PropertyPairRemovalReportRule",
         "Tank:\n\tArmament:\nTank:\n\tArmament@b:\n\t\tForceCursor: x\n\t\t-OutOfAmmoCursor@2: y\nJeep:\n\tMobile:\n",
         "Tank:\n\tArmament:\nTank:\n\tArmament@b:\nJeep:\n\tMobile:\n",
         "Gun:\n\t-Projectile:\n\t\tReport: a\n\tWarhead@2:\n\t\tReport@2: b\n\t\tDamage: 1\n",
         "Gun:\n\t-Projectile:\n\tWarhead@2:\n\t\tDamage: 1\n",
         {"The armaments of these entity rules use their attack's cursors now:\n * Tank (rules/migration.yaml)"}},
        {"each turret that lost its switch is listed",
         "PropertyRemovalHeadedReportRule",
         "Tank:\n\tWithSpriteTurret@a:\n\t\tRecoils: true\n\tWithSpriteTurret@b:\n\t\t-Recoils:\n\tWithSpriteTurret@c:\n",
         "Tank:\n\tWithSpriteTurret@a:\n\tWithSpriteTurret@b:\n\tWithSpriteTurret@c:\n",
         "",
         "",
         {"Remove the recoil switch of sprite turrets: give the armaments of these turrets a recoil if they should still "
          "recoil:\n * Tank: WithSpriteTurret@a (rules/migration.yaml)\n * Tank: WithSpriteTurret@b "
          "(rules/migration.yaml)"}},
        {"both attack-move cursors in every form",
         "PropertyPairRemovalRule",
         "Tank:\n\tAttackMove:\n\t\tForceCursor: a\n\t\tForceCursor: b\n\t\t-AssaultCursor@x: c\n\t\tVoice: d\n",
         "Tank:\n\tAttackMove:\n\t\tVoice: d\n",
         "",
         "",
         {}},
        {"some of the five minelayer cursors",
         "FivePropertyRemovalRule",
         "Layer:\n\tMinelayer:\n\t\tMineCursor: a\n\t\tMines: 5\n\t\t-TargetCursor: b\n",
         "Layer:\n\tMinelayer:\n\t\tMines: 5\n",
         "",
         "",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A new object for each row, so the places listed for one row cannot reach the next.
        const std::shared_ptr<MigrationRule> rule = MakeRule(c.rule);
        ASSERT_NE(rule, nullptr);
        // Sequences are not passed, as none of these rules is checked against them.
        const Outcome outcome = Migrate(*rule, c.rules, c.weapons);
        EXPECT_EQ(outcome.rules, c.rulesAfter);
        // Report is taken from marked and suffixed weapon entries alike, while the warhead's
        // Damage stays.
        EXPECT_EQ(outcome.weapons, c.weaponsAfter);
        EXPECT_EQ(outcome.messages, c.messages);
    }
}

// The list is kept in the rule object while a run goes on, so reusing the object is what puts its
// clearing to the test.
TEST_F(PropertyRemovalRuleTest, EachRunListsOnlyItsOwnDefinitions) {
    const std::shared_ptr<MigrationRule> rule = MakeRule("PropertyPairRemovalReportRule");
    // An armament without cursors is enough for the message, though the text itself does not
    // change.
    EXPECT_EQ(Migrate(*rule, "Tank:\n\tArmament:\n").messages.size(), 1u);
    // Without an armament there is nothing to list; Tank from the first run must not come back.
    EXPECT_EQ(Migrate(*rule, "Tank:\n\tMobile:\n").messages, std::vector<std::string>{});
}

} // namespace PropertyRemovalRuleTests
} // namespace Veltor::Common
