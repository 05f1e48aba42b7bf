// Offsets from tile pixels into world units, over a generated mod on the
// default grid (tiles of 24 by 24 pixels, 1024 world units each).

#include "Veltor.Mods.Common/Migration/Rules/Values/RescaleOffsetsRule.h"

#include "RuleMigrationFixture.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace RescaleOffsetsRuleTests {

class RescaleOffsetsRuleTest : public Testing::RuleMigrationFixture {};

// Each number is multiplied by 1024 and divided by 24: 12 gives 512, and -1 gives -1024 / 24,
// which is cut to -42 and not rounded to -43. Changed lists are written back with a comma and a
// space, whatever the spacing was before.
TEST_F(RescaleOffsetsRuleTest, OffsetsBecomeWorldUnits) {
    const struct {
        const char* label;
        const char* before;
        const char* after;
    } cases[] = {
        {"a pair", "Tank:\n\tArmament:\n\t\tLocalOffset: 12,24\n", "Tank:\n\tArmament:\n\t\tLocalOffset: 512, 1024\n"},
        {"negative numbers truncate toward zero", "Tank:\n\tExit:\n\t\tSpawnOffset: -1,-1\n",
         "Tank:\n\tExit:\n\t\tSpawnOffset: -42, -42\n"},
        {"an odd last number by the width", "Tank:\n\tOverlay@a:\n\t\tLocalOffset: 24,48,-24\n",
         "Tank:\n\tOverlay@a:\n\t\tLocalOffset: 1024, 2048, -1024\n"},
        {"an empty list stays empty", "Tank:\n\tArmament:\n\t\tLocalOffset:\n",
         "Tank:\n\tArmament:\n\t\tLocalOffset:\n"},
        {"marked and suffixed keys match, others not",
         "Tank:\n\t-Armament@x:\n\t\t-LocalOffset@y: 6\n\tTurret:\n\t\tLocalOffset: 6\n",
         "Tank:\n\t-Armament@x:\n\t\t-LocalOffset@y: 256\n\tTurret:\n\t\tLocalOffset: 6\n"},
    };
    // One rule object serves all the rows, so nothing it keeps from one migration may alter the
    // next.
    const std::shared_ptr<MigrationRule> rule = MakeRule("RescaleOffsetsRule");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const Outcome outcome = Migrate(*rule, c.before);
        EXPECT_EQ(outcome.rules, c.after);
        EXPECT_EQ(outcome.messages, std::vector<std::string>{});
    }
}

// The Armament list is valid and comes first; the x stands in the later Exit list. If lists were
// written as they were read, the first would already say 512, 1024 when the error is raised.
TEST_F(RescaleOffsetsRuleTest, ABadListLeavesTheEntityRuleAndTheFileAsTheyWere) {
    const std::shared_ptr<MigrationRule> rule = MakeRule("RescaleOffsetsRule");
    const std::string before = "Tank:\n\tArmament:\n\t\tLocalOffset: 12, 24\n\tExit:\n\t\tSpawnOffset: 1, x\n";
    MutableTextEntry node = ParseEntry(before);
    // The operation reports through a generator, so Drain walks it to the end to reach the error.
    EXPECT_THROW(Drain(rule->MigrateEntityRuleNode(Content(), node)), ContentError);
    EXPECT_EQ(WriteEntry(node), before);
    ::Veltor::Testing::WriteFileText(Package() / RulesFile, before);
    MigrationFileSet files;
    EXPECT_THROW(runner.MigrateModContent(Content(), *rule, files, external), ContentError);
    // The file set holds what would be saved, so it has to stay empty after a failure.
    EXPECT_TRUE(files.Empty());
    EXPECT_EQ(::Veltor::Testing::ReadFileText(Package() / RulesFile), before);
}

TEST(RescaleOffsetsRuleValues, TheGridDecidesTheFactors) {
    // Numbers at even positions are divided by the tile width, those at odd positions by its
    // height. With a 12 by 48 tile, 24 * 1448 is 34752, which gives 2896 by the width and 724 by
    // the height; the third number uses the width again.
    EXPECT_EQ(RescaleOffsetsRule::Rescale({12, 24}, Int2Size(24, 24), 1024), (std::vector<int32_t>{512, 1024}));
    EXPECT_EQ(RescaleOffsetsRule::Rescale({24, 24, 24}, Int2Size(12, 48), 1448),
              (std::vector<int32_t>{2896, 724, 2896}));
    // The product wraps in 32 bits before it is divided.
    EXPECT_EQ(RescaleOffsetsRule::Rescale({2097152}, Int2Size(1, 1), 1024), (std::vector<int32_t>{INT32_MIN}));
    // With no numbers there is no division, so a tile size of zero raises nothing.
    EXPECT_EQ(RescaleOffsetsRule::Rescale({}, Int2Size(0, 0), 1024), std::vector<int32_t>{});
    EXPECT_THROW(RescaleOffsetsRule::Rescale({1}, Int2Size(0, 24), 1024), DivideByZeroError);
    // The first number divides by 24 without trouble; the second reaches the zero height.
    EXPECT_THROW(RescaleOffsetsRule::Rescale({1, 1}, Int2Size(24, 0), 1024), DivideByZeroError);
    // INT32_MIN divided by -1 would be 2147483648, one more than 32 bits can hold. The division
    // raises here, although the multiplication before it wraps silently.
    EXPECT_THROW(RescaleOffsetsRule::Rescale({INT32_MIN}, Int2Size(-1, 1), 1), OverflowError);
}

} // namespace RescaleOffsetsRuleTests
} // namespace Veltor::Common
