/*
 * Checks how a truck conceals itself after a quiet time, what reveals it, and whom it then appears
 * to belong to. Concealment keeps the countdown and the disguise, while ApparentOwner answers from
 * them, depending on who looks or, for the rules, on no viewer at all. Most tests therefore first
 * tick past the initial delay of 25 and only then move, damage or question the truck. Other tests
 * compare worlds or local participants, because the answers used by the rules and the
 * synchronisation hash have to be the same on each machine. The last one finds the config types by
 * the module order of a manifest.
 */
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Combat/Targeting/AutoTargetConfig.h"
#include "Veltor.Mods.Common/Combat/Targeting/TargetPriorityRule.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Helpers/EntityRelations.h"
#include "Veltor.Mods.Common/RegisterTypes.h"
#include "Veltor.Mods.Common/Transport/Cargo/PassengerCellPlacement.h"
#include "Veltor.Mods.Yarv2/Concealment/ApparentOwner.h"
#include "Veltor.Mods.Yarv2/Concealment/ApparentOwnerConfig.h"
#include "Veltor.Mods.Yarv2/Concealment/Concealment.h"
#include "Veltor.Mods.Yarv2/Concealment/ConcealmentConfig.h"
#include "Veltor.Mods.Yarv2/RegisterTypes.h"

#include "TestSupport/Content/MemoryPackage.h"
#include "Veltor.Mods.Common/Combat/AttackWorld.h"
#include "Veltor.Mods.Yarv2/Carrying/CarrierWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace Veltor::Yarv2 {
namespace ConcealmentTests {

using Testing::CarrierWorld;

// Trucks that conceal (holding "concealed") and show "Multi1" as their
// owner meanwhile.
struct ConcealWorld {
    explicit ConcealWorld(int32_t revealOn = 285) : w(Parts(revealOn), {}) {}

    // Runs while the world member is being constructed. The config handed over stays shared with
    // the fixture, so a test can still change it before it makes a truck.
    std::vector<std::shared_ptr<ComponentConfig>> Parts(int32_t revealOn) {
        conceal->ConcealedFlag = "concealed";
        conceal->DisguiseOwner = "Multi1";
        conceal->RevealOn = revealOn;
        conceal->EvaluateDefaultConditions();
        return {conceal, std::make_shared<ApparentOwnerConfig>()};
    }
    // Without arguments the truck belongs to the viewer and stands at (6, 6); tests with a second
    // truck give that one a cell of its own.
    SimEntity& Truck(ParticipantObject* owner = nullptr, PackedCell cell = PackedCell(6, 6)) {
        return w.Make("truck", owner != nullptr ? owner : w.viewer, cell);
    }
    static Concealment& Of(SimEntity& e) { return e.Get<Concealment>(); }

    // Must stay declared before the world: members are initialised in this order, and Parts
    // already writes to the config while the world is built.
    std::shared_ptr<ConcealmentConfig> conceal = std::make_shared<ConcealmentConfig>();
    CarrierWorld w;
};

TEST(Concealment, WithTheDefaultsItConcealsTwentyFiveTicksAfterCreation) {
    ConcealWorld t;
    SimEntity& truck = t.Truck();
    Concealment& c = ConcealWorld::Of(truck);
    EXPECT_FALSE(c.IsConcealed());
    // 24 ticks are one short of the delay; the next tick conceals the truck and grants the flag.
    t.w.Tick(24);
    EXPECT_FALSE(c.IsConcealed());
    EXPECT_EQ(CarrierWorld::Level(truck, "concealed"), 0);
    t.w.Tick();
    EXPECT_TRUE(c.IsConcealed());
    EXPECT_TRUE(c.HoldsConcealment());
    EXPECT_EQ(CarrierWorld::Level(truck, "concealed"), 1);
    // "Multi1" is the name of the ally, so the disguise resolves to that participant.
    EXPECT_EQ(c.DisguisedOwner(), t.w.ally);

    c.Reveal();
    // The tick after the reveal lets the flag follow the state before it is read.
    t.w.Tick();
    EXPECT_FALSE(c.IsConcealed());
    EXPECT_EQ(CarrierWorld::Level(truck, "concealed"), 0) << "revealed, the flag goes";
    EXPECT_EQ(c.DisguisedOwner(), nullptr);
}

TEST(Concealment, WithTheMoveBitItConcealsTwentyFiveTicksAfterItsLastMove) {
    ConcealWorld t(285 | ConcealmentConfig::Move);
    SimEntity& truck = t.Truck();
    Concealment& c = ConcealWorld::Of(truck);
    // 30 ticks are past the delay of 25, so the truck is hidden before it moves.
    t.w.Tick(30);
    ASSERT_TRUE(c.IsConcealed());
    Common::PassengerCellPlacement::Of(truck)->PlaceInCell(PackedCell(7, 6),
                                                           Common::PassengerCellPlacement::AnySubCell);
    // The move is noticed in the tick after the placement, which sets the countdown back to 25. It
    // then takes 24 ticks without effect and a 25th to conceal again.
    t.w.Tick();
    EXPECT_FALSE(c.IsConcealed());
    EXPECT_EQ(c.Remaining(), 25);
    t.w.Tick(24);
    EXPECT_FALSE(c.IsConcealed());
    t.w.Tick();
    EXPECT_TRUE(c.IsConcealed());
}

TEST(Concealment, WithTheDefaultBitsAMoveReveals) {
    // Reads the bits from a newly made config, so the test follows the default declared there and
    // not the number the fixture uses.
    ConcealWorld t(ConcealmentConfig().RevealOn);
    SimEntity& truck = t.Truck();
    Concealment& c = ConcealWorld::Of(truck);
    t.w.Tick(30);
    ASSERT_TRUE(c.IsConcealed());
    Common::PassengerCellPlacement::Of(truck)->PlaceInCell(PackedCell(7, 6),
                                                           Common::PassengerCellPlacement::AnySubCell);
    t.w.Tick();
    EXPECT_FALSE(c.IsConcealed());
    EXPECT_EQ(c.Remaining(), 25);
}

TEST(Concealment, OnlyTheEventsOfRevealOnReveal) {
    // One row describes one event: a positive amount is damage, a negative one healing, and 0
    // stands for an attack by the truck itself. The self field chooses who is named as the
    // attacker.
    struct Case {
        const char* name;
        int32_t revealOn;
        int32_t amount; // of damage, 0 for an attack
        bool self;
        bool reveals;
    };
    // 285 is 256 + 16 + 8 + 4 + 1 and contains none of 32, 64 and 128, so damage and both kinds of
    // healing leave the truck hidden under it. The later rows set one of these bits alone: 32
    // answers to damage, 64 to healing by another, and 128 only to healing by itself.
    const Case cases[] = {
        {"damage, default bits", 285, 10, false, false},
        {"healed by another, default bits", 285, -10, false, false},
        {"healed by itself, default bits", 285, -10, true, false},
        {"attacking, default bits", 285, 0, false, true},
        {"damage", 32, 10, false, true},
        {"healed by another", 64, -10, false, true},
        {"healed by another, self-heal bit", 128, -10, false, false},
        {"healed by itself", 128, -10, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConcealWorld t(c.revealOn);
        SimEntity& truck = t.Truck();
        SimEntity& other = t.Truck(t.w.enemy, PackedCell(9, 9));
        // Exactly the initial delay, so the truck has just become concealed when the event
        // arrives.
        t.w.Tick(25);
        Concealment& hidden = ConcealWorld::Of(truck);
        ASSERT_TRUE(hidden.IsConcealed());
        if (c.amount == 0) {
            hidden.RevealOnBit(ConcealmentConfig::Attack);
        } else {
            Common::DamageEvent event;
            event.Damage = DamageRecord({}, c.amount);
            event.Attacker = c.self ? &truck : &other;
            // The event is reported to the concealment alone, so no hit points change and nothing
            // but the bits decides the outcome.
            hidden.OnDamaged(truck, event);
        }
        // Read without a tick in between: an event that reveals does so at once.
        EXPECT_EQ(!hidden.IsConcealed(), c.reveals);
    }
    // Bit 32 reveals on real damage, as shown above, so staying hidden here comes from the missing
    // amount.
    ConcealWorld t(32);
    SimEntity& truck = t.Truck();
    t.w.Tick(25);
    Common::DamageEvent none;
    ConcealWorld::Of(truck).OnDamaged(truck, none);
    EXPECT_TRUE(ConcealWorld::Of(truck).IsConcealed()) << "no amount, no event";
}

TEST(ApparentOwner, OthersSeeTheDisguiseOwnerAndAlliesOfTheOwnerTheRealOne) {
    ConcealWorld t;
    SimEntity& own = t.Truck(t.w.viewer);
    SimEntity& enemy = t.Truck(t.w.enemy, PackedCell(9, 9));
    const ApparentOwner& ownShown = own.Get<ApparentOwner>();
    const ApparentOwner& enemyShown = enemy.Get<ApparentOwner>();
    // Before the delay has run out there is no disguise, and the effective owner is the real one.
    EXPECT_EQ(enemyShown.EffectiveOwner(), t.w.enemy) << "not concealed yet";
    EXPECT_FALSE(ConcealWorld::Of(enemy).IsActive());
    t.w.Tick(25);
    EXPECT_EQ(ownShown.EffectiveOwnerFor(t.w.viewer), t.w.viewer) << "the viewer's own entity";
    EXPECT_EQ(ownShown.EffectiveOwnerFor(t.w.ally), t.w.viewer) << "an ally of the owner";
    // The enemy is no ally of the owner and sees the disguise, while the owner and the ally above
    // see through it.
    EXPECT_EQ(ownShown.EffectiveOwnerFor(t.w.enemy), t.w.ally);
    EXPECT_FALSE(ConcealWorld::Of(own).DeceivesViewer(t.w.viewer));
    EXPECT_TRUE(ConcealWorld::Of(own).DeceivesViewer(t.w.enemy));
    // The same rule from the other side: the viewer is deceived by the enemy's truck, and its own
    // side is not.
    EXPECT_EQ(enemyShown.EffectiveOwnerFor(t.w.viewer), t.w.ally);
    EXPECT_EQ(enemyShown.EffectiveOwnerFor(t.w.enemy), t.w.enemy);
    const Concealment& c = ConcealWorld::Of(enemy);
    EXPECT_TRUE(c.IsActive());
    EXPECT_TRUE(c.DeceivesViewer(t.w.viewer));
    EXPECT_FALSE(c.DeceivesViewer(t.w.enemy));
    EXPECT_EQ(c.ApparentOwner(), t.w.ally);
    ASSERT_NE(c.Appearance(), nullptr) << "the world's movers offer their looks";
    EXPECT_EQ(c.ShownDescriptor(), c.Appearance());
    // The override that the rules look up is the concealment itself, so both give their answers
    // from one state.
    EXPECT_EQ(enemy.GetOrDefault<Common::AppearanceOverride>(), &c);
}

// The rules ask the override on every machine; the owner's and the enemy's
// must get the same answers, whoever plays or watches there.
TEST(ApparentOwner, TheRulesGetTheSameAnswersWhoeverIsTheLocalParticipant) {
    ConcealWorld t;
    SimEntity& own = t.Truck(t.w.viewer);
    SimEntity& enemy = t.Truck(t.w.enemy, PackedCell(9, 9));
    // The rifles are the observers: one from each side judges the truck of the other.
    SimEntity& ownRifle = t.w.Make("rifle", t.w.viewer, PackedCell(8, 8));
    SimEntity& enemyRifle = t.w.Make("rifle", t.w.enemy, PackedCell(7, 7));
    t.w.Tick(25);
    ASSERT_TRUE(ConcealWorld::Of(own).IsConcealed());
    ASSERT_TRUE(ConcealWorld::Of(enemy).IsConcealed());
    // The defaulted comparison covers each field, so a single differing answer makes two sets
    // unequal.
    struct Answers {
        bool ownActive, enemyActive;
        ParticipantObject *ownShown, *enemyShown, *ownEffective, *enemyEffective;
        bool enemyHostileToOwnRifle, enemyAlliedToOwnRifle, ownHostileToEnemyRifle, ownAlliedToEnemyRifle;
        bool operator==(const Answers&) const = default;
    };
    // Asks everything anew on each call, so the answers reflect the local participant set at that
    // moment.
    auto ask = [&] {
        const Concealment& o = ConcealWorld::Of(own);
        const Concealment& e = ConcealWorld::Of(enemy);
        return Answers{o.IsActive(),
                       e.IsActive(),
                       o.ApparentOwner(),
                       e.ApparentOwner(),
                       Common::EffectiveOwnerOf(own),
                       Common::EffectiveOwnerOf(enemy),
                       Common::AppearsHostileTo(enemy, ownRifle),
                       Common::AppearsAlliedTo(enemy, ownRifle),
                       Common::AppearsHostileTo(own, enemyRifle),
                       Common::AppearsAlliedTo(own, enemyRifle)};
    };
    // These answers serve as the reference. They are checked for their content first, as equal but
    // wrong answers would pass the comparison below.
    const Answers first = ask();
    EXPECT_TRUE(first.enemyActive);
    EXPECT_EQ(first.enemyShown, t.w.ally);
    // The enemy's truck shows the ally as its owner, so the viewer's rifle takes it for a friend.
    EXPECT_FALSE(first.enemyHostileToOwnRifle) << "disguised as the viewer's ally";
    EXPECT_TRUE(first.enemyAlliedToOwnRifle);
    EXPECT_TRUE(first.ownHostileToEnemyRifle) << "disguised as an enemy of the enemy";
    for (ParticipantObject* local : {t.w.ally, t.w.enemy, t.w.viewer}) {
        t.w.World().SetLocalParticipant(local);
        // Makes sure the switch took effect; otherwise the answers would be compared under an
        // unchanged viewpoint and match without proving anything.
        ASSERT_EQ(t.w.World().ViewingParticipant(), local);
        EXPECT_TRUE(ask() == first) << local->InternalName();
    }
}

TEST(ApparentOwner, ADisguiseOwnerThatIsNoParticipantShowsTheRealOwner) {
    ConcealWorld t;
    // The world already exists, but the truck is made afterwards, so its disguise is looked up
    // under the new name.
    t.conceal->DisguiseOwner = "Nobody";
    SimEntity& enemy = t.Truck(t.w.enemy);
    t.w.Tick(25);
    ASSERT_TRUE(ConcealWorld::Of(enemy).IsConcealed());
    EXPECT_EQ(ConcealWorld::Of(enemy).DisguisedOwner(), nullptr);
    EXPECT_EQ(enemy.Get<ApparentOwner>().EffectiveOwner(), nullptr);
    // Being concealed is not enough to be active: a disguise owner has to be found as well.
    // Without one the override falls back to the real owner.
    EXPECT_FALSE(ConcealWorld::Of(enemy).IsActive()) << "never an owner of none";
    EXPECT_EQ(ConcealWorld::Of(enemy).ApparentOwner(), t.w.enemy);
}

TEST(ConcealmentSyncHash, DesyncIsDetected) {
    // The world is declared before the truck pointer, so it is complete when the initialiser makes
    // the truck in it.
    struct Side {
        Side() : truck(&t.Truck()) {}
        ConcealWorld t;
        SimEntity* truck;
    };
    Side first, second;
    for (int frame = 0; frame < 3; ++frame) {
        first.t.w.Tick();
        second.t.w.Tick();
        ASSERT_EQ(first.t.w.World().SyncHash(), second.t.w.World().SyncHash()) << "frame " << frame;
    }
    // After three ticks neither truck is concealed, as the delay is 25. The hashes must therefore
    // differ by the time left until concealment, not by the concealed state.
    ConcealWorld::Of(*second.truck).RevealFor(40);
    first.t.w.Tick();
    second.t.w.Tick();
    EXPECT_NE(first.t.w.World().SyncHash(), second.t.w.World().SyncHash()) << "the hash misses the concealment";
}

// A gunner of the viewer that scans on its own (a human's start stance
// attacks what it finds) and, two cells east, an enemy spy that conceals at
// once as the viewer's ally; the world as the machine of the given
// participant runs it.
struct GuardedSpy {
    // Takes a pointer to member and not a participant, because the participants belong to the
    // world that this object builds itself. The caller names the role, and it is looked up once
    // the world has started.
    explicit GuardedSpy(ParticipantObject* Common::Testing::RulesWorld::*local) {
        using namespace Common::Testing;
        auto scanner = std::make_shared<Common::AutoTargetConfig>();
        scanner->FinishLoading();
        auto priority = std::make_shared<Common::TargetPriorityRuleConfig>();
        priority->Priority = 1;
        priority->ValidTargetTypes = TargetTypeSet{"Ground"};
        // The centre of cell (1, 1), as 1024 + 512 is 1536. The spy's offset of 2048 is two cells,
        // which puts it in cell (3, 1).
        const Int3Position home(1536, 1536, 0);
        AddArmedKind(w, "gunner", home,
                     {MountOf(HittingWeapon(3)), std::make_shared<FireAtConfig>(), priority, scanner,
                      Made([] { return std::make_unique<TestFacing>(TurnAngle(0)); })});
        auto conceal = std::make_shared<ConcealmentConfig>();
        conceal->DisguiseOwner = "Multi1";
        // No delay, so the gunner does not get a few ticks in which the spy is still recognisable
        // as an enemy.
        conceal->InitialDelay = 0;
        conceal->EvaluateDefaultConditions();
        AddArmedKind(w, "spy", home + Int3Offset(2048, 0, 0), {conceal, std::make_shared<ApparentOwnerConfig>()});
        w.Start();
        // Set before the units are made, so that their creation also runs under the chosen
        // viewpoint.
        w.World().SetLocalParticipant(w.*local);
        gunner = w.Described("gunner", w.viewer);
        spy = w.Described("spy", w.enemy);
    }
    // False as well when the gunner has no action, since the cast of a null pointer gives null.
    bool Attacking() const { return dynamic_cast<Common::Testing::FireAtAction*>(gunner->CurrentAction().get()); }

    Common::Testing::RulesWorld w;
    SimEntity* gunner = nullptr;
    SimEntity* spy = nullptr;
};

TEST(ConcealmentSyncHash, TheGunnersMachineAndTheSpysComputeTheSameWorld) {
    using Common::Testing::RulesWorld;
    GuardedSpy gunnerSide(&RulesWorld::viewer), spySide(&RulesWorld::enemy);
    // Checked before the first tick: the spy has to be hidden from its creation on.
    ASSERT_TRUE(gunnerSide.spy->Get<Concealment>().IsConcealed());
    // The hashes are compared after every tick, so a failure names the first tick at which the two
    // machines part.
    for (int tick = 0; tick < 30; ++tick) {
        gunnerSide.w.World().Tick();
        spySide.w.World().Tick();
        ASSERT_EQ(gunnerSide.w.World().SyncHash(), spySide.w.World().SyncHash()) << "tick " << tick;
    }
    // Equal hashes alone would also result if both gunners attacked the spy, so the outcome itself
    // is checked on both sides.
    EXPECT_FALSE(gunnerSide.Attacking()) << "the disguise deceives the gunner";
    EXPECT_FALSE(spySide.Attacking()) << "on the spy's machine too";
}

// Both modules have a Concealment: content that lists the second game's
// module first gets its own.
TEST(ConcealmentConfig, ContentListingThisModuleFirstFindsItsConcealment) {
    TypeRegistry registry;
    // The modules are registered with Common before Yarv2, while the manifest below lists them the
    // other way round. Finding the type of this module therefore shows that the manifest's order
    // decides.
    registry.AddModule(TypeRegistry::EngineModuleName, &Veltor::RegisterTypes);
    registry.AddModule("Veltor.Mods.Common", &Common::RegisterTypes);
    registry.AddModule("Veltor.Mods.Yarv2", &Yarv2::RegisterTypes);
    const std::string text =
        "Packages: Default\nContextObject: Rules\nCodeModules: Veltor.Mods.Yarv2.dll, Veltor.Mods.Common.dll\n";
    ContentManifest manifest("p", Veltor::Testing::Package("pkg", {{"manifest.yaml", text}}), "manifest.yaml");
    ObjectCreator creator(manifest, registry);
    // Compares the address of the type description, which tells the two types apart although they
    // share a name.
    EXPECT_EQ(creator.FindType("ConcealmentConfig"), &ConcealmentConfig::StaticType());
    EXPECT_EQ(creator.FindType("ApparentOwnerConfig"), &ApparentOwnerConfig::StaticType());
}

} // namespace ConcealmentTests
} // namespace Veltor::Yarv2
