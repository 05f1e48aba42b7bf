/*
 * Checks how a worker turns commands into cell-set work: a band between two cells, its own cell,
 * or a start cell that opens an input mode. Command records are delivered straight to the worker,
 * and the tests then read its current action without ticking the world. A band needs both ends,
 * its start travelling as an extra cell of the record, while a start command only stores the cell
 * and queues nothing. Tests change the fixture's config after the worker is built and expect the
 * command to follow.
 */
#include "Veltor.Game/Simulation/Sync/UnsyncedRegion.h"
#include "Veltor.Mods.Common/UI/InputModes/AreaCommandInput.h"
#include "Veltor.Mods.Common/Commands/CellSetAction.h"
#include "Veltor.Mods.Common/Commands/CellTargetRule.h"
#include "Veltor.Mods.Common/Commands/CellTargetCommand.h"

#include "../Movement/GroundWorld.h"
#include "CommandFakes.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace CellTargetCommandTests {

std::vector<PackedCell> Cells(std::initializer_list<std::pair<int32_t, int32_t>> xy) {
    std::vector<PackedCell> out;
    for (auto [x, y] : xy) out.emplace_back(x, y, 0);
    return out;
}

// A worker on (2, 2) of the 8 x 8 map (cells 1..6 inside), whose owner has
// explored everything.
struct CellTargetCommandTest : ::testing::Test {
    CellTargetCommandTest() {
        // Called from the constructor body, when the config that the command is built from already
        // exists.
        worker = Worker(PackedCell(2, 2));
        w.visibility->ExploreAll();
        w.visibility->ResolveDirtyCells(*w.viewer->ParticipantEntity());
    }
    SimEntity* Worker(PackedCell cell) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<CellTargetCommand>(config));
        parts.push_back(std::make_unique<Testing::FakeFollowUp>());
        return w.Unit(w.viewer, cell, std::move(parts));
    }
    CommandRecord Band(PackedCell start, PackedCell end, bool queued = false) {
        CommandRecord band =
            CommandRecord::CreateWithTarget(std::string(CellTargetCommand::BandCommand), worker->shared_from_this(),
                                            CommandTarget::Cell(w.Map(), end, 0), queued);
        // The record is rebuilt because the start cell is passed through the full constructor. The
        // name, subject and target come from the first record, whose target is the end of the
        // band.
        return CommandRecord(band.Name(), band.Subject(), band.Target(), std::nullopt, queued, nullptr, start, 0,
                             nullptr);
    }
    // Gives null both for an idle worker and for one busy with another kind of action, so a
    // non-null result proves that cell-set work was queued.
    CellSetAction* Work() { return dynamic_cast<CellSetAction*>(worker->CurrentAction().get()); }
    std::shared_ptr<CommandTargetRule> RuleNamed(std::string_view name) {
        // Gives null when no rule has the name. The result shares ownership, so the rule outlives
        // the list it was found in.
        for (const auto& rule : worker->Get<CellTargetCommand>().GetTargetRules(*worker))
            if (rule->CommandName() == name) return rule;
        return nullptr;
    }

    Testing::GroundWorld w;
    CellTargetCommandConfig config;
    SimEntity* worker = nullptr;
};

TEST_F(CellTargetCommandTest, ABandCommandQueuesTheBandCellsNearestTheStartFirst) {
    struct Case {
        const char* what;
        PackedCell start, end;
        int32_t width;
        std::vector<PackedCell> expected;
    };
    // Widths are in units of 1024 to a cell, so 1536 is one and a half cells and still yields a
    // single row. The band towards (7, 3) stops at x = 6, the last column inside the map. Without
    // a width the work is queued all the same, with an empty set.
    const Case cases[] = {
        {"a row, from its right end", PackedCell(5, 2), PackedCell(1, 2), 1536,
         Cells({{5, 2}, {4, 2}, {3, 2}, {2, 2}, {1, 2}})},
        {"ends that meet", PackedCell(3, 4), PackedCell(3, 4), 1536, Cells({{3, 4}})},
        {"a row reaching off the map", PackedCell(4, 3), PackedCell(7, 3), 1536, Cells({{4, 3}, {5, 3}, {6, 3}})},
        {"no width", PackedCell(1, 2), PackedCell(5, 2), 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        config.BandWidth = c.width;
        // The commands are not queued behind one another, so each case replaces the work of the
        // one before and Work() shows the latest.
        worker->DeliverCommand(Band(c.start, c.end));
        ASSERT_NE(Work(), nullptr);
        ASSERT_TRUE(Work()->Cells().has_value());
        EXPECT_EQ(*Work()->Cells(), c.expected);
        EXPECT_EQ(worker->Get<CellTargetCommand>().StartCell(), c.start);
    }
}

TEST_F(CellTargetCommandTest, AStartCellFromAPeerFarOffTheMapQueuesOnlyMapCells) {
    // These starts lie thousands of cells outside the map, where the 8 x 8 map covers only a tiny
    // part of the band.
    for (const PackedCell start : {PackedCell(-2048, -2048), PackedCell(2047, 2047), PackedCell(-2048, 2047)}) {
        SCOPED_TRACE(start.ToString());
        worker->DeliverCommand(Band(start, PackedCell(4, 4)));
        ASSERT_NE(Work(), nullptr);
        for (PackedCell cell : *Work()->Cells()) EXPECT_TRUE(w.Map().Contains(cell)) << cell.ToString();
    }
    // The diagonal from the far corner crosses the map along its own.
    worker->DeliverCommand(Band(PackedCell(-2048, -2048), PackedCell(4, 4)));
    // From (-2048, -2048) to (4, 4) both coordinates rise together, so the band passes through (3,
    // 3). Cells nearest the start come first, which makes the end cell (4, 4) the last.
    const std::vector<PackedCell>& cells = *Work()->Cells();
    EXPECT_NE(std::find(cells.begin(), cells.end(), PackedCell(3, 3)), cells.end());
    EXPECT_EQ(cells.back(), PackedCell(4, 4));
}

TEST_F(CellTargetCommandTest, TheHereCommandWorksOnTheOwnCellOnlyOnAListedTerrain) {
    config.TerrainTypes = {"Rock"};
    w.SetRock(PackedCell(3, 3));
    SimEntity* onRock = Worker(PackedCell(3, 3));
    struct Case {
        SimEntity* entity;
        bool works;
    };
    // Only the terrain under the entity differs: the first worker stands on (2, 2), which is not
    // rock, the second on the rock at (3, 3). The work queued there has no cell set, meaning the
    // entity's own cell, and the cursor follows the same test.
    for (const Case c : {Case{worker, false}, Case{onRock, true}}) {
        CellTargetCommand& command = c.entity->Get<CellTargetCommand>();
        c.entity->DeliverCommand(command.IssueHereCommand(*c.entity, false));
        auto* work = dynamic_cast<CellSetAction*>(c.entity->CurrentAction().get());
        EXPECT_EQ(work != nullptr, c.works);
        if (work != nullptr) {
            EXPECT_FALSE(work->Cells().has_value());
        }
        EXPECT_EQ(command.CommandCursor(), c.works ? config.ReadyCursor : config.BlockedPointer);
    }

    // An empty list lifts the terrain limit but not the map's: (0, 0) lies outside, while (6, 6)
    // is the last cell inside.
    config.TerrainTypes.clear();
    EXPECT_FALSE(worker->Get<CellTargetCommand>().CanTargetCell(*worker, PackedCell(0, 0)));
    EXPECT_TRUE(worker->Get<CellTargetCommand>().CanTargetCell(*worker, PackedCell(6, 6)));
}

TEST_F(CellTargetCommandTest, TheStartRuleTakesAMapCellWithTheFirstModifierAndTheSecondStartJoinsTheMode) {
    auto rule = RuleNamed(CellTargetCommand::StartCellCommand);
    ASSERT_NE(rule, nullptr);
    const CommandTarget onMap = CommandTarget::Cell(w.Map(), PackedCell(3, 3), 0);
    std::string pointer;
    // Without modifiers the rule refuses even a cell on the map. With both set it accepts, reports
    // itself as queued and writes the cursor, though a cell off the map is still refused.
    int32_t plain = 0, laid = CommandTargetRule::ForceModifier | CommandTargetRule::QueueModifier;
    EXPECT_FALSE(rule->CanTarget(*worker, onMap, plain, pointer));
    EXPECT_TRUE(rule->CanTarget(*worker, onMap, laid, pointer));
    EXPECT_TRUE(rule->IsQueued());
    EXPECT_EQ(pointer, config.TargetCursor);
    const CommandTarget offMap = CommandTarget::Cell(w.Map(), PackedCell(7, 7), 0);
    EXPECT_FALSE(rule->CanTarget(*worker, offMap, laid, pointer));

    SimEntity* second = Worker(PackedCell(4, 4));
    UnsyncedRegion::Run(false, &w.World(), [&] {
        // The first pass opens the input mode and the second adds its entity to it, giving two
        // entities in one mode. A failed ASSERT in here leaves only the lambda, so the checks
        // below still run.
        for (SimEntity* e : {worker, second}) {
            auto record = e->Get<CellTargetCommand>().IssueCommand(*e, *rule, onMap, true);
            ASSERT_TRUE(record.has_value());
            AreaCommandInput::Begin(w.World(), *e, *record);
            e->DeliverCommand(*record);
        }
    });
    auto* mode = dynamic_cast<AreaCommandInput*>(w.World().InputMode());
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->Entities().size(), 2u);
    EXPECT_EQ(second->Get<CellTargetCommand>().StartCell(), PackedCell(3, 3));
    // A start cell alone is no work yet; it waits for the band command that supplies the other
    // end.
    EXPECT_EQ(second->CurrentAction(), nullptr);
}

} // namespace CellTargetCommandTests
} // namespace Veltor::Common
