/*
 * Checks a cargo hold's bookkeeping by calling its methods on entities in a small world: weight,
 * reservations, flags, initial cargo, unloading, and what becomes of the passengers when the hold
 * is killed, sold, replaced or destroyed. A reservation claims room and makes the hold stop, a
 * load turns it into cargo, and an unload hands the entity back to the caller. Some effects are
 * immediate and others wait for the end of the frame, so the place of a tick in a test is part of
 * what it asserts. Configuration values are set before the entities that use them are made.
 */
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Commands/Transforms/EntityReplacement.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Orders/WaitAction.h"
#include "Veltor.Mods.Common/Orders/WaitForAction.h"
#include "Veltor.Mods.Common/Transport/Cargo/CargoCarryOverInit.h"
#include "Veltor.Mods.Common/Transport/Cargo/CargoNamesInit.h"
#include "Veltor.Mods.Common/Transport/Cargo/UnloadCargoAction.h"

#include "CargoWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace CargoHoldTests {

using Testing::CargoWorld;

TEST(CargoHold, WeighsLoadedAndReservedPassengersAgainstItsCapacity) {
    CargoWorld w;
    w.heavyConfig->Weight = 3;
    SimEntity& hold = w.Make("transport", w.viewer, PackedCell(3, 3));
    SimEntity& heavy = w.Make("heavy", w.viewer, PackedCell(2, 2));
    SimEntity& rider = w.Make("infantry", w.viewer, PackedCell(4, 4));
    CargoHold& cargo = w.HoldOf(hold);
    cargo.Load(heavy);
    ASSERT_TRUE(cargo.ReserveRoom(rider));
    // Reserving again for the same passenger succeeds without adding anything: the reserved weight
    // stays 1 and the list keeps one entry.
    EXPECT_TRUE(cargo.ReserveRoom(rider));
    EXPECT_EQ(cargo.LoadedWeight(), 3);
    EXPECT_EQ(cargo.ReservedWeight(), 1);
    EXPECT_EQ(cargo.Reservations().size(), 1u);
    // The loaded 3 and the reserved 1 fill the hold exactly: a weight of 0 still fits, a weight of
    // 1 does not.
    EXPECT_TRUE(cargo.HasRoomFor(0));
    EXPECT_FALSE(cargo.HasRoomFor(1));
    // A reserved passenger may still board a full hold; another may not.
    EXPECT_TRUE(cargo.CanLoad(rider));
    SimEntity& late = w.Make("infantry", w.viewer, PackedCell(5, 5));
    EXPECT_FALSE(cargo.CanLoad(late));
    EXPECT_FALSE(cargo.ReserveRoom(late));
    // The refused attempt has left no weight behind.
    EXPECT_EQ(cargo.ReservedWeight(), 1);
}

TEST(CargoHold, TheLoadingFlagGoesAtOnceButTheStopLastsUntilEveryReservationEnds) {
    CargoWorld w;
    w.holdConfig->LoadingFlag = "loading";
    w.holdConfig->PostLoadWait = 3;
    SimEntity& hold = w.Make("transport", w.viewer, PackedCell(3, 3));
    SimEntity& a = w.Make("infantry", w.viewer, PackedCell(2, 2));
    SimEntity& b = w.Make("infantry", w.viewer, PackedCell(4, 4));
    CargoHold& cargo = w.HoldOf(hold);
    ASSERT_TRUE(cargo.ReserveRoom(a));
    ASSERT_TRUE(cargo.ReserveRoom(b));
    EXPECT_EQ(w.Level(hold, "loading"), 1);
    EXPECT_EQ(cargo.LoadingState(), 1);
    // The first reservation gives the hold a WaitForAction, which keeps it in place while
    // passengers are on their way.
    ASSERT_NE(TypeCast<WaitForAction>(hold.CurrentAction().get()), nullptr);

    // The flag and the stop have different lifetimes. Ending one of two reservations drops the
    // loading flag at once, but the loading state stays 1 because b is still expected.
    cargo.Unreserve(a);
    EXPECT_EQ(w.Level(hold, "loading"), 0);
    EXPECT_EQ(cargo.LoadingToken(), NoFlagToken);
    EXPECT_EQ(cargo.LoadingState(), 1);
    // Longer than the post-load wait of 3, so a stop that had ended with the first reservation
    // would show here.
    w.Tick(5);
    EXPECT_NE(TypeCast<WaitForAction>(hold.CurrentAction().get()), nullptr) << "still holding for b";

    // Loading ends the last reservation in the same call, which releases the stop; the hold's
    // action changes only with the next tick.
    cargo.Load(b);
    EXPECT_EQ(cargo.LoadingState(), 0);
    EXPECT_TRUE(cargo.Reservations().empty());
    w.Tick();
    ASSERT_NE(TypeCast<WaitAction>(hold.CurrentAction().get()), nullptr) << "the post-load wait";
    // Together with the tick above this makes five, enough for the wait of 3 to run out.
    w.Tick(4);
    EXPECT_TRUE(hold.IsIdle());
}

TEST(CargoHold, AWeightlessPassengerOnItsWayAlsoHoldsTheLoadingStop) {
    CargoWorld w;
    w.crateConfig->Weight = 0;
    SimEntity& hold = w.Make("transport", w.viewer, PackedCell(3, 3));
    SimEntity& rider = w.Make("infantry", w.viewer, PackedCell(2, 2));
    std::shared_ptr<SimEntity> crate = w.World().CreateEntity(false, "crate", TypeIndexedSet());
    CargoHold& cargo = w.HoldOf(hold);
    ASSERT_TRUE(cargo.ReserveRoom(*crate));
    ASSERT_TRUE(cargo.ReserveRoom(rider));
    cargo.Unreserve(rider);
    // The crate is still reserved but weighs nothing, so the sum is 0 while the stop goes on. The
    // end of the stop must therefore depend on the reservations themselves and not on their
    // weight.
    EXPECT_EQ(cargo.ReservedWeight(), 0);
    EXPECT_EQ(cargo.LoadingState(), 1);
    cargo.Unreserve(*crate);
    EXPECT_EQ(cargo.LoadingState(), 0);
}

TEST(CargoHold, InitialCargoHoldsOneLoadedTokenAndIsAnnouncedAtTheFrameEnd) {
    CargoWorld w;
    // Three spellings of one name: the lookup ignores case, and each entry creates its own crate.
    w.holdConfig->InitialCargo = {"Crate", "crate", "CRATE"};
    w.holdConfig->LoadedFlag = "loaded";
    w.holdConfig->PassengerTypeFlags.Add("crate", "crates");
    w.crateConfig->InsideFlag = "inside";
    SimEntity& hold = w.Make("transport", w.viewer, PackedCell(3, 3));
    CargoHold& cargo = w.HoldOf(hold);
    ASSERT_EQ(cargo.PassengerCount(), 3);
    EXPECT_EQ(cargo.LoadedWeight(), 3);
    // The initial cargo shares one loaded token however many entities it has, whereas the flag for
    // the passenger type is granted once per crate and so reaches 3.
    EXPECT_EQ(cargo.LoadedTokens().size(), 1u);
    EXPECT_EQ(w.Level(hold, "crates"), 3);
    // The hold counts its cargo from creation, but the passengers learn of their transport only at
    // the end of the frame.
    EXPECT_FALSE(cargo.CargoAnnounced());
    for (const auto& crate : cargo.Contents()) {
        EXPECT_EQ(crate->DescriptorName(), "crate");
        EXPECT_EQ(crate->Owner(), w.viewer);
        EXPECT_FALSE(crate->InWorld());
    }
    w.Tick();
    EXPECT_TRUE(cargo.CargoAnnounced());
    for (const auto& crate : cargo.Contents()) {
        EXPECT_EQ(w.PassengerOf(*crate).Transport().get(), &hold);
        EXPECT_EQ(w.Level(*crate, "inside"), 1);
    }

    // The shared token goes with the first unload, so the loaded level is 0 although two crates
    // remain. The type flag follows the count instead and drops from 3 to 2.
    std::shared_ptr<SimEntity> first = cargo.UnloadOne(nullptr);
    EXPECT_EQ(w.Level(hold, "loaded"), 0);
    EXPECT_EQ(w.Level(hold, "crates"), 2);
    EXPECT_EQ(w.Level(*first, "inside"), 0);
    EXPECT_EQ(w.PassengerOf(*first).Transport(), nullptr);
    cargo.UnloadOne(nullptr);
    EXPECT_EQ(w.Level(hold, "loaded"), 0);
    EXPECT_EQ(cargo.PassengerCount(), 1);
}

TEST(CargoHold, InitialCargoComesFromTheNamesOrTheCarriedOverEntities) {
    CargoWorld w;
    w.holdConfig->InitialCargo = {"crate"};
    SimEntity& named = w.Make("transport", w.viewer, PackedCell(3, 3),
                              {std::make_shared<CargoNamesInit>(std::vector<std::string>{"Heavy", "infantry"})});
    // The names given to the entity replace the configured list and are not added to it: two
    // passengers, no crate. They weigh 3, of which the infantry is 1 and the heavy 2.
    ASSERT_EQ(w.HoldOf(named).PassengerCount(), 2);
    EXPECT_EQ(w.HoldOf(named).Contents()[0]->DescriptorName(), "heavy");
    EXPECT_EQ(w.HoldOf(named).LoadedWeight(), 3);

    TypeIndexedSet inits;
    // The hold writes its present cargo into the init set, from which a second hold can be made.
    w.HoldOf(named).AddCarryOverInit(inits);
    std::vector<std::shared_ptr<Object>> carried{
        std::make_shared<CargoCarryOverInit>(*inits.Get<CargoCarryOverInit>())};
    SimEntity& replacement = w.Make("transport", w.viewer, PackedCell(5, 5), carried);
    // The pointers are compared, so these are the same entities in the same order and not new ones
    // of the same kind.
    EXPECT_EQ(w.HoldOf(replacement).Contents(), w.HoldOf(named).Contents());
}

TEST(CargoHold, UnloadingAnEntityItDoesNotCarryIsAnArgumentErrorThatChangesNothing) {
    CargoWorld w;
    w.holdConfig->LoadedFlag = "loaded";
    SimEntity& hold = w.Make("transport", w.viewer, PackedCell(3, 3));
    SimEntity& inside = w.Make("infantry", w.viewer, PackedCell(2, 2));
    SimEntity& outside = w.Make("infantry", w.viewer, PackedCell(4, 4));
    CargoHold& cargo = w.HoldOf(hold);
    cargo.Load(inside);
    // The argument must be checked before any bookkeeping, since the count, the weight and the
    // flag have to be unchanged after the throw.
    EXPECT_THROW(cargo.UnloadOne(&outside), ArgumentError);
    EXPECT_EQ(cargo.PassengerCount(), 1);
    EXPECT_EQ(cargo.LoadedWeight(), 1);
    EXPECT_EQ(w.Level(hold, "loaded"), 1);
    // Passing null asks for the next passenger in turn, and an empty hold has none to give.
    CargoHold& empty = w.HoldOf(w.Make("jeep", w.viewer, PackedCell(5, 5)));
    EXPECT_THROW(empty.UnloadOne(nullptr), ArgumentError);
}

TEST(CargoHold, NextToUnloadIsTheMostRecentlyLoaded) {
    CargoWorld w;
    SimEntity& hold = w.Make("transport", w.viewer, PackedCell(3, 3));
    SimEntity& a = w.Make("infantry", w.viewer, PackedCell(2, 2));
    SimEntity& b = w.Make("infantry", w.viewer, PackedCell(4, 4));
    CargoHold& cargo = w.HoldOf(hold);
    cargo.Load(a);
    cargo.Load(b);
    // NextToUnload only looks: the following UnloadOne returns the same entity, and a is next only
    // after that.
    EXPECT_EQ(cargo.NextToUnload().get(), &b);
    EXPECT_EQ(cargo.UnloadOne(nullptr).get(), &b);
    EXPECT_EQ(cargo.NextToUnload().get(), &a);
}

TEST(CargoHold, AtItsDeathThePassengersDieWithItOrGetOutWhereTheyFit) {
    struct Case {
        const char* name;
        bool survive;
        int32_t alive;
    };
    // Three riders are loaded in both cases. Without the setting none survives; with it, the one
    // that fits the hold's cell does.
    for (const Case& c : {Case{"without SurviveHoldDeath", false, 0}, Case{"with it, one fits the cell", true, 1}}) {
        SCOPED_TRACE(c.name);
        CargoWorld w;
        w.holdConfig->SurviveHoldDeath = c.survive;
        SimEntity& hold = w.Make("transport", w.viewer, PackedCell(3, 3));
        SimEntity& killer = w.Make("infantry", w.enemy, PackedCell(5, 5));
        std::vector<SimEntity*> riders;
        std::vector<Testing::UnitNotes*> notes;
        for (int32_t i = 0; i < 3; ++i) {
            SimEntity& rider = w.Make("infantry", w.viewer, PackedCell(1 + i, 1));
            w.World().RemoveEntity(rider);
            w.HoldOf(hold).Load(rider);
            riders.push_back(&rider);
            // Looked up while the riders are alive, and read after the death has been dealt with.
            notes.push_back(&w.NotesOf(rider));
        }
        // The hold's cell is free once it is gone from it.
        w.World().RemoveEntity(hold);
        w.World().AddEntity(hold);
        DamageEvent death;
        death.Attacker = &killer;
        w.HoldOf(hold).OnKilled(hold, death);
        // The hold has to leave cell (3, 3) before the tick, or there would be no room for a
        // survivor to be placed in.
        if (c.survive) w.World().RemoveEntity(hold);
        w.Tick();
        EXPECT_TRUE(w.HoldOf(hold).IsEmpty());
        int32_t alive = 0;
        for (std::size_t i = 0; i < riders.size(); ++i) {
            SimEntity* rider = riders[i];
            const auto& killedBy = notes[i]->killedBy;
            if (killedBy.empty()) {
                ++alive;
                EXPECT_TRUE(rider->InWorld());
                EXPECT_EQ(rider->Location(), PackedCell(3, 3));
            } else {
                // A passenger's death is credited to the attacker that killed the hold, and is
                // recorded exactly once.
                EXPECT_EQ(killedBy, std::vector<SimEntity*>{&killer});
            }
        }
        EXPECT_EQ(alive, c.alive);
    }
}

TEST(CargoHold, AQueuedUnloadIsTakenWhileUnloadingIsImpossibleAnUnqueuedOneIgnored) {
    CargoWorld w;
    SimEntity& hold = w.Make("transport", w.viewer, PackedCell(3, 3));
    CargoHold& cargo = w.HoldOf(hold);
    // Nothing is aboard yet, so unloading is impossible and the pointer shown is the blocked one.
    ASSERT_FALSE(cargo.CanUnload(0));
    EXPECT_EQ(cargo.UnloadCursorFor(), cargo.Config().UnloadBlockedPointer);
    // The last argument of IssueCommand says whether the command is queued. Unqueued, it is
    // dropped and the hold stays idle; queued, it is accepted even now, because passengers may be
    // aboard by the time its turn comes.
    cargo.OnCommand(hold, cargo.IssueCommand(hold, false));
    EXPECT_TRUE(hold.IsIdle());
    cargo.OnCommand(hold, cargo.IssueCommand(hold, true));
    EXPECT_NE(TypeCast<UnloadCargoAction>(hold.CurrentAction().get()), nullptr);
    // The feedback is stricter than the command itself: with no cargo there is none, even for a
    // queued command that is taken.
    EXPECT_FALSE(cargo.GetCommandFeedback(hold, cargo.IssueCommand(hold, true)).has_value()) << "nothing to unload";

    SimEntity& rider = w.Make("infantry", w.viewer, PackedCell(1, 1));
    w.World().RemoveEntity(rider);
    cargo.Load(rider);
    EXPECT_TRUE(cargo.CanUnload(0));
    EXPECT_EQ(cargo.UnloadCursorFor(), cargo.Config().UnloadPointer);
    EXPECT_EQ(cargo.GetCommandFeedback(hold, cargo.IssueCommand(hold, false)), cargo.Config().CommandFeedback);
}

TEST(CargoHold, PassesOwnerChangesOnAndDestroysItsCargoWhenDisposed) {
    CargoWorld w;
    SimEntity& hold = w.Make("transport", w.viewer, PackedCell(3, 3));
    SimEntity& rider = w.Make("infantry", w.viewer, PackedCell(1, 1));
    w.World().RemoveEntity(rider);
    w.HoldOf(hold).Load(rider);
    // The new owner reaches the rider although it is outside the world, and it stays inside the
    // hold.
    hold.ChangeOwner(w.ally);
    EXPECT_EQ(rider.Owner(), w.ally);
    EXPECT_FALSE(rider.InWorld());
    // The hold is responsible for its cargo: destroying it disposes of the rider too, which is
    // checked after a tick.
    hold.Destroy();
    w.Tick();
    EXPECT_TRUE(rider.Disposed());
}

TEST(CargoHold, AFlyingHoldComesDownForLoadingAndClimbsBackAfterwards) {
    CargoWorld w;
    w.holdConfig->PostLoadWait = 2;
    SimEntity& chopper = w.Make("chopper", w.viewer, PackedCell(3, 3));
    SimEntity& rider = w.Make("infantry", w.viewer, PackedCell(1, 1));
    AirMover& mover = *AirMover::Of(chopper);
    CargoHold& cargo = w.HoldOf(chopper);
    ASSERT_FALSE(mover.IsAtLandingHeight());
    ASSERT_TRUE(cargo.ReserveRoom(rider));
    // Marks that the hold came down for the sake of loading, so that it knows to climb again
    // afterwards.
    EXPECT_TRUE(cargo.LiftedForLoading());
    for (int32_t i = 0; i < 100 && !mover.IsAtLandingHeight(); ++i) w.Tick();
    ASSERT_TRUE(mover.IsAtLandingHeight());
    // Twenty ticks go well beyond the post-load wait of 2, so it is the open reservation that
    // keeps the chopper down.
    w.Tick(20);
    EXPECT_TRUE(mover.IsAtLandingHeight()) << "it waits on the ground while loading";

    cargo.Unreserve(rider);
    EXPECT_FALSE(cargo.LiftedForLoading());
    // The climb has to fit within 100 ticks together with the post-load wait; the bound keeps a
    // hold that stays down from looping forever.
    for (int32_t i = 0; i < 100 && mover.CenterPosition().Z < w.airConfig.CruiseHeight; ++i) w.Tick();
    EXPECT_EQ(mover.CenterPosition().Z, w.airConfig.CruiseHeight);
}

TEST(CargoHold, KilledInTheAirItsPassengersDieEvenWhenTheyWouldSurviveOnTheGround) {
    CargoWorld w;
    // The setting would let passengers survive on the ground, so their death here is due to the
    // height alone.
    w.holdConfig->SurviveHoldDeath = true;
    SimEntity& chopper = w.Make("chopper", w.viewer, PackedCell(3, 3));
    SimEntity& killer = w.Make("infantry", w.enemy, PackedCell(5, 5));
    SimEntity& rider = w.Make("infantry", w.viewer, PackedCell(1, 1));
    w.World().RemoveEntity(rider);
    w.HoldOf(chopper).Load(rider);
    Testing::UnitNotes& notes = w.NotesOf(rider);
    DamageEvent death;
    death.Attacker = &killer;
    w.HoldOf(chopper).OnKilled(chopper, death);
    // No tick has run: the passenger is dead and the hold empty by the time OnKilled returns.
    EXPECT_EQ(notes.killedBy, std::vector<SimEntity*>{&killer});
    EXPECT_TRUE(w.HoldOf(chopper).IsEmpty());
}

TEST(CargoHold, ReleasingPutsEveryPassengerAtTheHoldUnlessItKeepsThem) {
    for (bool eject : {true, false}) {
        SCOPED_TRACE(eject);
        CargoWorld w;
        w.holdConfig->EjectOnRelease = eject;
        SimEntity& hold = w.Make("chopper", w.viewer, PackedCell(3, 3));
        std::vector<SimEntity*> riders;
        for (int32_t i = 0; i < 2; ++i) {
            SimEntity& rider = w.Make("infantry", w.viewer, PackedCell(1 + i, 1));
            w.World().RemoveEntity(rider);
            w.HoldOf(hold).Load(rider);
            riders.push_back(&rider);
        }
        // The hold is in the air and stays alive. The riders are looked at after a tick, once the
        // frame end has had its turn at placing them.
        w.HoldOf(hold).ReleaseAllCargo();
        w.Tick();
        EXPECT_EQ(w.HoldOf(hold).IsEmpty(), eject);
        for (SimEntity* rider : riders) {
            EXPECT_EQ(rider->InWorld(), eject);
            if (eject) {
                // Both riders end in the hold's own cell rather than in neighbouring ones.
                EXPECT_EQ(rider->Location(), PackedCell(3, 3));
            }
        }
    }
}

TEST(CargoHold, ASoldHoldReleasesItsCargoBeforeItGoesUnlessItKeepsIt) {
    for (bool eject : {true, false}) {
        SCOPED_TRACE(eject);
        CargoWorld w;
        w.holdConfig->EjectOnRelease = eject;
        SimEntity& hold = w.Make("transport", w.viewer, PackedCell(3, 3));
        SimEntity& rider = w.Make("infantry", w.viewer, PackedCell(1, 1));
        w.World().RemoveEntity(rider);
        w.HoldOf(hold).Load(rider);
        // As a sale runs: the listeners hear it, then the entity goes.
        for (SaleListener& listener : hold.All<SaleListener>()) listener.Sold(hold);
        // The order matters: a destroyed hold disposes of the cargo it still has, so the listeners
        // must have released the rider before this call.
        hold.Destroy();
        w.Tick();
        EXPECT_TRUE(hold.Destroyed());
        // The rider is either disposed of with the hold or standing in the world, and the setting
        // decides which.
        EXPECT_EQ(rider.Disposed(), !eject);
        EXPECT_EQ(rider.InWorld(), eject);
        if (eject) {
            EXPECT_EQ(rider.Location(), PackedCell(3, 3));
            EXPECT_EQ(w.PassengerOf(rider).Transport(), nullptr);
        }
    }
}

struct ReplacedHoldWorld : CargoWorld {
    // A transport at (3, 3) carrying two passengers, turned into the kind
    // at the end of the next tick.
    explicit ReplacedHoldWorld(const std::string& newKind) {
        holdConfig->LoadedFlag = "loaded";
        hold = &Make("transport", viewer, PackedCell(3, 3));
        for (int32_t i = 0; i < 2; ++i) {
            SimEntity& rider = Make("infantry", viewer, PackedCell(1 + i, 1));
            World().RemoveEntity(rider);
            HoldOf(*hold).Load(rider);
            riders.push_back(&rider);
        }
        Tick();
        auto replacement = std::make_shared<EntityReplacement>();
        replacement->Entity = hold->shared_from_this();
        auto settings = std::make_shared<ReplacementSettings>();
        settings->NewKind = newKind;
        replacement->Settings = settings;
        // The replacement runs as a frame-end task, so its result is null until the next tick.
        // That tick follows inside the constructor, so the captured this is still valid when the
        // task runs, and the captured shared pointer keeps the replacement alive until then.
        World().AddFrameEndTask([this, replacement](SimulationWorld& world) {
            result = replacement->Run(world);
            kept.push_back(result);
        });
        Tick();
    }
    SimEntity* hold = nullptr;
    std::vector<SimEntity*> riders;
    std::shared_ptr<SimEntity> result;
};

TEST(CargoHold, AReplacementWithoutAHoldLeavesTheCargoToGoWithTheOldOne) {
    ReplacedHoldWorld w("blocker");
    ASSERT_NE(w.result, nullptr);
    EXPECT_TRUE(w.hold->Destroyed());
    // A blocker has no hold to receive the riders, so they are disposed of together with the old
    // transport.
    for (SimEntity* rider : w.riders) EXPECT_TRUE(rider->Disposed());
}

TEST(CargoHold, AReplacementTakesOverTheCargoWhichNeitherGetsOutNorDiesWithTheOldHold) {
    ReplacedHoldWorld w("jeep");
    ASSERT_NE(w.result, nullptr);
    const std::shared_ptr<SimEntity>& jeep = w.result;
    const std::vector<SimEntity*>& riders = w.riders;
    EXPECT_TRUE(w.hold->Destroyed());
    const CargoHold& cargo = w.HoldOf(*jeep);
    ASSERT_EQ(cargo.PassengerCount(), 2);
    // The same two entities in the same order, so the last one loaded is still the first to leave.
    EXPECT_EQ(cargo.Contents()[0].get(), riders[0]);
    EXPECT_EQ(cargo.Contents()[1].get(), riders[1]);
    EXPECT_EQ(w.Level(*jeep, "loaded"), 1) << "carried-over cargo counts as initial cargo";
    for (SimEntity* rider : riders) {
        // The old hold is destroyed after handing its cargo over. Had it still counted the riders
        // as its own, they would have been disposed of with it.
        EXPECT_FALSE(rider->Disposed());
        EXPECT_FALSE(rider->InWorld());
        EXPECT_EQ(w.PassengerOf(*rider).Transport(), jeep);
    }
}

TEST(PassengerComponent, OneDisposedWhileItRidesLeavesTheHoldSoTheUnloadGoesOn) {
    CargoWorld w;
    w.holdConfig->LoadedFlag = "loaded";
    w.holdConfig->UnloadStartWait = 0;
    SimEntity& hold = w.Make("transport", w.viewer, PackedCell(3, 3));
    std::vector<SimEntity*> riders;
    for (int32_t i = 0; i < 2; ++i) {
        SimEntity& rider = w.Make("infantry", w.viewer, PackedCell(1 + i, 1));
        w.World().RemoveEntity(rider);
        w.HoldOf(hold).Load(rider);
        riders.push_back(&rider);
    }
    // The last loaded passenger is the next to unload. If it stayed in the list after being
    // disposed, the unload would meet it before the live one.
    riders[1]->Destroy();
    w.Tick();
    CargoHold& cargo = w.HoldOf(hold);
    ASSERT_EQ(cargo.PassengerCount(), 1);
    EXPECT_EQ(cargo.Contents()[0].get(), riders[0]);
    // The weight of the disposed rider has gone as well, leaving the 1 of the other.
    EXPECT_EQ(cargo.LoadedWeight(), 1);
    EXPECT_EQ(w.Level(hold, "loaded"), 1);

    auto unload = std::make_shared<UnloadCargoAction>(hold, WorldLength(5120), true);
    hold.QueueAction(false, unload);
    // Sixty ticks are ample for a single passenger without a start wait; a stuck unload shows up
    // as a state other than Done.
    for (int32_t i = 0; i < 60 && unload->State() != EntityActionState::Done; ++i) w.Tick();
    EXPECT_EQ(unload->State(), EntityActionState::Done);
    EXPECT_TRUE(cargo.IsEmpty());
    EXPECT_TRUE(riders[0]->InWorld());
    EXPECT_FALSE(riders[1]->InWorld());
}

TEST(PassengerComponent, LeavingTakesThePassengerOutOfALiveTransport) {
    CargoWorld w;
    SimEntity& hold = w.Make("transport", w.viewer, PackedCell(3, 3));
    SimEntity& rider = w.Make("infantry", w.viewer, PackedCell(1, 1));
    w.Tick();
    w.World().RemoveEntity(rider);
    w.HoldOf(hold).Load(rider);
    // Works from the passenger's side, yet the hold's list and the passenger's link are both
    // cleared at once, without a tick.
    w.PassengerOf(rider).LeaveTransport(rider);
    EXPECT_TRUE(w.HoldOf(hold).IsEmpty());
    EXPECT_EQ(w.PassengerOf(rider).Transport(), nullptr);
    EXPECT_FALSE(rider.InWorld()) << "leaving does not place it";
    // A second call, now that there is no transport to leave, must pass without throwing.
    w.PassengerOf(rider).LeaveTransport(rider);
}

} // namespace CargoHoldTests
} // namespace Veltor::Common
