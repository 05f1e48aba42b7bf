// The attack settings and the building repair switch that went, and how the
// two rules say where they took them from.

#include "RuleMigrationFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace PropertyRemovalReportRuleTests {

// Checks two rules that take settings out of entity rules, one gathering the places into a single
// message for the run, the other giving a notice for each entry that lost its setting. Each row
// compares the remaining text and the exact messages, so the removal and its report are held
// together. A last test runs one rule object twice to show that gathered places do not carry over.
class PropertyRemovalReportRuleTest : public Testing::RuleMigrationFixture {};

// Which settings go depends on the kind of attack: AttackTurreted loses FacingTolerance, while
// AttackOmni keeps it and loses only its cursor. AttackCharged loses ChargeLevels but keeps
// ForceFireOnly. Wall loses nothing and is therefore not listed.
TEST_F(PropertyRemovalReportRuleTest, RemovalsAndTheirReports) {
    const struct {
        const char* label;
        const char* rule;
        const char* before;
        const char* after;
        // The gathered report names Tank once for two attacks. The notice is not merged that way:
        // Jeep has three repairable entries, two of them with the setting, and gets the same
        // sentence twice.
        std::vector<std::string> messages;
    } cases[] = {
        {"two turreted attacks give one place",
         "RemovePropertiesReportRule",
         "Tank:\n\tAttackTurreted@a:\n\t\tFacingTolerance: 4\n\tAttackTurreted@b:\n\t\tFacingTolerance: 4\n\t\tAttackCursor: x\n",
         "Tank:\n\tAttackTurreted@a:\n\tAttackTurreted@b:\n",
         {"These entity rules lost attack settings that may need a replacement:\n * Tank (rules/migration.yaml)"}},
        {"each row removes its own settings, marked ones too",
         "RemovePropertiesReportRule",
         "Gun:\n\tAttackOmni:\n\t\tFacingTolerance: 1\n\t\t-AttackCursor:\n\t-AttackCharged:\n\t\tChargeLevels@2: 3\n\t\tForceFireOnly: "
         "true\nWall:\n\tAttackOmni:\n\t\tForceFireOnly: true\n",
         "Gun:\n\tAttackOmni:\n\t\tFacingTolerance: 1\n\t-AttackCharged:\n\t\tForceFireOnly: true\nWall:\n\tAttackOmni:\n\t\t"
         "ForceFireOnly: true\n",
         {"These entity rules lost attack settings that may need a replacement:\n * Gun (rules/migration.yaml)"}},
        {"nothing removed, nothing said",
         "RemovePropertiesReportRule",
         "Tank:\n\tAttackFrontal:\n\t\tRange: 3\n",
         "Tank:\n\tAttackFrontal:\n\t\tRange: 3\n",
         {}},
        {"the notice comes for each repairable entry",
         "RemovePropertiesNoticeRule",
         "Jeep:\n\tRepairable:\n\t\tRepairBuildings: a\n\t-Repairable@x:\n\t\tRepairBuildings@y: b\n\tRepairable@z:\n",
         "Jeep:\n\tRepairable:\n\t-Repairable@x:\n\tRepairable@z:\n",
         {"Repair by buildings was removed from Jeep (rules/migration.yaml): give it a repair host entry if it is still "
          "wanted.",
          "Repair by buildings was removed from Jeep (rules/migration.yaml): give it a repair host entry if it is still "
          "wanted."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::shared_ptr<MigrationRule> rule = MakeRule(c.rule);
        ASSERT_NE(rule, nullptr);
        const Outcome outcome = Migrate(*rule, c.before);
        // An entry stays in the text even when its last setting has been removed.
        EXPECT_EQ(outcome.rules, c.after);
        EXPECT_EQ(outcome.messages, c.messages);
    }
}

TEST_F(PropertyRemovalReportRuleTest, EachRunReportsOnlyItsOwnPlaces) {
    const std::shared_ptr<MigrationRule> rule = MakeRule("RemovePropertiesReportRule");
    // The cursor is removed and Tank is reported, which leaves the rule object with a place it
    // must drop before the next run.
    EXPECT_EQ(Migrate(*rule, "Tank:\n\tAttackOmni:\n\t\tAttackCursor: x\n").messages.size(), 1u);
    // Nothing is removed this time, so a message here could only come from the run before.
    EXPECT_EQ(Migrate(*rule, "Tank:\n\tAttackOmni:\n").messages, std::vector<std::string>{});
}

} // namespace PropertyRemovalReportRuleTests
} // namespace Veltor::Common
