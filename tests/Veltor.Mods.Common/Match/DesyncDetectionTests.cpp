// The synchronisation hash sees a divergence in any piece of the simulated
// state: two worlds built alike tick side by side with equal hashes, then
// one value is changed in one of them and the next frame's hashes differ.
// Each case changes exactly one value, so that it fails when the one Synced
// mark that covers that value goes.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimer.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"
#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Orders/RepeatOnceComponent.h"
#include "Veltor.Mods.Common/Participants/ParticipantListComponent.h"
#include "Veltor.Mods.Common/Production/ProductionItem.h"
#include "Veltor.Mods.Common/Production/ProductionQueue.h"
#include "Veltor.Mods.Common/Scripting/Globals/DelayedSpawnEffect.h"
#include "Veltor.Mods.Common/Transport/Cargo/CargoHold.h"

#include "../Abilities/ChargeWorld.h"
#include "../Production/QueueWorld.h"
#include "../Transport/Cargo/CargoWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace DesyncDetectionTests {

using Testing::CargoWorld;
using Testing::ChargeWorld;
using Testing::QueueWorld;

// One of the two worlds of a case.
class Side {
public:
    // Virtual because the test holds both worlds as unique_ptr<Side>, and deleting a derived side
    // through that base pointer needs it.
    virtual ~Side() = default;
    virtual SimulationWorld& World() = 0;
};

// Units of the viewer: a ground unit with hit points standing on its own,
// a transport carrying one of them, a flyer, and a spare passenger built
// out of the world (a second one boards in the passenger case), and a
// reinforcement due in 1000 ticks.
class UnitsSide final : public Side {
public:
    // Both worlds of a case run this same constructor, so each step in it has to be repeatable. A
    // step that depended on chance or on an address would part the hashes before the change is
    // made.
    UnitsSide() : w({}, {Hit(100)}) {
        unit = &w.Make("infantry", w.viewer, PackedCell(2, 2));
        transport = &w.Make("transport", w.viewer, PackedCell(4, 4));
        SimEntity& rider = w.Make("infantry", w.viewer, PackedCell(4, 5));
        // The rider is put straight into the hold, with no boarding action, so the transport
        // carries one passenger from the first frame and the passenger case makes it two.
        CargoWorld::HoldOf(*transport).Load(rider);
        flyer = &w.Make("chopper", w.viewer, PackedCell(5, 2));
        TypeIndexedSet inits;
        inits.Add(std::make_shared<OwnerInit>(*w.viewer));
        inits.Add(std::make_shared<LocationInit>(PackedCell(3, 5)));
        // The false keeps the spare out of the world. It is built in both worlds alike, so the
        // passenger case differs in the loading alone and not in the number of entities made.
        spare = w.World().CreateEntity(false, "infantry", inits);
        w.kept.push_back(spare);
        TypeIndexedSet later;
        later.Add(std::make_shared<OwnerInit>(*w.viewer));
        later.Add(std::make_shared<LocationInit>(PackedCell(6, 6)));
        std::shared_ptr<SimEntity> arriving = w.World().CreateEntity(false, "infantry", later);
        w.kept.push_back(arriving);
        // The 1000 ticks far outlast the six frames a case runs, so the reinforcement is still
        // pending when the change is made.
        auto effect = std::make_unique<DelayedSpawnEffect>(arriving, 1000, std::vector<PackedCell>{}, nullptr);
        // Taken before the move below, which leaves the unique_ptr empty.
        reinforcement = effect.get();
        w.World().AddEffect(std::move(effect));
    }
    SimulationWorld& World() override { return w.World(); }
    GroundMover& UnitMover() { return unit->Get<GroundMover>(); }
    AirMover& FlyerMover() { return flyer->Get<AirMover>(); }

    // Declared first and so destroyed last, after the pointers below that refer to its entities.
    CargoWorld w;
    SimEntity* unit = nullptr;
    SimEntity* transport = nullptr;
    SimEntity* flyer = nullptr;
    std::shared_ptr<SimEntity> spare;
    DelayedSpawnEffect* reinforcement = nullptr; // owned by the world

private:
    // Static because the constructor calls it in its initialiser list, to supply an argument for w
    // before w exists.
    static std::shared_ptr<HealthConfig> Hit(int32_t points) {
        auto health = std::make_shared<HealthConfig>();
        health->HitPoints = points;
        return health;
    }
};

// A factory of the ally building a tank that takes 50 frames.
class QueueSide final : public Side {
public:
    // The type is registered before Start and the order given after it. The tank's 50 frames
    // outlast the five that run before the change, so it is still the head item then.
    QueueSide() {
        q.Type("tank", 1000, 50);
        q.Start();
        q.Order("tank");
    }
    SimulationWorld& World() override { return q.w.World(); }
    // HeadItem gives read-only access, and the cases need to write to the item, hence the cast.
    // The result is dereferenced unchecked, so the queue must still hold an item.
    ProductionItem& Head() { return const_cast<ProductionItem&>(*q.queue->HeadItem()); }

    QueueWorld q;
};

// A caster of the viewer whose ability charges for 250 ticks.
class ChargeSide final : public Side {
public:
    ChargeSide() {
        c.Start();
        c.Caster();
    }
    SimulationWorld& World() override { return c.World(); }

    ChargeWorld c;
};

// A camp of the ally that has admitted the ally and then the enemy, and a
// sentry of the ally holding still for 25 frames from the first one.
class RosterSide final : public Side {
public:
    // The descriptors are added before Start and the entities made after it. The order of the two
    // Toggle calls matters, as the case about another order depends on the owner being admitted
    // first.
    RosterSide() {
        q.w.AddDescriptor("camp", {std::make_shared<ParticipantListComponentConfig>()});
        q.w.AddDescriptor("sentry", {std::make_shared<RepeatOnceComponentConfig>()});
        q.Start();
        camp = q.Make("camp", q.owner).get();
        sentry = q.Make("sentry", q.owner).get();
        Toggle(q.owner);
        Toggle(q.other);
        // Triggered before the first frame. The restart case triggers it again after five frames,
        // so the second world's hold then runs from a later start.
        Hold().TriggerOnce(*sentry);
    }
    SimulationWorld& World() override { return q.w.World(); }
    // Admits a participant who is not on the list and dismisses one who is, so the same call
    // serves both to set up the camp and to change it.
    void Toggle(ParticipantObject* participant) { camp->Get<ParticipantListComponent>().Toggle(*camp, *participant); }
    RepeatOnceComponent& Hold() { return sentry->Get<RepeatOnceComponent>(); }

    QueueWorld q;
    SimEntity* camp = nullptr;
    SimEntity* sentry = nullptr;
};

// Build runs twice for a case, to give two equal worlds, and Change runs once, on the second of
// them.
struct DesyncCase {
    std::string Name;
    std::function<std::unique_ptr<Side>()> Build;
    std::function<void(Side&)> Change;
};

// Wraps a change written for one concrete side into one that takes a Side. The static_cast holds
// because Build makes the very same S. S has to be named at the call, since it can't be deduced
// from a lambda.
template <class S>
DesyncCase Case(std::string name, std::function<void(S&)> change) {
    return {std::move(name), [] { return std::make_unique<S>(); },
            [change = std::move(change)](Side& side) { change(static_cast<S&>(side)); }};
}

// Equal hashes over five frames come first, because a difference after the change proves nothing
// if the two worlds would have drifted apart anyway.
TEST(SyncHash, DesyncIsDetected) {
    const std::vector<DesyncCase> cases = {
        Case<UnitsSide>("a ground unit one world unit off",
                        [](UnitsSide& s) {
                            GroundMover& m = s.UnitMover();
                            // The position alone is written here; the cells are left to the next
                            // two cases.
                            m.SetCenterPosition(m.CenterPosition() + Int3Offset(1, 0, 0));
                        }),
        Case<UnitsSide>("a ground unit in the next cell",
                        [](UnitsSide& s) {
                            GroundMover& m = s.UnitMover();
                            const PackedCell next(m.FromCell().X() + 1, m.FromCell().Y());
                            // From and to cells are set to the same neighbour, so the unit stands
                            // there and is not on its way. For a unit on (2, 2) both become (3,
                            // 2).
                            m.SetCells(next, m.FromSlot(), next, m.ToSlot());
                        }),
        Case<UnitsSide>("a ground unit stepping into another cell",
                        [](UnitsSide& s) {
                            GroundMover& m = s.UnitMover();
                            // Here the from cell stays and the to cell alone changes: a unit on
                            // (2, 2) keeps that as its origin and gets (2, 3) as its goal.
                            m.SetCells(m.FromCell(), m.FromSlot(), PackedCell(m.FromCell().X(), m.FromCell().Y() + 1),
                                       m.ToSlot());
                        }),
        Case<UnitsSide>("a ground unit's facing one step off",
                        [](UnitsSide& s) {
                            GroundMover& m = s.UnitMover();
                            m.SetFacing(m.Facing() + TurnAngle(1));
                        }),
        Case<UnitsSide>("a flyer one world unit off",
                        [](UnitsSide& s) {
                            AirMover& m = s.FlyerMover();
                            m.SetCenterPosition(m.CenterPosition() + Int3Offset(0, 1, 0));
                        }),
        Case<UnitsSide>("a flyer's facing one step off",
                        [](UnitsSide& s) {
                            AirMover& m = s.FlyerMover();
                            m.SetFacing(m.Facing() + TurnAngle(1));
                        }),
        Case<UnitsSide>("hit points one less",
                        [](UnitsSide& s) {
                            Health& h = s.unit->Get<Health>();
                            h.SetHitPoints(h.HitPoints() - 1);
                        }),
        Case<UnitsSide>("another owner", [](UnitsSide& s) { s.unit->ChangeOwner(s.w.enemy); }),
        Case<UnitsSide>(
            "a different current action of a ground unit",
            [](UnitsSide& s) { s.unit->QueueAction(false, std::make_shared<WaitTicksAction>(1000, true)); }),
        Case<UnitsSide>(
            "a different current action of a flyer",
            [](UnitsSide& s) { s.flyer->QueueAction(false, std::make_shared<WaitTicksAction>(1000, true)); }),
        Case<UnitsSide>("one more passenger", [](UnitsSide& s) { CargoWorld::HoldOf(*s.transport).Load(*s.spare); }),
        Case<UnitsSide>("a reinforcement due one tick sooner", [](UnitsSide& s) { s.reinforcement->Tick(s.World()); }),
        Case<QueueSide>("cash one more",
                        [](QueueSide& s) {
                            // The account belongs to the other participant and not to the one who
                            // pays for the tank, so the running production has no part in the
                            // difference.
                            ResourceAccount& account = s.q.Account(s.q.other);
                            account.SetCash(account.Cash() + 1);
                        }),
        Case<QueueSide>("production progress one tick ahead",
                        [](QueueSide& s) { s.Head().SetFramesLeft(s.Head().FramesLeft() - 1); }),
        Case<QueueSide>("production cost paid one more",
                        [](QueueSide& s) { s.Head().SetPriceLeft(s.Head().PriceLeft() - 1); }),
        Case<QueueSide>("production paused", [](QueueSide& s) { s.Head().SetHold(true); }),
        Case<ChargeSide>("a charge timer one tick ahead", [](ChargeSide& s) { s.c.Timer()->Tick(); }),
        Case<RosterSide>("a participant dismissed", [](RosterSide& s) { s.Toggle(s.q.other); }),
        Case<RosterSide>("the admitted participants in another order",
                         [](RosterSide& s) {
                             // Two toggles keep the membership and change the order: from owner,
                             // other the first leaves other, and the second puts the owner back at
                             // the end, giving other, owner.
                             s.Toggle(s.q.owner);
                             s.Toggle(s.q.owner);
                         }),
        Case<RosterSide>("a running hold restarted later", [](RosterSide& s) { s.Hold().TriggerOnce(*s.sentry); }),
    };
    for (const DesyncCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Fresh worlds for each case, so that no change carries over into the next one.
        std::unique_ptr<Side> first = c.Build(), second = c.Build();
        for (int frame = 0; frame < 5; ++frame) {
            first->World().Tick();
            second->World().Tick();
            // A failure here leaves the whole test at once, so the later cases do not run; the
            // EXPECT_NE below lets them go on.
            ASSERT_EQ(first->World().SyncHash(), second->World().SyncHash())
                << "frame " << frame << " before the change";
        }
        // The change falls between two frames and the hashes are read one tick later, so the
        // changed value must still differ after that tick for the case to pass.
        c.Change(*second);
        first->World().Tick();
        second->World().Tick();
        EXPECT_NE(first->World().SyncHash(), second->World().SyncHash()) << "the hash misses " << c.Name;
    }
}

} // namespace DesyncDetectionTests
} // namespace Veltor::Common
