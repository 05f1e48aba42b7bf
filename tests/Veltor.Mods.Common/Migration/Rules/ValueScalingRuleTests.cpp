// The rules that multiply integer settings and the harvester rate lists.

#include "RuleMigrationFixture.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace ValueScalingRuleTests {

class ValueScalingRuleTest : public Testing::RuleMigrationFixture {};

// The factor depends on the property and its parent: the cloak delays are multiplied by 25, HP by
// 1000, the Strength of Shielded by 1000 but that of Regenerates by 40. FallRate is renamed with
// its 9 unchanged. The repair step gives 60000000 * 40 = 2400000000, which wraps to -1894967296.
TEST_F(ValueScalingRuleTest, ValuesAreScaledAndRenamed) {
    const struct {
        const char* label;
        const char* rule;
        const char* before;
        const char* after;
        // Steps left for the modder to do by hand. The one row that expects a message has both
        // rate lists, and its NearRates has no value: the presence of the key is what counts, not
        // its contents.
        std::vector<std::string> messages;
    } cases[] = {
        {"every delay of a cloak, and the fall rate",
         "ScaledPropertyRenameRule",
         "Sub:\n\tCloak:\n\t\tInitialDelay: 2\n\t\t-InitialDelay@b: -3\n\tParachutable:\n\t\tFallRate: 9\n",
         "Sub:\n\tCloak:\n\t\tRevealDelay: 50\n\t\t-RevealDelay@b: -75\n\tParachutable:\n\t\tFallSpeed: 9\n",
         {}},
        {"only the last of duplicates is scaled",
         "ScaledPropertiesRule",
         "Tank:\n\tHealth:\n\t\tHP: 1\n\t\tHP: 2\n",
         "Tank:\n\tHealth:\n\t\tHP: 1\n\t\tHP: 2000\n",
         {}},
        {"kinds sharing a property are each scaled once",
         "ScaledPropertiesRule",
         "Tank:\n\tArmament:\n\t\tDamage: 3\n\tExplodes:\n\t\tDamage: 4\n\tShielded:\n\t\tStrength: 5\n\tRegenerates:\n\t\t"
         "Strength: 6\n",
         "Tank:\n\tArmament:\n\t\tDamage: 3000\n\tExplodes:\n\t\tDamage: 4000\n\tShielded:\n\t\tStrength: "
         "5000\n\tRegenerates:\n\t\tStrength: 240\n",
         {}},
        {"a product beyond 32 bits wraps and the suffix survives",
         "ScaledPropertiesRule",
         "Yard:\n\tRepairs:\n\t\tStep@fast: 60000000\n",
         "Yard:\n\tRepairs:\n\t\tStepPerSecond@fast: -1894967296\n",
         {}},
        {"near rates alone: the blend, the lists and the legacy rates go",
         "BlendedValueArrayRule",
         "Truck:\n\tHarvester:\n\t\tBlend: 0.5\n\t\tNearRates: 1, 2\n\t\tLegacyRates: 4\n\t\tCapacity: 3\n",
         "Truck:\n\tHarvester:\n\t\tCapacity: 3\n",
         {}},
        {"only the last harvester is looked at",
         "BlendedValueArrayRule",
         "Truck:\n\tHarvester@a:\n\t\tBlend: 1\n\tHarvester@b:\n\t\tFarRates: 1\n",
         "Truck:\n\tHarvester@a:\n\t\tBlend: 1\n\tHarvester@b:\n",
         {}},
        {"both lists: left alone, with a manual step",
         "BlendedValueArrayRule",
         "Truck:\n\tHarvester:\n\t\tNearRates:\n\t\tFarRates: 2, 3\n\t\tLegacyRates: 4\n",
         "Truck:\n\tHarvester:\n\t\tNearRates:\n\t\tFarRates: 2, 3\n\t\tLegacyRates: 4\n",
         {"The harvester of Truck (rules/migration.yaml) blends near and far rates: write its list of rates by hand and "
          "remove the two lists, their blend and the legacy rates."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::shared_ptr<MigrationRule> rule = MakeRule(c.rule);
        ASSERT_NE(rule, nullptr);
        // Duplicates are treated differently by the rules: the cloak row scales both delays, the
        // HP row changes just the last entry, and the Harvester@a row keeps its Blend because
        // Harvester@b comes after it.
        const Outcome outcome = Migrate(*rule, c.before);
        EXPECT_EQ(outcome.rules, c.after);
        EXPECT_EQ(outcome.messages, c.messages);
    }
}

// Each row puts something the rule would change or remove ahead of a value that does not parse. In
// the second row the two lie under different parents, so the whole entity rule has to be checked
// before the first edit. The last two rows show that values due for removal are parsed as well.
TEST_F(ValueScalingRuleTest, ABadValueRaisesWithTheEntityRuleAsItWas) {
    const struct {
        const char* rule;
        const char* before;
    } cases[] = {
        {"ScaledPropertyRenameRule", "Sub:\n\tCloak:\n\t\tInitialDelay: 2\n\t\tInitialDelay: soon\n"},
        {"ScaledPropertiesRule", "Tank:\n\tHealth:\n\t\tHP: 1\n\tRepairs:\n\t\tStep: quick\n"},
        {"BlendedValueArrayRule", "Truck:\n\tHarvester:\n\t\tLegacyRates: 1\n\t\tNearRates: 1, x\n"},
        {"BlendedValueArrayRule", "Truck:\n\tHarvester:\n\t\tLegacyRates: 1\n\t\tBlend: half\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        const std::shared_ptr<MigrationRule> rule = MakeRule(c.rule);
        // A fresh node for each row, since the operation edits the entry it is given.
        MutableTextEntry node = ParseEntry(c.before);
        // The direct call shows that the node itself is untouched, which the runner's results
        // below could not show.
        EXPECT_THROW(Drain(rule->MigrateEntityRuleNode(Content(), node)), ContentError);
        EXPECT_EQ(WriteEntry(node), c.before);
        // And through the runner, which then hands out nothing to save.
        ::Veltor::Testing::WriteFileText(Package() / RulesFile, c.before);
        // A new set for each row, so that an empty one speaks for this run alone.
        MigrationFileSet files;
        EXPECT_THROW(runner.MigrateModContent(Content(), *rule, files, external), ContentError);
        EXPECT_TRUE(files.Empty());
    }
}

} // namespace ValueScalingRuleTests
} // namespace Veltor::Common
