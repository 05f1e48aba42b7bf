// Exits and buildings split in two: which properties move where, the world
// offset of an exit from the centre of the footprint on both kinds of grid,
// and the exit groups found over the merged entity rules.

#include "RuleMigrationFixture.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Migration/Rules/Entries/EntrySplitWithWorldOffsetRule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace EntrySplitWithWorldOffsetRuleTests {

class EntrySplitWithWorldOffsetRuleTest : public Testing::RuleMigrationFixture {};

// A plain TEST is enough because CellCentre and FootprintCentreOffset are static and need no
// content. Its suite name differs from the fixture's, since GoogleTest does not let TEST and
// TEST_F share a suite.
TEST(EntrySplitWithWorldOffsetRule, OffsetsAreMeasuredFromTheFootprintCentre) {
    const struct {
        int32_t gridType;
        CellOffset cell;
        CellOffset size;
        // Counts as part of the footprint's centre, so it is subtracted: 1,2,3 turns 512,1536,0
        // into 511,1534,-3.
        Int3Offset extra;
        Int3Offset offset;
    } cases[] = {
        {0, {1, 2}, {2, 2}, {}, {512, 1536, 0}},
        {1, {1, 2}, {2, 2}, {}, {-724, 1448, 0}},
        {0, {0, 0}, {1, 1}, {}, {}},
        {1, {0, 0}, {1, 1}, {}, {}},
        {0, {1, 2}, {2, 2}, {1, 2, 3}, {511, 1534, -3}},
        {0, {-1, 0}, {1, 1}, {}, {-1024, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.gridType << " " << c.cell.X << "," << c.cell.Y);
        using Rule = EntrySplitWithWorldOffsetRule;
        // Both terms start from the centre of cell 0,0. On grid 0, cell 1,2 has its centre at
        // 1536,2560; taking off 512,512 leaves 1024,2048, and the centre of a 2,2 footprint
        // accounts for another 512,512, which gives 512,1536.
        const Int3Offset offset = (Rule::CellCentre(c.gridType, c.cell) - Rule::CellCentre(c.gridType, {0, 0})) -
                                  Rule::FootprintCentreOffset(c.gridType, c.size, c.extra);
        EXPECT_EQ(offset, c.offset);
    }
    // Absolute centres are checked on their own because a shift common to every cell cancels out
    // in the differences above.
    EXPECT_EQ(EntrySplitWithWorldOffsetRule::CellCentre(0, {1, 1}), (Int3Offset{1536, 1536, 0}));
    EXPECT_EQ(EntrySplitWithWorldOffsetRule::CellCentre(1, {1, 1}), (Int3Offset{724, 2172, 0}));
}

TEST_F(EntrySplitWithWorldOffsetRuleTest, ExitsAndBuildingsAreSplit) {
    // In the first row Facing, Delay@x and Offset go to ExitPoint while Cell stays; Adjacent,
    // BuildSound and Cost go to BuildingPlacement, the last two as PlaceSound and Value; Power
    // stays in Building as PowerUsage, and Unused is dropped. In the last row Pad is both listed
    // and Reservable, so its group is its name in lower case. Other is listed but not reservable,
    // and Lone is reservable but not listed, so both get default.
    const struct {
        const char* label;
        const char* before;
        const char* after;
    } cases[] = {
        {"everything moves, the offset is converted",
         "Fab:\n\tFootprint:\n\t\tSize: 2,2\n\tExit@a:\n\t\tFacing: 64\n\t\tOffset: 1,2\n\t\tDelay@x: 3\n\t\tCell: "
         "4\n\tBuilding:\n\t\tAdjacent: 2\n\t\tBuildSound: a.wav\n\t\tCost: 5\n\t\tPower: -10\n\t\tUnused: 1\n\t\tHP: 3\n",
         "Fab:\n\tFootprint:\n\t\tSize: 2,2\n\tExit@a:\n\t\tCell: 4\n\tBuilding:\n\t\tPowerUsage: -10\n\t\tHP: "
         "3\n\tExitPoint:\n\t\tExitGroup: default\n\t\tFacing: 64\n\t\tDelay@x: 3\n\t\tOffset: 512,1536,0\n\t"
         "BuildingPlacement:\n\t\tAdjacent: 2\n\t\tPlaceSound: a.wav\n\t\tValue: 5\n"},
        {"without a footprint the offset goes and none is written", "Fab:\n\tExit:\n\t\tOffset: 1,2\n",
         "Fab:\n\tExit:\n\tExitPoint:\n\t\tExitGroup: default\n"},
        {"a single cell footprint at the first cell writes no offset",
         "Fab:\n\tFootprint:\n\t\tSize: 1,1\n\tExit:\n\t\tOffset: 0,0\n",
         "Fab:\n\tFootprint:\n\t\tSize: 1,1\n\tExit:\n\tExitPoint:\n\t\tExitGroup: default\n"},
        {"neither exit nor building", "Fab:\n\tHealth: 1\n", "Fab:\n\tHealth: 1\n"},
        {"a marked exit or building is none",
         "^Base:\n\tExit:\n\tBuilding:\nFab:\n\tExtends: ^Base\n\t-Exit:\n\t-Building:\n",
         "^Base:\n\tExit:\n\tBuilding:\n\tExitPoint:\n\t\tExitGroup: default\n\tBuildingPlacement:\nFab:\n\tExtends: "
         "^Base\n\t-Exit:\n\t-Building:\n"},
        {"exit groups for the reservable members of a list, once each",
         "Hub:\n\tExitGroups:\n\t\tMembers: Pad, PAD, Other\nDepot:\n\tExitGroups:\n\t\tMembers: pad\nPad:\n\t"
         "Reservable:\n\tExit:\nOther:\n\tExit:\nLone:\n\tReservable:\n\tExit:\n",
         "Hub:\n\tExitGroups:\n\t\tMembers: Pad, PAD, Other\nDepot:\n\tExitGroups:\n\t\tMembers: pad\nPad:\n\t"
         "Reservable:\n\tExit:\n\tExitPoint:\n\t\tExitGroup: pad\nOther:\n\tExit:\n\tExitPoint:\n\t\tExitGroup: "
         "default\nLone:\n\tReservable:\n\tExit:\n\tExitPoint:\n\t\tExitGroup: default\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Fresh for each row, so exit groups found for one set of rules cannot carry over to the
        // next.
        const std::shared_ptr<MigrationRule> rule = MakeRule("EntrySplitWithWorldOffsetRule");
        ASSERT_NE(rule, nullptr);
        const Outcome outcome = Migrate(*rule, c.before);
        EXPECT_EQ(outcome.rules, c.after);
        EXPECT_EQ(outcome.messages, std::vector<std::string>{});
    }
}

TEST_F(EntrySplitWithWorldOffsetRuleTest, ABadValueRaisesWithTheEntityRuleAsItWas) {
    // Size and CenterOffset have too few numbers, and "near" is no number at all. The second text
    // has no Footprint and the third no Offset, so values are checked even when no offset would be
    // written.
    const char* const cases[] = {
        "Fab:\n\tFootprint:\n\t\tSize: 2\n\tExit:\n\t\tFacing: 1\n\t\tOffset: 1,2\n",
        "Fab:\n\tExit:\n\t\tFacing: 1\n\t\tOffset: near\n",
        "Fab:\n\tFootprint:\n\t\tCenterOffset: 1\n\tExit:\n\t\tFacing: 1\n",
    };
    for (const char* before : cases) {
        SCOPED_TRACE(before);
        const std::shared_ptr<MigrationRule> rule = MakeRule("EntrySplitWithWorldOffsetRule");
        MutableTextEntry node = ParseEntry(before);
        // The typed loader's own error for a bad offset or size.
        EXPECT_THROW(Drain(rule->MigrateEntityRuleNode(Content(), node)), Error);
        // Each text has a Facing that would have moved to ExitPoint; finding it in place shows
        // that the values are read before anything is moved.
        EXPECT_EQ(WriteEntry(node), before);
    }
}

} // namespace EntrySplitWithWorldOffsetRuleTests
} // namespace Veltor::Common
