// The shared rules' migration rule classes and the path table agree: every
// registered rule class stands in exactly one slot, and the table made from
// the program's types holds one rule object for each of them.

#include "RuleMigrationFixture.h"
#include "Veltor.Mods.Common/Migration/MigrationPath.h"
#include "Veltor.Mods.Common/Migration/MigrationPathTable.h"
#include "Veltor.Mods.Common/Migration/MigrationRuleRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace RegisteredRuleSlotTests {

class RegisteredRuleSlotTest : public Testing::RuleMigrationFixture {};

TEST_F(RegisteredRuleSlotTest, EveryRegisteredRuleStandsInExactlyOneSlot) {
    const std::vector<std::string> classes = MigrationRuleRegistry::MapEntries(Content().Creator());
    std::size_t tableRules = 0;
    for (const MigrationPath& path : MigrationPathTable::Build(*Content().Creator())) tableRules += path.Rules.size();
    EXPECT_EQ(tableRules, classes.size());
    for (const std::string& name : classes) {
        SCOPED_TRACE(name);
        int slots = 0;
        for (std::size_t path = 0; path < 3; ++path)
            for (const MigrationPathTable::Slot& slot : MigrationPathTable::Slots(path))
                slots += slot.ClassName == name;
        EXPECT_EQ(slots, 1);
    }
}

} // namespace RegisteredRuleSlotTests
} // namespace Veltor::Common
