/*
 * Follows a gate that friendly units can open and that closes again by itself. Its position runs
 * from 0, closed, to 33, open, by one step a tick towards a target; requests from movers set the
 * target, and a countdown at the open end sets it back. The fixture places one gate at (3, 3) with
 * an allied and an enemy unit standing clear of it, and the tests advance the world tick by tick
 * to check exact counts. A flag expression can pause the gate, which freezes this state.
 */
#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Footprints/PassageBarrier.h"

#include "../Placement/PlacementFixture.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace PassageBarrierTestsDetail {

struct PassageBarrierTests : ::testing::Test {
    PassageBarrierTests() {
        barrier = std::make_shared<PassageBarrierConfig>();
        // While the entity holds the "jammed" flag the gate is paused.
        barrier->SecondFlagExpression = std::make_shared<FlagExpression>("jammed");
        place.rules.AddDescriptor("gate", {Testing::PlacementWorld::Footprint(), barrier});
        place.Start();
        gateEntity = place.Place("gate", PackedCell(3, 3), place.rules.viewer);
        // Points into the gate's entity, so the component can still be asked after the entity has
        // left the world.
        gate = &gateEntity->Get<PassageBarrier>();
        friendly = place.rules.Unit(place.rules.ally, Testing::CentreOf(1, 1));
        hostile = place.rules.Unit(place.rules.enemy, Testing::CentreOf(1, 2));
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) place.World().Tick();
    }

    Testing::PlacementWorld place;
    std::shared_ptr<PassageBarrierConfig> barrier;
    SimEntity* gateEntity = nullptr;
    PassageBarrier* gate = nullptr;
    SimEntity* friendly = nullptr;
    SimEntity* hostile = nullptr;
};

// Starts fully open at 33 and closes one step a tick: 17 ticks give 16. The height grows with the
// closed share, rounded down: 640 * (33 - 16) / 33 = 329. It blocks its own cell while partly
// closed, and at 0 further ticks change nothing.
TEST_F(PassageBarrierTests, ANewBarrierClosesAtOnceAndItsHeightFallsAsItOpens) {
    EXPECT_EQ(gate->Position(), 33);
    EXPECT_FALSE(gate->IsBlocking(*gateEntity, PackedCell(3, 3)));
    EXPECT_EQ(gate->BlockingHeightNow(), WorldLength{0});
    Ticks(17);
    EXPECT_EQ(gate->Position(), 16);
    EXPECT_EQ(gate->BlockingHeightNow(), WorldLength{329});
    EXPECT_TRUE(gate->IsBlocking(*gateEntity, PackedCell(3, 3)));
    EXPECT_FALSE(gate->IsBlocking(*gateEntity, PackedCell(3, 4)));
    Ticks(16);
    EXPECT_EQ(gate->Position(), 0);
    EXPECT_EQ(gate->BlockingHeightNow(), WorldLength{640});
    Ticks(5);
    EXPECT_EQ(gate->Position(), 0);
}

TEST_F(PassageBarrierTests, AnAllyOpensItAndItClosesAfterTheHoldTime) {
    Ticks(33);
    ASSERT_EQ(gate->Position(), 0);
    EXPECT_TRUE(gate->CanClearBlockage(*gateEntity, *friendly));
    EXPECT_FALSE(gate->CanClearBlockage(*gateEntity, *hostile));
    // A request from an enemy is ignored, so the target stays at closed.
    gate->OnBlockingMove(*gateEntity, *hostile);
    EXPECT_EQ(gate->TargetPosition(), 0);

    gate->OnBlocking(*gateEntity, *friendly);
    Ticks(32);
    EXPECT_EQ(gate->Position(), 32);
    Ticks(1); // arrives: the countdown starts at 150 and counts this tick
    EXPECT_EQ(gate->Position(), 33);
    EXPECT_EQ(gate->CloseCountdown(), 149);
    // The countdown goes from 149 to 1, so the target is still open; the next tick brings it to 0
    // and turns the target, and the position moves one tick after that.
    Ticks(148);
    EXPECT_EQ(gate->TargetPosition(), 33);
    Ticks(1); // the 150th tick counting the arrival
    EXPECT_EQ(gate->TargetPosition(), 0);
    EXPECT_EQ(gate->Position(), 33);
    Ticks(1);
    EXPECT_EQ(gate->Position(), 32);

    // A request while closing turns it round at once.
    gate->OnBlockingMove(*gateEntity, *friendly);
    Ticks(1);
    EXPECT_EQ(gate->Position(), 33);
}

TEST_F(PassageBarrierTests, AnOccupantHoldsItOpenAndPausingFreezesIt) {
    Ticks(33);
    gate->OnBlockingMove(*gateEntity, *friendly);
    Ticks(33);
    ASSERT_EQ(gate->Position(), 33);
    SimEntity* occupant = place.rules.Unit(place.rules.ally, Testing::CentreOf(3, 3));
    // Far longer than the hold time of 150. The arrival left the countdown at 149, and finding it
    // at 150 shows that an occupied cell winds it back to full.
    Ticks(400);
    EXPECT_EQ(gate->Position(), 33);
    EXPECT_EQ(gate->CloseCountdown(), 150);

    // Paused by its flag, it keeps its state and does nothing.
    const int32_t token = gateEntity->GrantFlag("jammed");
    EXPECT_TRUE(gate->IsPaused());
    EXPECT_FALSE(gate->CanClearBlockage(*gateEntity, *friendly));
    // Clears the cell while the gate is paused. The countdown stays at 150 for these ten ticks,
    // and the first tick after the flag is revoked takes it to 149.
    place.rules.index->RemoveOccupant(*occupant, nullptr);
    Ticks(10);
    EXPECT_EQ(gate->CloseCountdown(), 150);
    gateEntity->RevokeFlag(token);
    EXPECT_FALSE(gate->IsPaused());
    EXPECT_TRUE(gate->CanClearBlockage(*gateEntity, *friendly));
    Ticks(1);
    EXPECT_EQ(gate->CloseCountdown(), 149);

    // Out of the world it claims no cells, so nothing holds it open.
    place.World().RemoveEntity(*gateEntity);
    EXPECT_TRUE(gate->Cells().empty());
    EXPECT_FALSE(gate->IsBlocking(*gateEntity, PackedCell(3, 3)));
}

// One tick is the shortest transition Validate accepts.
TEST(PassageBarrierConfigTests, ATransitionShorterThanOneTickIsRefused) {
    PassageBarrierConfig config;
    config.TransitionLength = 0;
    EXPECT_THROW(config.Validate(), ContentError);
    config.TransitionLength = 1;
    EXPECT_NO_THROW(config.Validate());
}

} // namespace PassageBarrierTestsDetail
} // namespace Veltor::Common
