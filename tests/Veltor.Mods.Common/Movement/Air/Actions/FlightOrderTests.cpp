/*
 * Flies single entities through the air movement actions and checks where they end, how many ticks
 * they take and which child action is running. A test builds an OrderWorld, adjusts its config,
 * adds a flyer, queues one action and then ticks the entity by hand or through Run. The flyer is
 * built from the world's config, so a setting has to be changed before the flyer is added. Facing
 * 0 points toward smaller y, so a target straight ahead has a negative y offset.
 */
#include "Veltor.Mods.Common/Movement/Air/Actions/AirTargetAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/FlyFollowTargetAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/MoveWithinRangeAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/RandomTurnAction.h"
#include "Veltor.Mods.Common/Movement/Air/FlightSteps.h"

#include "Veltor.Mods.Common/Movement/Air/Actions/ClimbToCruiseAction.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"

#include "../AirTestWorld.h"
#include "Veltor.Mods.Common/Helpers/RulesWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace FlightOrderTests {

using Testing::AirTestWorld;
using Testing::MoverOf;

// Members of a derived class are destroyed before its base, so without the release in the
// destructor the AirTestWorld part would still hold components after config is gone.
struct OrderWorld : AirTestWorld {
    // Its configurations must outlive the world's components.
    ~OrderWorld() { ReleaseWorld(); }
    // The speed of 100 units a tick sets the tolerances below: a flyer that ends less than 100 *
    // 100 away, squared, has stopped within one step of its target.
    OrderWorld() {
        config.Speed = 100;
        config.Repulsable = false;
        config.CruiseHeight = 600;
    }
    SimEntity& Flyer(Int3Position at, TurnAngle facing = TurnAngle(0)) { return AddFlyer(config, at, facing); }
    // Ticks until the entity is idle; the ticks taken.
    static int Run(SimEntity& e, int limit = 200) {
        // Idleness is checked before the tick, so an entity that is already idle gives 0. A result
        // equal to limit can mean that it is still busy or that it became idle on the very last
        // tick, so tests compare with a smaller number.
        for (int i = 0; i < limit; ++i) {
            if (e.IsIdle()) return i;
            e.Tick();
        }
        return limit;
    }
    AirMoverConfig config;
};

TEST(MoveWithinRangeAction, WithoutRangesOnlySlidingAndVerticalFlyersEndOverTheTarget) {
    struct Case {
        const char* what;
        bool slide, vertical, overTarget;
    };
    for (const Case c : {Case{"fixed wing", false, false, false}, Case{"sliding", true, false, true},
                         Case{"vertical", false, true, true}}) {
        SCOPED_TRACE(c.what);
        OrderWorld w;
        w.config.CanSlide = c.slide;
        w.config.VerticalTakeOff = c.vertical;
        SimEntity& e = w.Flyer(w.Above(PackedCell(8, 8), 500));
        // The target lies 250 units straight ahead, which is no multiple of the 100 unit step. A
        // fixed wing passes 100, 200 and 300, so it cannot stop exactly above the point, while a
        // sliding or vertical flyer can take a shorter last step.
        const Int3Position target = w.Above(PackedCell(8, 8), 0) + Int3Offset(0, -250, 0);
        e.QueueAction(false, std::make_shared<MoveWithinRangeAction>(e, CommandTarget::Position(target)));
        EXPECT_LT(OrderWorld::Run(e), 20);
        const AirMover& m = MoverOf(e);
        const Int3Offset left = target - m.CenterPosition();
        if (c.overTarget) {
            EXPECT_EQ(left.HorizontalLengthSquared(), 0);
            EXPECT_EQ(m.Height(), 600);
        } else {
            EXPECT_GT(left.HorizontalLengthSquared(), 0);
            EXPECT_LT(left.HorizontalLengthSquared(), 100 * 100);
        }
    }
}

TEST(MoveWithinRangeAction, APausedFlyerOnTheGroundWaitsAndAnUnpausedOneTakesOff) {
    OrderWorld w;
    SimEntity& e = w.Flyer(w.Above(PackedCell(8, 8), 0));
    AirMover& m = MoverOf(e);
    // The second condition acts as the pause here. The move must stay queued through it without
    // changing the position, and go on by itself once the condition is cleared.
    m.SetSecondConditionMet(true);
    const CommandTarget target = CommandTarget::Position(w.Above(PackedCell(2, 2), 0));
    e.QueueAction(false, std::make_shared<MoveWithinRangeAction>(e, target));
    for (int i = 0; i < 5; ++i) e.Tick();
    EXPECT_FALSE(e.IsIdle());
    EXPECT_EQ(m.CenterPosition(), w.Above(PackedCell(8, 8), 0));
    m.SetSecondConditionMet(false);
    e.Tick();
    EXPECT_GT(m.Height(), 0);
    // The climb runs as a child of the move, so the move is still the current action and continues
    // after the take-off.
    EXPECT_TRUE(IsOfType<ClimbToCruiseAction>(e.CurrentAction()->ChildAction().get()));
}

TEST(MoveWithinRangeAction, InsideTheMinimumItTurnsAwayAndOutsideTheBandItEnds) {
    OrderWorld w;
    SimEntity& e = w.Flyer(w.Above(PackedCell(8, 8), 600));
    AirMover& m = MoverOf(e);
    const CommandTarget target = CommandTarget::Position(w.Above(PackedCell(8, 8), 600) + Int3Offset(0, -200, 0));
    auto band = MoveWithinRangeAction::WithBand(e, target, 1000, 1500);
    e.QueueAction(false, band);
    // Flying on while turning away, it leaves the minimum and ends inside the band.
    const int ticks = OrderWorld::Run(e);
    EXPECT_LT(ticks, 50);
    const int64_t distance = (target.CenterPosition() - m.OffsetCentre()).LengthSquared();
    // The lower bound is strict and the upper one is not: at exactly 1000 the flyer would still
    // count as too close, at exactly 1500 it has arrived.
    EXPECT_GT(distance, int64_t{1000} * 1000);
    EXPECT_LE(distance, int64_t{1500} * 1500);
}

TEST(MoveWithinRangeAction, ATargetThatLeavesTheWorldIsFollowedToWhereItWasSeen) {
    OrderWorld w;
    SimEntity& e = w.Flyer(w.Above(PackedCell(8, 8), 600));
    const Int3Position seen = w.Above(PackedCell(8, 4), 600);
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<Testing::Spot>(seen));
    SimEntity& other = w.Add("target", std::move(parts));
    auto action = std::make_shared<MoveWithinRangeAction>(e, CommandTarget::Entity(other.shared_from_this()));
    e.QueueAction(false, action);
    // One tick with the target still in the world lets the action note its position. Removing the
    // target before that would leave nothing to remember.
    e.Tick();
    w.world->RemoveEntity(other);
    OrderWorld::Run(e);
    EXPECT_TRUE(action->UseRememberedTarget());
    EXPECT_LT((seen - MoverOf(e).CenterPosition()).HorizontalLengthSquared(), 100 * 100);
}

TEST(MoveWithinRangeAction, ATargetInsideTheTurningCircleIsFlownPastFirst) {
    for (int32_t turn : {16, 512}) {
        SCOPED_TRACE(turn);
        OrderWorld w;
        w.config.TurnSpeed = TurnAngle(turn);
        SimEntity& e = w.Flyer(w.Above(PackedCell(8, 8), 600));
        // A quarter turn to the right, 600 away: inside a circle of radius
        // 100 * 180 / 16 = 1125, outside one of 35.
        const CommandTarget target = CommandTarget::Position(w.Above(PackedCell(8, 8), 600) + Int3Offset(600, 0, 0));
        e.QueueAction(false, std::make_shared<MoveWithinRangeAction>(e, target));
        e.Tick();
        // Compares two truths: with a turn speed of 16 the flyer must hold facing 0 and fly on,
        // with 512 it must have begun to turn on the first tick.
        EXPECT_EQ(MoverOf(e).Facing().Angle() == 0, turn == 16);
    }
}

TEST(MoveWithinRangeAction, CirclingNearTheTargetWithinTheCloseEnoughRangeEnds) {
    OrderWorld w;
    w.config.TurnSpeed = TurnAngle(16);
    SimEntity& e = w.Flyer(w.Above(PackedCell(8, 8), 600));
    const CommandTarget target = CommandTarget::Position(w.Above(PackedCell(8, 8), 600) + Int3Offset(600, 0, 0));
    // The target is 600 away and so within 2048 from the start, yet the action does not end at
    // once. It ends on the sixth tick, after the five that fill the ring.
    e.QueueAction(false, MoveWithinRangeAction::WithRange(e, target, 2048));
    // Five flying ticks fill the ring of recent positions.
    EXPECT_EQ(OrderWorld::Run(e), 6);
}

TEST(ClimbToCruiseAction, ACancelledClimbEndsOnItsNextTick) {
    OrderWorld w;
    SimEntity& e = w.Flyer(w.Above(PackedCell(8, 8), 100));
    e.QueueAction(false, std::make_shared<ClimbToCruiseAction>(e));
    e.Tick();
    // Cancelling does not remove the climb by itself; the tick that follows lets it end, well
    // short of the cruise height of 600.
    e.CancelCurrentAction();
    e.Tick();
    EXPECT_TRUE(e.IsIdle());
    EXPECT_LT(MoverOf(e).Height(), 600);
}

TEST(FlightSteps, TurnRadius) {
    EXPECT_EQ(TurnRadius(100, 0), 0);
    EXPECT_EQ(TurnRadius(100, -1), 0);
    // The radius is speed * 180 / turn speed in whole numbers: 100 * 180 / 18 = 1000, and 18000 /
    // 512 = 35.2 becomes 35. A turn speed of zero or less gives 0 instead of a division by zero.
    EXPECT_EQ(TurnRadius(100, 18), 1000);
    EXPECT_EQ(TurnRadius(100, 512), 35);
}

TEST(RandomTurnAction, SpinsUpToItsLimitAndCrashesOnTheGround) {
    struct Case {
        const char* what;
        std::optional<TurnAngle> limit;
        int32_t rateAfterFour;
    };
    for (const Case& c :
         {Case{"no spin", TurnAngle(0), 0}, Case{"no limit", std::nullopt, 16}, Case{"limited", TurnAngle(8), 8}}) {
        SCOPED_TRACE(c.what);
        OrderWorld w;
        SimEntity& e = w.Flyer(w.Above(PackedCell(8, 8), 200));
        FallSpinSettings settings;
        settings.MaximumSpinRate = c.limit;
        settings.FallSpeed = 40;
        auto fall = std::make_shared<RandomTurnAction>(e, settings);
        // An absent limit and a limit of zero are different: without one the spin keeps growing,
        // with zero there is no spin direction at all.
        EXPECT_EQ(fall->SpinDirection() == 0, c.limit && c.limit->Angle() == 0);
        e.QueueAction(false, fall);
        for (int i = 0; i < 4; ++i) e.Tick();
        // The sign depends on the direction of the spin, so the size alone is compared. Unlimited,
        // the rate reaches 16 after four ticks; a limit of 8 holds it there.
        EXPECT_EQ(std::abs(fall->SpinRate()), c.rateAfterFour);
        if (c.rateAfterFour == 0) {
            EXPECT_EQ(MoverOf(e).Facing().Angle(), 0);
        }
        // Four ticks at a fall speed of 40 take 160 off the starting height of 200. The next tick
        // reaches the ground, well within the ten allowed below.
        EXPECT_EQ(MoverOf(e).Height(), 40);
        // Not even a stop order ends the fall.
        e.CancelCurrentAction();
        EXPECT_FALSE(e.IsIdle());
        OrderWorld::Run(e, 10);
        EXPECT_TRUE(e.IsDead() || e.Disposed());
    }
}

TEST(AirTargetAction, EndsAfterItsTicksOutsideTheMap) {
    for (int32_t allowed : {0, 2}) {
        SCOPED_TRACE(allowed);
        OrderWorld w;
        // A step of 1100 from y = 50 ends at y = -1050, beyond the edge after a single tick.
        w.config.Speed = 1100;
        // Facing 0 flies toward the top edge, 50 units away: one step takes
        // it out of the map.
        SimEntity& e = w.Flyer(Int3Position(8 * 1024 + 512, 50, 600));
        e.QueueAction(false, std::make_shared<AirTargetAction>(e, allowed));
        e.Tick(); // inside: not counted
        EXPECT_FALSE(w.world->Map()->Contains(MoverOf(e).Location()));
        // The count starts after the tick that left the map, so an allowance of 0 ends on the next
        // tick and an allowance of 2 on the third.
        EXPECT_EQ(OrderWorld::Run(e), allowed + 1);
    }
}

TEST(FlyFollowTargetAction, InsideTheBandAHovererWaitsAndAFixedWingFliesOn) {
    for (bool hover : {true, false}) {
        SCOPED_TRACE(hover);
        OrderWorld w;
        w.config.CanHover = hover;
        SimEntity& e = w.Flyer(w.Above(PackedCell(8, 8), 600));
        const CommandTarget target = CommandTarget::Position(w.Above(PackedCell(8, 8), 600) + Int3Offset(1000, 0, 0));
        auto follow = std::make_shared<FlyFollowTargetAction>(e, target, 500, 1500);
        e.QueueAction(false, follow);
        const Int3Position start = MoverOf(e).CenterPosition();
        e.Tick();
        EXPECT_EQ(MoverOf(e).CenterPosition() == start, hover);
        EXPECT_FALSE(follow->MovingIntoBand());
        // Out of the band a fixed wing is brought back by a band move.
        bool movedBack = false;
        // The hovering flyer skips this loop, so movedBack stays false for it. A fixed wing that
        // holds its heading is more than 1500 from the target after 12 steps, as 1000 to the side
        // and 1200 ahead make about 1562; 30 ticks leave room for that.
        for (int i = 0; i < 30 && !hover; ++i) {
            e.Tick();
            movedBack = movedBack || follow->MovingIntoBand();
        }
        EXPECT_EQ(movedBack, !hover);
        EXPECT_FALSE(e.IsIdle());
    }
}

} // namespace FlightOrderTests
} // namespace Veltor::Common
