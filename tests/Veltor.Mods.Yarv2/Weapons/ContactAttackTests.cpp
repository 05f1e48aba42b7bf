/*
 * Tests an attack that carries the attacker into a slot of its target. The attack component
 * decides what can be attacked and holds the contact flag; its action reserves the slot, makes
 * contact within range and, on arrival, takes the attacker out of the world and makes it the
 * occupant. Some tests order an attack and tick the world, others call the action's steps by hand
 * to stop between them. By hand, CanContinue comes before OnArrived, because it is the step that
 * makes the reservation. The last test compares the sync hashes of two worlds built alike.
 */
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Helpers/EntityKill.h"
#include "Veltor.Mods.Yarv2/Control/OccupantEffects.h"
#include "Veltor.Mods.Yarv2/Control/OccupantSlot.h"
#include "Veltor.Mods.Yarv2/Control/OccupantSlotConfig.h"
#include "Veltor.Mods.Yarv2/Weapons/ContactAttackAction.h"
#include "Veltor.Mods.Yarv2/Weapons/ContactFlagAttack.h"
#include "Veltor.Mods.Yarv2/Weapons/ContactFlagAttackConfig.h"

#include "Veltor.Mods.Yarv2/Children/ChildWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace Veltor::Yarv2 {
namespace ContactAttackTests {

using Testing::ChildWorld;
using Testing::FlagLevel;
using Testing::StandIn;

// An effect the attacker brings into the slot while `applies` says so.
class Payload final : public Object, public OccupantEffects {
public:
    bool AppliesNow() const override { return applies; }
    static const TypeInfo& StaticType() {
        // Declaring the interface lets the payload be found as an OccupantEffects and not only
        // under its own type.
        static const TypeInfo& info = TypeInfo::Describe<Payload>("ContactTestPayload").Interface<OccupantEffects>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    bool applies = true;
};

// "diver"s of the viewer with a contact attack (a weapon of five cells,
// the flag "latched") and an effect; enemy "host"s with a slot that raises
// "occupied". Everyone stands where the test puts them.
struct ContactWorld {
    // contactRange is in world units, 1024 to a cell, while weaponCells counts whole cells. The
    // two configs are shared by all divers and hosts of this world, so they are filled in before
    // Start and before an entity is made.
    explicit ContactWorld(int32_t contactRange = 0, int32_t weaponCells = 5) {
        attack->ContactFlag = "latched";
        attack->ContactRange = WorldLength(contactRange);
        attack->OccupantValue = 7;
        attack->EvaluateDefaultConditions();
        slot->LinkedFlag = "occupied";
        slot->EvaluateDefaultCondition();
        using Common::Testing::Made;
        t.w.AddDescriptor("diver", {Made([] { return std::make_unique<StandIn>(Int3Position{}); }), t.health,
                                    Common::Testing::MountOf(Common::Testing::HittingWeapon(weaponCells)), attack,
                                    Made([] { return std::make_unique<Payload>(); })});
        t.w.AddDescriptor(
            "host", {Made([] { return std::make_unique<StandIn>(Int3Position{}); }), t.health,
                     Made([] { return std::make_unique<Common::Testing::Kinds>(TargetTypeSet{"Ground"}); }), slot});
        t.w.Start();
    }
    // Takes a cell and places the entity at its centre: cell 5 becomes 5 * 1024 + 512 = 5632.
    // Neighbours are thus exactly 1024 apart, the distance the range cases count on.
    SimEntity& At(const char* kind, ParticipantObject* owner, int32_t x, int32_t y) {
        SimEntity& e = t.Make(kind, owner);
        e.Get<StandIn>().SetCenterPosition(Int3Position(x * 1024 + 512, y * 1024 + 512, 0));
        return e;
    }
    SimEntity& Diver(int32_t x, int32_t y) { return At("diver", t.w.viewer, x, y); }
    SimEntity& Host(int32_t x, int32_t y) { return At("host", t.w.enemy, x, y); }
    static ContactFlagAttack& AttackOf(SimEntity& e) { return e.Get<ContactFlagAttack>(); }
    static OccupantSlot& SlotOf(SimEntity& e) { return e.Get<OccupantSlot>(); }
    static CommandTarget On(SimEntity& e) { return CommandTarget::Entity(e.shared_from_this()); }
    // The action is built directly and not queued on the diver, so a test can call its steps one
    // at a time.
    std::shared_ptr<ContactAttackAction> Action(SimEntity& diver, SimEntity& host) {
        return std::make_shared<ContactAttackAction>(diver, On(host), 0, std::nullopt, AttackOf(diver));
    }

    std::shared_ptr<ContactFlagAttackConfig> attack = std::make_shared<ContactFlagAttackConfig>();
    std::shared_ptr<OccupantSlotConfig> slot = std::make_shared<OccupantSlotConfig>();
    // Declared last and so destroyed first, while the configs behind its descriptors still exist.
    ChildWorld t;
};

TEST(ContactFlagAttack, AttacksEntitiesOnlyAndOneInItsCellWheneverAWeaponCanHitIt) {
    struct Case {
        const char* name;
        int32_t weaponCells;
        int32_t dx; // of the host from the diver's centre, along X
        bool attackable;
    };
    const Case cases[] = {
        {"in its cell, within the weapon's reach", 5, 300, true},
        {"in its cell, beyond a reach of 0", 0, 300, true},
        {"the next cell, beyond a reach of 0", 0, 1024, false},
        {"far off", 5, 9 * 1024, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ContactWorld c(0, k.weaponCells);
        SimEntity& diver = c.Diver(5, 5);
        SimEntity& host = c.Host(5, 5);
        // 5632 + 300 = 5932 is still in cell 5, which ends at 6144, while 5632 + 1024 lies in cell
        // 6. The 300 is more than a reach of 0, so the second case can pass only through the rule
        // for a shared cell.
        host.Get<StandIn>().SetCenterPosition(diver.CenterPosition() + Int3Offset(k.dx, 0, 0));
        ContactFlagAttack& attack = ContactWorld::AttackOf(diver);
        EXPECT_EQ(attack.CanAttackTarget(diver, ContactWorld::On(host)), k.attackable);
        // The target is the diver's own centre, so distance cannot be the reason for the refusal.
        const CommandTarget ground = CommandTarget::Position(diver.CenterPosition());
        EXPECT_FALSE(attack.CanAttackTarget(diver, ground)) << "terrain, even in its own cell";
        EXPECT_FALSE(attack.CanAttackNow(diver, ground));
    }
}

TEST(ContactFlagAttack, TheContactFlagIsHeldOnceAndGivenBackOnce) {
    ContactWorld c;
    SimEntity& diver = c.Diver(5, 5);
    ContactFlagAttack& attack = ContactWorld::AttackOf(diver);
    attack.RevokeContactFlag(diver);
    EXPECT_EQ(attack.ContactToken(), NoFlagToken) << "nothing held, nothing given back";
    attack.GrantContactFlag(diver);
    // The second grant finds the flag already held and adds nothing. If it raised the level to 2,
    // the one revoke below would leave the flag at 1.
    attack.GrantContactFlag(diver);
    EXPECT_EQ(FlagLevel(diver, "latched"), 1);
    attack.RevokeContactFlag(diver);
    EXPECT_EQ(FlagLevel(diver, "latched"), 0);
    EXPECT_EQ(attack.ContactToken(), NoFlagToken);
}

TEST(ContactAttackAction, TheContactFlagComesOnlyWithinContactRange) {
    struct Case {
        const char* name;
        int32_t range;
        bool contact;
    };
    const Case cases[] = {{"the default range of 0", 0, false}, {"within range", 1500, true}, {"short", 1000, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ContactWorld c(k.range);
        SimEntity& diver = c.Diver(5, 5);
        SimEntity& host = c.Host(6, 5);
        auto action = c.Action(diver, host);
        // The host is 1024 away: a range of 1500 reaches it, 1000 and 0 do not. Contact and flag
        // come together, and from contact on the action can no longer be interrupted.
        action->CheckContact(diver, ContactWorld::On(host));
        EXPECT_EQ(action->HasContact(), k.contact);
        EXPECT_EQ(FlagLevel(diver, "latched"), k.contact ? 1 : 0);
        EXPECT_EQ(action->IsInterruptible(), !k.contact);
    }
}

TEST(ContactAttackAction, OnArrivalTheAttackerLeavesTheWorldIntoTheSlot) {
    ContactWorld c;
    SimEntity& diver = c.Diver(5, 5);
    SimEntity& host = c.Host(6, 5);
    ContactWorld::AttackOf(diver).AttackTarget(ContactWorld::On(host), Common::AttackSource::Command, false, true,
                                               false, std::nullopt);
    // A single tick takes the order all the way from reservation to occupation.
    c.t.Tick();
    OccupantSlot& slot = ContactWorld::SlotOf(host);
    EXPECT_FALSE(diver.InWorld());
    EXPECT_EQ(slot.Occupant().get(), &diver);
    EXPECT_EQ(slot.OccupyingComponent, &ContactWorld::AttackOf(diver));
    // The 7 comes from the attack's config, handed over together with the attacker.
    EXPECT_EQ(slot.OccupantValue, 7);
    ASSERT_EQ(slot.Effects.size(), 1u);
    // The list holds the address of the diver's own component and not a copy, so the entry is good
    // only while the diver exists, even outside the world.
    EXPECT_EQ(slot.Effects[0], &diver.Get<Payload>());
    EXPECT_EQ(FlagLevel(host, "occupied"), 1);
    EXPECT_EQ(slot.ReservedBy(), nullptr) << "the reservation is given back once inside";
    EXPECT_EQ(FlagLevel(diver, "latched"), 0) << "a range of 0 never made contact";
}

TEST(ContactAttackAction, OfTwoAttackersForOneSlotTheSecondCancels) {
    ContactWorld c;
    SimEntity& first = c.Diver(5, 5);
    SimEntity& second = c.Diver(7, 5);
    SimEntity& host = c.Host(6, 5);
    auto one = c.Action(first, host);
    auto two = c.Action(second, host);
    // CanContinue does more than answer: it reserves the slot for the attacker that asks.
    EXPECT_TRUE(one->CanContinue(first, host));
    EXPECT_EQ(ContactWorld::SlotOf(host).ReservedBy().get(), &first);
    EXPECT_FALSE(two->TryReserveSlot(second, host));
    // The loser is judged by its state afterwards, not by this result. Canceling and done are both
    // accepted.
    two->CanContinue(second, host);
    EXPECT_TRUE(two->IsCanceling() || two->State() == EntityActionState::Done);
    EXPECT_EQ(ContactWorld::SlotOf(host).ReservedBy().get(), &first) << "the first keeps its reservation";

    // The release is the only thing that changes before the second attempt, so it alone opens the
    // slot.
    one->ReleaseSlot(first);
    EXPECT_EQ(ContactWorld::SlotOf(host).ReservedBy(), nullptr);
    EXPECT_TRUE(two->TryReserveSlot(second, host)) << "released, the slot takes the next";
}

TEST(ContactAttackAction, AnAttackerThatDiesBeforeTheFrameEndDoesNotOccupy) {
    ContactWorld c;
    SimEntity& diver = c.Diver(5, 5);
    SimEntity& host = c.Host(6, 5);
    auto action = c.Action(diver, host);
    // An ASSERT, because without a reservation the checks at the end would hold for the wrong
    // reason.
    ASSERT_TRUE(action->CanContinue(diver, host));
    // Arrival only puts the occupation off to the frame's end. The kill falls in between, so the
    // frame's end has to notice the death, leave the slot empty and drop the reservation.
    action->OnArrived(diver, host);
    Common::KillEntity(diver, nullptr, {});
    c.t.Tick();
    EXPECT_FALSE(ContactWorld::SlotOf(host).HasOccupant());
    EXPECT_EQ(FlagLevel(host, "occupied"), 0);
    EXPECT_EQ(ContactWorld::SlotOf(host).ReservedBy(), nullptr);
}

TEST(ContactAttackAction, ATargetThatCannotBeOccupiedCancelsAndGivesEverythingBack) {
    ContactWorld c(1500);
    SimEntity& diver = c.Diver(5, 5);
    SimEntity& host = c.Host(6, 5);
    SimEntity& other = c.Diver(9, 9);
    auto action = c.Action(diver, host);
    ASSERT_TRUE(action->CanContinue(diver, host));
    action->CheckContact(diver, ContactWorld::On(host));
    ASSERT_EQ(FlagLevel(diver, "latched"), 1);
    // Fills the slot behind the action's back with a third entity. The next CheckContact looks at
    // the slot again and gives up the contact, although the distance still fits.
    ContactWorld::SlotOf(host).SetOccupant(&other);
    action->CheckContact(diver, ContactWorld::On(host));
    EXPECT_EQ(FlagLevel(diver, "latched"), 0);
    EXPECT_FALSE(action->HasContact());
    EXPECT_TRUE(action->IsCanceling() || action->State() == EntityActionState::Done);
}

TEST(ContactSyncHash, DesyncIsDetected) {
    struct Side {
        // Members are initialised in the order of declaration, so the world has to stay above the
        // two pointers, whose entities it makes.
        Side() : diver(&c.Diver(5, 5)), host(&c.Host(6, 5)) {}
        ContactWorld c;
        SimEntity* diver;
        SimEntity* host;
    };
    Side first, second;
    // Three equal frames show that worlds built alike stay alike, so a later difference can come
    // only from the one change below.
    for (int frame = 0; frame < 3; ++frame) {
        first.c.t.Tick();
        second.c.t.Tick();
        ASSERT_EQ(first.c.t.w.World().SyncHash(), second.c.t.w.World().SyncHash()) << "frame " << frame;
    }
    // Reserves the slot in the second world alone, without an occupant. Both worlds then tick once
    // more, so that they are compared at the same frame.
    ContactWorld::SlotOf(*second.host).TryAttach(*second.host, *second.diver);
    first.c.t.Tick();
    second.c.t.Tick();
    EXPECT_NE(first.c.t.w.World().SyncHash(), second.c.t.w.World().SyncHash()) << "the hash misses the reservation";
}

} // namespace ContactAttackTests
} // namespace Veltor::Yarv2
