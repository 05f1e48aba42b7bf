/*
 * Follows an occupant through a host's OccupantSlot: reserving it, entering by a contact attack,
 * damaging the host from inside, and being put back or killed. SlotWorld sets up a diver and an
 * enemy host, and Enter brings the diver inside. Tests then call the slot's handlers directly or
 * go through the host's health or disposal. A release is only announced at the time of the call
 * and carried out at the frame end, so a Tick has to come before its result is checked. Two tests
 * at the end compare sync hashes.
 */
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Helpers/EntityKill.h"
#include "Veltor.Mods.Yarv2/Control/OccupantEffects.h"
#include "Veltor.Mods.Yarv2/Control/OccupantEjectActionFactory.h"
#include "Veltor.Mods.Yarv2/Control/OccupantExitNotify.h"
#include "Veltor.Mods.Yarv2/Control/OccupantSlot.h"
#include "Veltor.Mods.Yarv2/Control/OccupantSlotConfig.h"
#include "Veltor.Mods.Yarv2/Weapons/ContactFlagAttack.h"
#include "Veltor.Mods.Yarv2/Weapons/ContactFlagAttackConfig.h"

#include "Veltor.Mods.Yarv2/Children/ChildWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace Veltor::Yarv2 {
namespace OccupantSlotTests {

using Testing::ChildWorld;
using Testing::FlagLevel;
using Testing::StandIn;

// What an ejected occupant starts with: it does nothing but stand.
class Climb final : public EntityAction {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Climb>("OccupantSlotTestClimb").Base<EntityAction>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // Changes nothing on the entity, so where an ejected occupant stands and whether it lives is
    // the slot's doing alone.
    bool Tick(SimEntity&) override { return false; }
};

// The occupant's side of leaving: where it was told its host stood, how
// often, and the eject action it makes; its damage percentage.
class Passenger final : public Object,
                        public OccupantEffects,
                        public OccupantExitNotify,
                        public OccupantEjectActionFactory {
public:
    bool AppliesNow() const override { return true; }
    // Read from the field on each call, so a test can change the percentage after the entity has
    // been made.
    int32_t DamagePercentage() const override { return percentage; }
    // Keeps one entry per call, so a test can tell how often the occupant was told as well as
    // where its host stood.
    void OccupantExiting(SimEntity&, Int3Position hostCentre) override { exits.push_back(hostCentre); }
    // Makes a new action each time; the Climb type lets a test recognise that the occupant's
    // current action came from this factory.
    std::shared_ptr<EntityAction> CreateEjectAction(SimEntity&) override { return std::make_shared<Climb>(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Passenger>("OccupantSlotTestPassenger")
                                          .Interface<OccupantEffects>()
                                          .Interface<OccupantExitNotify>()
                                          .Interface<OccupantEjectActionFactory>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    int32_t percentage = 100;
    std::vector<Int3Position> exits;
};

// "diver"s of the viewer that dive (period 5, 10 damage of "Bite", surviving
// "Flood") into enemy "host"s whose slot raises "reserved", "occupied" and,
// for divers, "dived"; "Shock" ejects, "Fire" kills, "Both" is in both sets.
struct SlotWorld {
    // The configurations have to be complete before AddDescriptor takes them and the world starts,
    // as the entities made at the end are built from those descriptors.
    explicit SlotWorld(int32_t period = 5) {
        // Enough for the 10 point bites of the longest run, 13 in a row or 130 points, so the host
        // does not die in the middle of a test.
        t.health->HitPoints = 1000;
        attack->ContactFlag = "";
        // The period counts ticks between two bites and not the ticks from one bite to the next,
        // which is one more.
        attack->OccupantValue = period;
        attack->DamageAmount = 10;
        attack->PeriodicDamageTypes = DamageKindSet{"Bite"};
        attack->SurviveDamageTypes = DamageKindSet{"Flood"};
        attack->EvaluateDefaultConditions();
        slot->LinkedFlag = "occupied";
        slot->ReservedFlag = "reserved";
        // "Both" is in the eject set and in the kill set, so that a test can see which of the two
        // wins.
        slot->EjectDamageTypes = DamageKindSet{"Shock", "Both"};
        slot->KillDamageTypes = DamageKindSet{"Fire", "Both"};
        // Keyed by the occupant's kind: this flag is raised on the host only while a "diver" is
        // inside, on top of the general "occupied".
        slot->TypeFlags.Add("diver", "dived");
        slot->EvaluateDefaultCondition();
        using Common::Testing::Made;
        t.w.AddDescriptor("diver", {Made([] { return std::make_unique<StandIn>(Int3Position{}); }), t.health,
                                    Common::Testing::MountOf(Common::Testing::HittingWeapon(5)), attack,
                                    Made([] { return std::make_unique<Passenger>(); })});
        t.w.AddDescriptor(
            "host", {Made([] { return std::make_unique<StandIn>(Int3Position{}); }), t.health,
                     Made([] { return std::make_unique<Common::Testing::Kinds>(TargetTypeSet{"Ground"}); }), slot});
        t.w.Start();
        // Neighbouring cells of one row, so the diver can reach the host within the single tick
        // that Enter allows.
        diver = &At("diver", t.w.viewer, 5);
        host = &At("host", t.w.enemy, 6);
    }
    // Every entity is placed on the centre of a cell in row 5; x = 6 gives 6 * 1024 + 512 = 6656.
    // Setting the position on the StandIn moves the entity without any movement code.
    SimEntity& At(const char* kind, ParticipantObject* owner, int32_t x) {
        SimEntity& e = t.Make(kind, owner);
        e.Get<StandIn>().SetCenterPosition(Int3Position(x * 1024 + 512, 5 * 1024 + 512, 0));
        return e;
    }
    OccupantSlot& Slot() const { return host->Get<OccupantSlot>(); }
    int32_t HostHp() const { return host->Get<Common::Health>().HitPoints(); }
    // The diver attacks and is inside after one tick.
    void Enter() {
        diver->Get<ContactFlagAttack>().AttackTarget(CommandTarget::Entity(host->shared_from_this()),
                                                     Common::AttackSource::Command, false, true, false, std::nullopt);
        // The attack only gives the order; entering happens during this tick.
        t.Tick();
        // A failed ASSERT leaves Enter but not the test that called it, so later failures in the
        // same test may merely follow from this one.
        ASSERT_EQ(Slot().Occupant().get(), diver);
    }
    // The damage is a token 1 point, since the slot's answer depends on the kinds. The event keeps
    // the attacker as given, and null stands for a hit without one.
    static Common::DamageEvent Hit(SimEntity* attacker, DamageKindSet kinds) {
        Common::DamageEvent event;
        event.Damage = DamageRecord(kinds, 1);
        event.Attacker = attacker;
        return event;
    }

    std::shared_ptr<ContactFlagAttackConfig> attack = std::make_shared<ContactFlagAttackConfig>();
    std::shared_ptr<OccupantSlotConfig> slot = std::make_shared<OccupantSlotConfig>();
    // Owns the entities; the two pointers below only refer to them, and an entity that the world
    // has dropped must not be reached through them.
    ChildWorld t;
    SimEntity* diver = nullptr;
    SimEntity* host = nullptr;
};

// A reservation belongs to one entity at a time. The flag token shows whether the flag is held: it
// is NoFlagToken before the first reservation and again after the return.
TEST(OccupantSlot, AReservationRaisesItsFlagTurnsOthersAwayAndIsGivenBackOnlyByItsHolder) {
    SlotWorld w;
    SimEntity& other = w.At("diver", w.t.w.viewer, 7);
    OccupantSlot& slot = w.Slot();
    EXPECT_EQ(slot.ReservedToken(), NoFlagToken);
    EXPECT_TRUE(slot.TryAttach(*w.host, *w.diver));
    EXPECT_EQ(FlagLevel(*w.host, "reserved"), 1);
    EXPECT_FALSE(slot.TryAttach(*w.host, other));
    // The entity that was turned away may still call Detach when it gives up, and that must not
    // free a place held for someone else.
    slot.Detach(*w.host, other);
    EXPECT_EQ(slot.ReservedBy().get(), w.diver) << "another's detach does nothing";
    EXPECT_EQ(FlagLevel(*w.host, "reserved"), 1);
    slot.Detach(*w.host, *w.diver);
    EXPECT_EQ(slot.ReservedBy(), nullptr);
    EXPECT_EQ(FlagLevel(*w.host, "reserved"), 0);
    EXPECT_EQ(slot.ReservedToken(), NoFlagToken);
    // Giving the place back has to clear the holder as well as the flag, or the next attempt would
    // still be refused.
    EXPECT_TRUE(slot.TryAttach(*w.host, other)) << "free again";
}

TEST(OccupantSlot, AnEntryRaisesTheOccupiedAndTypeFlagsAndGivesTheReservationBack) {
    SlotWorld w;
    w.Enter();
    // An occupant is taken out of the world while it is inside, though the entity lives on and can
    // be put back.
    EXPECT_FALSE(w.diver->InWorld());
    EXPECT_EQ(FlagLevel(*w.host, "occupied"), 1);
    EXPECT_EQ(FlagLevel(*w.host, "dived"), 1);
    // The reservation ends with the entry, so "reserved" and "occupied" are not both up
    // afterwards.
    EXPECT_EQ(FlagLevel(*w.host, "reserved"), 0);
    // Lists the flags that come from the type table; "occupied" and "reserved" are not among them.
    EXPECT_EQ(w.slot->GrantedFlagNames(), std::vector<std::string>{"dived"});
}

TEST(OccupantSlot, AnEjectingHitPutsTheOccupantBackAtTheFrameEndWithItsNewActionFirst) {
    SlotWorld w;
    w.Enter();
    OccupantSlot& slot = w.Slot();
    // Called directly with a null attacker, so the slot must be able to eject without knowing who
    // fired.
    slot.OnHostDamaged(*w.host, SlotWorld::Hit(nullptr, DamageKindSet{"Shock"}));
    EXPECT_FALSE(w.diver->InWorld()) << "only at the end of the frame";
    // The notice goes out at once, with the host's place at that moment, although the occupant
    // returns to the world only with the next Tick.
    ASSERT_EQ(w.diver->Get<Passenger>().exits.size(), 1u);
    EXPECT_EQ(w.diver->Get<Passenger>().exits[0], w.host->CenterPosition());
    w.t.Tick();
    EXPECT_TRUE(w.diver->InWorld());
    EXPECT_FALSE(w.diver->IsDead());
    EXPECT_NE(dynamic_cast<Climb*>(w.diver->CurrentAction().get()), nullptr);
    EXPECT_EQ(slot.Occupant(), nullptr);
    EXPECT_EQ(FlagLevel(*w.host, "occupied"), 0);
    EXPECT_EQ(FlagLevel(*w.host, "dived"), 0);
    // Both tokens must be reset together with the flags, or a later release would try to give back
    // flags that are already gone.
    EXPECT_EQ(slot.LinkedToken(), NoFlagToken);
    EXPECT_EQ(slot.TypeToken(), NoFlagToken);
}

// For a hit, the kill set is looked at before the eject set, so "Both" kills, and a kind in
// neither set changes nothing. When the host dies the occupant comes out in either case, and the
// attack's SurviveDamageTypes decide whether it lives: "Flood" spares it and "Fire" does not.
TEST(OccupantSlot, HitsAndDeathsOfTheHostEjectOrKillTheOccupant) {
    struct Case {
        const char* name;
        bool death;
        DamageKindSet kinds;
        bool released;
        bool killed;
    };
    const std::vector<Case> cases = {
        {"an eject kind", false, DamageKindSet{"Shock"}, true, false},
        {"a kill kind", false, DamageKindSet{"Fire"}, true, true},
        {"a kind in both sets", false, DamageKindSet{"Both"}, true, true},
        {"any other kind", false, DamageKindSet{"Bite"}, false, false},
        {"a death it survives", true, DamageKindSet{"Flood"}, true, false},
        {"any other death", true, DamageKindSet{"Fire"}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlotWorld w;
        SimEntity& shooter = w.At("diver", w.t.w.enemy, 9);
        w.Enter();
        const Common::DamageEvent hit = SlotWorld::Hit(&shooter, c.kinds);
        // Only the slot's handler runs here. The host itself is not killed in the death cases, so
        // the result comes from the slot's reaction alone.
        if (c.death)
            w.Slot().OnHostKilled(*w.host, hit);
        else
            w.Slot().OnHostDamaged(*w.host, hit);
        w.t.Tick();
        EXPECT_EQ(w.Slot().Occupant() == nullptr, c.released);
        // Without a release the occupant stays inside, and there is no outcome to compare.
        if (!c.released) continue;
        // By this time a killed occupant may count as dead or as already destroyed, so either one
        // is accepted.
        EXPECT_EQ(w.diver->IsDead() || w.diver->Destroyed(), c.killed);
    }
}

TEST(OccupantSlot, AKilledHostLetsItsOccupantOutThroughItsHealth) {
    SlotWorld w;
    SimEntity& shooter = w.At("diver", w.t.w.enemy, 9);
    w.Enter();
    // Takes the real way through the host's health, which shows that a death reaches the slot
    // without the test calling OnHostKilled itself. "Flood" is the kind that the occupant
    // survives.
    Common::KillEntity(*w.host, &shooter, DamageKindSet{"Flood"});
    w.t.Tick();
    EXPECT_TRUE(w.diver->InWorld());
    EXPECT_FALSE(w.diver->IsDead());
}

// A period of 5 counts down over five ticks and bites on the next, so the bites fall on ticks 6
// and 12; a period of 0 bites on every tick. The occupant's percentage scales the amount: 10 * 50
// / 100 = 5.
TEST(OccupantSlot, TheOccupantDamagesItsHostEveryPeriodPlusOneTicks) {
    struct Case {
        int32_t period;
        int32_t percentage;
        std::vector<int> damagedTicks; // within the first 13 ticks after entry
        int32_t amount;
    };
    const std::vector<Case> cases = {
        {0, 100, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, 10},
        {5, 100, {6, 12}, 10},
        {5, 50, {6, 12}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.period);
        SCOPED_TRACE(c.percentage);
        SlotWorld w(c.period);
        w.diver->Get<Passenger>().percentage = c.percentage;
        w.Enter();
        std::vector<int> damaged;
        // Taken after the entry, so anything the attack itself did to the host does not count as a
        // bite.
        int32_t hp = w.HostHp();
        for (int tick = 1; tick <= 13; ++tick) {
            // Ticks the slot by itself instead of the world, so nothing but the occupant can
            // change the host's health and the tick numbers match the countdown exactly.
            w.Slot().Tick(*w.host);
            if (w.HostHp() != hp) {
                EXPECT_EQ(hp - w.HostHp(), c.amount);
                damaged.push_back(tick);
                // Moves the reference on, so each bite is measured by itself and not as a growing
                // total.
                hp = w.HostHp();
            }
        }
        EXPECT_EQ(damaged, c.damagedTicks);
    }
}

// Two sources may release the same occupant within one frame. Both calls send the notice, hence
// two exits, but at the frame end the second must find its work done and not add the entity to the
// world again.
TEST(OccupantSlot, ADoubleReleasePutsTheOccupantBackOnce) {
    SlotWorld w;
    w.Enter();
    w.Slot().Release(*w.host, false, std::nullopt);
    w.Slot().Release(*w.host, false, std::nullopt);
    EXPECT_NO_THROW(w.t.Tick());
    EXPECT_TRUE(w.diver->InWorld());
    EXPECT_EQ(w.diver->Get<Passenger>().exits.size(), 2u);
    EXPECT_EQ(w.Slot().Occupant(), nullptr);
}

TEST(OccupantSlot, AHostDisposedWithoutAKillReleasesItsOccupantAlive) {
    SlotWorld w;
    w.Enter();
    // Holds the diver alive for the checks below, whatever the host's disposal does to the world's
    // own references.
    std::shared_ptr<SimEntity> diver = w.diver->shared_from_this();
    // Destroy involves no damage and no killer, so there are no damage kinds to judge by and the
    // occupant has to come out alive.
    w.host->Destroy();
    w.t.Tick();
    EXPECT_TRUE(diver->InWorld());
    EXPECT_FALSE(diver->IsDead());
}

TEST(OccupantSlot, AHostTypeWithoutHealthIsRefusedWhenTheRulesLoad) {
    auto slot = std::make_shared<OccupantSlotConfig>();
    // The descriptor can be built without health. The missing requirement shows only when its
    // components are put in order, which is why this call stands outside the try block.
    const auto bare = EntityDescriptor::FromConfigs(
        "bare", {Common::Testing::Made([] { return std::make_unique<StandIn>(Int3Position{}); }), slot});
    try {
        bare->OrderedComponentConfigs();
        ADD_FAILURE() << "a slot without health was accepted";
    } catch (const ContentError& error) {
        // The message must name both the entity type and the configuration it lacks, as rules
        // authors have little else to go by.
        EXPECT_NE(std::string(error.what()).find("'bare'"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("HealthConfig"), std::string::npos) << error.what();
    }
}

TEST(OccupantSlotSyncHash, DesyncIsDetected) {
    SlotWorld first, second;
    first.Enter();
    second.Enter();
    // Equal hashes after both entries are the baseline; no tick follows, so the changed countdown
    // is the sole cause of the difference below.
    ASSERT_EQ(first.t.w.World().SyncHash(), second.t.w.World().SyncHash());
    // Only the countdown differs.
    second.Slot().OccupantValue += 1;
    EXPECT_NE(first.t.w.World().SyncHash(), second.t.w.World().SyncHash()) << "the hash misses the countdown";
}

// The counterpart of the test above: equal steps must give equal hashes at every stage, so nothing
// that differs between two worlds in one process, such as an address, may enter the hash.
TEST(OccupantSlotSyncHash, TwoSidesThatEnterEjectAndKillAlikeKeepOneHash) {
    SlotWorld first, second;
    const auto same = [&](const char* step) {
        EXPECT_EQ(first.t.w.World().SyncHash(), second.t.w.World().SyncHash()) << step;
    };
    for (SlotWorld* side : {&first, &second}) side->Enter();
    same("entered");
    for (SlotWorld* side : {&first, &second}) {
        side->Slot().OnHostDamaged(*side->host, SlotWorld::Hit(nullptr, DamageKindSet{"Shock"}));
        side->t.Tick();
    }
    same("ejected");
    for (SlotWorld* side : {&first, &second}) {
        // The same diver goes in a second time, which works only if the ejection has left the slot
        // free and the diver able to attack again.
        side->Enter();
        side->Slot().OnHostDamaged(*side->host, SlotWorld::Hit(nullptr, DamageKindSet{"Fire"}));
        side->t.Tick();
    }
    // Covers the state left behind by a killed occupant, with the slot empty and its flags given
    // back.
    same("killed");
}

} // namespace OccupantSlotTests
} // namespace Veltor::Yarv2
