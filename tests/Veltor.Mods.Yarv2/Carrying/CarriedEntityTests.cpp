/*
 * Checks the passenger's side of carrying: which carriers it may target, the one reservation it
 * holds, the flags it wears while riding, and what its commands start. CarriedEntity and
 * CarrierHold each keep a record of the same reservation, and several tests change one side alone
 * to see how the other copes. The configs are shared by the entities of a world, so the tests
 * alter them to steer what the holds and passengers do.
 */
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"
#include "Veltor.Mods.Yarv2/Carrying/BoardCarrierAction.h"
#include "Veltor.Mods.Yarv2/Carrying/EnterTargeter.h"

#include "Veltor.Mods.Yarv2/Carrying/CarrierWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Yarv2 {
namespace CarriedEntityTests {

using Testing::CarrierWorld;

// The two call counters prove the order of the filters. A target that fails on relation or on
// component must never reach the target test, and the cursor test runs once, after acceptance.
TEST(EnterTargeter, FiltersByRelationThenComponentThenTheTargetTestAndPicksTheCursor) {
    struct Case {
        const char* name;
        const char* target;
        bool enemy;
        bool targetTest;
        bool cursorTest;
        bool accepted;
        int callsBefore; // of the target test
        // Stays empty for a refused target, because the cursor is written on acceptance alone.
        const char* cursor;
    };
    // The last row is the subtle one: a full carrier is still accepted as a target, and the failed
    // cursor test changes nothing but the cursor shown.
    const Case cases[] = {
        {"an enemy is outside the mask", "truck", true, true, true, false, 0, ""},
        {"no hold", "blocker", false, true, true, false, 0, ""},
        {"refused by the target test", "truck", false, false, true, false, 1, ""},
        {"accepted and enterable", "truck", false, true, true, true, 1, "enter"},
        {"accepted but full", "truck", false, true, false, true, 1, "enter-blocked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CarrierWorld w;
        SimEntity& rifle = w.Make("rifle", w.viewer, PackedCell(4, 4));
        SimEntity& target = w.Make(c.target, c.enemy ? w.enemy : w.ally, PackedCell(6, 6));
        int targetCalls = 0;
        int cursorCalls = 0;
        EnterTargeter<CarrierHoldConfig> rule(
            "EnterCarrier", 5,
            [&](const SimEntity&, int32_t) {
                ++targetCalls;
                return c.targetTest;
            },
            [&](const SimEntity&) {
                ++cursorCalls;
                return c.cursorTest;
            },
            CarriedEntityConfig::DefaultTargetRelationships);
        std::string cursor;
        EXPECT_EQ(rule.CanTargetEntity(rifle, target, 0, cursor), c.accepted);
        EXPECT_EQ(targetCalls, c.callsBefore);
        EXPECT_EQ(cursorCalls, c.accepted ? 1 : 0);
        EXPECT_EQ(cursor, c.cursor);
    }
}

TEST(CarriedEntity, UnderRequireForceOnlyTheForceModifierPicksACarrier) {
    CarrierWorld w;
    // The expression holds while the entity has the flag "shy", so the same passenger is tested
    // before and after the grant.
    w.rifleConfig->RequireForceFlag = std::make_shared<FlagExpression>("shy");
    SimEntity& rifle = w.Make("rifle", w.viewer, PackedCell(4, 4));
    SimEntity& truck = w.Make("truck", w.viewer, PackedCell(6, 6));
    CarriedEntity& rider = w.RiderOf(rifle);
    EXPECT_TRUE(rider.CanTargetCarrier(truck, 0));
    rifle.GrantFlag("shy");
    ASSERT_TRUE(rider.RequireForce());
    EXPECT_FALSE(rider.CanTargetCarrier(truck, 0));
    EXPECT_TRUE(rider.CanTargetCarrier(truck, Common::CommandTargetRule::ForceModifier));
}

TEST(CarriedEntity, HoldsOneReservationAndAskTheHoldOnlyForANewOne) {
    CarrierWorld w;
    SimEntity& rifle = w.Make("rifle", w.viewer, PackedCell(4, 4));
    SimEntity& first = w.Make("truck", w.viewer, PackedCell(6, 6));
    SimEntity& second = w.Make("truck", w.viewer, PackedCell(8, 8));
    CarriedEntity& rider = w.RiderOf(rifle);
    ASSERT_TRUE(rider.Reserve(rifle, w.HoldOf(first)));
    // The hold forgets behind the passenger's back: a second reserve of the
    // same hold does not ask it again.
    w.HoldOf(first).Unreserve(rifle);
    // True comes from the passenger's own record. The hold's list staying empty shows that the
    // hold was not asked, since asking would have put the rifle back on it.
    EXPECT_TRUE(rider.Reserve(rifle, w.HoldOf(first)));
    EXPECT_TRUE(w.HoldOf(first).Reserved().empty());

    ASSERT_TRUE(rider.Reserve(rifle, w.HoldOf(second)));
    EXPECT_EQ(rider.ReservedHold(), &w.HoldOf(second));
    // With no capacity left, the third truck has to refuse. The passenger gives up its old place
    // before it asks for a new one, so a refusal leaves it with no reservation at all instead of
    // the one at the second truck.
    w.holdConfig->MaxWeight = 0;
    SimEntity& third = w.Make("truck", w.viewer, PackedCell(10, 10));
    EXPECT_FALSE(rider.Reserve(rifle, w.HoldOf(third)));
    EXPECT_EQ(rider.ReservedHold(), nullptr);
    EXPECT_TRUE(w.HoldOf(second).Reserved().empty()) << "the old one went first";
}

// Both ways out of the game must release the place. A reservation left behind would keep weighing
// on the hold and keep it in its loading state.
TEST(CarriedEntity, DeathAndDisposalGiveTheReservationBack) {
    for (bool dies : {true, false}) {
        SCOPED_TRACE(dies ? "killed" : "disposed");
        CarrierWorld w;
        SimEntity& rifle = w.Make("rifle", w.viewer, PackedCell(4, 4));
        SimEntity& truck = w.Make("truck", w.viewer, PackedCell(6, 6));
        ASSERT_TRUE(w.RiderOf(rifle).Reserve(rifle, w.HoldOf(truck)));
        if (dies)
            w.RiderOf(rifle).OnKilled(rifle, Common::DamageEvent{});
        else
            w.RiderOf(rifle).Disposing(rifle);
        EXPECT_TRUE(w.HoldOf(truck).Reserved().empty());
        EXPECT_EQ(w.HoldOf(truck).LoadingState(), 0);
    }
}

TEST(CarriedEntity, RidingFlagsComeWithTheLoadAndGoWithTheUnload) {
    CarrierWorld w;
    w.rifleConfig->RidingFlag = "riding";
    // Keyed by the type of the carrier, so this flag comes on top of the general riding flag and
    // both must go at the unload.
    w.rifleConfig->CarrierTypeFlags.Add("truck", "in-truck");
    SimEntity& rifle = w.Make("rifle", w.viewer, PackedCell(4, 4));
    SimEntity& truck = w.Make("truck", w.viewer, PackedCell(6, 6));
    w.Tick();
    w.HoldOf(truck).Load(rifle);
    EXPECT_EQ(w.Level(rifle, "riding"), 1);
    EXPECT_EQ(w.Level(rifle, "in-truck"), 1);
    EXPECT_EQ(w.RiderOf(rifle).Carrier().get(), &truck);
    w.HoldOf(truck).UnloadOne(nullptr);
    EXPECT_EQ(w.Level(rifle, "riding"), 0);
    EXPECT_EQ(w.Level(rifle, "in-truck"), 0);
}

TEST(CarriedEntity, APausedOrDisabledHoldIsNotEntered) {
    struct Case {
        const char* name;
        bool pause;
        bool disable;
        bool enters;
    };
    for (const Case& c :
         {Case{"open", false, false, true}, Case{"paused", true, false, false}, Case{"disabled", false, true, false}}) {
        SCOPED_TRACE(c.name);
        CarrierWorld w;
        // The two expressions work in opposite directions: granting "closed" pauses the hold,
        // while "!broken" keeps it enabled until "broken" is granted.
        w.holdConfig->SecondFlagExpression = std::make_shared<FlagExpression>("closed");
        w.holdConfig->Condition = std::make_shared<FlagExpression>("!broken");
        // Evaluated after the condition is assigned and before the truck is made from this config.
        w.holdConfig->EvaluateDefaultConditions();
        SimEntity& rifle = w.Make("rifle", w.viewer, PackedCell(4, 4));
        SimEntity& truck = w.Make("truck", w.viewer, PackedCell(6, 6));
        if (c.pause) truck.GrantFlag("closed");
        if (c.disable) truck.GrantFlag("broken");
        EXPECT_EQ(w.RiderOf(rifle).CanEnter(truck), c.enters);
    }
}

// Disposing cannot be the last word here, because the removal from the hold waits for the end of
// the frame, and by then the passenger may have left in another way.
TEST(CarriedEntity, DisposedInsideALivingCarrierItIsTakenOutOnceAtFrameEnd) {
    for (bool unloadedMeanwhile : {false, true}) {
        SCOPED_TRACE(unloadedMeanwhile ? "already out" : "still inside");
        CarrierWorld w;
        w.holdConfig->LoadedFlag = "loaded";
        SimEntity& rifle = w.Make("rifle", w.viewer, PackedCell(4, 4));
        SimEntity& truck = w.Make("truck", w.viewer, PackedCell(6, 6));
        w.Tick();
        w.World().RemoveEntity(rifle);
        w.HoldOf(truck).Load(rifle);
        w.RiderOf(rifle).Disposing(rifle);
        if (unloadedMeanwhile) w.HoldOf(truck).UnloadOne(&rifle);
        // UnloadOne throws ArgumentError for an entity that is not inside, so the deferred work
        // has to look again before it unloads.
        EXPECT_NO_THROW(w.Tick());
        EXPECT_TRUE(w.HoldOf(truck).IsEmpty());
        // A level of 0 in both runs shows that the passenger's token was given back, whichever
        // path took it out.
        EXPECT_EQ(w.Level(truck, "loaded"), 0);
    }
}

TEST(CarriedEntity, AnEnterCommandAtAFrozenImageGoesStraightToBoarding) {
    CarrierWorld w;
    SimEntity& rifle = w.Make("rifle", w.viewer, PackedCell(4, 4));
    SimEntity& truck = w.Make("truck", w.enemy, PackedCell(6, 6));
    // The variable serves as a source of vision by its address alone; its value is never read. The
    // same address must be passed to remove the source again.
    int eye = 0;
    const ProjectedMapCoord cells[] = {{6, 6}};
    w.visibility->AddSource(&eye, VisionSourceKind::Vision, std::vector<MapCoord>{{6, 6}});
    // The added source takes effect once the dirty cells are resolved, so this comes before the
    // image is made.
    w.visibility->ResolveDirtyCells(*w.viewer->ParticipantEntity());
    auto image = std::make_shared<FrozenImage>(truck.shared_from_this(), nullptr, cells, *w.viewer, false);
    w.visibility->RemoveSource(&eye);
    const CommandRecord command = CommandRecord::CreateWithTarget(
        std::string(CarriedEntity::EnterCommand), rifle.shared_from_this(), CommandTarget::Frozen(image), false);
    w.RiderOf(rifle).OnCommand(rifle, command);
    ASSERT_NE(rifle.ActionHead(), nullptr);
    // The head of the queue is the boarding itself, with no separate move towards the image in
    // front of it.
    EXPECT_EQ(rifle.ActionHead()->Type().Name(), "BoardCarrierAction");
}

TEST(CarriedEntity, AnEnterCommandAtACarrierWithoutRoomIsIgnored) {
    CarrierWorld w;
    SimEntity& heavy = w.Make("heavy", w.viewer, PackedCell(4, 4));
    SimEntity& truck = w.Make("truck", w.viewer, PackedCell(6, 6));
    // A heavy weighs 2, so a limit of 1 shuts it out even from an empty truck. Lowering the limit
    // after the truck is made works because the hold goes by the shared config.
    w.holdConfig->MaxWeight = 1;
    const CommandRecord command =
        CommandRecord::CreateWithTarget(std::string(CarriedEntity::EnterCommand), heavy.shared_from_this(),
                                        CommandTarget::Entity(truck.shared_from_this()), false);
    w.RiderOf(heavy).OnCommand(heavy, command);
    EXPECT_EQ(heavy.ActionHead(), nullptr);
    // The feedback has to agree with the command: an order that would be ignored gets none.
    EXPECT_EQ(w.RiderOf(heavy).GetCommandFeedback(heavy, command), std::nullopt);
}

} // namespace CarriedEntityTests
} // namespace Veltor::Yarv2
