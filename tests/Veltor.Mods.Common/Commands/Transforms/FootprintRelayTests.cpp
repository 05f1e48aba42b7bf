/*
 * Checks how relays make a command wait behind a footprint action, and when they refuse it. The
 * fixture builds one relayer that carries every relay plus a fake provider of footprint actions,
 * and one depot that serves as hold, passage and named target. A test adjusts the shared configs
 * or the provider, builds a command with Order, delivers it to the relayer and reads the queue
 * back through Waiting. A relay needs either an enabled provider or a footprint action that is
 * already running. Further tests cover stopping, the follow-up trigger, the move targeting rule
 * and the lookup of a movement class.
 */
#include "Veltor.Mods.Common/Commands/PassageCommandTargeter.h"
#include "Veltor.Mods.Common/Commands/PassageEndpoints.h"
#include "Veltor.Mods.Common/Commands/Transforms/CommandTargetAction.h"
#include "Veltor.Mods.Common/Commands/Transforms/HoldBoardingRelay.h"
#include "Veltor.Mods.Common/Commands/Transforms/MoveRelay.h"
#include "Veltor.Mods.Common/Commands/Transforms/NamedTargetRelay.h"
#include "Veltor.Mods.Common/Commands/Transforms/PassageRelay.h"
#include "Veltor.Mods.Common/Commands/Transforms/QueuedFollowUpRelay.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"
#include "Veltor.Mods.Common/Interfaces/StopExemptAction.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRulesConfig.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"
#include "Veltor.Mods.Common/Orders/WaitAction.h"
#include "Veltor.Mods.Common/Transport/Cargo/CargoHoldConfig.h"

#include "../../Helpers/RulesWorld.h"
#include "../CommandFakes.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace FootprintRelayTests {

using Testing::FakeFollowUp;
using Testing::FakeProvider;
using Testing::MadeBy;
using Testing::Spot;

// Finishes only once it is canceled, so it stays current until something cancels it. The
// StopExemptAction interface is the one thing that sets it apart for the stop command.
class ErrandAction final : public EntityAction, public StopExemptAction {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<ErrandAction>("RelayTestErrand").Base<EntityAction>().Interface<StopExemptAction>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool Tick(SimEntity&) override { return IsCanceling(); }
};

// Converts a cell to its centre: (2, 2) becomes 2 * 1024 + 512 = 2560 on both axes. The factory
// builds a new Spot for each entity, so the config can be shared by many.
std::shared_ptr<MadeBy> At(int32_t x, int32_t y) {
    return std::make_shared<MadeBy>(
        [x, y] { return std::make_unique<Spot>(Int3Position(x * 1024 + 512, y * 1024 + 512, 0)); });
}

// A damaged relayer with a footprint provider and every relay; a hold, a
// passage, and a named target to aim them at.
struct FootprintRelayTest : ::testing::Test {
    // The movement rules need their name before the class is resolved, and the descriptors must be
    // added before the world starts. The hit points are set to 50 of 100 because the named relay
    // refuses an undamaged entity, and the passage gets a second cell because its relay refuses
    // one without.
    FootprintRelayTest() {
        health.HitPoints = 100;
        movement.Name = "walker";
        move->MovementClassName = "walker";
        move->ResolveMovementClass(std::vector<const TerrainMovementRulesConfig*>{&movement});
        named->AcceptedTargetNames = {"depot"};
        holdConfig->AcceptedCargoTypes = {"crew"};
        boarding->CargoKind = "crew";
        passage->SecondCell = CellOffset(1, 0);
        w.AddDescriptor("relayer", {At(2, 2), std::make_shared<MadeBy>([] { return std::make_unique<FakeProvider>(); }),
                                    std::make_shared<MadeBy>([] { return std::make_unique<FakeFollowUp>(); }),
                                    std::make_shared<MadeBy>([this] {
                                        auto h = std::make_unique<Health>(&health, nullptr);
                                        h->SetHitPoints(50);
                                        return h;
                                    }),
                                    passageRelay, move, boarding, named, followUp});
        w.AddDescriptor("depot", {At(4, 4), holdConfig, passage});
        w.Start();
        relayer = w.Described("relayer", w.viewer);
        depot = w.Described("depot", w.ally);
    }

    FakeProvider& Provider() { return relayer->Get<FakeProvider>(); }
    // The subject is whatever relayer points to at the time of the call. Tests that replace the
    // relayer must do so before building the command, or it would name the earlier entity.
    CommandRecord Order(std::string_view name, CommandTarget target, bool queued = false) {
        return CommandRecord::CreateWithTarget(std::string(name), relayer->shared_from_this(), std::move(target),
                                               queued);
    }
    CommandTarget Depot() { return CommandTarget::Entity(depot->shared_from_this()); }
    CommandTarget Ground() { return CommandTarget::Cell(*w.World().Map(), PackedCell(3, 2), 0); }
    // The names waiting behind the leading footprint action.
    std::vector<std::string> Waiting() {
        // Returns an empty list unless a footprint action leads, so an empty result covers both an
        // idle relayer and one busy with something else. Actions already done are skipped. The
        // reference cast throws if a waiting action is not a CommandTargetAction, so a foreign
        // action in the queue fails the test.
        std::vector<std::string> names;
        std::shared_ptr<EntityAction> leading = relayer->CurrentAction();
        if (leading == nullptr || dynamic_cast<TimedEntityAction*>(leading.get()) == nullptr) return names;
        for (auto a = leading->NextAction(); a != nullptr; a = a->NextAction())
            if (a->State() != EntityActionState::Done)
                names.push_back(dynamic_cast<CommandTargetAction&>(*a).CommandName());
        return names;
    }

    // Health components take the address of this config, so it is declared before the world and
    // destroyed after it. The movement rules come first for the same reason: the resolved class is
    // a pointer to them.
    HealthConfig health;
    TerrainMovementRulesConfig movement;
    std::shared_ptr<PassageRelayConfig> passageRelay = std::make_shared<PassageRelayConfig>();
    std::shared_ptr<MoveRelayConfig> move = std::make_shared<MoveRelayConfig>();
    std::shared_ptr<HoldBoardingRelayConfig> boarding = std::make_shared<HoldBoardingRelayConfig>();
    std::shared_ptr<NamedTargetRelayConfig> named = std::make_shared<NamedTargetRelayConfig>();
    std::shared_ptr<QueuedFollowUpRelayConfig> followUp = std::make_shared<QueuedFollowUpRelayConfig>();
    std::shared_ptr<CargoHoldConfig> holdConfig = std::make_shared<CargoHoldConfig>();
    std::shared_ptr<PassageEndpointsConfig> passage = std::make_shared<PassageEndpointsConfig>();
    Testing::RulesWorld w;
    SimEntity* relayer = nullptr;
    SimEntity* depot = nullptr;
};

// Each case takes three steps: with the provider disabled and nothing running the command is
// refused; with it enabled the command waits behind a new footprint action; disabled again, a
// queued repeat still joins the running action, giving the same name twice.
TEST_F(FootprintRelayTest, EachRelayWaitsBehindAFootprintActionAndNeedsOne) {
    // Boarding needs room for one passenger; with a capacity of 0 that case would be refused for a
    // reason this test is not about.
    holdConfig->Capacity = 1;
    struct Case {
        std::string_view name;
        bool toDepot;
    };
    const Case cases[] = {{PassageCommandTargeter::Command, true},
                          {CommandNames::Move, false},
                          {CommandNames::Board, true},
                          {CommandNames::NamedTarget, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new relayer for each case, so the queue left by the previous command cannot satisfy or
        // spoil the checks.
        relayer = w.Described("relayer", w.viewer);
        Provider().enabled = false;
        const CommandRecord order = Order(c.name, c.toDepot ? Depot() : Ground());
        relayer->DeliverCommand(order);
        EXPECT_EQ(relayer->CurrentAction(), nullptr);
        if (c.name == CommandNames::Board) {
            EXPECT_FALSE(relayer->Get<HoldBoardingRelay>().GetCommandFeedback(*relayer, order).has_value());
        }
        if (c.name == CommandNames::NamedTarget) {
            EXPECT_FALSE(relayer->Get<NamedTargetRelay>().GetCommandFeedback(*relayer, order).has_value());
        }

        Provider().enabled = true;
        relayer->DeliverCommand(order);
        EXPECT_EQ(Waiting(), std::vector<std::string>{std::string(c.name)});
        // While the footprint action runs the command takes no free provider.
        Provider().enabled = false;
        relayer->DeliverCommand(Order(c.name, c.toDepot ? Depot() : Ground(), true));
        EXPECT_EQ(Waiting(), (std::vector<std::string>{std::string(c.name), std::string(c.name)}));
    }
}

// The provider is left enabled throughout, so each refusal comes from the test of the target and
// not from the lack of a footprint action.
TEST_F(FootprintRelayTest, TargetTestsOfTheRelays) {
    passage->SecondCell.reset();
    relayer->DeliverCommand(Order(PassageCommandTargeter::Command, Depot()));
    EXPECT_EQ(relayer->CurrentAction(), nullptr);

    // The named relay needs the entity damaged and the target listed.
    relayer->Get<Health>().SetHitPoints(100);
    relayer->DeliverCommand(Order(CommandNames::NamedTarget, Depot()));
    EXPECT_EQ(relayer->CurrentAction(), nullptr);
    relayer->Get<Health>().SetHitPoints(50);
    // Accepted names are compared with regard to case: "Depot" in the list does not match the
    // descriptor "depot". The relayer is damaged again by now, so the name is the only reason left
    // to refuse.
    named->AcceptedTargetNames = {"Depot"};
    relayer->DeliverCommand(Order(CommandNames::NamedTarget, Depot()));
    EXPECT_EQ(relayer->CurrentAction(), nullptr);
}

// The relayer takes up one unit of room: a capacity of 0 refuses it and 1 accepts it. Feedback and
// delivery must agree, so that the owner is not shown a reaction to a command that does nothing.
TEST_F(FootprintRelayTest, BoardingNeedsRoomForTheWeight) {
    struct Case {
        int32_t capacity;
        bool accepted;
    };
    for (const Case c : {Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE(c.capacity);
        holdConfig->Capacity = c.capacity;
        SimEntity* hold = w.Described("depot", w.ally);
        relayer = w.Described("relayer", w.viewer);
        const CommandRecord order = Order(CommandNames::Board, CommandTarget::Entity(hold->shared_from_this()));
        EXPECT_EQ(relayer->Get<HoldBoardingRelay>().GetCommandFeedback(*relayer, order).has_value(), c.accepted);
        relayer->DeliverCommand(order);
        EXPECT_EQ(!Waiting().empty(), c.accepted);
    }
    // The capacity is still 1 from the last case, so room is not the obstacle; the hold accepts
    // only "crew". The new relayer starts with an empty queue.
    boarding->CargoKind = "freight";
    relayer = w.Described("relayer", w.viewer);
    relayer->DeliverCommand(Order(CommandNames::Board, Depot()));
    EXPECT_TRUE(Waiting().empty());
}

TEST_F(FootprintRelayTest, StopSparesErrandsAndCancelsEverythingElse) {
    relayer->QueueAction(false, std::make_shared<ErrandAction>());
    relayer->DeliverCommand(
        CommandRecord::CreateBasic(std::string(CommandNames::Stop), relayer->shared_from_this(), false));
    EXPECT_NE(dynamic_cast<ErrandAction*>(relayer->CurrentAction().get()), nullptr);

    // No world tick runs in this test, so the wait cannot have run out by itself: an empty queue
    // afterwards is the work of the stop.
    relayer->QueueAction(false, std::make_shared<WaitAction>(50));
    relayer->DeliverCommand(
        CommandRecord::CreateBasic(std::string(CommandNames::Stop), relayer->shared_from_this(), false));
    EXPECT_EQ(relayer->CurrentAction(), nullptr);
}

TEST_F(FootprintRelayTest, TheFollowUpRelayTakesOnlyAQueuedTriggerWhileTheFootprintActionRuns) {
    auto trigger = [&](bool queued) { relayer->DeliverCommand(QueuedFollowUpRelay::IssueCommand(*relayer, queued)); };
    // Even a queued trigger is dropped while nothing runs. The follow-up never asks the provider
    // for an action of its own, which the creation count of 0 confirms.
    trigger(true);
    EXPECT_EQ(relayer->CurrentAction(), nullptr);
    EXPECT_EQ(Provider().created, 0);

    // The move makes the provider create the one footprint action of this test. The unqueued
    // trigger is then refused and leaves the queue as it was, while the queued one is appended
    // after the move. The final count of 1 shows that it joined the running action.
    relayer->DeliverCommand(Order(CommandNames::Move, Ground()));
    ASSERT_EQ(Waiting().size(), 1u);
    EXPECT_FALSE(QueuedFollowUpRelay::CanIssue(*relayer, false));
    trigger(false);
    EXPECT_EQ(Waiting().size(), 1u);
    EXPECT_TRUE(QueuedFollowUpRelay::CanIssue(*relayer, true));
    trigger(true);
    EXPECT_EQ(Waiting(),
              (std::vector<std::string>{std::string(CommandNames::Move), std::string(CommandNames::FollowUp)}));
    EXPECT_EQ(Provider().created, 1);
}

TEST_F(FootprintRelayTest, TheMoveRuleTakesEveryTerrainTargetAndPointsAtWhatTheMoveCanDo) {
    std::shared_ptr<CommandTargetRule> rule;
    for (const auto& r : relayer->Get<MoveRelay>().GetTargetRules(*relayer)) rule = r;
    ASSERT_NE(rule, nullptr);
    ASSERT_TRUE(rule->TargetsTerrain());
    std::string pointer;
    int32_t modifiers = CommandTargetRule::QueueModifier;
    // Four cells left of and above the origin, as -4096 / 1024 = -4. The rule still accepts the
    // target and only switches the pointer to the blocked one.
    const CommandTarget offMap = CommandTarget::AsTerrain(CommandTarget::Position(Int3Position(-4096, -4096, 0)));
    EXPECT_TRUE(rule->CanTarget(*relayer, offMap, modifiers, pointer));
    EXPECT_EQ(pointer, "move-blocked");
    EXPECT_TRUE(rule->IsQueued());
    int32_t none = 0;
    EXPECT_FALSE(rule->CanTarget(*relayer, Depot(), none, pointer));

    // The rule made earlier reads the setting at each call, so the change takes effect at once:
    // plain ground is now refused without the force modifier and accepted with it.
    move->ForceOnly = true;
    EXPECT_FALSE(rule->CanTarget(*relayer, Ground(), none, pointer));
    int32_t forced = CommandTargetRule::ForceAltModifier;
    EXPECT_TRUE(rule->CanTarget(*relayer, Ground(), forced, pointer));
}

// The name must match exactly one entry: "wheels" finds none in {a}, "walker" finds two in {a, b},
// and "wheels" finds one in {a, c}. A failed attempt leaves the config usable for another. The
// result points at the caller's own object, not at a copy, so the rules must outlive the config's
// use of them.
TEST(MoveRelayConfig, TheMovementClassMustBeNamedExactlyOnce) {
    TerrainMovementRulesConfig a, b, c;
    a.Name = "walker";
    b.Name = "walker";
    c.Name = "wheels";
    MoveRelayConfig config;
    config.MovementClassName = "wheels";
    const std::vector<const TerrainMovementRulesConfig*> none{&a};
    const std::vector<const TerrainMovementRulesConfig*> twice{&a, &b};
    const std::vector<const TerrainMovementRulesConfig*> once{&a, &c};
    EXPECT_THROW(config.ResolveMovementClass(none), ContentError);
    config.MovementClassName = "walker";
    EXPECT_THROW(config.ResolveMovementClass(twice), ContentError);
    config.MovementClassName = "wheels";
    config.ResolveMovementClass(once);
    EXPECT_EQ(config.MovementClass, &c);
}

} // namespace FootprintRelayTests
} // namespace Veltor::Common
