// The rules that rewrite value texts: a scaled rename that wraps in 32 bits,
// the removal of obsolete image values and the theatre name substitutions.

#include "RuleMigrationFixture.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace ValueRewriteRuleTests {

class ValueRewriteRuleTest : public Testing::RuleMigrationFixture {};

// Ticks are multiplied by 40: 25 becomes 1000, and 60000000 becomes 2400000000, which wraps to
// -1894967296. In the cleanup row an entry whose whole value is placeholder or unset is dropped,
// while a longer value has the word replaced: unset.pal becomes default.pal. With both words
// present, unset-placeholder changes just its placeholder. Entries under Other, and an Icon
// without a value, stay as they are.
TEST_F(ValueRewriteRuleTest, EachRuleRewritesItsValues) {
    const struct {
        const char* label;
        const char* rule;
        const char* before;
        const char* after;
    } cases[] = {
        {"ticks to milliseconds, wrapping", "ScopedScaledPropertyRenameRule",
         "World:\n\tWeatherTicks@a: 25\n\t-WeatherTicks: 60000000\n",
         "World:\n\tWeatherInterval@a: 1000\n\t-WeatherInterval: -1894967296\n"},
        {"only the world", "ScopedScaledPropertyRenameRule", "Tank:\n\tWeatherTicks: 25\n",
         "Tank:\n\tWeatherTicks: 25\n"},
        {"obsolete values removed, contained ones replaced", "ValueCleanupRule",
         "Tank:\n\tImage: placeholder\n\tIcon: placeholder-dark\n\tPalette: unset-placeholder\n\tCursor@c: unset\n\t-"
         "Image: unset.pal\n\tOther: placeholder\n\tIcon:\n",
         "Tank:\n\tIcon: default-dark\n\tPalette: unset-default\n\t-Image: default.pal\n\tOther: placeholder\n\tIcon:\n"},
        {"substitutions chain, in order", "ValueTextSubstitutionRule",
         "Tank:\n\tImage: arid.shp\n\tPalette@p: snow-jungle\n\t-Cursor: desert\n\tOther: arid\n\tIcon:\n",
         "Tank:\n\tImage: sand.shp\n\tPalette@p: winter-tropic\n\t-Cursor: sand\n\tOther: arid\n\tIcon:\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::shared_ptr<MigrationRule> rule = MakeRule(c.rule);
        // The migration below dereferences the rule, so a class name that was not found ends the
        // test here.
        ASSERT_NE(rule, nullptr);
        const Outcome outcome = Migrate(*rule, c.before);
        EXPECT_EQ(outcome.rules, c.after);
        EXPECT_EQ(outcome.messages, std::vector<std::string>{});
    }
}

// The first count is valid and would become WeatherInterval: 80. Since the second one does not
// parse, the numbers have to be read before the first entry is edited, or the entity rule would be
// left half renamed.
TEST_F(ValueRewriteRuleTest, ATickCountThatIsNoIntegerRaisesBeforeAnyRename) {
    const char* before = "World:\n\tWeatherTicks: 2\n\tWeatherTicks: soon\n";
    const std::shared_ptr<MigrationRule> rule = MakeRule("ScopedScaledPropertyRenameRule");
    MutableTextEntry node = ParseEntry(before);
    EXPECT_THROW(Drain(rule->MigrateEntityRuleNode(Content(), node)), ContentError);
    // The node is edited in place, so comparing its whole text also catches a changed key or a
    // changed order.
    EXPECT_EQ(WriteEntry(node), before);
}

} // namespace ValueRewriteRuleTests
} // namespace Veltor::Common
