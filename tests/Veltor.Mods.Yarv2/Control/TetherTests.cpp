/*
 * Checks how a tether beam catches, drags and drops a victim, from the puller's side and from the
 * victim's. TetherWorld builds a truck and riflemen in a CarrierWorld. The tests then drive the
 * beam through OnAttacking, or go past it and call Attach, Follow and Release on the victim's own
 * component. Both ends hold state that has to agree: the beam its Victim, the victim its Puller
 * and the level of its "tethered" flag. A world tick lets the victim go unless the truck is
 * attacking, so tests that need the hold to last either set that state or avoid ticking the world.
 */
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Commands/Transforms/RelocateAction.h"
#include "Veltor.Mods.Common/Flags/ExternalFlagGranterConfig.h"
#include "Veltor.Mods.Common/Transport/Cargo/PassengerCellPlacement.h"
#include "Veltor.Mods.Yarv2/Control/TetherBeam.h"
#include "Veltor.Mods.Yarv2/Control/TetherBeamConfig.h"
#include "Veltor.Mods.Yarv2/Control/Tethered.h"
#include "Veltor.Mods.Yarv2/Control/TetheredConfig.h"

#include "Veltor.Mods.Yarv2/Carrying/CarrierWorld.h"
#include "Veltor.Mods.Yarv2/Children/ChildWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Yarv2 {
namespace TetherTests {

using Testing::CarrierWorld;

// A truck with a tether beam on the "tether" armament (and, when asked, an
// attack the tests may hold aiming); riflemen that can be tethered (their
// granter shows "tethered"), or without the granter ones that cannot.
struct TetherWorld {
    // The armament name has to equal the last argument of OnAttacking for the beam to react; the
    // tests pass "tether" to catch and "primary" to be ignored.
    static std::shared_ptr<TetherBeamConfig> Beam() {
        auto beam = std::make_shared<TetherBeamConfig>();
        beam->Armament = "tether";
        beam->EvaluateDefaultCondition();
        return beam;
    }
    // The flag name is the one the tests read back through CarrierWorld::Level, where 1 means held
    // and 0 means free.
    static std::shared_ptr<Common::ExternalFlagGranterConfig> Granter() {
        auto granter = std::make_shared<Common::ExternalFlagGranterConfig>();
        granter->FlagName = "tethered";
        granter->PerSourceCap = 1;
        granter->TotalCap = 1;
        return granter;
    }
    static std::vector<std::shared_ptr<ComponentConfig>> TruckParts(bool withAttack) {
        std::vector<std::shared_ptr<ComponentConfig>> parts{Beam()};
        if (withAttack) {
            auto attack = std::make_shared<Testing::CountingAttackConfig>();
            attack->EvaluateDefaultConditions();
            parts.push_back(std::move(attack));
        }
        return parts;
    }
    // Both choices of the second list contain the tethered config, so a rifle without the granter
    // still has a Tethered component to ask; it merely cannot be caught.
    explicit TetherWorld(bool withGranter = true, bool withAttack = false)
        : w(TruckParts(withAttack), withGranter ? std::vector<std::shared_ptr<ComponentConfig>>{Granter(), tethered}
                                                : std::vector<std::shared_ptr<ComponentConfig>>{tethered}) {}

    SimEntity& Truck(PackedCell cell = PackedCell(6, 6)) { return w.Make("truck", w.viewer, cell); }
    SimEntity& Rifle(PackedCell cell) { return w.Make("rifle", w.enemy, cell); }
    static TetherBeam& BeamOf(SimEntity& e) { return e.Get<TetherBeam>(); }
    static Tethered& TetherOf(SimEntity& e) { return e.Get<Tethered>(); }

    // Has to stay declared above w: members are built in declaration order, and the constructor
    // copies this pointer into the part list handed to w.
    std::shared_ptr<TetheredConfig> tethered = std::make_shared<TetheredConfig>();
    CarrierWorld w;
};

// The entity must already be owned by a shared pointer, because shared_from_this throws otherwise.
CommandTarget At(SimEntity& e) { return CommandTarget::Entity(e.shared_from_this()); }

// No world tick runs here, since the truck has no attack and a tick would let the victim go by
// itself. Each release seen is therefore the work of OnAttacking alone.
TEST(TetherBeam, OnlyItsArmamentTethersAndANewTargetDropsTheOldVictimFirst) {
    TetherWorld t;
    SimEntity& truck = t.Truck();
    SimEntity& first = t.Rifle(PackedCell(8, 6));
    SimEntity& second = t.Rifle(PackedCell(4, 6));
    TetherBeam& beam = TetherWorld::BeamOf(truck);
    beam.OnAttacking(truck, At(first), "primary");
    EXPECT_FALSE(TetherWorld::TetherOf(first).IsTethered());
    EXPECT_EQ(beam.Victim(), nullptr);
    // The position is the rifle's own centre, so the beam hits the very spot where the rifle
    // stands and still catches nothing: the target has to be the entity.
    beam.OnAttacking(truck, CommandTarget::Position(first.CenterPosition()), "tether");
    EXPECT_EQ(beam.Victim(), nullptr) << "terrain is not caught";

    beam.OnAttacking(truck, At(first), "tether");
    EXPECT_TRUE(TetherWorld::TetherOf(first).IsTethered());
    EXPECT_EQ(CarrierWorld::Level(first, "tethered"), 1);
    EXPECT_EQ(TetherWorld::TetherOf(first).Puller().get(), &truck);
    // A beam holds one victim at a time. Catching the second clears the first one's tether and
    // takes its flag from 1 back to 0 within the same call.
    beam.OnAttacking(truck, At(second), "tether");
    EXPECT_FALSE(TetherWorld::TetherOf(first).IsTethered());
    EXPECT_EQ(CarrierWorld::Level(first, "tethered"), 0);
    EXPECT_TRUE(TetherWorld::TetherOf(second).IsTethered());
    EXPECT_EQ(beam.Victim().get(), &second);
}

// The default TetherWorld gives the truck no attack component, so one tick is enough to end the
// hold on both ends.
TEST(TetherBeam, WithoutAnAttackGoingOnTheVictimIsLetGo) {
    TetherWorld t;
    SimEntity& truck = t.Truck();
    SimEntity& rifle = t.Rifle(PackedCell(8, 6));
    TetherWorld::BeamOf(truck).OnAttacking(truck, At(rifle), "tether");
    ASSERT_TRUE(TetherWorld::TetherOf(rifle).IsTethered());
    t.w.Tick();
    EXPECT_FALSE(TetherWorld::TetherOf(rifle).IsTethered()) << "the truck has no attack that aims";
    EXPECT_EQ(TetherWorld::BeamOf(truck).Victim(), nullptr);
}

TEST(TetherBeam, AVictimThatJumpedOrChangedOwnerIsLetGoAndDropped) {
    struct Case {
        const char* name;
        // A plain function pointer takes only lambdas without captures, which is why the world is
        // passed in as an argument.
        void (*change)(TetherWorld&, SimEntity& rifle);
        bool held;
    };
    // The first row is the control: it shows that a further tick alone does not end the hold, so
    // the releases in the other rows come from the change.
    const Case cases[] = {
        {"no change", [](TetherWorld&, SimEntity&) {}, true},
        {"a jump", [](TetherWorld&, SimEntity& rifle) { Common::RelocateAction::Place(rifle, PackedCell(10, 10)); },
         false},
        {"an owner change", [](TetherWorld& t, SimEntity& rifle) { rifle.ChangeOwner(t.w.ally); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TetherWorld t(true, true);
        SimEntity& truck = t.Truck();
        SimEntity& rifle = t.Rifle(PackedCell(8, 6));
        // Read before the beam lifts the rifle, to compare with its height after the release.
        const int32_t ground = rifle.CenterPosition().Z;
        // Has to be set before the first tick, or that tick would release the rifle for want of an
        // attack and the assertions below would stop the test.
        truck.Get<Common::AttackComponent>().SetIsAttacking(true);
        TetherBeam& beam = TetherWorld::BeamOf(truck);
        beam.OnAttacking(truck, At(rifle), "tether");
        t.w.Tick();
        ASSERT_TRUE(TetherWorld::TetherOf(rifle).IsTethered());
        ASSERT_EQ(rifle.CenterPosition().Z, truck.CenterPosition().Z + 2048);
        // The change itself is made between two ticks; the release is looked for after the next
        // one.
        c.change(t, rifle);
        t.w.Tick();
        EXPECT_EQ(TetherWorld::TetherOf(rifle).IsTethered(), c.held);
        EXPECT_EQ(CarrierWorld::Level(rifle, "tethered"), c.held ? 1 : 0);
        EXPECT_EQ(beam.Victim() != nullptr, c.held);
        EXPECT_FALSE(rifle.IsDead());
        if (!c.held) {
            EXPECT_EQ(rifle.CenterPosition().Z, ground) << "back on the ground";
        }
    }
}

// Follow is called directly, once per case, so the distance measured is that of a single pull. At
// 3000 the victim is 952 beyond the slack of 2048, yet one pull moves it only 256, to 2744 from
// the truck. At exactly 2048 it does not move sideways at all.
TEST(Tethered, APullLiftsToTheHoverHeightAndDragsOnlyBeyondTheSlack) {
    struct Case {
        const char* name;
        int32_t dx; // of the victim from the truck, along X
        int32_t moved;
    };
    const Case cases[] = {
        {"within the slack", 2000, 0},
        {"at the slack", 2048, 0},
        {"beyond it", 3000, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TetherWorld t;
        SimEntity& truck = t.Truck(PackedCell(3, 6));
        SimEntity& rifle = t.Rifle(PackedCell(9, 6));
        Tethered& tether = TetherWorld::TetherOf(rifle);
        tether.Attach(rifle, truck);
        ASSERT_TRUE(tether.IsTethered());
        // Starts at the truck's own height, so the height checked at the end is a lift of 2048
        // above this point.
        const Int3Position from = truck.CenterPosition() + Int3Offset(c.dx, 0, 0);
        std::optional<Common::PassengerCellPlacement> placement = Common::PassengerCellPlacement::Of(rifle);
        placement->SetCenterPosition(from);
        tether.Follow(rifle, truck);
        const Int3Position now = rifle.CenterPosition();
        // The victim stands on the higher X side of the truck, so a pull towards the truck lowers
        // X and this difference is positive.
        EXPECT_EQ(from.X - now.X, c.moved);
        EXPECT_EQ(now.Y, from.Y);
        EXPECT_EQ(now.Z, truck.CenterPosition().Z + 2048);
    }
}

TEST(Tethered, ADropOntoAnOccupiedCellKillsAndOntoAFreeOneKeepsAlive) {
    // A fresh world for each round, because the occupied round ends with the rifle dead or
    // disposed.
    for (bool occupied : {false, true}) {
        SCOPED_TRACE(occupied ? "occupied" : "free");
        TetherWorld t;
        SimEntity& truck = t.Truck(PackedCell(3, 6));
        SimEntity& rifle = t.Rifle(PackedCell(9, 9));
        // Stands in the rifle's own cell (9, 9), the one it is dropped onto.
        if (occupied) t.w.Make("blocker", t.w.ally, PackedCell(9, 9));
        Tethered& tether = TetherWorld::TetherOf(rifle);
        tether.Attach(rifle, truck);
        tether.Release(rifle, true);
        EXPECT_FALSE(tether.IsTethered());
        EXPECT_EQ(CarrierWorld::Level(rifle, "tethered"), 0);
        EXPECT_EQ(rifle.Disposed() || rifle.IsDead(), occupied);
    }
}

// Tries both ways in: the beam's attack is refused at once, and the tick after it does not tether
// the rifle late either.
TEST(Tethered, AnEntityWithoutTheGranterIsNotTetherable) {
    TetherWorld t(false);
    SimEntity& truck = t.Truck();
    SimEntity& rifle = t.Rifle(PackedCell(8, 6));
    EXPECT_FALSE(TetherWorld::TetherOf(rifle).IsTetherable());
    TetherWorld::BeamOf(truck).OnAttacking(truck, At(rifle), "tether");
    EXPECT_FALSE(TetherWorld::TetherOf(rifle).IsTethered());
    t.w.Tick();
    EXPECT_FALSE(TetherWorld::TetherOf(rifle).IsTethered());
}

TEST(Tethered, APullerThatLeftTheWorldLetsGo) {
    TetherWorld t;
    SimEntity& truck = t.Truck();
    SimEntity& rifle = t.Rifle(PackedCell(9, 9));
    Tethered& tether = TetherWorld::TetherOf(rifle);
    tether.Attach(rifle, truck);
    ASSERT_TRUE(tether.IsTethered());
    t.w.World().RemoveEntity(truck);
    // Ticks the victim's component alone rather than the world, so the release is shown to come
    // from the victim noticing that its puller is gone, without help from the beam.
    tether.Tick(rifle);
    EXPECT_FALSE(tether.IsTethered());
    EXPECT_EQ(tether.Puller(), nullptr);
    EXPECT_FALSE(rifle.Disposed());
}

TEST(TetherSyncHash, DesyncIsDetected) {
    struct Side {
        // The world t is declared before the two pointers and so exists when they are filled. Both
        // sides use the same cells, which makes them start out equal.
        Side() : truck(&t.Truck(PackedCell(3, 6))), rifle(&t.Rifle(PackedCell(9, 9))) {}
        TetherWorld t;
        SimEntity* truck;
        SimEntity* rifle;
    };
    Side first, second;
    // The hashes have to agree while both sides do the same; without this the difference at the
    // end would prove nothing.
    for (int frame = 0; frame < 3; ++frame) {
        first.t.w.Tick();
        second.t.w.Tick();
        ASSERT_EQ(first.t.w.World().SyncHash(), second.t.w.World().SyncHash()) << "frame " << frame;
    }
    // The only step that differs between the sides; both are then ticked equally often.
    TetherWorld::TetherOf(*second.rifle).Attach(*second.rifle, *second.truck);
    first.t.w.Tick();
    second.t.w.Tick();
    EXPECT_NE(first.t.w.World().SyncHash(), second.t.w.World().SyncHash()) << "the hash misses the tether";
}

} // namespace TetherTests
} // namespace Veltor::Yarv2
