// The rules that rename entries, drop two of them and rename one value:
// suffixes and removal marks survive, the renames go in order, and only the
// entries of the right key and value are touched.

#include "RuleMigrationFixture.h"
#include "Veltor.Mods.Common/Migration/Rules/Renames/ChildRenamePairRule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace RenameRuleTests {

// The fixture adds rules, weapons and sequences files to a sample package, so a row can check one
// rule against all three kinds of content in a single run.
class RenameRuleTest : public Testing::RuleMigrationFixture {};

// Where a row has suffixes or marks, only the base name changes: -Guard@g comes back as -Escort@g.
// In the value-filtered row the value has to match whole, so Warhead@c with Smudges keeps its
// Size, and the key counts too, so Impact with the value Smudge keeps its Size.
TEST_F(RenameRuleTest, EachRuleRenamesItsEntries) {
    const struct {
        const char* label;
        const char* rule;
        const char* rules;
        const char* rulesAfter;
        const char* weapons;
        const char* weaponsAfter;
        const char* sequences;
        const char* sequencesAfter;
    } cases[] = {
        {"production exits, suffixed and marked", "SingleChildRenameRule",
         "Fab:\n\tProductionExit@a:\n\t\tCell: 1,2\n\t-ProductionExit:\n\tExits: 2\n",
         "Fab:\n\tExit@a:\n\t\tCell: 1,2\n\t-Exit:\n\tExits: 2\n", "", "", "", ""},
        {"crate spawners one by one", "ChildKeyRenameRule", "Box:\n\tCrateSpawner@x: 1\n\t-CrateSpawner:\n\tOther:\n",
         "Box:\n\tCrateDrop@x: 1\n\t-CrateDrop:\n\tOther:\n", "", "", "", ""},
        {"guards, then harvesters", "ChildRenamePairRule", "Tank:\n\tGuard:\n\tHarvester@h: 1\n\t-Guard@g:\n",
         "Tank:\n\tEscort:\n\tGatherer@h: 1\n\t-Escort@g:\n", "", "", "", ""},
        {"open and close sequences", "SecondChildRenamePairRule", "", "", "", "",
         "gate:\n\topen:\n\tclose@2:\n\tidle:\n", "gate:\n\topening:\n\tclosing@2:\n\tidle:\n"},
        {"armament offsets, and the sizes of smudge and crater warheads only", "ValueFilteredSingleRenameRule",
         "Tank:\n\tArmament@a:\n\t\tLocalOffset: 1,2,3\n\tTurret:\n\t\tLocalOffset: 4\n",
         "Tank:\n\tArmament@a:\n\t\tMuzzleOffset: 1,2,3\n\tTurret:\n\t\tLocalOffset: 4\n",
         "Gun:\n\tWarhead@a: Smudge\n\t\tSize: 1\n\tWarhead@b: Crater\n\t\t-Size@x: 2\n\tWarhead@c: Smudges\n\t\tSize: "
         "3\n\tWarhead@d:\n\t\tSize: 4\n\tImpact: Smudge\n\t\tSize: 5\n",
         "Gun:\n\tWarhead@a: Smudge\n\t\tRadius: 1\n\tWarhead@b: Crater\n\t\t-Radius@x: 2\n\tWarhead@c: "
         "Smudges\n\t\tSize: 3\n\tWarhead@d:\n\t\tSize: 4\n\tImpact: Smudge\n\t\tSize: 5\n",
         "", ""},
        {"four renames, two removals, and missile projectiles", "RenameRemoveAndValueRule",
         "Tank:\n\tWithSmoke:\n\tWithFire@f:\n\t-Missile:\n\tBurns: 1\n\tDebugInfo@x:\n\t-Unused:\n\tHealth: 5\n",
         "Tank:\n\tWithDamageSmoke:\n\tWithDamageFire@f:\n\t-Rocket:\n\tBurning: 1\n\tHealth: 5\n",
         "Gun:\n\tProjectile: Missile\n\tProjectile@b: MissileX\n\tOther: Missile\n",
         "Gun:\n\tProjectile: Rocket\n\tProjectile@b: MissileX\n\tOther: Missile\n", "", ""},
        {"nothing to rename", "RenameRemoveAndValueRule", "Tank:\n\tHealth: 5\n", "Tank:\n\tHealth: 5\n",
         "Gun:\n\tProjectile:\n", "Gun:\n\tProjectile:\n", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::shared_ptr<MigrationRule> rule = MakeRule(c.rule);
        // MakeRule returns null after a failed expectation when the class name is unknown, so the
        // test has to stop here before the pointer is dereferenced.
        ASSERT_NE(rule, nullptr);
        // Migrate rewrites all three files before it runs the rule, so the rows can share one
        // package without seeing each other's texts.
        const Outcome outcome = Migrate(*rule, c.rules, c.weapons, c.sequences);
        EXPECT_EQ(outcome.rules, c.rulesAfter);
        EXPECT_EQ(outcome.weapons, c.weaponsAfter);
        EXPECT_EQ(outcome.sequences, c.sequencesAfter);
        // A rename leaves nothing to do by hand, so a message of any kind fails the row.
        EXPECT_EQ(outcome.messages, std::vector<std::string>{});
    }
}

// The two renames run one after the other over the same children. One@x becomes Two@x and then
// Three@x, while the child that was Two from the start goes to Three in the second step. If both
// renames matched against the original names, One@x would stop at Two@x.
TEST_F(RenameRuleTest, TheSecondRenameOfAPairSeesTheFirst) {
    MutableTextEntry node = ParseEntry("Tank:\n\tOne@x:\n\t-One:\n\tTwo:\n");
    // The pair is called directly on a parsed entry, with a second source name equal to the first
    // target name, which is the case that shows the order.
    ChildRenamePairRule::RenamePair(node, "One", "Two", "Two", "Three");
    EXPECT_EQ(WriteEntry(node), "Tank:\n\tThree@x:\n\t-Three:\n\tThree:\n");
}

} // namespace RenameRuleTests
} // namespace Veltor::Common
