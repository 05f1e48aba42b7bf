// The rules that remove or rename entries and list, after the run, the
// entries the user may have to revisit.

#include "RuleMigrationFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace RemovalReportRuleTests {

// Tests rules that remove or rename entries and then list places worth a second look. During a run
// the rule gathers places, each with its definition, its entry and the file it stands in, and
// turns them into one message at the end. The rows check both sides at once, including runs where
// nothing was gathered and nothing may be said. The last test repeats a run on one object to show
// that the list is emptied.
class RemovalReportRuleTest : public Testing::RuleMigrationFixture {};

// The places follow the order in which the rule visits them, not that of the text: Projectile is
// listed before Warhead@a, though the warhead is written first. Two yaw limits in one Armament
// still make one place.
TEST_F(RemovalReportRuleTest, ChangesAndTheListsOfThem) {
    const struct {
        const char* label;
        const char* rule;
        const char* rules;
        const char* rulesAfter;
        const char* weapons;
        const char* weaponsAfter;
        // The rename rule lists what it did not change: sprite renderers get their new name and
        // Scale: 1 without being named, while voxel renderers stay as they are and are listed.
        // With sprite renderers alone there is no message.
        std::vector<std::string> messages;
    } cases[] = {
        {"places in visit order, each with its own file",
         "RemovedPropertyReportRule",
         "Tank:\n\tArmament:\n\t\tYawLimit: 1\n\t\t-YawLimit@b: 2\n\tArmament@c:\n\t\tRange: 1\n",
         "Tank:\n\tArmament:\n\tArmament@c:\n\t\tRange: 1\n",
         "Gun:\n\tWarhead@a: Spread\n\t\tSmudge: s\n\tProjectile: Bullet\n\t\t-Trail: t\n",
         "Gun:\n\tWarhead@a: Spread\n\tProjectile: Bullet\n",
         {"These entries lost a yaw limit, a trail or a smudge:\n * Tank: Armament (rules/migration.yaml)\n * Gun: "
          "Projectile (rules/migration-weapons.yaml)\n * Gun: Warhead@a (rules/migration-weapons.yaml)\nCheck that they "
          "still look as they should."}},
        {"nothing removed, nothing said",
         "RemovedPropertyReportRule",
         "Tank:\n\tArmament:\n",
         "Tank:\n\tArmament:\n",
         "Gun:\n\tWarhead: Spread\n",
         "Gun:\n\tWarhead: Spread\n",
         {}},
        {"a marked volume is removed and listed",
         "SingleRemovedPropertyReportRule",
         "Dog:\n\tVoiced@bark:\n\t\t-Volume: 2\n\tVoiced:\n",
         "Dog:\n\tVoiced@bark:\n\tVoiced:\n",
         "",
         "",
         {"These voiced entries lost their volume; set it in the sound settings if it mattered:\n * Dog: Voiced@bark "
          "(rules/migration.yaml)"}},
        {"sprite renderers renamed with a scale, voxel renderers listed",
         "EntryRenameWithReportRule",
         "Tank:\n\t-RenderSprites@x:\n\t\tImage: t\n\tRenderVoxels@turret:\n",
         "Tank:\n\t-RenderBody@x:\n\t\tImage: t\n\t\tScale: 1\n\tRenderVoxels@turret:\n",
         "",
         "",
         {"Sprite renderers got a scale of 1; these voxel renderers may need one too:\n * Tank: RenderVoxels@turret "
          "(rules/migration.yaml)"}},
        {"sprite renderers alone: renamed, nothing said",
         "EntryRenameWithReportRule",
         "Tank:\n\tRenderSprites:\n",
         "Tank:\n\tRenderBody:\n\t\tScale: 1\n",
         "",
         "",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::shared_ptr<MigrationRule> rule = MakeRule(c.rule);
        ASSERT_NE(rule, nullptr);
        // Both texts go through one run, so a single message can name places from the rules file
        // and the weapons file.
        const Outcome outcome = Migrate(*rule, c.rules, c.weapons);
        // Entries without the setting, such as Armament@c or the plain Voiced, stay unchanged and
        // must be missing from the list.
        EXPECT_EQ(outcome.rules, c.rulesAfter);
        EXPECT_EQ(outcome.weapons, c.weaponsAfter);
        EXPECT_EQ(outcome.messages, c.messages);
    }
}

// Both runs share one rule object, because only then could a place from the first turn up in the
// second.
TEST_F(RemovalReportRuleTest, TheListIsEmptiedForTheNextRun) {
    const std::shared_ptr<MigrationRule> rule = MakeRule("SingleRemovedPropertyReportRule");
    EXPECT_EQ(Migrate(*rule, "Dog:\n\tVoiced:\n\t\tVolume: 1\n").messages.size(), 1u);
    // This entry has no volume to lose, so a list that was not emptied would show as a message
    // here.
    EXPECT_EQ(Migrate(*rule, "Dog:\n\tVoiced:\n").messages, std::vector<std::string>{});
}

} // namespace RemovalReportRuleTests
} // namespace Veltor::Common
