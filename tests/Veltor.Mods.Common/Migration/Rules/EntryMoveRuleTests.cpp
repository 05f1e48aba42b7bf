// The rules that add entries to definitions or move them between entries:
// what is added where, and when a rule stops.

#include "RuleMigrationFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace EntryMoveRuleTests {

class EntryMoveRuleTest : public Testing::RuleMigrationFixture {};

// Two rows show where a rule stops. DefaultPropertyAdditionRule gives Cargo@1 the Infantry
// default, meets Tank in Cargo@2 and ends, so Cargo@3 and Carryall stay bare. PropertyMoveRule
// takes both shields out of Health but carries over the last: value 1 is lost, and Shield@b: 2
// arrives under Armor as ShieldAmount@b with its child.
TEST_F(EntryMoveRuleTest, EachRuleAddsOrMovesItsEntries) {
    // A leading minus is read differently from rule to rule. A marked Shroud counts as present and
    // a marked Faction still supplies DefaultSide, but a marked Building or Health is passed over,
    // and a marked type list does not count as having types.
    const struct {
        const char* label;
        const char* rule;
        const char* before;
        // Compared as whole text, so the place of a new entry matters as well as its content:
        // DefaultSide, Shroud and Power come after the entries already there. PowerAmount leaves
        // Building, while PowerFlag ends up in both.
        const char* after;
    } cases[] = {
        {"sides renamed, the last copied", "RenamedChildValueCopyRule", "Player:\n\tFaction@a: x\n\t-Faction@b: y\n",
         "Player:\n\tSide@a: x\n\t-Side@b: y\n\tDefaultSide: y\n"},
        {"a last side without a value adds no default", "RenamedChildValueCopyRule",
         "Player:\n\tFaction: x\n\tFaction:\n", "Player:\n\tSide: x\n\tSide:\n"},
        {"only the player", "RenamedChildValueCopyRule", "Enemy:\n\tFaction: x\n", "Enemy:\n\tFaction: x\n"},
        {"an observer without a shroud gets one", "MissingChildAdditionRule", "Observer:\n\tOther: 1\n",
         "Observer:\n\tOther: 1\n\tShroud:\n"},
        {"a marked shroud counts", "MissingChildAdditionRule", "Observer:\n\t-Shroud:\n", "Observer:\n\t-Shroud:\n"},
        {"a suffixed shroud counts", "MissingChildAdditionRule", "Observer@w:\n\tShroud@x:\n",
         "Observer@w:\n\tShroud@x:\n"},
        {"only the observer", "MissingChildAdditionRule", "Tank:\n\tOther: 1\n", "Tank:\n\tOther: 1\n"},
        {"types up to the first that has them", "DefaultPropertyAdditionRule",
         "Apc:\n\tCargo@1:\n\tCargo@2:\n\t\tTypes: Tank\n\tCargo@3:\n\tCarryall:\n",
         "Apc:\n\tCargo@1:\n\t\tTypes: Infantry\n\tCargo@2:\n\t\tTypes: Tank\n\tCargo@3:\n\tCarryall:\n"},
        {"a marked type list does not stop it", "DefaultPropertyAdditionRule",
         "Apc:\n\tCargo:\n\t\t-Types:\n\tCarryall:\n",
         "Apc:\n\tCargo:\n\t\t-Types:\n\t\tTypes: Infantry\n\tCarryall:\n\t\tTypes: Infantry\n"},
        {"without a building only the renames", "EntryExtractionRule", "Plant:\n\tPower: 5\n\tBuildSounds: a\n",
         "Plant:\n\tLegacyPower: 5\n\tSounds: a\n"},
        {"the amount moves and the flag is copied", "EntryExtractionRule",
         "Plant:\n\tBuilding:\n\t\tPowerAmount: 100\n\t\tPowerFlag: yes\n\t\tSize: 2\n",
         "Plant:\n\tBuilding:\n\t\tPowerFlag: yes\n\t\tSize: 2\n\tPower:\n\t\tPowerAmount: 100\n\t\tPowerFlag: yes\n"},
        {"a building with neither gives an empty power entry", "EntryExtractionRule", "Plant:\n\tBuilding:\n",
         "Plant:\n\tBuilding:\n\tPower:\n"},
        {"a marked building is not one", "EntryExtractionRule", "Plant:\n\t-Building:\n\t\tPowerAmount: 1\n",
         "Plant:\n\t-Building:\n\t\tPowerAmount: 1\n"},
        {"both shields go, the last moves", "PropertyMoveRule",
         "Tank:\n\tHealth:\n\t\tShield: 1\n\t\tHP: 5\n\t\tShield@b: 2\n\t\t\tExtra: 3\n\tArmor:\n\t\tType: Heavy\n",
         "Tank:\n\tHealth:\n\t\tHP: 5\n\tArmor:\n\t\tType: Heavy\n\t\tShieldAmount@b: 2\n\t\t\tExtra: 3\n"},
        {"without armour the shield is dropped", "PropertyMoveRule", "Tank:\n\tHealth:\n\t\tShield: 1\n",
         "Tank:\n\tHealth:\n"},
        {"a marked last shield is dropped", "PropertyMoveRule",
         "Tank:\n\tHealth:\n\t\t-Shield:\n\tArmor:\n\t\tType: Heavy\n",
         "Tank:\n\tHealth:\n\tArmor:\n\t\tType: Heavy\n"},
        {"a marked health is left alone", "PropertyMoveRule", "Tank:\n\t-Health:\n\t\tShield: 1\n\tArmor:\n",
         "Tank:\n\t-Health:\n\t\tShield: 1\n\tArmor:\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A new object for each row, since the rule changes from row to row; nothing kept in one
        // can reach the next.
        const std::shared_ptr<MigrationRule> rule = MakeRule(c.rule);
        // The pointer is dereferenced below, so a null one ends the test here and the remaining
        // rows do not run.
        ASSERT_NE(rule, nullptr);
        const Outcome outcome = Migrate(*rule, c.before);
        EXPECT_EQ(outcome.rules, c.after);
        // No row expects a message, even when a value is lost, as with a shield that has no Armor
        // to go to.
        EXPECT_EQ(outcome.messages, std::vector<std::string>{});
    }
}

} // namespace EntryMoveRuleTests
} // namespace Veltor::Common
