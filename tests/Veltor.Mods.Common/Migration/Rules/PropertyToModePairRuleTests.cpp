// Demolition mine cursors become a cursor name and a mode: kept values, emptied
// cursors, and the entries whose merged form has no cursor at all.

#include "RuleMigrationFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace PropertyToModePairRuleTests {

// Checks how the MineCursor of a Demolition entry is split into CursorName and CursorMode. The
// outcome depends on the entry's own key first and on its merged form second, so several rows use
// a ^Base parent to tell a missing cursor from an inherited one. No row expects a message.
class PropertyToModePairRuleTest : public Testing::RuleMigrationFixture {};

// A value moves to CursorName in place, and the mode is added at the end; an empty cursor leaves
// only the mode None. An entry without a cursor gets the name default, unless it inherits one:
// then the parent is rewritten and the child stays as it is.
TEST_F(PropertyToModePairRuleTest, MineCursorsBecomeNameAndMode) {
    const struct {
        const char* label;
        const char* before;
        // In the third row entry a gets the default and the pass over Tank stops there, so entry b
        // keeps MineCursor: 4. A marked cursor counts as missing: its line stays and the default
        // is added after it.
        const char* after;
    } cases[] = {
        {"a value stays in place under the new key", "Tank:\n\tDemolition@d:\n\t\tMineCursor: 5\n\t\tDelay: 2\n",
         "Tank:\n\tDemolition@d:\n\t\tCursorName: 5\n\t\tDelay: 2\n\t\tCursorMode: MineCursor\n"},
        {"an empty cursor goes", "Tank:\n\tDemolition:\n\t\tMineCursor:\n\t\tDelay: 2\n",
         "Tank:\n\tDemolition:\n\t\tDelay: 2\n\t\tCursorMode: None\n"},
        {"no cursor in the merged form either: the default, and the pass ends",
         "Tank:\n\tDemolition@a:\n\t\tDelay: 3\n\tDemolition@b:\n\t\tMineCursor: 4\n",
         "Tank:\n\tDemolition@a:\n\t\tDelay: 3\n\t\tCursorName: default\n\t\tCursorMode: "
         "MineCursor\n\tDemolition@b:\n\t\tMineCursor: 4\n"},
        {"a marked cursor is none",
         "^Base:\n\tDemolition:\n\t\tMineCursor: 2\nTank:\n\tExtends: ^Base\n\tDemolition:\n\t\t-MineCursor:\n",
         "^Base:\n\tDemolition:\n\t\tCursorName: 2\n\t\tCursorMode: MineCursor\nTank:\n\tExtends: "
         "^Base\n\tDemolition:\n\t\t-MineCursor:\n\t\tCursorName: default\n\t\tCursorMode: MineCursor\n"},
        {"an inherited cursor leaves the entry alone",
         "^Base:\n\tDemolition:\n\t\tMineCursor: 7\nTank:\n\tExtends: ^Base\n\tDemolition:\n\t\tDelay: 1\n",
         "^Base:\n\tDemolition:\n\t\tCursorName: 7\n\t\tCursorMode: MineCursor\nTank:\n\tExtends: "
         "^Base\n\tDemolition:\n\t\tDelay: 1\n"},
        {"other entries keep their cursor", "Tank:\n\tMinelayer:\n\t\tMineCursor: 5\n",
         "Tank:\n\tMinelayer:\n\t\tMineCursor: 5\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::shared_ptr<MigrationRule> rule = MakeRule("PropertyToModePairRule");
        ASSERT_NE(rule, nullptr);
        const Outcome outcome = Migrate(*rule, c.before);
        // Comparing the whole text shows the parent and the child of the inheriting rows at once.
        EXPECT_EQ(outcome.rules, c.after);
        EXPECT_EQ(outcome.messages, std::vector<std::string>{});
    }
}

} // namespace PropertyToModePairRuleTests
} // namespace Veltor::Common
