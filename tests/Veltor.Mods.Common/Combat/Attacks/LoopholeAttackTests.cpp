/*
 * Exercises an attack in which passengers fire out of a carrier through ports, each with an
 * offset, a yaw and an arc. The scene builds a carrier, a victim and several passenger kinds; a
 * passenger takes part once the attack component has been told that it entered. Firing then looks
 * for a port that covers the target's direction, moves and turns the passenger to it, and fires
 * its mounts. The shots show up in the carrier's recorder although the mounts belong to the
 * passengers, and that is how the tests tell who fired.
 */
#include "Veltor.Mods.Common/Combat/Attacks/LoopholeAttackComponent.h"
#include "Veltor.Mods.Common/Combat/Attacks/LoopholeAttackComponentConfig.h"

#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"

#include "../AttackWorld.h"
#include "../ShotWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace LoopholeAttackTests {

using namespace Testing;

const Int3Position CarrierAt(1536, 1536, 0);
// The victim is 2048 away on the same y, within the 3 cells given to the weapons, so range is
// never the reason why a shot is missing.
const Int3Position EastVictim(1536 + 2048, 1536, 0);

// A passenger's position that the carrier may move.
class PlacedSpot final : public Object, public PositionSource, public DefaultVisibility, public PassengerPlacement {
public:
    explicit PlacedSpot(Int3Position at) : At(at) {}
    // Shifting by 10 divides by 1024, the size of a cell: 1536 gives cell 1.
    PackedCell Location() const override { return PackedCell(At.X >> 10, At.Y >> 10, 0); }
    Int3Position CenterPosition() const override { return At; }
    // Visible to everyone, so a missing shot never comes down to sight.
    bool IsVisibleTo(const SimEntity&, const ParticipantObject*) const override { return true; }
    // Keeps the position it was given, so a test can read back where firing has put the passenger.
    void PlaceAt(Int3Position position) override { At = position; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<PlacedSpot>("LoopholeTestSpot")
                                          .Interface<PositionSource>()
                                          .Interface<DefaultVisibility>()
                                          .Interface<PassengerPlacement>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    Int3Position At;
};

// The reload of 50 is shorter than the 60 ticks that one test waits, so the mounts can fire a
// second time there. The cast is unchecked and relies on MountOf returning a WeaponMountConfig.
std::shared_ptr<ComponentConfig> MountOfGroup(const std::string& group) {
    auto weapon = HittingWeapon(3);
    weapon->ReloadDelay = 50;
    auto mount = std::static_pointer_cast<WeaponMountConfig>(MountOf(weapon));
    mount->GroupName = group;
    return mount;
}

std::shared_ptr<ComponentConfig> FlashingMount(const std::string& sequence) {
    auto mount = std::static_pointer_cast<WeaponMountConfig>(MountOfGroup("primary"));
    mount->FlashSequence = sequence;
    return mount;
}

// Adds one entry to each of the three lists for every yaw, which keeps them equally long;
// BuildLoopholes throws on unequal or empty lists, so at least one yaw is needed. All ports share
// the offset and the arc.
std::shared_ptr<LoopholeAttackComponentConfig> Ports(std::vector<int32_t> yaws, int32_t arc) {
    auto config = std::make_shared<LoopholeAttackComponentConfig>();
    for (int32_t yaw : yaws) {
        config->LoopholeOffsets.push_back(Int3Offset(100, 0, 0));
        config->LoopholeYaws.push_back(TurnAngle(yaw));
        config->LoopholeArcs.push_back(TurnAngle(arc));
    }
    config->BuildLoopholes();
    return config;
}

struct LoopholeScene {
    ShotSequences sequences;
    // Has to be set before Build, which reads it once to decide whether the world gets the
    // sequences that a muzzle flash is played from.
    bool shown = false;

    void Build(std::shared_ptr<LoopholeAttackComponentConfig> config, Int3Position victimAt = EastVictim) {
        AddArmedKind(w, "carrier", CarrierAt,
                     {config, Made([] { return std::make_unique<TestFacing>(TurnAngle(0)); }),
                      Made([] { return std::make_unique<AttackRecorder>(); })});
        // Each rider kind carries two mounts of its group, so weapon and shot counts go up by two
        // for every rider that may fire.
        for (const std::string group : {"primary", "secondary", "hidden"}) {
            w.AddDescriptor("rider-" + group,
                            {Made([] { return std::make_unique<PlacedSpot>(CarrierAt); }), MountOfGroup(group),
                             MountOfGroup(group), Made([] { return std::make_unique<TestFacing>(TurnAngle(0)); })});
        }
        // The flash plays the "fly" sequence of the passenger kind's image.
        w.AddDescriptor("shell", {Made([] { return std::make_unique<PlacedSpot>(CarrierAt); }), FlashingMount("fly")});
        AddArmedKind(w, "victim", victimAt, {});
        if (shown) w.worldParts.push_back([this] { return sequences.Part(); });
        w.Start();
        w.World().SetLocalParticipant(w.viewer);
        carrier = w.Described("carrier", w.viewer);
        victim = w.Described("victim", w.enemy);
    }
    // Sends the entry notice straight to the attack component, with no boarding involved. The
    // group must be one of the three that Build registers.
    SimEntity* Board(const std::string& group) {
        SimEntity* rider = w.Described("rider-" + group, w.viewer);
        Attack().OnPassengerEntered(*carrier, *rider);
        return rider;
    }
    LoopholeAttackComponent& Attack() const { return carrier->Get<LoopholeAttackComponent>(); }
    CommandTarget Victim() const { return CommandTarget::Entity(victim->shared_from_this()); }
    const std::vector<AttackRecorder::Shot>& Shots() const { return carrier->Get<AttackRecorder>().Shots; }

    RulesWorld w;
    SimEntity* carrier = nullptr;
    SimEntity* victim = nullptr;
};

TEST(LoopholeAttackTests, UnequalOrEmptyPortListsFailToLoad) {
    struct Case {
        size_t offsets, yaws, arcs;
        bool loads;
    };
    const std::vector<Case> cases = {{2, 2, 2, true}, {0, 0, 0, false}, {2, 1, 2, false}, {2, 2, 3, false}};
    for (size_t i = 0; i < cases.size(); ++i) {
        LoopholeAttackComponentConfig config;
        // Only the lengths matter here, so the entries keep their default values.
        config.LoopholeOffsets.resize(cases[i].offsets);
        config.LoopholeYaws.resize(cases[i].yaws);
        config.LoopholeArcs.resize(cases[i].arcs);
        if (cases[i].loads) {
            config.BuildLoopholes();
            EXPECT_EQ(config.Loopholes.size(), cases[i].offsets) << "case " << i;
        } else {
            EXPECT_THROW(config.BuildLoopholes(), ContentError) << "case " << i;
        }
    }
}

TEST(LoopholeAttackTests, OnlyAPortWhoseArcCoversTheYawIsPicked) {
    LoopholeScene scene;
    // The ports look along 0 and 512 and cover 128 to either side. A yaw of 500 is 12 away from
    // the second and far outside the first.
    scene.Build(Ports({0, 512}, 128));
    // Asked ten times, so a pick that varied between the ports would show.
    for (int32_t i = 0; i < 10; ++i) {
        const std::optional<Loophole> port = scene.Attack().PickLoophole(*scene.carrier, TurnAngle(500));
        ASSERT_TRUE(port.has_value());
        EXPECT_EQ(port->Yaw, TurnAngle(512));
    }
    // The arc is measured around the circle: 1000 is 24 short of the full turn of 1024, which lies
    // within 128 of the port at 0.
    EXPECT_EQ(scene.Attack().PickLoophole(*scene.carrier, TurnAngle(1000))->Yaw, TurnAngle(0)); // across 0
    // 256 is a quarter turn away from both ports, twice the arc, so neither covers it.
    EXPECT_FALSE(scene.Attack().PickLoophole(*scene.carrier, TurnAngle(256)).has_value());
}

TEST(LoopholeAttackTests, PassengersFireThroughThePortTowardTheTarget) {
    LoopholeScene scene;
    const TurnAngle east = Int3Offset(1024, 0, 0).Yaw();
    scene.Build(Ports({east.Angle()}, 16));
    SimEntity* rider = scene.Board("primary");
    SimEntity* idle = scene.Board("hidden"); // not one of the weapon groups
    EXPECT_EQ(scene.Attack().Passengers().size(), 2U);
    // The two weapons are both the primary rider's. The hidden one counts as a passenger, but its
    // mounts are not taken up.
    EXPECT_EQ(scene.Attack().PassengerWeapons().size(), 2U);

    scene.Attack().FireWeapons(*scene.carrier, scene.Victim());
    ASSERT_EQ(scene.Shots().size(), 2U);
    for (const AttackRecorder::Shot& shot : scene.Shots()) EXPECT_EQ(&shot.Mount->Entity(), rider);
    // The rider started out with a facing of 0, so this shows that firing turned it toward the
    // target.
    EXPECT_EQ(rider->Get<TestFacing>().Facing(), east);
    EXPECT_EQ(rider->Get<PlacedSpot>().At, CarrierAt + Int3Offset(100, 0, 0));
    // Only a passenger that fires is moved to the port; the other keeps the carrier's position.
    EXPECT_EQ(idle->Get<PlacedSpot>().At, CarrierAt);

    // Leaving takes the passenger's mounts along.
    scene.Attack().OnPassengerExited(*scene.carrier, *rider);
    EXPECT_TRUE(scene.Attack().PassengerWeapons().empty());
    EXPECT_EQ(scene.Attack().Passengers().size(), 1U);
}

TEST(LoopholeAttackTests, WithoutACoveringPortNoWeaponFires) {
    LoopholeScene scene;
    scene.Build(Ports({512}, 64)); // faces west, the victim is east
    scene.Board("primary");
    scene.Board("secondary");
    // All four mounts are known before firing, so the missing shots are due to the port and not to
    // an empty list.
    ASSERT_EQ(scene.Attack().PassengerWeapons().size(), 4U);
    scene.Attack().FireWeapons(*scene.carrier, scene.Victim());
    EXPECT_TRUE(scene.Shots().empty());
}

TEST(LoopholeAttackTests, APassengerDestroyedWithoutLeavingIsDroppedBeforeFiring) {
    LoopholeScene scene;
    scene.Build(Ports({Int3Offset(1024, 0, 0).Yaw().Angle()}, 16));
    SimEntity* lost = scene.Board("primary");
    SimEntity* kept = scene.Board("secondary");
    // No exit notice is sent and no tick runs in between, so FireWeapons itself has to drop the
    // lost passenger and its two mounts before it uses the list.
    lost->Destroy();
    scene.Attack().FireWeapons(*scene.carrier, scene.Victim());
    ASSERT_EQ(scene.Attack().Passengers().size(), 1U);
    EXPECT_EQ(scene.Attack().Passengers()[0].Entity.get(), kept);
    EXPECT_EQ(scene.Attack().PassengerWeapons().size(), 2U);
    ASSERT_EQ(scene.Shots().size(), 2U);
    for (const AttackRecorder::Shot& shot : scene.Shots()) EXPECT_EQ(&shot.Mount->Entity(), kept);
}

TEST(LoopholeAttackTests, APassengerOfACarrierThatWentCallsNoneOfItsNoticesAgain) {
    // A carrier replaced by another hands its passengers on without an exit
    // notice; once it is gone, their mounts must not call into it. The test
    // keeps the gone carrier, so a call would show in its recorder.
    LoopholeScene scene;
    scene.Build(Ports({Int3Offset(1024, 0, 0).Yaw().Angle()}, 16));
    SimEntity* rider = scene.Board("primary");
    scene.Attack().FireWeapons(*scene.carrier, scene.Victim());
    // This reference and the one to the attack component are used after the carrier is destroyed,
    // which works only as long as the scene still holds the entity.
    const AttackRecorder& recorder = scene.carrier->Get<AttackRecorder>();
    ASSERT_EQ(recorder.Shots.size(), 2U);
    const LoopholeAttackComponent& attack = scene.Attack();
    scene.carrier->Destroy();
    scene.w.World().Tick();
    ASSERT_TRUE(scene.carrier->Disposed());
    EXPECT_TRUE(attack.Passengers().empty());
    EXPECT_TRUE(attack.PassengerWeapons().empty());

    // 60 ticks outlast the reload of 50, so both mounts are ready again.
    for (int32_t tick = 0; tick < 60; ++tick) scene.w.World().Tick();
    int32_t fired = 0;
    // The rider's mounts are fired directly, without the carrier's attack. Both go off while the
    // recorder stays at its 2 earlier shots, which shows that the mounts have let go of the
    // carrier.
    for (WeaponMount& mount : rider->All<WeaponMount>())
        if (mount.TryFire(*rider, rider->GetOrDefault<FacingMover>(), scene.Victim())) ++fired;
    EXPECT_EQ(fired, 2) << "the passenger's mounts still fire";
    EXPECT_EQ(recorder.Shots.size(), 2U) << "the gone carrier hears none of them";
}

TEST(LoopholeAttackTests, AMuzzleFlashPlaysOnceAtThePortAndGoes) {
    LoopholeScene scene;
    scene.shown = true;
    scene.Build(Ports({Int3Offset(1024, 0, 0).Yaw().Angle()}, 16));
    scene.Board("primary"); // no flash sequence
    SimEntity* gunner = scene.w.Described("shell", scene.w.viewer);
    scene.Attack().OnPassengerEntered(*scene.carrier, *gunner);
    scene.Attack().FireWeapons(*scene.carrier, scene.Victim());
    // Two shots come from the primary rider and one from the gunner's single mount. Only that
    // mount names a flash sequence, hence one flash for three shots.
    ASSERT_EQ(scene.Shots().size(), 3U);
    ASSERT_EQ(scene.Attack().MuzzleFlashes().size(), 1U);
    EXPECT_EQ(scene.Attack().MuzzleFlashes()[0]->Position, CarrierAt + Int3Offset(100, 0, 0));
    EXPECT_EQ(scene.Attack().MuzzleFlashes()[0]->Animation->Image(), "shell");
    int32_t ticks = 0;
    // The limit of 10 ends the loop should the flash never finish.
    while (!scene.Attack().MuzzleFlashes().empty() && ticks < 10) {
        scene.w.World().Tick();
        ++ticks;
    }
    EXPECT_TRUE(scene.Attack().MuzzleFlashes().empty());
    EXPECT_EQ(ticks, 3); // the three frames of the sequence, once

    // Without shown sequences nothing is played.
    LoopholeScene hidden;
    hidden.Build(Ports({Int3Offset(1024, 0, 0).Yaw().Angle()}, 16));
    SimEntity* other = hidden.w.Described("shell", hidden.w.viewer);
    hidden.Attack().OnPassengerEntered(*hidden.carrier, *other);
    hidden.Attack().FireWeapons(*hidden.carrier, hidden.Victim());
    // The shot itself does not depend on the flash: it is still fired when there are no sequences
    // to play.
    EXPECT_EQ(hidden.Shots().size(), 1U);
    EXPECT_TRUE(hidden.Attack().MuzzleFlashes().empty());
}

} // namespace LoopholeAttackTests
} // namespace Veltor::Common
