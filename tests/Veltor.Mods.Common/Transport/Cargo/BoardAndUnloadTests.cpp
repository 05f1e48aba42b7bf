/*
 * Drives passengers tick by tick through a simulated world, into a transport with ChainedAction
 * and out again with UnloadCargoAction. Boarding has two stages: the action brings the rider up,
 * reserves room in the hold and schedules the load, then ends; the load itself runs at the end of
 * a frame, which is why tests tick once more before looking inside. Unloading waits, puts the last
 * loaded passenger out first, then waits again. Results are read from the hold, the passenger
 * component and the world, which have to agree on where a rider is.
 */
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Components/IdleBehaviourProvider.h"
#include "Veltor.Mods.Common/Helpers/EntityRelations.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Orders/WaitAction.h"
#include "Veltor.Mods.Common/Transport/Cargo/ChainedAction.h"
#include "Veltor.Mods.Common/Transport/Cargo/UnloadCargoAction.h"

#include "CargoWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace BoardAndUnloadTests {

using Testing::CargoWorld;

// Ticks the world until the action is done or the limit is reached. It does not report which of
// the two happened, so a caller that cares must check the state itself. The state is read before
// ticking, so an action that is already done costs no tick.
void RunUntilDone(CargoWorld& w, const std::shared_ptr<EntityAction>& action, int32_t limit = 300) {
    for (int32_t tick = 0; tick < limit && action->State() != EntityActionState::Done; ++tick) w.Tick();
}

// Orders the rider aboard with an unqueued action, unlike the wait that a later test adds behind
// it by passing true. The returned pointer is the very action the rider runs, so the test can
// follow its state.
std::shared_ptr<ChainedAction> Board(SimEntity& rider, SimEntity& transport) {
    auto action = std::make_shared<ChainedAction>(rider, CommandTarget::Entity(transport.shared_from_this()), 1,
                                                  ArgbColor(0xFF008000u));
    rider.QueueAction(false, action);
    return action;
}

TEST(ChainedAction, ApproachesReservesAndIsLoadedAtTheFrameEnd) {
    CargoWorld w;
    SimEntity& transport = w.Make("transport", w.viewer, PackedCell(5, 3));
    SimEntity& rider = w.Make("infantry", w.viewer, PackedCell(1, 3));
    auto boarding = Board(rider, transport);
    RunUntilDone(w, boarding);
    ASSERT_EQ(boarding->State(), EntityActionState::Done);
    // Done only means that the load has been scheduled; this extra tick lets the frame end carry
    // it out.
    w.Tick();
    EXPECT_FALSE(rider.InWorld());
    EXPECT_EQ(w.HoldOf(transport).Contents().size(), 1u);
    // Loading turns the reservation into cargo: it leaves the hold's list, and the passenger no
    // longer points to a reserved hold.
    EXPECT_TRUE(w.HoldOf(transport).Reservations().empty());
    EXPECT_EQ(w.PassengerOf(rider).ReservedHold(), nullptr);
    EXPECT_EQ(w.PassengerOf(rider).Transport().get(), &transport);
}

TEST(ChainedAction, GivesUpTheReservationInAnotherTransportFirst) {
    CargoWorld w;
    SimEntity& a = w.Make("transport", w.viewer, PackedCell(1, 6));
    SimEntity& b = w.Make("jeep", w.viewer, PackedCell(5, 3));
    SimEntity& rider = w.Make("infantry", w.viewer, PackedCell(1, 3));
    // Sets up the conflict: the rider already has room in one transport when it is ordered into
    // the other, and that room must be free again once it has boarded.
    ASSERT_TRUE(w.PassengerOf(rider).ReserveIn(rider, w.HoldOf(a)));
    // Any hold answers the loading task with the carrier of the reservation.
    EXPECT_EQ(w.HoldOf(b).CarrierRecordedFor(rider), &a);
    auto boarding = Board(rider, b);
    RunUntilDone(w, boarding);
    w.Tick();
    EXPECT_TRUE(w.HoldOf(a).Reservations().empty());
    // A reservation left behind would keep this transport stopped for a rider that never comes; a
    // state of 0 shows that it is not waiting.
    EXPECT_EQ(w.HoldOf(a).LoadingState(), 0);
    EXPECT_EQ(w.HoldOf(b).PassengerCount(), 1);
    EXPECT_EQ(w.HoldOf(b).CarrierRecordedFor(rider), nullptr);
}

TEST(ChainedAction, ARefusingOrDisabledHoldCancelsTheBoardingButKeepsWhatFollows) {
    CargoWorld w;
    // Without capacity the hold turns the rider away, so the boarding ends with no load.
    w.holdConfig->Capacity = 0;
    SimEntity& transport = w.Make("transport", w.viewer, PackedCell(2, 3));
    SimEntity& rider = w.Make("infantry", w.viewer, PackedCell(1, 3));
    auto boarding = Board(rider, transport);
    auto after = std::make_shared<WaitAction>(50);
    // Becomes current only if the cancel stays limited to the boarding and leaves the rest of the
    // rider's queue alone.
    rider.QueueAction(true, after);
    RunUntilDone(w, boarding);
    EXPECT_EQ(boarding->State(), EntityActionState::Done);
    EXPECT_EQ(rider.CurrentAction(), after);
    EXPECT_TRUE(rider.InWorld());
    EXPECT_EQ(w.HoldOf(transport).PassengerCount(), 0);
}

TEST(ChainedAction, ALoadScheduledForAnotherTargetLoadsNothing) {
    CargoWorld w;
    SimEntity& a = w.Make("transport", w.viewer, PackedCell(2, 3));
    SimEntity& b = w.Make("jeep", w.viewer, PackedCell(2, 4));
    SimEntity& rider = w.Make("infantry", w.viewer, PackedCell(1, 3));
    auto boarding =
        std::make_shared<ChainedAction>(rider, CommandTarget::Entity(a.shared_from_this()), 0, ArgbColor(0xFF008000u));
    ASSERT_TRUE(boarding->OnTargetReached(rider, a));
    // The load into a is scheduled, but the action turns to b before the frame ends. The task has
    // to notice that its target is no longer the current one, otherwise the rider would end up in
    // a while its reservation is with b.
    boarding->QueueLoad(rider, a);
    ASSERT_TRUE(boarding->OnTargetReached(rider, b));
    w.Tick();
    EXPECT_TRUE(rider.InWorld());
    EXPECT_EQ(w.HoldOf(a).PassengerCount(), 0);
    EXPECT_EQ(w.HoldOf(b).PassengerCount(), 0);
    boarding->Cancel(rider, false);
    EXPECT_TRUE(w.HoldOf(b).Reservations().empty()) << "a cancel gives the room up";
}

struct UnloadWorld : CargoWorld {
    // A transport at (3, 3) carrying two passengers.
    UnloadWorld() {
        // The two waits differ, 2 before and 5 after, so that a test timing the unload can tell
        // them apart.
        holdConfig->UnloadStartWait = 2;
        holdConfig->UnloadClosingWait = 5;
        transport = &Make("transport", viewer, PackedCell(3, 3));
        for (PackedCell cell : {PackedCell(1, 1), PackedCell(1, 2)}) {
            SimEntity& rider = Make("infantry", viewer, cell);
            // Taken out of the world first, so that InWorld() later tells whether the passenger
            // has been unloaded.
            World().RemoveEntity(rider);
            HoldOf(*transport).Load(rider);
            riders.push_back(&rider);
        }
    }
    SimEntity* transport = nullptr;
    // In load order: riders[1] went in last and is therefore the first to come out.
    std::vector<SimEntity*> riders;
};

TEST(UnloadCargoAction, WithoutUnloadAllOnePassengerLeavesThenTheClosingWaitRuns) {
    UnloadWorld w;
    auto unload = std::make_shared<UnloadCargoAction>(*w.transport, WorldLength(5120), false);
    w.transport->QueueAction(false, unload);
    // leftAt holds the first tick after which a single passenger is left, and -1 until that
    // happens. The bound of 50 ends the loop should the action never finish.
    int32_t ticks = 0, leftAt = -1;
    while (unload->State() != EntityActionState::Done && ticks < 50) {
        w.Tick();
        ++ticks;
        if (leftAt < 0 && w.HoldOf(*w.transport).PassengerCount() == 1) leftAt = ticks;
    }
    EXPECT_EQ(w.HoldOf(*w.transport).PassengerCount(), 1);
    EXPECT_TRUE(w.riders[1]->InWorld()) << "the last loaded leaves first";
    EXPECT_FALSE(w.riders[0]->InWorld());
    EXPECT_TRUE(AreCellsAdjacent(w.riders[1]->Location(), PackedCell(3, 3)));
    EXPECT_NE(w.riders[1]->Location(), PackedCell(3, 3));
    // The passenger leaves as the start wait ends; the closing wait follows.
    EXPECT_EQ(leftAt, 3);
    // With waits of 2 and 5 the passenger is out after tick 3 and the action is done after tick 8.
    EXPECT_EQ(ticks - leftAt, 5);
}

TEST(UnloadCargoAction, WithUnloadAllOnePassengerLeavesPerTick) {
    UnloadWorld w;
    auto unload = std::make_shared<UnloadCargoAction>(*w.transport, WorldLength(5120), true);
    w.transport->QueueAction(false, unload);
    RunUntilDone(w, unload);
    EXPECT_EQ(unload->State(), EntityActionState::Done);
    EXPECT_TRUE(w.HoldOf(*w.transport).IsEmpty());
    for (SimEntity* rider : w.riders) EXPECT_TRUE(rider->InWorld());
    // The first passenger out occupies its exit cell, so the second has to take another.
    EXPECT_NE(w.riders[0]->Location(), w.riders[1]->Location());
}

TEST(UnloadCargoAction, BlockedExitsAreToldEveryTenTicksUntilOneFrees) {
    UnloadWorld w;
    std::vector<SimEntity*> blockers;
    // Fills the eight cells around the transport, from (2, 2) to (4, 4); the middle one is skipped
    // because the transport stands there.
    for (int32_t dx = -1; dx <= 1; ++dx)
        for (int32_t dy = -1; dy <= 1; ++dy) {
            if (dx == 0 && dy == 0) continue;
            SimEntity& blocker = w.Make("blocker", w.viewer, PackedCell(3 + dx, 3 + dy));
            // Busy movers only note that they were asked to make way; they
            // still count as ones that would.
            blocker.QueueAction(false, std::make_shared<WaitAction>(1000));
            blockers.push_back(&blocker);
        }
    auto unload = std::make_shared<UnloadCargoAction>(*w.transport, WorldLength(5120), false);
    w.transport->QueueAction(false, unload);
    // Forty ticks leave time for the start wait of 2 and at least three notices ten ticks apart.
    w.Tick(40);
    ASSERT_EQ(w.HoldOf(*w.transport).PassengerCount(), 2) << "nobody can leave yet";
    const std::vector<int32_t>& told = w.NotesOf(*blockers[0]).blockedAt;
    ASSERT_GE(told.size(), 3u);
    // Gaps are compared instead of absolute ticks, so the test does not depend on when the first
    // notice comes.
    for (std::size_t i = 1; i < told.size(); ++i) EXPECT_EQ(told[i] - told[i - 1], 10);
    for (SimEntity* blocker : blockers) EXPECT_EQ(w.NotesOf(*blocker).blockedAt, told);

    w.World().RemoveEntity(*blockers[0]);
    // Twelve ticks are longer than the ten between two attempts, so one attempt falls after cell
    // (2, 2) has become free.
    w.Tick(12);
    EXPECT_EQ(w.HoldOf(*w.transport).PassengerCount(), 1);
    // A removed blocker still answers with the cell it last stood in, which is where the passenger
    // must have gone.
    EXPECT_EQ(w.riders[1]->Location(), blockers[0]->Location());
}

TEST(ChainedAction, WaitsNextToAFlyingTransportUntilItHasLanded) {
    CargoWorld w;
    SimEntity& chopper = w.Make("chopper", w.viewer, PackedCell(3, 3));
    SimEntity& rider = w.Make("infantry", w.viewer, PackedCell(3, 5));
    auto boarding = std::make_shared<ChainedAction>(rider, CommandTarget::Entity(chopper.shared_from_this()), 1,
                                                    ArgbColor(0xFF008000u));
    rider.QueueAction(false, boarding);
    AirMover& mover = *AirMover::Of(chopper);
    bool waitedForTheLanding = false;
    for (int32_t i = 0; i < 300 && boarding->State() != EntityActionState::Done; ++i) {
        w.Tick();
        // The moment under test: the rider has its reservation while the chopper is still above
        // landing height, and must stay in the world. The flag proves that the loop passed through
        // this state, since otherwise the check inside might never have run.
        if (w.PassengerOf(rider).ReservedHold() != nullptr && !mover.IsAtLandingHeight()) {
            waitedForTheLanding = true;
            EXPECT_TRUE(rider.InWorld());
        }
    }
    EXPECT_TRUE(waitedForTheLanding);
    w.Tick();
    EXPECT_FALSE(rider.InWorld());
    EXPECT_EQ(w.HoldOf(chopper).PassengerCount(), 1);
}

TEST(UnloadCargoAction, GoesWithinRangeOfItsTargetBeforeUnloading) {
    CargoWorld w;
    // Without waits, the tick in which the hold empties shows where the unloading took place.
    w.holdConfig->UnloadStartWait = 0;
    w.holdConfig->UnloadClosingWait = 0;
    SimEntity& transport = w.Make("transport", w.viewer, PackedCell(1, 3));
    SimEntity& rider = w.Make("infantry", w.viewer, PackedCell(6, 6));
    w.World().RemoveEntity(rider);
    w.HoldOf(transport).Load(rider);
    auto unload = std::make_shared<UnloadCargoAction>(
        transport, CommandTarget::Cell(*w.World().Map(), PackedCell(5, 3), 0), WorldLength(1024), true);
    transport.QueueAction(false, unload);
    int32_t unloadedAt = -1;
    for (int32_t tick = 0; tick < 300 && unload->State() != EntityActionState::Done; ++tick) {
        w.Tick();
        if (unloadedAt < 0 && w.HoldOf(transport).IsEmpty()) unloadedAt = transport.Location().X();
    }
    ASSERT_EQ(unload->State(), EntityActionState::Done);
    // The target is x = 5 with a range of 1024, and 4 is the cell just before it on the way from x
    // = 1. If the hold was never seen empty, unloadedAt is still -1 and fails here too.
    EXPECT_GE(unloadedAt, 4) << "it unloaded only once there";
    EXPECT_TRUE(rider.InWorld());
    EXPECT_TRUE(AreCellsAdjacent(rider.Location(), transport.Location()));
}

TEST(UnloadCargoAction, AGroundPassengerHoldsItsExitCellAndDrivesOutFromTheTransportsCentre) {
    UnloadWorld w;
    auto unload = std::make_shared<UnloadCargoAction>(*w.transport, WorldLength(5120), false);
    w.transport->QueueAction(false, unload);
    SimEntity& rider = *w.riders[1];
    for (int32_t i = 0; i < 20 && !rider.InWorld(); ++i) w.Tick();
    ASSERT_TRUE(rider.InWorld());
    // The passenger's cell is its exit as soon as it enters the world, although its centre is
    // still that of the transport.
    const PackedCell exit = rider.Location();
    EXPECT_TRUE(AreCellsAdjacent(exit, PackedCell(3, 3)));
    EXPECT_EQ(rider.CenterPosition(), w.transport->CenterPosition());

    const GroundMover& mover = GroundMover::Require(rider);
    const Int3Position place = w.World().Map()->SlotCentre(PackedCell(exit.X(), exit.Y()), mover.ToSlot());
    // Squared distance to the passenger's own slot in the exit cell. From tick to tick it may stay
    // equal or shrink but not grow, and the cell may not change on the way.
    int64_t distance = (place - rider.CenterPosition()).LengthSquared();
    for (int32_t i = 0; i < 30 && distance > 0; ++i) {
        w.Tick();
        const int64_t now = (place - rider.CenterPosition()).LengthSquared();
        EXPECT_LE(now, distance) << "tick " << i;
        distance = now;
        EXPECT_EQ(rider.Location(), exit);
    }
    EXPECT_EQ(rider.CenterPosition().X, place.X);
    EXPECT_EQ(rider.CenterPosition().Y, place.Y);
    EXPECT_TRUE(rider.IsIdle());
}

// Gives its entity a long wait whenever it is asked.
class IdleRider final : public Object, public IdleBehaviourProvider {
public:
    std::shared_ptr<EntityAction> IdleAction(SimEntity&) override {
        given.push_back(std::make_shared<WaitAction>(1000));
        return given.back();
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<IdleRider>("CargoTestIdleRider").Interface<IdleBehaviourProvider>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    // The waits handed out, in order, so that a test can count the requests and recognise an
    // entity's current action as one of them.
    std::vector<std::shared_ptr<EntityAction>> given;
};

TEST(PassengerComponent, AnIdlePassengerTakesUpItsIdleBehaviourInsideAndDropsItOnceOut) {
    // The factory makes a new IdleRider on each call, so the two passengers count their requests
    // separately.
    CargoWorld w({}, {std::make_shared<Testing::MadeBy>([] { return std::make_unique<IdleRider>(); })});
    w.holdConfig->UnloadStartWait = 0;
    SimEntity& transport = w.Make("transport", w.viewer, PackedCell(5, 3));
    SimEntity& boarded = w.Make("infantry", w.viewer, PackedCell(1, 3));
    SimEntity& busy = w.Make("infantry", w.viewer, PackedCell(6, 6));
    w.Tick();

    // Boarded through its action, which has ended when the load runs.
    RunUntilDone(w, Board(boarded, transport));
    w.Tick();
    ASSERT_FALSE(boarded.InWorld());
    IdleRider& idle = boarded.Get<IdleRider>();
    // Exactly one request: the idle tick before the boarding asked for nothing, and being loaded
    // asked once.
    ASSERT_EQ(idle.given.size(), 1u);
    EXPECT_EQ(boarded.CurrentAction(), idle.given[0]);

    // Still busy when it is loaded: nobody asks.
    auto errand = std::make_shared<WaitAction>(500);
    busy.QueueAction(false, errand);
    w.World().RemoveEntity(busy);
    // Loaded directly, without a boarding action, so that the errand is still running when the
    // passenger goes in.
    w.HoldOf(transport).Load(busy);
    EXPECT_TRUE(busy.Get<IdleRider>().given.empty());
    EXPECT_EQ(busy.CurrentAction(), errand);

    auto unload = std::make_shared<UnloadCargoAction>(transport, WorldLength(5120), true);
    transport.QueueAction(false, unload);
    RunUntilDone(w, unload);
    ASSERT_TRUE(boarded.InWorld());
    ASSERT_TRUE(busy.InWorld());
    // The waits of 1000 and 500 ticks cannot have run out within the loops' limits of 300, so it
    // is the unloading that ended them.
    EXPECT_EQ(idle.given[0]->State(), EntityActionState::Done);
    EXPECT_EQ(errand->State(), EntityActionState::Done);
}

} // namespace BoardAndUnloadTests
} // namespace Veltor::Common
