/*
 * Checks how passengers fire through a carrier's ports and how a building's owner follows its
 * occupants. The port tests put a PortFireAttackConfig among the truck's extras, bring riders in
 * either straight through AddPassenger or by loading the hold, and then call FireWeapons
 * themselves instead of giving an attack order. The ownership tests load and unload the bunker and
 * compare its current owner with the home owner it remembers, where the frame in which a change
 * happens matters.
 */
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Common/Commands/Transforms/EntityReplacement.h"
#include "Veltor.Mods.Common/Interfaces/Movement/FacingMover.h"
#include "Veltor.Mods.Yarv2/Carrying/OccupantOwnership.h"
#include "Veltor.Mods.Yarv2/Carrying/PortFireAttack.h"
#include "Veltor.Mods.Yarv2/Carrying/PortFireAttackConfig.h"

#include "Veltor.Mods.Common/Combat/AttackWorld.h"
#include "Veltor.Mods.Yarv2/Carrying/CarrierWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Yarv2 {
namespace PortsAndOwnershipTests {

using Testing::CarrierWorld;

// Passengers are added to the attack component directly, so only its own bookkeeping is under
// test; the hold stays empty and the riders stay on the map.
TEST(PortFireAttack, PassengersTakeThePortsInTurnAndMoveUpWhenOneLeaves) {
    auto ports = std::make_shared<PortFireAttackConfig>();
    ports->PortOffsets = {Int3Offset(100, 0, 0), Int3Offset(0, 100, 0), Int3Offset(0, 0, 100)};
    ports->EvaluateDefaultConditions();
    CarrierWorld w({ports});
    SimEntity& truck = w.Make("truck", w.viewer, PackedCell(6, 6));
    PortFireAttack& attack = truck.Get<PortFireAttack>();
    std::vector<SimEntity*> riders;
    for (int i = 0; i < 5; ++i) {
        riders.push_back(&w.Make("rifle", w.viewer, PackedCell(2 + i, 12)));
        attack.AddPassenger(truck, *riders.back());
    }
    SimEntity& outside = w.Make("rifle", w.viewer, PackedCell(10, 12));
    // Ports go by a rider's place in the list, wrapping at the number of ports: with three ports,
    // the rider at index 3 gets port 3 % 3 = 0 and the one at index 4 gets port 1.
    const std::vector<Int3Offset> expected = {ports->PortOffsets[0], ports->PortOffsets[1], ports->PortOffsets[2],
                                              ports->PortOffsets[0], ports->PortOffsets[1]};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(attack.PortOffsetOf(*riders[i]), expected[i]) << i;
    // An entity that is not a passenger gets the zero offset. All three ports differ from zero, so
    // the answer cannot be mistaken for a port.
    EXPECT_EQ(attack.PortOffsetOf(outside), Int3Offset());
    // With the first rider gone, the second moves from index 1 to index 0 and so to the first
    // port. Removing an entity that was never added changes nothing.
    attack.RemovePassenger(*riders[0]);
    attack.RemovePassenger(outside);
    EXPECT_EQ(attack.PortOffsetOf(*riders[1]), ports->PortOffsets[0]);
    EXPECT_EQ(attack.PortOffsetOf(*riders[0]), Int3Offset());
    EXPECT_TRUE(attack.PassengerArmaments().empty()) << "none of the riders has the armament";
}

TEST(PortFireAttack, OnlyEnabledArmamentsTurnTheirPassengerToTheTarget) {
    auto ports = std::make_shared<PortFireAttackConfig>();
    ports->PassengerArmament = "primary";
    ports->PortOffsets = {Int3Offset(100, 0, 0)};
    ports->EvaluateDefaultConditions();
    // Both rifles carry this mount, which is enabled only by the "armed" flag; just one of them is
    // granted it.
    auto gun = Common::Testing::MountOf(Common::Testing::HittingWeapon(8), "armed");
    CarrierWorld w({ports}, {gun});
    SimEntity& truck = w.Make("truck", w.viewer, PackedCell(6, 6));
    SimEntity& armed = w.Make("rifle", w.viewer, PackedCell(2, 12));
    SimEntity& idle = w.Make("rifle", w.viewer, PackedCell(3, 12));
    armed.GrantFlag("armed");
    w.Tick();
    PortFireAttack& attack = truck.Get<PortFireAttack>();
    attack.AddPassenger(truck, armed);
    attack.AddPassenger(truck, idle);
    // The disabled mount is listed too, so whether an armament is enabled has to be decided when
    // firing, not when the passenger is added.
    ASSERT_EQ(attack.PassengerArmaments().size(), 2u);
    // One reading serves for both riders: they are made alike and neither has turned yet.
    const TurnAngle before = idle.Get<Common::FacingMover>().Facing();
    attack.FireWeapons(truck, CommandTarget::Position(Int3Position(6 * 1024 + 512, 10 * 1024 + 512, 0)));
    EXPECT_EQ(idle.Get<Common::FacingMover>().Facing(), before);
    EXPECT_NE(armed.Get<Common::FacingMover>().Facing(), before);
}

TEST(PortFireAttack, APassengerHandedToAReplacementCarrierFiresWithTheNewCarriersNoticesOnly) {
    // Kept, a notice still bound to the old carrier shows in its recorder;
    // let go, the old carrier is freed and the sanitizer build catches a
    // call into it.
    for (const bool keepOld : {true, false}) {
        SCOPED_TRACE(keepOld ? "old carrier kept" : "old carrier freed");
        auto ports = std::make_shared<PortFireAttackConfig>();
        ports->PassengerArmament = "primary";
        ports->PortOffsets = {Int3Offset(100, 0, 0)};
        ports->EvaluateDefaultConditions();
        auto recorder = std::make_shared<Common::Testing::MadeBy>(
            [] { return std::make_unique<Common::Testing::AttackRecorder>(); });
        // The recorder sits on the truck and the gun on the rifle, so each shot counted is one the
        // carrier was told about by its passenger's mount.
        CarrierWorld w({ports, recorder}, {Common::Testing::MountOf(Common::Testing::HittingWeapon(8))});
        SimEntity& old = w.Make("truck", w.viewer, PackedCell(6, 6));
        SimEntity& rider = w.Make("rifle", w.viewer, PackedCell(2, 12));
        w.World().RemoveEntity(rider);
        w.HoldOf(old).Load(rider);
        w.Tick();
        const CommandTarget target = CommandTarget::Position(Int3Position(6 * 1024 + 512, 10 * 1024 + 512, 0));
        // Taken now: a destroyed entity's components cannot be looked up.
        const auto& oldRecorder = old.Get<Common::Testing::AttackRecorder>();
        // These references do not keep the old carrier alive. The attack is read before the
        // carrier can be freed, the recorder afterwards only in the pass that keeps it.
        const PortFireAttack& oldAttack = old.Get<PortFireAttack>();
        old.Get<PortFireAttack>().FireWeapons(old, target);
        ASSERT_EQ(oldRecorder.Shots.size(), 1u) << "the rider fires from the first carrier";

        // Transformed into a carrier of the same kind.
        auto replacement = std::make_shared<Common::EntityReplacement>();
        replacement->Entity = old.shared_from_this();
        auto settings = std::make_shared<Common::ReplacementSettings>();
        settings->NewKind = "truck";
        replacement->Settings = settings;
        std::shared_ptr<SimEntity> carrier;
        // The task runs at the end of the frame, inside the Tick below, so the locals it captures
        // by reference are still there.
        w.World().AddFrameEndTask([&](SimulationWorld& world) { carrier = replacement->Run(world); });
        w.Tick();
        ASSERT_NE(carrier, nullptr);
        // The replacement was not created by Make, so it is added by hand for the destructor to
        // take it down with the others.
        w.kept.push_back(carrier);
        ASSERT_TRUE(old.Destroyed());
        ASSERT_TRUE(w.HoldOf(*carrier).Carries(rider));
        EXPECT_TRUE(oldAttack.Passengers().empty());
        ASSERT_EQ(carrier->Get<PortFireAttack>().Passengers().size(), 1u);
        // The replacement holds a shared pointer to the old carrier. It has to go first, or
        // erasing the kept entry below would not free the carrier.
        replacement.reset();
        if (!keepOld) std::erase_if(w.kept, [&](const std::shared_ptr<SimEntity>& e) { return e.get() == &old; });

        // The pauses give the rider's weapon time to reload. The first shot went to the old
        // carrier and the two volleys here go to the new one, so the recorders should end at 1 and
        // 2.
        w.Tick(20);
        for (int32_t volley = 0; volley < 2; ++volley) {
            carrier->Get<PortFireAttack>().FireWeapons(*carrier, target);
            w.Tick(20);
        }
        EXPECT_EQ(carrier->Get<Common::Testing::AttackRecorder>().Shots.size(), 2u)
            << "the new carrier hears every shot";
        if (keepOld) {
            EXPECT_EQ(oldRecorder.Shots.size(), 1u) << "the old carrier hears none after the handover";
        }
    }
}

// Takes the passenger whose shot it hears out of the carrier's hold, as a
// shot that ends the ride would.
class UnloadOnShot final : public Object, public Common::AttackNotice {
public:
    // Nothing is done at this stage: the passenger has to leave after its shot, not before it.
    void PreparingAttack(SimEntity&, const CommandTarget&, Common::WeaponMount&, const Common::BarrelPose&) override {}
    void Attacking(SimEntity& carrier, const CommandTarget&, Common::WeaponMount& mount,
                   const Common::BarrelPose&) override {
        CarrierHold& hold = carrier.Get<CarrierHold>();
        // The mount's entity is the rider, not the carrier. The Carries check lets a further
        // notice for a rider already taken out pass without effect, and storing the result records
        // the order in which they left.
        if (hold.Carries(mount.Entity())) unloaded.push_back(hold.UnloadOne(&mount.Entity()));
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<UnloadOnShot>("CarrierTestUnloadOnShot").Interface<Common::AttackNotice>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    std::vector<std::shared_ptr<SimEntity>> unloaded;
};

// Each shot shortens the passenger list while the volley is still going through it. After the
// first rider leaves, the second moves from index 1 to index 0; a walk by index over the live list
// would then stop with the second rider unfired.
TEST(PortFireAttack, AShotThatUnloadsItsPassengerLeavesTheRestOfTheVolleyToFire) {
    auto ports = std::make_shared<PortFireAttackConfig>();
    ports->PassengerArmament = "primary";
    ports->PortOffsets = {Int3Offset(100, 0, 0), Int3Offset(-100, 0, 0)};
    ports->EvaluateDefaultConditions();
    auto gun = Common::Testing::MountOf(Common::Testing::HittingWeapon(8));
    gun->FlashSequence = "muzzle";
    auto unloader = std::make_shared<Common::Testing::MadeBy>([] { return std::make_unique<UnloadOnShot>(); });
    CarrierWorld w({ports, unloader}, {gun});
    SimEntity& truck = w.Make("truck", w.viewer, PackedCell(6, 6));
    std::vector<SimEntity*> riders;
    for (int32_t i = 0; i < 2; ++i) {
        riders.push_back(&w.Make("rifle", w.viewer, PackedCell(2 + i, 12)));
        w.World().RemoveEntity(*riders.back());
        w.HoldOf(truck).Load(*riders.back());
    }
    w.Tick();
    PortFireAttack& attack = truck.Get<PortFireAttack>();
    ASSERT_EQ(attack.PassengerArmaments().size(), 2u);
    attack.FireWeapons(truck, CommandTarget::Position(Int3Position(6 * 1024 + 512, 10 * 1024 + 512, 0)));
    const std::vector<std::shared_ptr<SimEntity>>& unloaded = truck.Get<UnloadOnShot>().unloaded;
    ASSERT_EQ(unloaded.size(), 2u) << "both riders fired, each out of the hold after its shot";
    // The order matters as well as the number: riders fire, and so leave, in the order they were
    // loaded.
    EXPECT_EQ(unloaded[0].get(), riders[0]);
    EXPECT_EQ(unloaded[1].get(), riders[1]);
    EXPECT_TRUE(attack.Passengers().empty());
    EXPECT_TRUE(attack.PassengerArmaments().empty());
}

// A rider on a ground mover has no placement of its own: it is put at its
// port all the same, so that its short-ranged weapon measures from there,
// not from where it boarded far away, and fires.
TEST(PortFireAttack, ARiderOnAGroundMoverFiresFromItsPortNotFromWhereItBoarded) {
    auto ports = std::make_shared<PortFireAttackConfig>();
    ports->PassengerArmament = "primary";
    ports->PortOffsets = {Int3Offset(100, 0, 0)};
    ports->EvaluateDefaultConditions();
    // The reach of 2 cells, 2048 units, separates the two positions. The target is one cell, 1024
    // units, from the truck's centre, but 4 cells across and 6 down from where the rider boarded,
    // about 7384 units.
    auto gun = Common::Testing::MountOf(Common::Testing::HittingWeapon(2));
    CarrierWorld w({ports}, {gun});
    SimEntity& truck = w.Make("truck", w.viewer, PackedCell(6, 6));
    SimEntity& rider = w.Make("rifle", w.viewer, PackedCell(2, 13));
    w.World().RemoveEntity(rider);
    w.HoldOf(truck).Load(rider);
    w.Tick();
    PortFireAttack& attack = truck.Get<PortFireAttack>();
    ASSERT_EQ(attack.PassengerArmaments().size(), 1u);
    const CommandTarget target = CommandTarget::Position(Int3Position(6 * 1024 + 512, 7 * 1024 + 512, 0));
    // Guards the setup: if the target were in reach from the boarding cell, the shot would prove
    // nothing about the port.
    ASSERT_FALSE(target.IsInRange(rider.CenterPosition(), WorldLength(2048))) << "out of reach where it boarded";
    attack.FireWeapons(truck, target);
    EXPECT_TRUE(target.IsInRange(rider.CenterPosition(), WorldLength(2048)));
    EXPECT_TRUE(truck.CenterPosition() != rider.CenterPosition()) << "at the port, beside the centre";
    EXPECT_TRUE(attack.PassengerArmaments()[0]->IsCoolingDown()) << "it fired";
    // The rider remains in the hold and out of the world all this time, so its weapon has to be
    // ticked there for the cooldown to run out.
    for (int i = 0; i < 40; ++i) w.Tick();
    EXPECT_FALSE(attack.PassengerArmaments()[0]->IsCoolingDown()) << "reloaded inside";
}

// An empty port list is the error, not the value of a port: a single port at the carrier's centre,
// with a zero offset, is accepted.
TEST(PortFireAttack, ARuleWithoutPortsIsRefused) {
    PortFireAttackConfig config;
    EXPECT_THROW(config.Validate("bunker"), ContentError);
    config.PortOffsets = {Int3Offset()};
    EXPECT_NO_THROW(config.Validate("bunker"));
}

// Only a passenger whose owner is neither the building's own nor allied to it makes the building
// change hands. In the other two cases the owner stays the same throughout.
TEST(OccupantOwnership, ABuildingTakesAnOutsiderOwnerAndGoesHomeWithTheLastOneOut) {
    struct Case {
        const char* name;
        bool viewerHome; // else the enemy's
        bool allyEnters; // else the viewer's rifles
        bool switches;
    };
    const Case cases[] = {
        {"an outsider takes it", false, false, true},
        {"its own owner's passenger", true, false, false},
        {"an ally's passenger", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CarrierWorld w;
        ParticipantObject* home = c.viewerHome ? w.viewer : w.enemy;
        ParticipantObject* riders = c.allyEnters ? w.ally : w.viewer;
        SimEntity& bunker = w.Make("bunker", home, PackedCell(6, 6));
        SimEntity& a = w.Make("rifle", riders, PackedCell(3, 3));
        SimEntity& b = w.Make("rifle", riders, PackedCell(3, 4));
        w.Tick();
        CarrierHold& hold = w.HoldOf(bunker);
        hold.Load(a);
        hold.Load(b);
        // Read before any tick: the switch happens within Load, not at the end of the frame.
        EXPECT_EQ(bunker.Owner(), c.switches ? riders : home);
        // Moves on to a new frame, so that the unloading is not in the same frame as the switch
        // made by loading.
        w.Tick();
        hold.UnloadOne(nullptr);
        EXPECT_EQ(bunker.Owner(), c.switches ? riders : home) << "one is still inside";
        hold.UnloadOne(nullptr);
        EXPECT_EQ(bunker.Owner(), home);
        // The building's own switches must leave the remembered home alone, or it would have no
        // owner to go back to.
        EXPECT_EQ(bunker.Get<OccupantOwnership>().HomeOwner(), home);
    }
}

// The home stays put for the rest of a frame in which the component itself switched the owner.
// Loading the viewer's rifle switches the enemy's bunker, so the change to the ally in that frame
// leaves the enemy as home.
TEST(OccupantOwnership, AnotherOwnerChangeInTheFrameOfAnOwnSwitchIsNotTheNewHome) {
    CarrierWorld w;
    SimEntity& bunker = w.Make("bunker", w.enemy, PackedCell(6, 6));
    SimEntity& rifle = w.Make("rifle", w.viewer, PackedCell(3, 3));
    w.Tick();
    w.HoldOf(bunker).Load(rifle);
    bunker.ChangeOwner(w.ally);
    EXPECT_EQ(bunker.Get<OccupantOwnership>().HomeOwner(), w.enemy);
    // The tick ends that frame; from here a change of owner from outside counts again and sets the
    // home to the ally.
    w.Tick();
    bunker.ChangeOwner(w.ally);
    EXPECT_EQ(bunker.Get<OccupantOwnership>().HomeOwner(), w.ally) << "a later change is";
}

} // namespace PortsAndOwnershipTests
} // namespace Veltor::Yarv2
