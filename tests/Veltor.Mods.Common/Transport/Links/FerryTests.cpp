/*
 * Covers both sides of automatic ferrying: ground units that ask for a lift to a distant or
 * unreachable cell, and flying carriers that claim them. A request stores a destination and may
 * reserve the nearest idle carrier, which then runs a FerryAction; an idle carrier can also look
 * for waiting cargo by itself. The link goes from reserved to engaged, and a cancelled move
 * withdraws it just in the first of these stages. FerryWorld builds the units, and the cases call
 * the components directly or send real move and stop orders through the ground mover.
 */
#include "Veltor.Mods.Common/Transport/Links/FerryProviderComponent.h"
#include "Veltor.Mods.Common/Transport/Links/FerryRequestComponent.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameConfig.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"
#include "Veltor.Mods.Common/Transport/Links/FerryAction.h"

#include "../../Flags/FlagFixture.h"
#include "../../Movement/GroundWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace FerryTests {

using namespace Testing;

// Ground units that may ask for a ferry, on the 8 x 8 map (open 1..6), and
// flying carriers of the viewer that ferry on their own. With a wall, the
// column x = 3 is impassable.
struct FerryWorld : GroundWorld {
    explicit FerryWorld(bool wall = false) : GroundWorld(false, true) {
        if (wall)
            for (int32_t y = 0; y < 8; ++y) SetRock(PackedCell(3, y));
        airConfig.CruiseHeight = 512;
        airConfig.Speed = 200;
        frame.FacingCount = 32;
    }
    // A null owner means the viewer, so a test names an owner just where ownership matters.
    SimEntity* Cargo(PackedCell cell, ParticipantObject* owner = nullptr) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<FerryRequestComponent>(requestConfig));
        return Unit(owner == nullptr ? viewer : owner, cell, std::move(parts));
    }
    SimEntity* Carrier(PackedCell cell, ParticipantObject* owner = nullptr) {
        AirMoverStart start;
        // The centre of the cell: 1024 units to a cell plus half of one, so cell (4, 4) gives
        // 4608, 4608. The height equals the cruise height of 512, so the carrier starts level.
        start.Position = Int3Position(cell.X() * 1024 + 512, cell.Y() * 1024 + 512, 512);
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<OwnerAtCreation>(owner == nullptr ? viewer : owner));
        parts.push_back(std::make_unique<AirMover>(airConfig, start));
        parts.push_back(std::make_unique<ModelFrameView>(frame, nullptr, ""));
        parts.push_back(std::make_unique<FerryProviderComponent>(providerConfig));
        auto e = World().CreateEntity(false, "carrier", std::move(parts));
        World().AddEntity(*e);
        // The shared pointer is kept by the fixture, since callers get a raw pointer back.
        kept.push_back(e);
        return e.get();
    }
    static FerryRequestComponent& RequestOf(SimEntity* e) { return e->Get<FerryRequestComponent>(); }
    static FerryProviderComponent& ProviderOf(SimEntity* e) { return e->Get<FerryProviderComponent>(); }
    // Asks both sources that have to agree: the running action with its cargo, and the provider's
    // link with its state. An idle carrier or one with another action gives false.
    static bool Ferrying(SimEntity* carrier, SimEntity* cargo) {
        auto* ferry = TypeCast<FerryAction>(EntityAction::FirstUnfinished(carrier->CurrentAction()).get());
        return ferry != nullptr && ferry->Cargo() == cargo && ProviderOf(carrier).LinkedEntity() == cargo &&
               ProviderOf(carrier).CurrentState() == LinkState::Reserved;
    }
    // Keeps the entity busy with something else than flying idle.
    static void Busy(SimEntity* e) { e->QueueAction(false, std::make_shared<WaitTicksAction>(1000, true)); }

    // Filled or changed before a unit is created from them, as some tests do with the distance or
    // the condition.
    FerryRequestConfig requestConfig;
    FerryProviderConfig providerConfig;
    AirMoverConfig airConfig;
    ModelFrameConfig frame;
};

TEST(FerryRequest, FarOrUnreachableDestinationsAreFerried) {
    struct Case {
        const char* what;
        bool wall;
        PackedCell to;
        bool ferried;
    };
    // From (1, 1) to (6, 1) is five cells, 5 x 1024 = 5120; to (6, 6) it is about 7240 on the
    // diagonal. With the default distance the first is walked and the second ferried, so the limit
    // lies between them. A missing path calls for a ferry at 3072 as well.
    const Case cases[] = {
        {"5120 away with a path", false, PackedCell(6, 1), false},
        {"5120 away without a path", true, PackedCell(6, 1), true},
        {"near without a path", true, PackedCell(4, 1), true},
        {"7240 away with a path", false, PackedCell(6, 6), true},
        {"next door", false, PackedCell(2, 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FerryWorld w(c.wall);
        SimEntity* cargo = w.Cargo(PackedCell(1, 1));
        EXPECT_EQ(FerryWorld::RequestOf(cargo).ShouldFerry(*cargo, c.to), c.ferried);
        FerryWorld::RequestOf(cargo).RequestFerry(*cargo, c.to);
        // There is no carrier in this world, so a wanted ferry shows just as a stored destination;
        // an unwanted one must store nothing.
        EXPECT_EQ(FerryWorld::RequestOf(cargo).Destination().has_value(), c.ferried);
    }
    // Exactly at the minimum distance counts as far.
    FerryWorld w;
    w.requestConfig.MinFerryDistance = WorldLength(5120);
    SimEntity* cargo = w.Cargo(PackedCell(1, 1));
    EXPECT_TRUE(FerryWorld::RequestOf(cargo).ShouldFerry(*cargo, PackedCell(6, 1)));
}

TEST(FerryRequest, TheNearestIdleCarrierOfTheOwnerIsSentForIt) {
    FerryWorld w;
    // Seen from the cargo at (1, 1), three carriers are nearer than the expected one at (4, 4),
    // which is about 4344 away: the foreign one at 1024, the switched-off one at about 1448 and
    // the busy one at 2048. Each is ruled out by one condition, so ignoring any of these would
    // send the wrong carrier.
    SimEntity* far = w.Carrier(PackedCell(6, 6));
    SimEntity* busy = w.Carrier(PackedCell(1, 3));
    SimEntity* foreign = w.Carrier(PackedCell(1, 2), w.enemy);
    SimEntity* near = w.Carrier(PackedCell(4, 4));
    SimEntity* off = w.Carrier(PackedCell(2, 2));
    FerryWorld::Busy(busy);
    FerryWorld::ProviderOf(off).SetAutoFerryEnabled(false);
    SimEntity* cargo = w.Cargo(PackedCell(1, 1));

    FerryWorld::RequestOf(cargo).RequestFerry(*cargo, PackedCell(6, 6));
    EXPECT_TRUE(FerryWorld::Ferrying(near, cargo));
    EXPECT_EQ(FerryWorld::RequestOf(cargo).Stage(), StagedFlagStage::Reserved);
    EXPECT_TRUE(FerryWorld::RequestOf(cargo).ReservedByProvider());
    EXPECT_EQ(FerryWorld::RequestOf(cargo).Partner(), near);
    for (SimEntity* other : {far, busy, foreign, off}) EXPECT_EQ(FerryWorld::ProviderOf(other).LinkedEntity(), nullptr);

    // A reserved entity asks nobody else, but keeps its new destination.
    FerryWorld::RequestOf(cargo).RequestFerry(*cargo, PackedCell(6, 5));
    // The stored cell changes although the request is already reserved, so the carrier at work can
    // bring the cargo to the newer place.
    EXPECT_EQ(FerryWorld::RequestOf(cargo).Destination(), PackedCell(6, 5));
    EXPECT_EQ(FerryWorld::ProviderOf(far).LinkedEntity(), nullptr);
}

TEST(FerryRequest, AMoveCancelledBeforeTheLockForgetsTheDestination) {
    FerryWorld w;
    SimEntity* carrier = w.Carrier(PackedCell(4, 4));
    SimEntity* cargo = w.Cargo(PackedCell(1, 1));
    FerryRequestComponent& request = FerryWorld::RequestOf(cargo);
    request.RequestFerry(*cargo, PackedCell(6, 6));
    ASSERT_TRUE(request.ReservedByProvider());

    // Locked to its carrier: it keeps its destination.
    ASSERT_EQ(request.TryEngage(*cargo, *carrier), EngageResult::Ready);
    // Engaging ends the reserved stage, so this turns false although the carrier is still linked.
    EXPECT_FALSE(request.ReservedByProvider());
    // While locked, the cargo is the carrier's to move, so the end of its own walk must not wipe
    // out the cell it is to be taken to.
    request.OnMovementCancelled(*cargo);
    EXPECT_EQ(request.Destination(), PackedCell(6, 6));
    // Another carrier is refused while it is locked.
    SimEntity* other = w.Carrier(PackedCell(6, 6));
    EXPECT_EQ(request.TryEngage(*cargo, *other), EngageResult::TakenByOther);

    // Reset takes the lock away. The same cancel call that changed nothing before must now leave
    // no destination.
    request.Reset(*cargo);
    request.OnMovementCancelled(*cargo);
    EXPECT_EQ(request.Destination(), std::nullopt);
    EXPECT_FALSE(request.ReservedByProvider());
}

TEST(FerryRequest, AProviderReservationLapsesWhenTheDestinationNoLongerCallsForAFerry) {
    FerryWorld w;
    SimEntity* carrier = w.Carrier(PackedCell(4, 4));
    SimEntity* cargo = w.Cargo(PackedCell(1, 1));
    FerryRequestComponent& request = FerryWorld::RequestOf(cargo);
    request.RequestFerry(*cargo, PackedCell(6, 6));
    ASSERT_TRUE(request.ReservedByProvider());
    // Changes the cell without a new request, so the reservation stands until the carrier tries to
    // lock on. One cell is too near for a ferry, and the lock attempt is where that is noticed.
    request.SetDestination(PackedCell(2, 1)); // walkable now
    // The refusal uses the same result as a cargo held by someone else, which makes the carrier
    // give up. The destination and the reservation are cleared in the same call.
    EXPECT_EQ(request.TryEngage(*cargo, *carrier), EngageResult::TakenByOther);
    EXPECT_EQ(request.Destination(), std::nullopt);
    EXPECT_FALSE(request.ReservedByProvider());
    EXPECT_NE(request.Stage(), StagedFlagStage::Engaged);

    // A reservation not made for ferrying locks as the base does.
    FerryWorld plain;
    SimEntity* c2 = plain.Carrier(PackedCell(4, 4));
    SimEntity* g2 = plain.Cargo(PackedCell(1, 1));
    // No destination was requested here, so reserving is refused. Engaging directly still works,
    // because the check of the destination belongs to provider reservations.
    EXPECT_FALSE(FerryWorld::RequestOf(g2).Reserve(*g2, *c2)) << "no ferry wanted";
    EXPECT_EQ(FerryWorld::RequestOf(g2).TryEngage(*g2, *c2), EngageResult::Ready);
}

// The ground mover's own move orders drive the requests: a far order sends
// the nearest idle carrier, a near one asks nobody, and cancelling the move
// (a stop, or a new order in its place) withdraws the request.
TEST(FerryRequest, MoveOrdersAskForAFerryAndCancelledMovesWithdrawIt) {
    // Sends the command a player's order would send, so the mover itself has to raise or withdraw
    // the request. An order that is not queued replaces the current move.
    const auto order = [](SimEntity* unit, PackedCell to, bool queued = false) {
        unit->DeliverCommand(CommandRecord::CreateWithTarget(std::string(GroundMover::MoveCommand),
                                                             unit->shared_from_this(),
                                                             CommandTarget::Cell(*unit->World().Map(), to, 0), queued));
    };
    const auto stop = [](SimEntity* unit) {
        unit->DeliverCommand(CommandRecord::CreateWithTarget(std::string(GroundMover::StopCommand),
                                                             unit->shared_from_this(), CommandTarget(), false));
    };
    {
        FerryWorld w;
        SimEntity* carrier = w.Carrier(PackedCell(4, 4));
        SimEntity* cargo = w.Cargo(PackedCell(1, 1));
        order(cargo, PackedCell(6, 6));
        EXPECT_EQ(FerryWorld::RequestOf(cargo).Destination(), PackedCell(6, 6));
        // Delivering the order is enough: the carrier is claimed at once, with no tick in between.
        EXPECT_TRUE(FerryWorld::Ferrying(carrier, cargo));
        // The move keeps running until the carrier arrives.
        EXPECT_NE(EntityAction::FirstUnfinished(cargo->CurrentAction()), nullptr);
    }
    {
        FerryWorld w;
        // This world has no carrier, so requests stay unreserved and the destination shows what
        // each order did.
        SimEntity* cargo = w.Cargo(PackedCell(1, 1));
        FerryRequestComponent& request = FerryWorld::RequestOf(cargo);
        order(cargo, PackedCell(2, 1));
        EXPECT_EQ(request.Destination(), std::nullopt) << "a short walk";
        order(cargo, PackedCell(6, 6));
        ASSERT_EQ(request.Destination(), PackedCell(6, 6)) << "no carrier: the request waits";
        stop(cargo);
        EXPECT_EQ(request.Destination(), std::nullopt) << "stopped";

        order(cargo, PackedCell(6, 6));
        // The earlier order is still in force, yet the stored destination becomes the cell of the
        // queued one, as there is a single destination per unit.
        order(cargo, PackedCell(6, 5), true);
        EXPECT_EQ(request.Destination(), PackedCell(6, 5)) << "a queued order asks for its own cell";
        // One cell away, so the new order asks for nothing, and the nil result shows that
        // cancelling the replaced moves cleared the old request.
        order(cargo, PackedCell(2, 1));
        EXPECT_EQ(request.Destination(), std::nullopt) << "replaced by a short walk";
    }
}

TEST(FerryProvider, AnIdleCarrierClaimsTheNearestMovingCargoOnlyWhenItIsTheClosestCarrier) {
    FerryWorld w;
    SimEntity* near = w.Carrier(PackedCell(2, 2));
    SimEntity* far = w.Carrier(PackedCell(6, 6));
    // The still cargo and the ally's are each 1024 from the near carrier, the moving one about
    // 1448. Both nearer ones must therefore be skipped for a reason other than distance.
    SimEntity* still = w.Cargo(PackedCell(3, 2));
    SimEntity* moving = w.Cargo(PackedCell(1, 1));
    SimEntity* allied = w.Cargo(PackedCell(1, 2), w.ally);
    // Destinations are set while the carriers do not ferry on their own.
    for (SimEntity* carrier : {near, far}) FerryWorld::ProviderOf(carrier).SetAutoFerryEnabled(false);
    for (SimEntity* cargo : {still, moving, allied})
        FerryWorld::RequestOf(cargo).RequestFerry(*cargo, PackedCell(6, 5));
    // A long wait gives these two an unfinished action, which is what tells them from the still
    // one. The ally's cargo gets it too, so that its owner is the one thing against it.
    for (SimEntity* cargo : {moving, allied}) FerryWorld::Busy(cargo);
    // Switched on again after the requests were stored, so the claims below come from OnIdle and
    // not from the requests.
    for (SimEntity* carrier : {near, far}) FerryWorld::ProviderOf(carrier).SetAutoFerryEnabled(true);
    // Both checks below depend on the near carrier being free; were it busy, the far one could
    // rightly be the best.
    ASSERT_FALSE(FerryProviderComponent::IsBusy(*near));

    // The far one is not the closest carrier to any cargo.
    FerryWorld::ProviderOf(far).OnIdle(*far);
    EXPECT_EQ(FerryWorld::ProviderOf(far).LinkedEntity(), nullptr);
    // About 7240 from the moving cargo against 1448 for the near carrier, so the far one leaves
    // the cargo to the other.
    EXPECT_FALSE(FerryProviderComponent::IsBestProvider(*far, *moving));
    // The near one skips the still cargo and the ally's.
    FerryWorld::ProviderOf(near).OnIdle(*near);
    EXPECT_TRUE(FerryWorld::Ferrying(near, moving));
    EXPECT_EQ(FerryWorld::RequestOf(still).Stage(), StagedFlagStage::Idle);
    EXPECT_EQ(FerryWorld::RequestOf(allied).Stage(), StagedFlagStage::Idle);
    // Now busy, it is never the best one.
    EXPECT_FALSE(FerryProviderComponent::IsBestProvider(*near, *still));
}

TEST(FerryProvider, TheAutoFerryConditionSwitchesAutomaticFerrying) {
    FerryWorld w;
    // Set before the carrier is created, so that the component is built with the condition in
    // place.
    w.providerConfig.AutoFerryCondition = std::make_shared<FlagExpression>("calm");
    SimEntity* carrier = w.Carrier(PackedCell(2, 2));
    FerryProviderComponent& provider = FerryWorld::ProviderOf(carrier);
    EXPECT_FALSE(provider.AutoFerryEnabled());
    // The token names this one grant and is what takes the flag away again; the setting has to
    // follow both changes without a tick.
    const int32_t token = carrier->GrantFlag("calm");
    EXPECT_TRUE(provider.AutoFerryEnabled());
    carrier->RevokeFlag(token);
    EXPECT_FALSE(provider.AutoFerryEnabled());

    SimEntity* cargo = w.Cargo(PackedCell(1, 1));
    FerryWorld::RequestOf(cargo).RequestFerry(*cargo, PackedCell(6, 6));
    // The flag is revoked by now. An idle carrier a cell away is not sent, yet the request stays
    // stored, so the cargo can still be claimed later.
    EXPECT_EQ(provider.LinkedEntity(), nullptr);
    EXPECT_TRUE(FerryWorld::RequestOf(cargo).Destination().has_value());
}

} // namespace FerryTests
} // namespace Veltor::Common
