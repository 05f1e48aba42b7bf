/*
 * Plays out control links between a truck's ControlSource and the ControlledEntity of its targets,
 * watching owner, master, flag levels and the truck's list. A hit starts a link and hands the
 * target to the truck's owner; a newer capture, a release or a change of owner ends it. The
 * target's side changes at once, while an entry whose link ended on its own stays in the truck's
 * list until the frame ends, so several tests look both before and after a Tick. The last test
 * compares the sync hashes of two worlds.
 */
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Yarv2/Control/ControlSource.h"
#include "Veltor.Mods.Yarv2/Control/ControlledEntity.h"

#include "Veltor.Mods.Yarv2/Carrying/CarrierWorld.h"
#include "Veltor.Mods.Yarv2/Control/ControlWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Yarv2 {
namespace ControlTests {

using Testing::CarrierWorld;
using Testing::ControlWorld;

// The defaults are capacity 1 with discarding of the oldest.
TEST(ControlSource, WithTheDefaultsASecondCaptureRevertsTheFirst) {
    ControlWorld t;
    SimEntity& truck = t.Truck();
    SimEntity& first = t.Rifle(4);
    SimEntity& second = t.Rifle(8);
    // Hit calls OnAttacking directly, so no weapon is fired and no time passes.
    ControlWorld::Hit(truck, first);
    EXPECT_EQ(first.Owner(), t.w.viewer);
    EXPECT_EQ(ControlWorld::LinkOf(first).Master().get(), &truck);
    EXPECT_EQ(ControlWorld::LinkOf(first).HomeOwner(), t.w.enemy);
    EXPECT_EQ(CarrierWorld::Level(first, "controlled"), 1);
    EXPECT_EQ(CarrierWorld::Level(truck, "controlling"), 1);

    ControlWorld::Hit(truck, second);
    EXPECT_EQ(first.Owner(), t.w.enemy) << "the oldest goes home";
    EXPECT_EQ(ControlWorld::LinkOf(first).Master(), nullptr);
    EXPECT_EQ(CarrierWorld::Level(first, "controlled"), 0);
    EXPECT_EQ(second.Owner(), t.w.viewer);
    // Within the frame the list can be longer than the capacity, here two entries for a capacity
    // of 1. Code that counts entries must not take an entry as proof of a live link.
    EXPECT_EQ(ControlWorld::Listed(truck), (std::vector<SimEntity*>{&first, &second})) << "until the frame ends";
    t.w.Tick();
    EXPECT_EQ(ControlWorld::Listed(truck), (std::vector<SimEntity*>{&second}));
    // The truck holds one level per entity it controls, so the discarded link's level has to be
    // given back.
    EXPECT_EQ(CarrierWorld::Level(truck, "controlling"), 1);
}

// Without discarding, a full list wins over a new target: the third rifle is not linked at all and
// keeps its owner.
TEST(ControlSource, AFullListWithoutDiscardingIgnoresNewTargets) {
    ControlWorld t(2, false);
    SimEntity& truck = t.Truck();
    SimEntity& a = t.Rifle(3);
    SimEntity& b = t.Rifle(5);
    SimEntity& c = t.Rifle(7);
    for (SimEntity* e : {&a, &b, &c}) ControlWorld::Hit(truck, *e);
    t.w.Tick();
    EXPECT_EQ(ControlWorld::Listed(truck), (std::vector<SimEntity*>{&a, &b}));
    EXPECT_EQ(c.Owner(), t.w.enemy);
    EXPECT_EQ(CarrierWorld::Level(truck, "controlling"), 2);
}

TEST(ControlSource, TakesOnlyValidEnemyEntitiesHitByItsArmaments) {
    struct Case {
        const char* name;
        const char* kind;
        bool allied;
        const char* armament;
    };
    // Each row breaks one condition and meets the others, so a failure points at one check.
    const Case cases[] = {
        {"another armament", "rifle", false, "primary"},
        {"an ally", "rifle", true, "mind"},
        {"a kind without the controlled part", "heavy", false, "mind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ControlWorld t;
        SimEntity& truck = t.Truck();
        SimEntity& victim = t.w.Make(c.kind, c.allied ? t.w.ally : t.w.enemy, PackedCell(8, 8));
        ParticipantObject* before = victim.Owner();
        // The "heavy" victim has no ControlledEntity, so the source must test for the part before
        // using it.
        EXPECT_NO_THROW(ControlWorld::Hit(truck, victim, c.armament));
        EXPECT_EQ(victim.Owner(), before);
        EXPECT_TRUE(ControlWorld::Listed(truck).empty());
        EXPECT_EQ(CarrierWorld::Level(truck, "controlling"), 0);
    }
    ControlWorld t;
    SimEntity& truck = t.Truck();
    // A target that is a position carries no entity, even with the right armament.
    ControlWorld::SourceOf(truck).OnAttacking(truck, CommandTarget::Position(truck.CenterPosition()), "mind");
    EXPECT_TRUE(ControlWorld::Listed(truck).empty()) << "terrain";
}

TEST(ControlledEntity, ReleasedAfterItsHomeOwnerLostGoesToTheFallbackOwner) {
    struct Case {
        const char* name;
        int32_t outcome;
        const char* fallback;
        bool toFallback;
    };
    // The fallback applies only if the home owner has lost and the name belongs to a participant.
    // With "Nobody" the entity still goes to its home owner, so a wrong name never leaves it
    // without one. "Multi1" is the ally.
    const Case cases[] = {
        {"home owner playing", 0, "Multi1", false},
        {"home owner lost", 2, "Multi1", true},
        {"lost, no such participant", 2, "Nobody", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ControlWorld t;
        // The riflemen's shared configuration is changed before the rifle is made.
        t.controlled->FallbackOwner = c.fallback;
        SimEntity& truck = t.Truck();
        SimEntity& rifle = t.Rifle(4);
        ControlWorld::Hit(truck, rifle);
        // The outcome changes after the capture, so it has to be looked up on release and not
        // remembered from the time of the link.
        t.w.enemy->SetOutcome(c.outcome);
        ControlWorld::SourceOf(truck).ReleaseAll(truck);
        EXPECT_EQ(rifle.Owner(), c.toFallback ? t.w.ally : t.w.enemy);
        EXPECT_EQ(ControlWorld::LinkOf(rifle).Master(), nullptr);
        EXPECT_EQ(CarrierWorld::Level(truck, "controlling"), 0);
    }
}

TEST(ControlledEntity, AnOwnerChangeByOtherMeansEndsControlAtTheFrameEnd) {
    ControlWorld t;
    SimEntity& truck = t.Truck();
    SimEntity& rifle = t.Rifle(4);
    ControlWorld::Hit(truck, rifle);
    // Runs the frame end of the capture, so that the link's own change of owner is over and the
    // next one counts as coming from elsewhere.
    t.w.Tick();
    ASSERT_EQ(ControlWorld::Listed(truck).size(), 1u);
    EXPECT_FALSE(ControlWorld::LinkOf(rifle).ChangingOwner()) << "the marker lasts one frame";

    rifle.ChangeOwner(t.w.ally);
    EXPECT_EQ(ControlWorld::LinkOf(rifle).Master(), nullptr);
    // Ending the link this way must not send the rifle to its home owner, or a capture by a third
    // side would be undone.
    EXPECT_EQ(rifle.Owner(), t.w.ally) << "the capture keeps its owner";
    EXPECT_EQ(CarrierWorld::Level(rifle, "controlled"), 0);
    EXPECT_EQ(ControlWorld::Listed(truck).size(), 1u);
    t.w.Tick();
    EXPECT_TRUE(ControlWorld::Listed(truck).empty());
    EXPECT_EQ(CarrierWorld::Level(truck, "controlling"), 0);
}

// Losing the controller releases the whole list immediately, unlike a single link that ends, whose
// entry waits for the frame end.
TEST(ControlSource, AControllerThatChangesOwnerLetsEveryoneGo) {
    ControlWorld t(0);
    SimEntity& truck = t.Truck();
    SimEntity& a = t.Rifle(3);
    SimEntity& b = t.Rifle(5);
    ControlWorld::Hit(truck, a);
    ControlWorld::Hit(truck, b);
    t.w.Tick();
    ASSERT_EQ(ControlWorld::Listed(truck).size(), 2u) << "capacity 0 holds any number";
    truck.ChangeOwner(t.w.ally);
    EXPECT_TRUE(ControlWorld::Listed(truck).empty());
    EXPECT_EQ(a.Owner(), t.w.enemy);
    EXPECT_EQ(b.Owner(), t.w.enemy);
    EXPECT_EQ(CarrierWorld::Level(truck, "controlling"), 0);
    // Runs whatever was put off to the frame end against a list that is already empty.
    t.w.Tick();
}

TEST(ControlSource, AnEntityReleasedAndTakenAgainInOneFrameStaysControlledAndListedOnce) {
    ControlWorld t(2);
    SimEntity& truck = t.Truck();
    SimEntity& rifle = t.Rifle(4);
    ControlWorld::Hit(truck, rifle);
    t.w.Tick();
    // The release leaves work for the frame end, and the new hit links the same pair before it
    // runs. That late clean-up must recognise the newer link, or it would drop the entry and the
    // flag of a live one.
    ControlWorld::SourceOf(truck).ReleaseAll(truck);
    ControlWorld::Hit(truck, rifle);
    t.w.Tick();
    EXPECT_EQ(ControlWorld::Listed(truck), (std::vector<SimEntity*>{&rifle}));
    EXPECT_EQ(ControlWorld::LinkOf(rifle).Master().get(), &truck) << "the end of the old link leaves the new one";
    EXPECT_EQ(CarrierWorld::Level(truck, "controlling"), 1);
}

TEST(ControlledEntity, TheHomeOwnerRetakingItsEntityKeepsNoControl) {
    ControlWorld t;
    SimEntity& truck = t.Truck();
    SimEntity& rifle = t.Rifle(4, t.w.viewer);
    // Link is called directly to get past the source's enemy check. The rifle already belongs to
    // the truck's owner, so home owner and new owner are the same and no control remains.
    ControlWorld::LinkOf(rifle).Link(rifle, truck);
    EXPECT_EQ(ControlWorld::LinkOf(rifle).Master(), nullptr);
    EXPECT_EQ(CarrierWorld::Level(rifle, "controlled"), 0);
}

TEST(ControlSyncHash, DesyncIsDetected) {
    struct Side {
        // Without flags the two sides cannot differ by a flag level, so only the components can
        // make the hashes differ. The initializers use t, which therefore has to stay declared
        // before the two pointers.
        Side() : t(1, true, false), truck(&t.Truck()), rifle(&t.Rifle(4)) {}
        ControlWorld t;
        SimEntity* truck;
        SimEntity* rifle;
    };
    Side first, second;
    // Equal hashes over three frames show that the sides start alike, without which the difference
    // at the end would prove nothing.
    for (int frame = 0; frame < 3; ++frame) {
        first.t.w.Tick();
        second.t.w.Tick();
        ASSERT_EQ(first.t.w.World().SyncHash(), second.t.w.World().SyncHash()) << "frame " << frame;
    }
    // Only the links differ: the owner is put back on the one side.
    ControlWorld::SourceOf(*second.truck)
        .OnAttacking(*second.truck, CommandTarget::Entity(second.rifle->shared_from_this()), "mind");
    // SetOwner puts the owner back and leaves the link standing; a ChangeOwner from outside would
    // end the link this test wants to see in the hash.
    second.rifle->SetOwner(second.t.w.enemy);
    first.t.w.Tick();
    second.t.w.Tick();
    EXPECT_NE(first.t.w.World().SyncHash(), second.t.w.World().SyncHash()) << "the hash misses the control link";
}

} // namespace ControlTests
} // namespace Veltor::Yarv2
