/*
 * Checks a passenger's side of boarding: which transports it may target, what it does with an
 * enter command, how it reserves room and which flags it raises while riding. The tests adjust the
 * shared configurations first and then make the entities, since the components are created from
 * them. Most then ask the component directly, without running the world, and read the result from
 * the hold, the flags or the unit's current action. Where the same question can be asked through
 * an interface, both ways are compared.
 */
#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Mods.Common/Orders/CheckedEntityTargetRule.h"
#include "Veltor.Mods.Common/Transport/Cargo/ChainedAction.h"
#include "Veltor.Mods.Common/Transport/Cargo/PassengerEffectTarget.h"

#include "CargoWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace PassengerComponentTests {

using Testing::CargoWorld;

// The passenger is the subject of the command and the transport its target. Both must be owned by
// shared pointers for shared_from_this() to work, which Make() sees to.
CommandRecord EnterCommandFor(SimEntity& passenger, SimEntity& transport, bool queued = false) {
    return CommandRecord::CreateWithTarget(std::string(PassengerComponent::EnterCommand), passenger.shared_from_this(),
                                           CommandTarget::Entity(transport.shared_from_this()), queued);
}

TEST(PassengerComponent, TargetsATransportThatAcceptsItsKindUnlessOnlyForcedEntryIsAllowed) {
    struct Case {
        const char* name;
        const char* forceOnly; // null: no expression
        std::string kind;
        int32_t modifiers;
        bool accepted;
    };
    // An expression that is true demands the modifier but does not lift the check of the kind, so
    // a Tank is refused even with it. An expression that is false acts like none.
    const Case cases[] = {
        {"accepted kind", nullptr, "Infantry", 0, true},
        {"refused kind", nullptr, "Tank", 0, false},
        {"force only, no modifier", "true", "Infantry", 0, false},
        {"force only, with the modifier", "true", "Infantry", 4, true},
        {"force only, modifier but refused kind", "true", "Tank", 4, false},
        {"expression false", "false", "Infantry", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case, because the configuration is changed in place.
        CargoWorld w;
        w.passengerConfig->CargoKind = c.kind;
        if (c.forceOnly != nullptr)
            w.passengerConfig->ForceOnlyExpression = std::make_shared<FlagExpression>(c.forceOnly);
        SimEntity& transport = w.Make("transport", w.viewer, PackedCell(3, 3));
        SimEntity& rider = w.Make("infantry", w.viewer, PackedCell(1, 1));
        EXPECT_EQ(w.PassengerOf(rider).CanTarget(transport, c.modifiers), c.accepted);
        // Transforming components ask the same through the boarding interfaces.
        const BoardingHost* host = transport.GetOrDefault<BoardingHost>();
        const Boarder* boarder = rider.GetOrDefault<Boarder>();
        ASSERT_NE(host, nullptr);
        ASSERT_NE(boarder, nullptr);
        // This interface takes a plain yes or no for forcing, so modifiers of 4 become true and 0
        // becomes false; both routes must give the same answer.
        EXPECT_EQ(boarder->CanBoard(transport, *host, 0, c.modifiers != 0), c.accepted);
    }
}

TEST(PassengerComponent, EachListingOffersOneFreshBoardingTargeter) {
    CargoWorld w;
    w.passengerConfig->EnterPointer = "board";
    w.passengerConfig->EnterBlockedPointer = "board-blocked";
    SimEntity& rider = w.Make("infantry", w.viewer, PackedCell(1, 1));
    SimEntity& transport = w.Make("transport", w.viewer, PackedCell(3, 3));
    // Holds on to the rules of both listings, so the first is still alive when the second is made
    // and the comparison of addresses is meaningful.
    std::vector<std::shared_ptr<CommandTargetRule>> rules;
    for (int32_t pass = 0; pass < 2; ++pass)
        for (const std::shared_ptr<CommandTargetRule>& rule : w.PassengerOf(rider).GetTargetRules(rider))
            rules.push_back(rule);
    // Two listings give two rules, one each, and they must be different objects.
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_NE(rules[0], rules[1]);
    for (const auto& rule : rules) {
        EXPECT_EQ(rule->CommandName(), PassengerComponent::EnterCommand);
        EXPECT_EQ(rule->Priority(), 5);
        EXPECT_EQ(rule->Pointer(), "board");
        const auto* checked = dynamic_cast<const CheckedEntityTargetRule*>(rule.get());
        ASSERT_NE(checked, nullptr);
        EXPECT_EQ(checked->BlockedPointer(), "board-blocked");
    }
    // Both are bound to the same component's tests.
    std::string pointer;
    int32_t modifiers = 0;
    const CommandTarget target = CommandTarget::Entity(transport.shared_from_this());
    const bool first = rules[0]->CanTarget(rider, target, modifiers, pointer);
    // Only agreement between the two rules is checked here; whether the target is accepted is left
    // to the test above.
    EXPECT_EQ(rules[1]->CanTarget(rider, target, modifiers, pointer), first);
}

TEST(PassengerComponent, AnEntityWithoutAHoldIsRefusedNotAnError) {
    CargoWorld w;
    // A blocker has a mover but neither a hold nor a passenger part, which makes it a valid
    // command target that cannot carry.
    SimEntity& other = w.Make("blocker", w.viewer, PackedCell(3, 3));
    SimEntity& rider = w.Make("infantry", w.viewer, PackedCell(1, 1));
    PassengerComponent& passenger = w.PassengerOf(rider);
    EXPECT_FALSE(passenger.AcceptsCargoType(other));
    EXPECT_FALSE(passenger.CanTarget(other, 4));
    EXPECT_FALSE(passenger.HasRoomIn(other));
    passenger.OnCommand(rider, EnterCommandFor(rider, other));
    // The command is dropped without starting an action, so the rider does not set off towards
    // something it cannot enter.
    EXPECT_TRUE(rider.IsIdle());
}

TEST(PassengerComponent, TooHeavyForTheRoomLeftGivesNoFeedbackAndIgnoresTheCommand) {
    CargoWorld w;
    // The first heavy takes 2 of 3 and leaves 1: too little for the second heavy with weight 2,
    // enough for an infantry with weight 1.
    w.holdConfig->Capacity = 3;
    SimEntity& transport = w.Make("transport", w.viewer, PackedCell(3, 3));
    SimEntity& heavy = w.Make("heavy", w.viewer, PackedCell(1, 1));
    SimEntity& first = w.Make("heavy", w.viewer, PackedCell(5, 5));
    w.HoldOf(transport).Load(first);
    PassengerComponent& passenger = w.PassengerOf(heavy);
    EXPECT_FALSE(passenger.GetCommandFeedback(heavy, EnterCommandFor(heavy, transport)).has_value());
    // Asking with force set does not help, since forcing does not make room.
    EXPECT_FALSE(passenger.CanBoard(transport, w.HoldOf(transport), 0, true));
    passenger.OnCommand(heavy, EnterCommandFor(heavy, transport));
    EXPECT_TRUE(heavy.IsIdle());

    SimEntity& light = w.Make("infantry", w.viewer, PackedCell(1, 5));
    EXPECT_EQ(w.PassengerOf(light).GetCommandFeedback(light, EnterCommandFor(light, transport)),
              w.passengerConfig->CommandFeedback);
    w.PassengerOf(light).OnCommand(light, EnterCommandFor(light, transport));
    // A command that is accepted gives the unit a chained action at once, in contrast to the
    // heavy, which stays idle.
    EXPECT_NE(TypeCast<ChainedAction>(light.CurrentAction().get()), nullptr);
}

TEST(PassengerComponent, RidingRaisesTheInsideFlagAndTheTransportTypeFlagWhenNamed) {
    struct Case {
        const char* transport;
        int32_t typeLevel;
    };
    // Both carriers use the same hold configuration and differ in descriptor name, which is the
    // key of the type flag, so the jeep raises only the inside flag.
    for (const Case& c : {Case{"transport", 1}, Case{"jeep", 0}}) {
        SCOPED_TRACE(c.transport);
        CargoWorld w;
        w.passengerConfig->InsideFlag = "inside";
        w.passengerConfig->TransportTypeFlags.Add("transport", "in-transport");
        SimEntity& transport = w.Make(c.transport, w.viewer, PackedCell(3, 3));
        SimEntity& rider = w.Make("infantry", w.viewer, PackedCell(1, 1));
        w.Tick();
        w.World().RemoveEntity(rider);
        w.HoldOf(transport).Load(rider);
        // The component and the CarriedPassenger interface must name the same carrier, and the
        // interface must name none after unloading.
        EXPECT_EQ(w.PassengerOf(rider).Transport().get(), &transport);
        EXPECT_EQ(rider.Get<CarriedPassenger>().Carrier(), &transport);
        EXPECT_EQ(w.Level(rider, "inside"), 1);
        EXPECT_EQ(w.Level(rider, "in-transport"), c.typeLevel);
        w.HoldOf(transport).UnloadOne(&rider);
        EXPECT_EQ(w.Level(rider, "inside"), 0);
        EXPECT_EQ(w.Level(rider, "in-transport"), 0);
        EXPECT_EQ(rider.Get<CarriedPassenger>().Carrier(), nullptr);
        // Cleared tokens show that the component no longer holds on to a flag it has given back,
        // including the type flag that the jeep never raised.
        EXPECT_EQ(w.PassengerOf(rider).InsideToken(), NoFlagToken);
        EXPECT_EQ(w.PassengerOf(rider).TransportTypeToken(), NoFlagToken);
    }
}

TEST(PassengerComponent, ReservesOneHoldAtATime) {
    CargoWorld w;
    SimEntity& a = w.Make("transport", w.viewer, PackedCell(3, 3));
    SimEntity& b = w.Make("jeep", w.viewer, PackedCell(5, 5));
    SimEntity& rider = w.Make("infantry", w.viewer, PackedCell(1, 1));
    PassengerComponent& passenger = w.PassengerOf(rider);
    ASSERT_TRUE(passenger.ReserveIn(rider, w.HoldOf(a)));
    // A hold that refuses would have shown up as a second loading stop.
    ASSERT_TRUE(passenger.ReserveIn(rider, w.HoldOf(a)));
    EXPECT_EQ(w.HoldOf(a).ReservedWeight(), 1);
    // Moving to another hold gives up the first reservation, so one rider never blocks room in two
    // carriers.
    ASSERT_TRUE(passenger.ReserveIn(rider, w.HoldOf(b)));
    EXPECT_TRUE(w.HoldOf(a).Reservations().empty());
    EXPECT_EQ(w.HoldOf(b).ReservedWeight(), 1);
    EXPECT_EQ(passenger.ReservedHold(), &w.HoldOf(b));

    // Changed only now, because the reservations above needed room; the transport made next can
    // take nobody.
    w.holdConfig->Capacity = 0;
    SimEntity& full = w.Make("transport", w.viewer, PackedCell(1, 5));
    // The failed attempt still releases the place in b, so a caller must not count on the earlier
    // reservation after a refusal.
    EXPECT_FALSE(passenger.ReserveIn(rider, w.HoldOf(full)));
    EXPECT_EQ(passenger.ReservedHold(), nullptr) << "the old reservation is gone too";
    EXPECT_TRUE(w.HoldOf(b).Reservations().empty());
}

// Records for which participant the effect was applied, so a test sees both whether it ran and on
// whose behalf.
class EffectNotes : public Object, public DamageEffectComponent {
public:
    void Apply(SimEntity&, ParticipantObject* participant) override { appliedFor.push_back(participant); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<EffectNotes>("PassengerTestEffectNotes").Interface<DamageEffectComponent>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::vector<ParticipantObject*> appliedFor;
};

TEST(PassengerComponent, TheSecondCommandWorksOnAlliesOnly) {
    CargoWorld w;
    SimEntity& rider = w.Make("infantry", w.viewer, PackedCell(1, 1));
    for (ParticipantObject* owner : {w.ally, w.enemy}) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<EffectNotes>());
        // Both targets are placed at the centre of cell (3, 3), so the owner is what differs
        // between the two rounds.
        SimEntity* target = w.Unit(owner, Int3Position(3 * 1024 + 512, 3 * 1024 + 512, 0), std::move(parts));
        w.PassengerOf(rider).ReceiveCommand(
            rider,
            CommandRecord::CreateWithTarget(std::string(PassengerComponent::SecondCommand), rider.shared_from_this(),
                                            CommandTarget::Entity(target->shared_from_this()), false));
        // The effect is applied in the name of the rider's owner, not the target's: an ally
        // records the viewer once, an enemy records nothing.
        const auto expected =
            owner == w.ally ? std::vector<ParticipantObject*>{w.viewer} : std::vector<ParticipantObject*>{};
        EXPECT_EQ(target->Get<EffectNotes>().appliedFor, expected);
    }
}

} // namespace PassengerComponentTests
} // namespace Veltor::Common
