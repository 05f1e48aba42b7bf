#include "Veltor.Mods.Common/Movement/Ground/GroundMoveAction.h"

#include "Veltor.Mods.Common/Movement/Actions/TurnAction.h"
#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"
#include "Veltor.Mods.Common/Movement/Ground/CellStepHalf.h"

#include "../GroundWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace GroundMoveActionTests {

using Testing::GroundWorld;
using Result = GroundMover::MoveResult;

// Ticks until the action is done (or the limit); the number of ticks taken.
int32_t RunUntilDone(GroundWorld& w, const std::shared_ptr<EntityAction>& action, int32_t limit = 400) {
    for (int32_t tick = 1; tick <= limit; ++tick) {
        w.Tick();
        if (action->State() == EntityActionState::Done) return tick;
    }
    return -1;
}

std::shared_ptr<GroundMoveAction> Move(SimEntity* unit, PackedCell to) {
    auto move = std::make_shared<GroundMoveAction>(*unit, to);
    unit->QueueAction(false, move);
    return move;
}

TEST(GroundMoveAction, WalksCellByCellAndArrivesOnTheSlotCentre) {
    GroundWorld w;
    SimEntity* unit = w.Unit(w.viewer, PackedCell(1, 1));
    GroundMover& mover = GroundWorld::MoverOf(unit);
    mover.SetFacing(TurnAngle(768)); // east
    auto move = Move(unit, PackedCell(4, 1));
    bool sawTwoCells = false;
    for (int32_t tick = 0; tick < 100 && move->State() != EntityActionState::Done; ++tick) {
        w.Tick();
        if (mover.IsMovingBetweenCells()) {
            sawTwoCells = true;
            // One cell ahead is claimed at a time.
            EXPECT_LE(std::abs(mover.ToCell().X() - mover.FromCell().X()), 1);
            EXPECT_EQ(w.occupancy.movers.size(), 1u);
        }
    }
    ASSERT_EQ(move->State(), EntityActionState::Done);
    EXPECT_TRUE(sawTwoCells);
    EXPECT_EQ(mover.LastMoveResult, Result::Arrived);
    EXPECT_EQ(mover.FromCell(), PackedCell(4, 1));
    EXPECT_EQ(mover.ToCell(), PackedCell(4, 1));
    EXPECT_EQ(mover.CenterPosition(), w.Map().SlotCentre(PackedCell(4, 1), 0));
    EXPECT_TRUE(move->Path().empty());
}

TEST(GroundMoveAction, OwnCellArrivesAtOnceAndNoPathGivesUpOnTheSecondTick) {
    GroundWorld w(false, true);
    w.SetRock(PackedCell(5, 5)); // impassable for this class: no path at any level
    SimEntity* unit = w.Unit(w.viewer, PackedCell(2, 2));
    GroundMover& mover = GroundWorld::MoverOf(unit);

    auto here = Move(unit, PackedCell(2, 2));
    EXPECT_EQ(RunUntilDone(w, here), 1);
    EXPECT_EQ(mover.LastMoveResult, Result::Arrived);

    auto nowhere = Move(unit, PackedCell(5, 5));
    EXPECT_EQ(RunUntilDone(w, nowhere), 2);
    EXPECT_EQ(mover.LastMoveResult, Result::GaveUp);
    EXPECT_EQ(mover.ToCell(), PackedCell(2, 2));
}

// A corridor along row 1; the unit at (1, 1) faces east.
struct Corridor : GroundWorld {
    Corridor() : GroundWorld(false, true) {
        OnlyOpen({PackedCell(1, 1), PackedCell(2, 1), PackedCell(3, 1), PackedCell(4, 1), PackedCell(5, 1)});
        unit = Unit(viewer, PackedCell(1, 1));
        MoverOf(unit).SetFacing(TurnAngle(768));
    }
    // An ally that is busy (it will not step aside) standing in the cell.
    SimEntity* BusyAlly(PackedCell cell) {
        SimEntity* blocker = Unit(ally, cell);
        blocker->QueueAction(false, std::make_shared<WaitTicksAction>(10000, true));
        return blocker;
    }
    SimEntity* unit;
};

TEST(GroundMoveAction, ABlockerThatStaysIsWaitedForThenSearchedAroundOnce) {
    Corridor w;
    SimEntity* blocker = w.BusyAlly(PackedCell(2, 1));
    auto move = Move(w.unit, PackedCell(4, 1));
    // The first tick and the 40 ticks of the wait, then the search finds no
    // way round and nobody asked the unit to make way.
    EXPECT_EQ(RunUntilDone(w, move), 42);
    EXPECT_EQ(GroundWorld::MoverOf(w.unit).LastMoveResult, Result::GaveUp);
    EXPECT_EQ(GroundWorld::MoverOf(w.unit).FromCell(), PackedCell(1, 1));
    // The busy blocker heard it was in the way and only noted it.
    EXPECT_TRUE(GroundWorld::MoverOf(blocker).AskedToMakeWay);
    EXPECT_FALSE(blocker->IsIdle());
}

TEST(GroundMoveAction, NearEnoughStopsShortOfAnOccupiedDestination) {
    // Destination (3, 1) held, range two cells, the unit two cells away and
    // no free neighbour of the blocker as close: it gives up at once.
    Corridor w;
    w.BusyAlly(PackedCell(2, 1));
    w.BusyAlly(PackedCell(3, 1));
    auto move =
        std::make_shared<GroundMoveAction>(*w.unit, PackedCell(3, 1), WorldLength(2048), nullptr, false, std::nullopt);
    w.unit->QueueAction(false, move);
    EXPECT_EQ(RunUntilDone(w, move), 1);
    EXPECT_EQ(GroundWorld::MoverOf(w.unit).LastMoveResult, Result::GaveUp);

    // Under two path cells left: one step, then it stops next to the holder.
    Corridor v;
    v.BusyAlly(PackedCell(3, 1));
    auto near =
        std::make_shared<GroundMoveAction>(*v.unit, PackedCell(3, 1), WorldLength(2048), nullptr, false, std::nullopt);
    v.unit->QueueAction(false, near);
    EXPECT_GT(RunUntilDone(v, near), 1);
    EXPECT_EQ(GroundWorld::MoverOf(v.unit).LastMoveResult, Result::GaveUp);
    EXPECT_EQ(GroundWorld::MoverOf(v.unit).ToCell(), PackedCell(2, 1));
}

TEST(GroundMoveAction, IsCellEmptyingOnlyWhileEveryOccupantMoves) {
    Corridor w;
    SimEntity* other = w.Unit(w.ally, PackedCell(3, 1));
    GroundMover& otherMover = GroundWorld::MoverOf(other);
    auto move = std::make_shared<GroundMoveAction>(*w.unit, PackedCell(4, 1));
    struct Case {
        int32_t kinds;
        bool turningInPlace;
        bool emptying;
    };
    const Case cases[] = {{GroundMover::MovedHorizontally, false, true},
                          {GroundMover::Turned, true, true},
                          {GroundMover::Turned, false, false},
                          {0, false, false}};
    for (const Case& c : cases) {
        otherMover.SetMovementKinds(c.kinds);
        otherMover.TurningInPlace = c.turningInPlace;
        EXPECT_EQ(move->IsCellEmptying(*w.unit, PackedCell(3, 1)), c.emptying) << c.kinds;
    }
    EXPECT_TRUE(move->IsCellEmptying(*w.unit, PackedCell(2, 1)));
}

TEST(GroundMoveAction, TurnsFirstOrReversesWhenItFacesAway) {
    // Facing north, next cell to the east: a turn child, the cell is put
    // back and taken once the unit faces it.
    Corridor w;
    GroundMover& mover = GroundWorld::MoverOf(w.unit);
    mover.SetFacing(TurnAngle(0));
    auto move = Move(w.unit, PackedCell(3, 1));
    w.Tick();
    // The turn child ran this tick; the cell waits for the next one.
    EXPECT_EQ(mover.Facing(), TurnAngle(768));
    EXPECT_TRUE(mover.TurningInPlace);
    EXPECT_EQ(mover.ToCell(), PackedCell(1, 1));
    EXPECT_EQ(move->Path().back(), PackedCell(2, 1));
    w.Tick();
    EXPECT_EQ(mover.ToCell(), PackedCell(2, 1));
    EXPECT_FALSE(mover.TurningInPlace);

    // A unit that may reverse backs into the cell behind it instead.
    Corridor r;
    r.moverConfig.MayReverse = true;
    GroundMover& reverser = GroundWorld::MoverOf(r.unit);
    reverser.SetFacing(TurnAngle(256)); // west; the cell lies east
    auto back = Move(r.unit, PackedCell(3, 1));
    r.Tick();
    EXPECT_EQ(back->ReverseOffset(), TurnAngle(512));
    EXPECT_EQ(reverser.ToCell(), PackedCell(2, 1));
    EXPECT_NE(dynamic_cast<CellStepHalf*>(back->ChildAction().get()), nullptr);
}

TEST(GroundMoveAction, ACancelledMoveFinishesItsStepAndStops) {
    Corridor w;
    GroundMover& mover = GroundWorld::MoverOf(w.unit);
    w.moverConfig.Speed = 100;
    auto move = Move(w.unit, PackedCell(5, 1));
    w.Tick(2);
    ASSERT_TRUE(mover.IsMovingBetweenCells());
    move->Cancel(*w.unit, false);
    EXPECT_GT(RunUntilDone(w, move), 0);
    EXPECT_EQ(mover.LastMoveResult, Result::Stopped);
    EXPECT_EQ(mover.FromCell(), PackedCell(2, 1));
    EXPECT_EQ(mover.CenterPosition(), w.Map().SlotCentre(PackedCell(2, 1), 0));
}

std::vector<TargetLineNode> LinesOf(const TargetLineSource& action, const SimEntity& entity) {
    std::vector<TargetLineNode> lines;
    for (const TargetLineNode& line : action.TargetLineNodes(entity)) lines.push_back(line);
    return lines;
}

TEST(GroundMoveAction, ListsItsRouteInPathOrderAndOneLineToItsDestination) {
    Corridor w;
    auto move = std::make_shared<GroundMoveAction>(*w.unit, PackedCell(4, 1), ArgbColor(0xFF00FF00));
    w.unit->QueueAction(false, move);
    w.Tick();
    // The path's own order: the destination end first, the next cell last.
    std::vector<PackedCell> route;
    for (const CommandTarget& t : move->Targets()) route.push_back(*t.Cell());
    EXPECT_EQ(route, (std::vector<PackedCell>{PackedCell(4, 1), PackedCell(3, 1)}));
    const std::vector<TargetLineNode> lines = LinesOf(*move, *w.unit);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Target.Cell(), PackedCell(4, 1));
    EXPECT_EQ(lines[0].Colour, ArgbColor(0xFF00FF00));

    // No colour, or no destination: targets perhaps, but no line.
    auto plain = std::make_shared<GroundMoveAction>(*w.unit, PackedCell(4, 1));
    EXPECT_TRUE(LinesOf(*plain, *w.unit).empty());
    EXPECT_EQ(plain->Targets().size(), 1u);
    auto pathOnly = GroundWorld::MoverOf(w.unit).MoveAlongPath(
        [](int32_t) {
            return GroundMoveAction::PathResult{false, {}};
        },
        ArgbColor(0xFF00FF00));
    EXPECT_TRUE(LinesOf(*pathOnly, *w.unit).empty());
    EXPECT_TRUE(pathOnly->Targets().empty());
}

TEST(GroundMoveAction, APathRequestForTheCellItStandsInOrEntersNeedsNoSearch) {
    for (const bool entering : {false, true}) {
        GroundWorld w;
        SimEntity* unit = w.Unit(w.viewer, PackedCell(2, 2));
        GroundMover& mover = GroundWorld::MoverOf(unit);
        const PackedCell destination = entering ? PackedCell(3, 2) : PackedCell(2, 2);
        if (entering) mover.SetCells(PackedCell(2, 2), 0, destination, 0);
        // Any search would raise: the mover has no path finder.
        mover.SetPathFinder(nullptr);
        GroundMoveAction toCell(*unit, destination);
        GroundMoveAction toDestination(*unit, destination, WorldLength(0), nullptr, false, std::nullopt);
        for (GroundMoveAction* move : {&toCell, &toDestination}) {
            const GroundMoveAction::PathResult result = move->EvaluatePath(3);
            EXPECT_TRUE(result.first) << entering;
            EXPECT_TRUE(result.second.empty()) << entering;
        }
        EXPECT_THROW(GroundMoveAction(*unit, PackedCell(5, 5)).EvaluatePath(3), NullReferenceError);
    }
}

TEST(GroundMoveAction, AnAlternativeToABlockedCellIsNoFartherFromTheDestinationAndNotTheOwnCell) {
    // Destination (4,4); the threshold 2 is that of a blocked cell at (3,3).
    GroundWorld v;
    SimEntity* unit = v.Unit(v.viewer, PackedCell(4, 3));
    SimEntity* busy = v.Unit(v.ally, PackedCell(5, 3));
    busy->QueueAction(false, std::make_shared<WaitTicksAction>(10000, true));
    GroundMoveAction move(*unit, PackedCell(4, 4), WorldLength(2048), nullptr, false, std::nullopt);
    struct Case {
        PackedCell cell;
        bool alternative;
    };
    const Case cases[] = {
        {PackedCell(4, 3), false}, // the own cell, however close
        {PackedCell(4, 2), false}, // farther than the blocked cell
        {PackedCell(3, 4), true},  // closer
        {PackedCell(5, 5), true},  // exactly as far
        {PackedCell(5, 3), false}, // as far, but held by a busy ally
    };
    for (const Case& c : cases) EXPECT_EQ(move.IsAlternativeCell(*unit, c.cell, 2), c.alternative) << c.cell.ToString();
    GroundMoveAction noDestination(
        *unit,
        [](int32_t) {
            return GroundMoveAction::PathResult{false, {}};
        },
        std::nullopt);
    EXPECT_THROW(noDestination.IsAlternativeCell(*unit, PackedCell(3, 4), 2), InvalidOperationError);
    EXPECT_FALSE(noDestination.IsAlternativeCell(*unit, PackedCell(4, 3), 2));
}

TEST(GroundMoveAction, NeedsAGroundMover) {
    GroundWorld w;
    auto plain = w.World().CreateEntityInWorld("unit", std::vector<std::unique_ptr<Object>>{});
    EXPECT_THROW(GroundMoveAction(*plain, PackedCell(1, 1)), InvalidCastError);
}

} // namespace GroundMoveActionTests
} // namespace Veltor::Common
