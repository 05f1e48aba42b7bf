/*
 * Checks the flight helpers and the climb, forward and idle actions by comparing a flyer's
 * position, height and action after a known number of ticks. A test builds a FlightWorld, adjusts
 * its configuration, adds a flyer at cell (8, 8), then calls a helper, queues an action or ticks
 * the mover directly. The speed is 100 and facing 0 points along negative Y, so a step forward is
 * an offset of -100 in Y and distances read as counts of steps. Small listener components count
 * the calls that reach them while the actions run.
 */
#include "Veltor.Mods.Common/Movement/Air/Actions/ClimbToCruiseAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/FlyForwardAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/FlyIdleAction.h"
#include "Veltor.Mods.Common/Movement/Air/FlightSteps.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/Air/LandingInterfaces.h"

#include "AirTestWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace FlightActionTests {

using Testing::AirTestWorld;
using Testing::MoverOf;

class TakeoffCounter final : public Object, public TakeoffListener {
public:
    void TookOff(SimEntity&) override { ++count; }
    int count = 0;
    // The function-local static describes the type once, on first use, and each object shares that
    // description through Type().
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<TakeoffCounter>("AirTestTakeoffCounter").Interface<TakeoffListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

struct FlightWorld : AirTestWorld {
    // Its configurations must outlive the world's components.
    ~FlightWorld() { ReleaseWorld(); }
    FlightWorld() {
        config.Speed = 100;
        config.Repulsable = false;
        config.CruiseHeight = 600;
    }
    SimEntity& Flyer(int32_t height) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<TakeoffCounter>());
        return AddFlyer(config, Above(PackedCell(8, 8), height), TurnAngle(0), std::move(parts));
    }
    // Ticks the entity's actions until it is idle; the ticks taken.
    int RunUntilIdle(SimEntity& e, int limit = 100) {
        for (int i = 0; i < limit; ++i) {
            if (e.IsIdle()) return i;
            e.Tick();
        }
        // The idle check comes before each tick, so the limit is also returned when the last
        // permitted tick finished the action.
        return limit;
    }
    // A member of the derived class is destroyed before the base class, which is why the
    // destructor releases the world first. Movers go on reading this object after they are
    // created, so a test can change a setting in mid-flight.
    AirMoverConfig config;
};

TEST(FlightSteps, ClimbIsBoundByTheClimbAngleAndNeedsAHorizontalMove) {
    FlightWorld w;
    w.config.ClimbAngle = TurnAngle(128); // tan = 1024: as high as far
    SimEntity& e = w.Flyer(0);
    AirMover& m = MoverOf(e);
    // The wanted height of 1000 is far off, so the climb angle is the limit: 100 forward allows
    // 100 up, and the step ends at height 100.
    FlightStep(e, m, TurnAngle(0), 1000, Int3Offset(), false);
    EXPECT_EQ(m.CenterPosition(), w.Above(PackedCell(8, 8), 100) + Int3Offset(0, -100, 0));
    // Straight up through the override: no horizontal part, no climb.
    FlightStep(e, m, TurnAngle(0), 1000, Int3Offset(0, 0, 50), false);
    EXPECT_EQ(m.Height(), 100);
    // A sliding mover flies along the desired facing at once.
    w.config.CanSlide = true;
    // The flyer still faces 0 here. A mover that cannot slide would move along its own facing, so
    // an offset purely in X shows that the desired facing of 768 was used for this very step.
    const Int3Position before = m.CenterPosition();
    FlightStep(e, m, TurnAngle(768), 100, Int3Offset(), false);
    EXPECT_EQ(m.CenterPosition(), before + Int3Offset(100, 0, 0));
    EXPECT_EQ(m.Facing().Angle(), 768); // a quarter turn, within one turn step
}

TEST(FlightSteps, AdjustAltitudeMovesStraightAtTheVerticalSpeed) {
    FlightWorld w;
    SimEntity& e = w.Flyer(0);
    AirMover& m = MoverOf(e);
    // The result tells whether there was still height to change. The heights run 43, 86, 100: the
    // third call has only 14 left and stops at the wanted height instead of passing it, and the
    // fourth finds nothing to do and returns false.
    EXPECT_TRUE(AdjustAltitude(e, m, TurnAngle(0), 100, false));
    EXPECT_EQ(m.CenterPosition(), w.Above(PackedCell(8, 8), 43));
    EXPECT_TRUE(AdjustAltitude(e, m, TurnAngle(0), 100, false));
    EXPECT_TRUE(AdjustAltitude(e, m, TurnAngle(0), 100, false));
    EXPECT_EQ(m.Height(), 100);
    EXPECT_FALSE(AdjustAltitude(e, m, TurnAngle(0), 100, false));
}

TEST(ClimbToCruiseAction, TakesOffFromTheGroundAndEndsAtCruiseHeight) {
    for (bool vertical : {false, true}) {
        SCOPED_TRACE(vertical);
        FlightWorld w;
        w.config.VerticalTakeOff = vertical;
        w.config.ClimbAngle = TurnAngle(128);
        SimEntity& e = w.Flyer(0);
        AirMover& m = MoverOf(e);
        // A flyer on the ground holds its cell. The action has to give it up on take-off, which
        // the check on occupied cells below relies on.
        m.AddOccupiedCell(PackedCell(8, 8));
        e.QueueAction(false, std::make_shared<ClimbToCruiseAction>(e));
        const int ticks = w.RunUntilIdle(e);
        EXPECT_EQ(m.Height(), 600);
        EXPECT_TRUE(m.Cruising());
        EXPECT_FALSE(m.HasOccupiedCells());
        // The listener hears of the take-off once, not on each tick of the climb.
        EXPECT_EQ(e.GetOrDefault<TakeoffCounter>()->count, 1);
        // Straight up at 43 a tick, or forward at 100 with as much climb.
        EXPECT_EQ(ticks, vertical ? 15 : 7);
        // Y stays put only for the vertical climb; the other flyer has moved forward while
        // climbing, so the comparison must equal the flag.
        EXPECT_EQ(m.CenterPosition().Y == w.Above(PackedCell(8, 8), 0).Y, vertical);
    }
}

TEST(ClimbToCruiseAction, InTheAirOrForcedDownItDoesNoTakeOffWork) {
    FlightWorld w;
    SimEntity& e = w.Flyer(300);
    AirMover& m = MoverOf(e);
    // Starting at 300, the action still climbs to cruise height but skips the notice to take-off
    // listeners.
    e.QueueAction(false, std::make_shared<ClimbToCruiseAction>(e));
    w.RunUntilIdle(e);
    EXPECT_EQ(m.Height(), 600);
    EXPECT_EQ(e.GetOrDefault<TakeoffCounter>()->count, 0);

    SimEntity& grounded = w.Flyer(0);
    MoverOf(grounded).AddOccupiedCell(PackedCell(8, 8));
    // A forced landing overrides the climb: the action ends on its first tick, the flyer stays at
    // height 0 and keeps its cell.
    MoverOf(grounded).SetForcedLanding(true);
    grounded.QueueAction(false, std::make_shared<ClimbToCruiseAction>(grounded));
    EXPECT_EQ(w.RunUntilIdle(grounded), 1);
    EXPECT_EQ(MoverOf(grounded).Height(), 0);
    EXPECT_TRUE(MoverOf(grounded).HasOccupiedCells());
    // The world entity has no air mover, and the constructor already throws, before anything is
    // queued.
    EXPECT_THROW(ClimbToCruiseAction{*w.world->WorldEntity()}, InvalidCastError);
}

// A tick count of -1 means no end, so that case stops only at the limit of 20 ticks. A distance is
// covered in whole steps: 250 at speed 100 takes three and ends at 300, past the requested
// distance.
TEST(FlyForwardAction, TicksAndDistance) {
    struct Case {
        const char* what;
        int32_t ticks, distance;
        int steps;
    };
    for (const Case c : {Case{"neither", 0, 0, 0}, Case{"one tick", 1, 0, 1}, Case{"three ticks", 3, 0, 3},
                         Case{"distance", 0, 250, 3}, Case{"no end", -1, 0, 20}}) {
        SCOPED_TRACE(c.what);
        FlightWorld w;
        SimEntity& e = w.Flyer(600);
        AirMover& m = MoverOf(e);
        const Int3Position start = m.CenterPosition();
        // The distance decides which factory is used, so a case that gives a distance has its tick
        // count ignored.
        e.QueueAction(false, c.distance > 0 ? FlyForwardAction::ForDistance(e, c.distance)
                                            : FlyForwardAction::ForTicks(e, c.ticks));
        w.RunUntilIdle(e, 20);
        EXPECT_EQ(m.CenterPosition(), start + Int3Offset(0, -100 * c.steps, 0));
    }
}

class IdleCounter final : public Object, public IdleTickListener {
public:
    void IdleTick(SimEntity&) override { ++count; }
    int count = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<IdleCounter>("AirTestIdleCounter").Interface<IdleTickListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A flyer that cannot hover has to keep moving, and one that can stays in place unless it has an
// idle speed. Here -1 stands for no idle speed.
TEST(FlyIdleAction, CirclesOrHoversForItsTicks) {
    struct Case {
        const char* what;
        bool canHover;
        int32_t idleSpeed, ticks;
        bool moves;
        int steps;
    };
    // Three ticks: at a turn step of 512 a fourth would close the square.
    for (const Case c :
         {Case{"flies round", false, -1, 3, true, 3}, Case{"hovers", true, -1, 3, false, 3},
          Case{"hovers with an idle speed", true, 50, 3, true, 3}, Case{"no ticks", false, -1, 0, true, 0}}) {
        SCOPED_TRACE(c.what);
        FlightWorld w;
        w.config.CanHover = c.canHover;
        w.config.IdleSpeed = c.idleSpeed;
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<IdleCounter>());
        SimEntity& e = w.AddFlyer(w.config, w.Above(PackedCell(8, 8), 600), TurnAngle(0), std::move(parts));
        AirMover& m = MoverOf(e);
        const Int3Position start = m.CenterPosition();
        auto action = std::make_shared<FlyIdleAction>(e, c.ticks, true);
        // This depends on the configuration alone: the case with no ticks still reports true
        // although it never moves.
        EXPECT_EQ(action->MovesWhileIdle(), c.moves);
        e.QueueAction(false, action);
        w.RunUntilIdle(e);
        // Idle listeners are called once per tick of the action, whether the flyer moves or
        // hovers.
        EXPECT_EQ(e.GetOrDefault<IdleCounter>()->count, c.steps);
        EXPECT_EQ(m.CenterPosition() != start, c.moves && c.steps > 0);
        // Always a quarter turn to one side, so it flies round.
        if (c.moves && c.steps > 0) {
            EXPECT_NE(m.Facing().Angle(), 0);
        }
        EXPECT_EQ(m.Height(), 600);
    }
}

TEST(FlyIdleAction, WithoutAnEndItGivesWayToTheNextAction) {
    FlightWorld w;
    SimEntity& e = w.Flyer(600);
    e.QueueAction(false, std::make_shared<FlyIdleAction>(e, -1, false));
    // Five ticks without becoming idle show that a count of -1 does not run out by itself.
    for (int i = 0; i < 5; ++i) e.Tick();
    EXPECT_FALSE(e.IsIdle());
    e.QueueAction(true, FlyForwardAction::ForTicks(e, 1));
    // One tick is enough for the hand-over, and the one-tick forward flight is still the current
    // action after it.
    e.Tick();
    EXPECT_TRUE(IsOfType<FlyForwardAction>(e.CurrentAction().get()));
}

TEST(AirMover, UnpausedAfterAForcedLandingItClimbsUnlessItStaysLanded) {
    for (int32_t idleBehaviour : {0, 1}) {
        SCOPED_TRACE(idleBehaviour);
        FlightWorld w;
        w.config.IdleBehaviour = idleBehaviour;
        SimEntity& e = w.Flyer(0);
        AirMover& m = MoverOf(e);
        m.SetForcedLanding(true);
        m.SetSecondConditionMet(true);
        // Only the mover is ticked, not the entity, so an action that the mover queues stays
        // current and unstarted for the checks below.
        m.Tick(e);
        EXPECT_TRUE(m.ForcedLanding());
        // Clearing the condition is what ends the forced landing, on the mover's next tick. With
        // an idle behaviour of 1 no climb is queued and the flyer remains without an action.
        m.SetSecondConditionMet(false);
        m.Tick(e);
        EXPECT_FALSE(m.ForcedLanding());
        EXPECT_EQ(e.CurrentAction() != nullptr, idleBehaviour != 1);
        if (idleBehaviour != 1) {
            EXPECT_TRUE(IsOfType<ClimbToCruiseAction>(e.CurrentAction().get()));
        }
    }
}

} // namespace FlightActionTests
} // namespace Veltor::Common
