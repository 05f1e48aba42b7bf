/*
 * Checks actions that move, turn and remove an entity by ticking the entity directly, without
 * ticking the world. Linear moves report each position to a callback, which the tests collect and
 * compare with the expected path. The Turret supplies a facing, a turn speed of 100 and a switch
 * that blocks turning, so that a move with a facing can be seen to wait for its turn. Disposal is
 * checked for its effect on the action queued behind it and for a cancel before it starts.
 */
#include "Veltor.Mods.Common/Interfaces/Movement/FacingMover.h"
#include "Veltor.Mods.Common/Movement/Actions/DisposeEntityAction.h"
#include "Veltor.Mods.Common/Movement/Actions/TurnAction.h"
#include "Veltor.Mods.Common/Movement/Ground/LinearMoveAction.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace MovementActionTests {

class MovementActionTest : public ::testing::Test {
protected:
    SimulationWorld world_;
    std::shared_ptr<SimEntity> entity_ = world_.CreateEntityInWorld("unit");
};

TEST_F(MovementActionTest, LinearMovesVisitEveryStep) {
    struct Case {
        int32_t length;
        int32_t heldTicks;
        std::vector<int32_t> positions;
    };
    // The start counts as the first of length positions, so length 3 gives 2048 * i / 2, that is
    // 0, 1024 and 2048. Lengths 1 and 0 leave no room for a start and report only the end.
    const Case cases[] = {
        {3, 0, {0, 1024, 2048}},
        {1, 0, {2048}},
        {0, 0, {2048}},
        {3, 5, {0, 1024, 2048}},
    };
    for (const Case& c : cases) {
        std::vector<int32_t> seen;
        // The holder lowers held at each call, so five held ticks depend on it being asked once a
        // tick; length 3 then takes 3 + 5 = 8 ticks.
        int32_t held = c.heldTicks, ticks = 0;
        auto action = std::make_shared<LinearMoveAction>([&](SimEntity&, Int3Position p) { seen.push_back(p.X); },
                                                         Int3Position(0, 0, 0), Int3Position(2048, 0, 0), c.length,
                                                         [&](SimEntity&) { return held-- > 0; });
        entity_->QueueAction(false, action);
        action->Cancel(*entity_, true); // not interruptible: the slide still completes
        while (entity_->CurrentAction() == action && ticks < 20) {
            entity_->Tick();
            ++ticks;
        }
        EXPECT_EQ(seen, c.positions) << c.length;
        EXPECT_EQ(ticks, static_cast<int32_t>(c.positions.size()) + c.heldTicks) << c.length;
    }
}

// Turns at a fixed speed unless held.
class Turret final : public Object, public FacingMover {
public:
    TurnAngle Facing() const override { return facing; }
    void SetFacing(TurnAngle f) override { facing = f; }
    TurnAngle TurnSpeed() const override { return TurnAngle(100); }
    bool CanTurnNow() const override { return !held; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Turret>("Turret").Interface<FacingMover>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    TurnAngle facing{0};
    bool held = false;
};

TEST(TurnAction, StepsTakeTheShorterWayAtMostTheSpeed) {
    struct Case {
        int32_t from, to, speed, expected;
    };
    // A full circle is 1024. From 0 to 900 the way back is 124, so a step of 100 lands on 924;
    // from 1000 to 20 the way is 44, less than the speed, so it lands on 20. An exact half turn, 0
    // to 512, goes downwards.
    for (const Case& c : {Case{0, 250, 100, 100}, Case{0, 50, 100, 50}, Case{0, 900, 100, 924}, Case{1000, 20, 100, 20},
                          Case{0, 512, 100, 924}, Case{300, 100, 512, 100}})
        EXPECT_EQ(TurnAction::Step(TurnAngle(c.from), TurnAngle(c.to), TurnAngle(c.speed)).Angle(), c.expected)
            << c.from << " -> " << c.to;
}

TEST_F(MovementActionTest, ALinearMoveWithAFacingTurnsFirst) {
    SimulationWorld world;
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<Turret>());
    auto entity = world.CreateEntityInWorld("unit", std::move(parts));
    Turret& turret = entity->Get<Turret>();
    turret.held = true;
    std::vector<std::pair<int32_t, int32_t>> seen; // (facing, x) at each step
    auto action = std::make_shared<LinearMoveAction>(
        [&](SimEntity&, Int3Position p) { seen.emplace_back(turret.facing.Angle(), p.X); }, Int3Position(0, 0, 0),
        Int3Position(2048, 0, 0), 3, LinearMoveAction::Holder(), TurnAngle(250));
    entity->QueueAction(false, action);
    entity->Tick(); // held: no turn, no step
    EXPECT_EQ(turret.facing.Angle(), 0);
    turret.held = false;
    // At 100 a tick the turn passes 100 and 200 and stops at 250, and the three steps follow, well
    // within the ten ticks.
    for (int32_t i = 0; i < 10 && entity->CurrentAction() == action; ++i) entity->Tick();
    EXPECT_EQ(turret.facing.Angle(), 250);
    EXPECT_EQ(seen, (std::vector<std::pair<int32_t, int32_t>>{{250, 0}, {250, 1024}, {250, 2048}}));
}

TEST_F(MovementActionTest, DisposeRemovesTheEntityAndDropsWhatFollows) {
    auto dispose = std::make_shared<DisposeEntityAction>();
    // The callback fails the test if it runs, so even one step of the following action would show.
    auto after = std::make_shared<LinearMoveAction>([](SimEntity&, Int3Position) { ADD_FAILURE(); }, Int3Position(),
                                                    Int3Position(), 1);
    entity_->QueueAction(false, dispose);
    entity_->QueueAction(true, after);
    entity_->Tick();
    EXPECT_FALSE(entity_->InWorld());
    EXPECT_EQ(after->TicksDone(), 0);

    auto other = world_.CreateEntityInWorld("unit");
    auto cancelled = std::make_shared<DisposeEntityAction>();
    other->QueueAction(false, cancelled);
    // Cancelled before its first tick, the disposal must not take effect.
    other->CancelCurrentAction();
    other->Tick();
    EXPECT_TRUE(other->InWorld());
}

} // namespace MovementActionTests
} // namespace Veltor::Common
