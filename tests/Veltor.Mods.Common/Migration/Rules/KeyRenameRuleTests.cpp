// The rules that only rename keys: which children they find, in which order
// they rename, and that suffixes and removal marks survive.

#include "RuleMigrationFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace KeyRenameRuleTests {

// Feeds rules, weapons and sequences through rules that only rename keys, and compares all three
// texts afterwards. A row names its rule and leaves empty the texts that rule has no part in. The
// runs must also stay silent, since a plain rename leaves the user nothing to do.
class KeyRenameRuleTest : public Testing::RuleMigrationFixture {};

// Order matters most for the shift rule: Range: 5 and Reach: 7 must end as MaximumRange: 5 and
// Range: 7. Were Reach renamed first, both would be Range by the second step and both would end as
// MaximumRange.
TEST_F(KeyRenameRuleTest, EachRuleRenamesItsKeys) {
    // Rows also hold near misses that must stay: ROT under a Turret, Range under an Armament,
    // Damage in a Fire warhead, and the plain idle sequence beside idle-damaged.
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
        {"mobile, then aircraft, keeping suffixes and marks", "TwoKindPropertyRenameRule",
         "Jet:\n\tAircraft@a:\n\t\t-ROT@x: 3\n\tMobile:\n\t\tROT: 2\n\tTurret:\n\t\tROT: 1\n",
         "Jet:\n\tAircraft@a:\n\t\t-TurnSpeed@x: 3\n\tMobile:\n\t\tTurnSpeed: 2\n\tTurret:\n\t\tROT: 1\n", "", "", "",
         ""},
        {"nothing to rename leaves the file alone", "TwoKindPropertyRenameRule", "Jet:\n\tTurret:\n\t\tROT: 1\n",
         "Jet:\n\tTurret:\n\t\tROT: 1\n", "", "", "", ""},
        {"armaments and spread or health warheads", "ValueFilteredPropertyRenameRule",
         "Tank:\n\tArmament@main:\n\t\tWeapon: gun\n\t\t-Recoil: 2\n",
         "Tank:\n\tArmament@main:\n\t\tWeaponName: gun\n\t\t-RecoilLength: 2\n",
         "Gun:\n\tWarhead@a: Health\n\t\tDamage: 1\n\tWarhead@b: Spread\n\t\tVersus@x: 2\n\tWarhead@c: Fire\n\t\tDamage: 3\n",
         "Gun:\n\tWarhead@a: Health\n\t\tAmount: 1\n\tWarhead@b: Spread\n\t\tModifiers@x: 2\n\tWarhead@c: Fire\n\t\tDamage: 3\n",
         "", ""},
        {"four sequence names", "FourKeyRenameRule", "", "", "", "",
         "tank:\n\tbuild:\n\tdie@2:\n\t-flash:\n\tidle-damaged:\n\tidle:\n",
         "tank:\n\tmake:\n\tdead@2:\n\t-muzzle:\n\tdamaged-idle:\n\tidle:\n"},
        {"range to maximum range, then reach to range, in place", "PropertyShiftRule",
         "Tank:\n\tAttackTurreted@a:\n\t\tRange: 5\n\t\tCursor: c\n\t\tReach: 7\n\tNoAttack:\n\t\tReach@r: 2\n\tArmament:\n\t\t"
         "Range: 1\n",
         "Tank:\n\tAttackTurreted@a:\n\t\tMaximumRange: 5\n\t\tCursor: c\n\t\tRange: 7\n\tNoAttack:\n\t\tRange@r: "
         "2\n\tArmament:\n\t\tRange: 1\n",
         "", "", "", ""},
        {"a marked attack is matched too", "PropertyShiftRule", "Tank:\n\t-AttackOmni:\n\t\t-Range:\n",
         "Tank:\n\t-AttackOmni:\n\t\t-MaximumRange:\n", "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Made by name for each row, so a row cannot be affected by what another rule object has
        // kept.
        const std::shared_ptr<MigrationRule> rule = MakeRule(c.rule);
        ASSERT_NE(rule, nullptr);
        const Outcome outcome = Migrate(*rule, c.rules, c.weapons, c.sequences);
        // The whole text is compared, which also pins the position of a renamed key, its value,
        // its @ suffix and its leading removal mark.
        EXPECT_EQ(outcome.rules, c.rulesAfter);
        EXPECT_EQ(outcome.weapons, c.weaponsAfter);
        EXPECT_EQ(outcome.sequences, c.sequencesAfter);
        EXPECT_EQ(outcome.messages, std::vector<std::string>{});
    }
}

} // namespace KeyRenameRuleTests
} // namespace Veltor::Common
