/*
 * Checks the halves that make up a ground move between cells. A first half drives to a cell
 * border; there the move either goes on with another first half, curved into the next cell, or
 * runs a second half to the centre. Some tests queue a whole move through Walk and watch its child
 * action. Others queue a hand-made half directly on the unit, and the move passed to it is never
 * queued itself but still receives values such as LastStepTick and CarriedProgress.
 */
#include "Veltor.Mods.Common/Movement/Ground/CellStepHalf.h"

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Mods.Common/Movement/Ground/CellStepFirstHalf.h"
#include "Veltor.Mods.Common/Movement/Ground/CellStepSecondHalf.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoveAction.h"

#include "Veltor.Mods.Common/Movement/GroundTestWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

namespace Veltor::Common {
namespace CellStepHalfTests {

using Testing::GroundTestWorld;

// A full turn is 1024 and Y grows southwards, so a left turn adds to the angle: East 768 plus 256
// wraps round to North 0.
constexpr TurnAngle North(0), West(256), South(512), East(768);

// A flat, open 16 x 16 map; units walk 64 world units per tick.
struct FlatWorld : GroundTestWorld {
    // At 64 units per tick, the 512 units from a cell's centre to its border take 8 ticks.
    FlatWorld() : GroundTestWorld(16, [](int32_t, int32_t) { return true; }) { moverConfig.Speed = 64; }
    SimEntity* Unit(PackedCell cell, TurnAngle facing) {
        SimEntity* unit = AddUnit(owners[0], cell);
        Mover(unit).SetFacing(facing);
        return unit;
    }
    static GroundMover& Mover(SimEntity* unit) { return *GroundMover::Of(*unit); }
    // A move along the given cells (the first cell is stepped into first).
    std::shared_ptr<GroundMoveAction> Walk(SimEntity* unit, std::vector<PackedCell> cells) {
        // The move takes its next cell from the back of the path, so the cells are stored in
        // reverse: (6,5), (7,4) becomes (7,4), (6,5).
        std::vector<PackedCell> path(cells.rbegin(), cells.rend());
        // The path is captured by value because the callback outlives this function and may be
        // called again.
        auto move = GroundMover::Of(*unit)->MoveAlongPath([path](int32_t) { return std::make_pair(false, path); });
        unit->QueueAction(false, move);
        return move;
    }
    void Tick() { world->Tick(); }
    int32_t Frame() const { return world->FrameNumber(); }
};

// The half the move runs now (held, so that no later half can take its address).
std::shared_ptr<CellStepHalf> HalfOf(const std::shared_ptr<GroundMoveAction>& move) {
    // The cast gives null both when the move has no child and when the child is some other action.
    return std::dynamic_pointer_cast<CellStepHalf>(move->ChildAction());
}

// Orientation and margin keep their defaults here; the tilt test sets them on the result.
CellStepPath Stretch(Int3Position start, Int3Position end, TurnAngle startFacing, TurnAngle endFacing, bool curve) {
    CellStepPath path;
    path.Start = start;
    path.End = end;
    path.StartFacing = startFacing;
    path.EndFacing = endFacing;
    path.WantCurve = curve;
    return path;
}

TEST(CellStepHalf, TheTurnAtTheBoundaryDecidesBetweenAnArcAndAStopAtTheCell) {
    // From (5,5) east into (6,5), then on to the cell given; the turn is
    // measured between the two steps.
    struct Case {
        PackedCell next;
        // New heading minus old, modulo 1024: going on to (7,4) is north-east, 896 - 768 = 128.
        // Turns of up to a quarter circle to either side (128, 256, 768, 896) are driven as arcs.
        // Sharper ones (384, 512, 640) stop at the centre, and 0 needs no arc.
        int32_t turn;
        bool arc;
    };
    const Case cases[] = {{PackedCell(7, 5), 0, false},   {PackedCell(7, 4), 128, true},
                          {PackedCell(6, 4), 256, true},  {PackedCell(5, 4), 384, false},
                          {PackedCell(5, 5), 512, false}, {PackedCell(5, 6), 640, false},
                          {PackedCell(6, 6), 768, true},  {PackedCell(7, 6), 896, true}};
    for (const Case& c : cases) {
        FlatWorld w;
        SimEntity* unit = w.Unit(PackedCell(5, 5), East);
        GroundMover& mover = FlatWorld::Mover(unit);
        auto move = w.Walk(unit, {PackedCell(6, 5), c.next});
        const GridMap& map = *w.world->Map();
        // Ties the table to the map's own facings, so a wrong turn value fails here and not in the
        // arc checks.
        EXPECT_EQ((map.FacingBetweenCells(c.next, PackedCell(6, 5), East) -
                   map.FacingBetweenCells(PackedCell(6, 5), PackedCell(5, 5), East))
                      .Angle(),
                  c.turn);
        w.Tick();
        std::shared_ptr<CellStepHalf> first = HalfOf(move);
        ASSERT_NE(dynamic_cast<CellStepFirstHalf*>(first.get()), nullptr);
        // The opening half leaves from the cell's centre and is straight whatever follows; the
        // turn only counts at the border.
        EXPECT_FALSE(first->Curved());
        while (HalfOf(move) == first) w.Tick();
        std::shared_ptr<CellStepHalf> after = HalfOf(move);
        ASSERT_NE(after, nullptr) << c.turn;
        const PackedCell cell(6, 5);
        if (c.arc) {
            ASSERT_NE(dynamic_cast<CellStepFirstHalf*>(after.get()), nullptr) << c.turn;
            EXPECT_TRUE(after->Curved()) << c.turn;
            // It is already under way into the next cell.
            EXPECT_EQ(mover.FromCell(), cell);
            EXPECT_EQ(mover.ToCell(), c.next);
            // The arc never passes the cell's centre.
            int64_t nearest = std::numeric_limits<int64_t>::max();
            for (int32_t i = 0; i < 40 && HalfOf(move) == after; ++i) {
                w.Tick();
                // Squared lengths are compared in 64 bits, so no root is needed and the limit is
                // 100 * 100.
                nearest = std::min(nearest, (mover.CenterPosition() - map.CellCentre(cell)).HorizontalLengthSquared());
            }
            EXPECT_GT(nearest, 100 * 100) << c.turn;
        } else {
            ASSERT_NE(dynamic_cast<CellStepSecondHalf*>(after.get()), nullptr) << c.turn;
            EXPECT_EQ(after->End(), map.CellCentre(cell));
            EXPECT_EQ(mover.FromCell(), cell);
            // When stopping, the unit has both its cells on (6,5) and has not yet taken the next
            // one.
            EXPECT_EQ(mover.ToCell(), cell);
            EXPECT_EQ(move->Path().back(), c.next) << "the next cell stays the next one";
            while (HalfOf(move) == after) w.Tick();
            EXPECT_EQ(mover.CenterPosition(), map.CellCentre(cell));
        }
        // The bound makes a stuck move fail the position check below; without it the test would
        // hang.
        for (int32_t i = 0; i < 200 && move->State() != EntityActionState::Done; ++i) w.Tick();
        EXPECT_EQ(mover.CenterPosition(), map.CellCentre(c.next)) << c.turn;
    }
}

TEST(CellStepHalf, ClassesThatTurnWhileMovingOrDriveNoCurvesStopAtEveryCell) {
    for (const bool turnsWhileMoving : {false, true}) {
        FlatWorld w;
        // Each pass sets exactly one of the two switches, so either alone has to rule out the arc.
        // The corner from (6,5) to (6,4) is a turn of 256, which is otherwise curved.
        w.moverConfig.TurnsWhileMoving = turnsWhileMoving;
        w.moverConfig.NoCurves = !turnsWhileMoving;
        SimEntity* unit = w.Unit(PackedCell(5, 5), East);
        auto move = w.Walk(unit, {PackedCell(6, 5), PackedCell(6, 4)});
        w.Tick();
        std::shared_ptr<CellStepHalf> first = HalfOf(move);
        while (HalfOf(move) == first) w.Tick();
        EXPECT_NE(dynamic_cast<CellStepSecondHalf*>(HalfOf(move).get()), nullptr) << turnsWhileMoving;
    }
}

TEST(CellStepHalf, AnArcRunsAboutTheCornerWhereTheTwoSidewaysLinesMeet) {
    FlatWorld w;
    SimEntity* unit = w.Unit(PackedCell(5, 5), East);
    GroundMover& mover = FlatWorld::Mover(unit);
    auto move = std::make_shared<GroundMoveAction>(*unit, PackedCell(6, 4));
    // West edge of (6,5) heading east to its north edge heading north: a
    // left turn about the cell's north-west corner.
    const Int3Position start(6144, 5632, 0), end(6656, 5120, 0);
    auto arc = std::make_shared<CellStepFirstHalf>(move, Stretch(start, end, East, North, true));
    ASSERT_TRUE(arc->Curved());
    // Heading east, the sideways line through the start is X = 6144; heading north, the one
    // through the end is Y = 5120. They cross at (6144, 5120), 512 units from both points.
    EXPECT_EQ(arc->Centre(), Int3Position(6144, 5120, 0));
    EXPECT_EQ(arc->StartRadius(), 512);
    EXPECT_EQ(arc->EndRadius(), 512);
    unit->QueueAction(false, arc);
    Int3Position last = start;
    // Ticks once before the first check, because the half has not moved until then. On exit, last
    // holds the final position seen before arrival.
    for (w.Tick(); arc->State() != EntityActionState::Done; w.Tick()) {
        last = mover.CenterPosition();
        // Positions are whole units, so the distance to the centre may stray a little from 512.
        EXPECT_NEAR((last - arc->Centre()).HorizontalLength(), 512, 4);
        // The start lies due south of the centre, so staying east of it shows that the unit takes
        // the short way round the circle.
        EXPECT_GT(last.X, start.X);
        EXPECT_LT(last.Y, start.Y);
    }
    // What remains at the last position is less than one tick's travel.
    EXPECT_LT((end - last).HorizontalLength(), 64);

    // Equal or opposite facings have no meeting point: straight, even when
    // asked for a curve.
    for (const TurnAngle endFacing : {East, West})
        EXPECT_FALSE(std::make_shared<CellStepFirstHalf>(move, Stretch(start, end, East, endFacing, true))->Curved());
}

TEST(CellStepHalf, AnArcCentreThatInt32CannotHoldIsDrivenStraight) {
    constexpr int32_t Min = std::numeric_limits<int32_t>::min();
    struct Case {
        // The quotient is cut towards zero, so -7 / 2 gives -3. There is no result for a zero
        // cross, nor for the minimum divided by -1, which would be 2147483648, one more than
        // int32_t holds. Divided by -2 it is 1 << 30 and fits.
        int32_t numerator, cross;
        std::optional<int32_t> parameter;
    };
    const Case cases[] = {
        {Min, -1, std::nullopt}, {5120, 0, std::nullopt}, {Min, 1, Min}, {Min, -2, 1 << 30}, {-7, 2, -3}, {7, -2, -3}};
    for (const Case& c : cases)
        EXPECT_EQ(CellStepHalf::ArcParameter(c.numerator, c.cross), c.parameter) << c.numerator << " / " << c.cross;
}

TEST(CellStepHalf, AZeroLengthHalfArrivesOnItsFirstTick) {
    FlatWorld w;
    SimEntity* unit = w.Unit(PackedCell(5, 5), East);
    GroundMover& mover = FlatWorld::Mover(unit);
    auto move = std::make_shared<GroundMoveAction>(*unit, PackedCell(5, 5));
    const Int3Position here = mover.CenterPosition();
    auto half = std::make_shared<CellStepSecondHalf>(move, Stretch(here, here, East, East, false));
    EXPECT_EQ(half->Length(), 0);
    unit->QueueAction(false, half);
    w.Tick();
    EXPECT_EQ(half->State(), EntityActionState::Done);
    EXPECT_EQ(mover.CenterPosition(), here);
    EXPECT_EQ(move->LastStepTick, w.Frame());
    // A length of 0 uses up none of the tick's 64 units, so the whole amount is left for a
    // following half.
    EXPECT_EQ(move->CarriedProgress, 64);
}

TEST(CellStepHalf, ATakeOverCarriesTheOvershootWithoutAdvancingTwice) {
    FlatWorld w;
    w.moverConfig.Speed = 100;
    SimEntity* unit = w.Unit(PackedCell(5, 5), East);
    // The turns along this path are 128, 896 and 768, all in the range that is driven as arcs, so
    // one first half hands over to the next at each border.
    auto move = w.Walk(unit, {PackedCell(6, 5), PackedCell(7, 4), PackedCell(8, 4), PackedCell(8, 5)});
    int32_t handOvers = 0;
    w.Tick();
    std::shared_ptr<CellStepHalf> current = HalfOf(move);
    // Progress and length are saved before each tick, since the move may have replaced this half
    // by the time the tick is over.
    int32_t progress = current->Progress();
    int32_t length = current->Length();
    while (move->State() != EntityActionState::Done) {
        w.Tick();
        std::shared_ptr<CellStepHalf> now = HalfOf(move);
        if (now == nullptr) break;
        if (now != current) {
            // The predecessor arrived this tick and the successor starts
            // with its overshoot, not with another tick's speed added.
            const int32_t carried = progress + 100 - length;
            // Example: a half of length 512 standing at 500 gets 100 more, and its successor
            // starts at 500 + 100 - 512 = 88. A half that begins without a step finished in the
            // same frame is not compared.
            if (move->LastStepTick == w.Frame()) {
                EXPECT_EQ(now->Progress(), carried);
                ++handOvers;
            }
            current = now;
        } else {
            // While the same half runs, a tick adds exactly one speed.
            EXPECT_EQ(now->Progress(), progress + 100);
        }
        progress = now->Progress();
        length = now->Length();
    }
    // Makes sure the comparison above really ran; otherwise a move without hand-overs would pass
    // unnoticed.
    EXPECT_GE(handOvers, 3);
}

TEST(CellStepHalf, ATerrainChangeUnderTheToCellChangesTheSpeedOfTheRunningHalf) {
    // Rock has no entry in the class's costs: its speed is 0.
    FlatWorld w;
    SimEntity* unit = w.Unit(PackedCell(5, 5), East);
    auto move = w.Walk(unit, {PackedCell(6, 5), PackedCell(7, 5)});
    w.Tick();
    std::shared_ptr<CellStepHalf> half = HalfOf(move);
    ASSERT_NE(half, nullptr);
    // After two ticks the unit has covered at most 128 of the 512 units to the border and is still
    // over (5,5), so the changes below concern the cell ahead and not the one beneath it.
    w.Tick();
    const int32_t progress = half->Progress();
    EXPECT_GT(progress, 0);
    GridMap& map = *w.world->Map();
    map.Tiles().Set(PackedCell(6, 5), TerrainTileRef(2, 0));
    w.Tick();
    // The half stays in place with its progress kept; it is neither cancelled nor restarted.
    EXPECT_EQ(half->Progress(), progress) << "no speed on rock";
    map.Tiles().Set(PackedCell(6, 5), TerrainTileRef(1, 0));
    w.Tick();
    // The speed is looked up again as the half runs, so restoring the tile lets it go on at once
    // with the full 64.
    EXPECT_EQ(half->Progress(), progress + 64);
}

TEST(CellStepHalf, TurningWhileMovingReachesTheEndFacingExactly) {
    // Turn speed 100 towards 256: 100, 200, then 256 (56 left is below the
    // turn speed); from 512 away (a tie) it turns the negative way.
    struct Case {
        TurnAngle from, to;
        std::vector<int32_t> facings;
    };
    // The last case crosses the wrap: from 1000 to 30 is 54, less than the turn speed, so the
    // first tick lands on 30 and the facing stays there.
    const Case cases[] = {{North, West, {100, 200, 256, 256}},
                          {West, North, {156, 56, 0, 0}},
                          {North, South, {924, 824, 724, 624}},
                          {TurnAngle(1000), TurnAngle(30), {30, 30, 30, 30}}};
    for (const Case& c : cases) {
        FlatWorld w;
        w.moverConfig.TurnsWhileMoving = true;
        w.moverConfig.TurnSpeed = TurnAngle(100);
        SimEntity* unit = w.Unit(PackedCell(2, 2), c.from);
        GroundMover& mover = FlatWorld::Mover(unit);
        auto move = std::make_shared<GroundMoveAction>(*unit, PackedCell(2, 2));
        const Int3Position start = mover.CenterPosition();
        // At 64 per tick, 8192 units last 128 ticks, so the half cannot end within the four ticks
        // observed.
        auto half = std::make_shared<CellStepFirstHalf>(
            move, Stretch(start, start + Int3Offset(8192, 0, 0), c.from, c.to, false));
        unit->QueueAction(false, half);
        std::vector<int32_t> seen;
        for (size_t i = 0; i < c.facings.size(); ++i) {
            w.Tick();
            seen.push_back(mover.Facing().Angle());
        }
        EXPECT_EQ(seen, c.facings) << c.from.Angle() << " -> " << c.to.Angle();
    }
}

TEST(CellStepHalf, TheTerrainTiltBlendsOnlyWithinTheMarginAndNeverWithoutOne) {
    const IntRotation tilted(TurnAngle(40), TurnAngle(0), TurnAngle(0));
    for (const int32_t margin : {-1, 100}) {
        FlatWorld w;
        w.moverConfig.TerrainOrientationMargin = margin;
        SimEntity* unit = w.Unit(PackedCell(2, 2), East);
        GroundMover& mover = FlatWorld::Mover(unit);
        auto move = std::make_shared<GroundMoveAction>(*unit, PackedCell(3, 2));
        const Int3Position start = mover.CenterPosition();
        CellStepPath path = Stretch(start, start + Int3Offset(1024, 0, 0), East, East, false);
        // The unit itself starts flat; only the path claims a tilt, so a tilt seen later must come
        // from the blend.
        path.StartOrientation = tilted;
        path.Margin = margin;
        auto half = std::make_shared<CellStepFirstHalf>(move, path);
        // The margin of 100 is far shorter than the 1024 units of the half, and the negative one
        // is passed through unchanged to mean no blending.
        EXPECT_EQ(half->BlendDistance(), margin);
        unit->QueueAction(false, half);
        w.Tick();
        if (margin < 0) {
            // Without a margin the path's tilt is ignored altogether, even at the start of the
            // half.
            EXPECT_EQ(mover.TerrainOrientation(), IntRotation::Zero);
        } else {
            // 64 of the 100 units of the blend from the tilt to the flat cell.
            EXPECT_EQ(mover.TerrainOrientation(), IntRotation::SLerp(tilted, IntRotation::Zero, 64, 100));
            // Guards the comparison above: after 64 of 100 units about a third of the tilt is
            // left, so the expected value must not have come out flat.
            EXPECT_NE(mover.TerrainOrientation(), IntRotation::Zero);
        }
    }
}

} // namespace CellStepHalfTests
} // namespace Veltor::Common
