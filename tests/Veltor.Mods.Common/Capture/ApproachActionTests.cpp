/*
 * Runs the ground approach actions in a small simulated world and checks where the unit ends up
 * and what the action remembers on the way. The usual path is to place a unit and a target, queue
 * the action, tick until it reports Done, then read the unit, its mover and the action. Some
 * checks call the action directly to look at its target cell, candidate cells or range test alone.
 * Loops that wait for the end have a tick limit, so a stuck action fails a check instead of
 * hanging the run.
 */
#include "Veltor.Mods.Common/Movement/Ground/FollowTargetAction.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoveAction.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundTargetAction.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundTargetOffsetFacingAction.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundTargetRangeAction.h"

#include "../Movement/GroundWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace ApproachActionTests {

using Testing::GroundWorld;
using Result = GroundMover::MoveResult;

TEST(GroundTargetAction, ApproachesATargetAndRebuildsItsCellsOncePerTick) {
    GroundWorld w;
    SimEntity* unit = w.Unit(w.viewer, PackedCell(1, 1));
    SimEntity* target = w.Unit(w.ally, PackedCell(5, 1));
    auto approach = std::make_shared<GroundTargetAction>(*unit, CommandTarget::Entity(target->shared_from_this()),
                                                         std::nullopt, std::nullopt);
    unit->QueueAction(false, approach);
    int32_t ticks = 0;
    while (approach->State() != EntityActionState::Done && ticks < 200) {
        // Sampled before the tick, so the difference below belongs to that tick alone; a total
        // over the whole walk would hide a tick that rebuilt twice.
        const int32_t rebuildsBefore = approach->CandidateRebuilds();
        w.Tick();
        ++ticks;
        EXPECT_LE(approach->CandidateRebuilds() - rebuildsBefore, 1);
    }
    ASSERT_EQ(approach->State(), EntityActionState::Done);
    EXPECT_EQ(GroundWorld::MoverOf(unit).LastMoveResult, Result::Arrived);
    // The target stands on (5, 1) itself, so a cell touching it is enough: (4, 1) passes, (3, 1)
    // is 2 away and fails.
    EXPECT_LE(std::abs(unit->Location().X() - 5), 1);
    EXPECT_LE(std::abs(unit->Location().Y() - 1), 1);

    // Already standing next to it: done at once with "arrived".
    auto again = std::make_shared<GroundTargetAction>(*unit, CommandTarget::Entity(target->shared_from_this()),
                                                      std::nullopt, std::nullopt);
    unit->QueueAction(false, again);
    w.Tick();
    EXPECT_EQ(again->State(), EntityActionState::Done);
    EXPECT_EQ(GroundWorld::MoverOf(unit).LastMoveResult, Result::Arrived);
}

TEST(GroundTargetAction, AHiddenTargetIsApproachedWhereItWasLastSeen) {
    GroundWorld w;
    SimEntity* unit = w.Unit(w.viewer, PackedCell(1, 1));
    SimEntity* target = w.Unit(w.enemy, PackedCell(5, 5));
    auto approach = std::make_shared<GroundTargetAction>(*unit, CommandTarget::Entity(target->shared_from_this()),
                                                         std::nullopt, std::nullopt);
    unit->QueueAction(false, approach);
    // One tick with the target in sight lets the action note (5, 5). The target is then hidden
    // before it moves, so no tick sees it at (1, 5) and the noted cell must stand.
    w.Tick();
    target->Get<Testing::Sight>().hidden = true;
    GroundWorld::MoverOf(target).SetLocation(PackedCell(1, 5), 0);
    w.Tick();
    EXPECT_EQ(approach->LastTargetCell(), PackedCell(5, 5));
    EXPECT_EQ(approach->LastVisibleTarget().RawKind(), TargetKind::Terrain);
}

TEST(GroundTargetOffsetFacingAction, GoesToTheOffsetCellThenTurns) {
    GroundWorld w;
    SimEntity* unit = w.Unit(w.viewer, PackedCell(1, 1));
    SimEntity* host = w.Unit(w.ally, PackedCell(4, 4));
    auto dock = std::make_shared<GroundTargetOffsetFacingAction>(*unit, CommandTarget::Entity(host->shared_from_this()),
                                                                 Int3Offset(1024, 0, 0), TurnAngle(256), std::nullopt,
                                                                 std::nullopt);
    // An offset of 1024 is one cell along X, so the host on (4, 4) gives (5, 4). The value is
    // already there before the action is queued.
    EXPECT_EQ(dock->LastTargetCell(), PackedCell(5, 4));
    unit->QueueAction(false, dock);
    for (int32_t tick = 0; tick < 200 && dock->State() != EntityActionState::Done; ++tick) w.Tick();
    ASSERT_EQ(dock->State(), EntityActionState::Done);
    EXPECT_EQ(unit->Location(), PackedCell(5, 4));
    EXPECT_EQ(GroundWorld::MoverOf(unit).Facing(), TurnAngle(256));
}

TEST(GroundTargetRangeAction, KeepsCellsWithinRangeOfTheirSlotCentre) {
    GroundWorld w;
    SimEntity* unit = w.Unit(w.viewer, PackedCell(1, 1));
    const CommandTarget target = CommandTarget::Cell(w.Map(), PackedCell(4, 4), 0);
    auto range = std::make_shared<GroundTargetRangeAction>(*unit, target, WorldLength(0), WorldLength(1536),
                                                           std::nullopt, std::nullopt);
    // Called by hand before queueing, to fill the candidate cells. The check for an empty list
    // comes first, since the loop over it would otherwise pass without testing anything.
    range->CalculatePath(*unit, 3);
    ASSERT_FALSE(range->CandidateCells().empty());
    for (PackedCell cell : range->CandidateCells())
        EXPECT_TRUE(target.IsInRange(w.Map().SlotCentre(cell, 0), WorldLength(1536))) << cell.ToString();
    // The diagonal neighbour (1448 away) counts, two cells straight (2048) does not.
    const auto& cells = range->CandidateCells();
    EXPECT_NE(std::find(cells.begin(), cells.end(), PackedCell(5, 5)), cells.end());
    EXPECT_EQ(std::find(cells.begin(), cells.end(), PackedCell(6, 4)), cells.end());

    unit->QueueAction(false, range);
    for (int32_t tick = 0; tick < 200 && range->State() != EntityActionState::Done; ++tick) w.Tick();
    EXPECT_TRUE(target.IsInRange(unit->CenterPosition(), WorldLength(1536)));
}

TEST(FollowTargetAction, WaitsInBandAndEndsWhenTheTargetHidesDuringARetry) {
    GroundWorld w;
    SimEntity* unit = w.Unit(w.viewer, PackedCell(2, 2));
    SimEntity* target = w.Unit(w.ally, PackedCell(3, 2));
    auto follow = std::make_shared<FollowTargetAction>(*unit, CommandTarget::Entity(target->shared_from_this()),
                                                       WorldLength(0), WorldLength(2048), std::nullopt, std::nullopt);
    unit->QueueAction(false, follow);
    // The target is one cell away, 1024, inside the band of 0 to 2048, so three ticks pass without
    // a move child and the action still does not end.
    w.Tick(3);
    EXPECT_EQ(follow->ChildAction(), nullptr);
    EXPECT_NE(follow->State(), EntityActionState::Done);

    // Out of band: a move child and an armed countdown; hidden, it ends.
    GroundWorld::MoverOf(target).SetLocation(PackedCell(6, 6), 0);
    w.Tick();
    EXPECT_NE(follow->ChildAction(), nullptr);
    EXPECT_TRUE(follow->Countdown().IsArmed());
    target->Get<Testing::Sight>().hidden = true;
    // The end is not expected on the very next tick; the loop leaves time for the countdown to run
    // out and the retry to find the target hidden.
    for (int32_t tick = 0; tick < 100 && follow->State() != EntityActionState::Done; ++tick) w.Tick();
    EXPECT_EQ(follow->State(), EntityActionState::Done);
}

TEST(GroundTargetRangeAction, MeasuresAnEntityTargetFromItsPositions) {
    GroundWorld w;
    SimEntity* unit = w.Unit(w.viewer, PackedCell(2, 2));
    SimEntity* target = w.Unit(w.ally, PackedCell(6, 6));
    auto range =
        std::make_shared<GroundTargetRangeAction>(*unit, CommandTarget::Entity(target->shared_from_this()),
                                                  WorldLength(0), WorldLength(2048), std::nullopt, std::nullopt);
    // (5, 5) is one diagonal cell from the target, 1448, and within 2048; (3, 3) is three, about
    // 4345, and outside.
    EXPECT_TRUE(range->InRange(w.Map().SlotCentre(PackedCell(5, 5), 0)));
    EXPECT_FALSE(range->InRange(w.Map().SlotCentre(PackedCell(3, 3), 0)));
    // A zero inner bound leaves nothing out, not even the target's own place.
    EXPECT_TRUE(range->InRange(target->CenterPosition()));
    // The unit on (2, 2) is itself out of range, so a usable result has to contain cells to walk.
    EXPECT_FALSE(range->CalculatePath(*unit, 3).second.empty());
}

} // namespace ApproachActionTests
} // namespace Veltor::Common
