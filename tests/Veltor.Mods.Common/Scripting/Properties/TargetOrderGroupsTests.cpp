/*
 * Calls each script group on entities in a real test world and judges it by its return value, the
 * error it throws, or the action chain it leaves on the entity. The fixture registers entity
 * kinds, starts the world and then builds the script context; tests spawn entities by kind name
 * through Kind, or from hand-picked parts through Unit. No test ticks the world, so a queued
 * action is still at the head of the chain when it is inspected, and a countdown still holds its
 * initial value. The fixture's destructor clears those leftover actions before it disposes the
 * context.
 */
#include "Veltor.Mods.Common/Scripting/Properties/ComponentQueryGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/ConfiguredActionGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/ConfiguredApproachGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Combat/CountdownReadyGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Combat/LevelGiftGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Combat/RelationAcceptorGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Movement/ResourceCommandGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Transport/TargetedActionGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Transport/TypedApproachGroup.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Combat/Experience/ExperienceLevels.h"
#include "Veltor.Mods.Common/Combat/Experience/ExperienceLevelsConfig.h"
#include "Veltor.Mods.Common/Combat/Experience/GiveLevelsAction.h"
#include "Veltor.Mods.Common/Combat/Experience/LevelUpTargetIssuerConfig.h"
#include "Veltor.Mods.Common/Combat/Reactions/PeriodicWeapon.h"
#include "Veltor.Mods.Common/Combat/Reactions/PeriodicWeaponConfig.h"
#include "Veltor.Mods.Common/Commands/AcceptingTargetIssuerConfig.h"
#include "Veltor.Mods.Common/Commands/ProtectCommand.h"
#include "Veltor.Mods.Common/Commands/ProtectCommandConfig.h"
#include "Veltor.Mods.Common/Commands/ProtectedTargetConfig.h"
#include "Veltor.Mods.Common/Economy/DeliverCashAction.h"
#include "Veltor.Mods.Common/Engagement/EngageRule.h"
#include "Veltor.Mods.Common/Engagement/EngageRuleConfig.h"
#include "Veltor.Mods.Common/Engagement/EngageableTypeProvider.h"
#include "Veltor.Mods.Common/Engagement/RelationEventReactor.h"
#include "Veltor.Mods.Common/HostServices/MendCommand.h"
#include "Veltor.Mods.Common/HostServices/MendCommandConfig.h"
#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"
#include "Veltor.Mods.Common/Participants/KeepsParticipant.h"
#include "Veltor.Mods.Common/Transport/Links/LinkToEntity.h"
#include "Veltor.Mods.Common/Transport/Links/LinkToEntityConfig.h"

#include "../../Helpers/RulesWorld.h"

#include "QuietScriptContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace TargetOrderGroupsTests {

// A mover whose every move is a short wait.
class StillMover final : public Object, public EntityMover {
public:
    // The range, cell and colour arguments are ignored; a request for movement costs time but
    // never changes the entity's position.
    std::shared_ptr<EntityAction> MoveWithinRange(SimEntity&, const CommandTarget&, WorldLength, WorldLength,
                                                  std::optional<Int3Position>, std::optional<ArgbColor>) override {
        return Wait();
    }
    std::shared_ptr<EntityAction> MoveToTarget(SimEntity&, const CommandTarget&, std::optional<Int3Position>,
                                               std::optional<ArgbColor>) override {
        return Wait();
    }
    std::shared_ptr<EntityAction> MoveIntoTarget(SimEntity&, const CommandTarget&) override { return Wait(); }
    static const TypeInfo& StaticType() {
        // Built on the first call and then shared by every StillMover. EntityMover is named here
        // as well as in the base list, so the type info records the interface too.
        static const TypeInfo& info = TypeInfo::Describe<StillMover>("TargetOrderTestMover").Interface<EntityMover>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    // Each request gets a new object, because an action carries its own Next link and one instance
    // could not stand in two chains.
    static std::shared_ptr<EntityAction> Wait() { return std::make_shared<WaitTicksAction>(3, true); }
};

// Wraps a factory so that a part without a configuration class can be listed in AddDescriptor
// beside real configurations. The lambda builds a new part on each call, which lets one mover and
// one spot serve all six kinds.
std::shared_ptr<ComponentConfig> Made(Testing::MadeBy::Factory make) {
    return std::make_shared<Testing::MadeBy>(std::move(make));
}

// Kinds of entities, each standing at 2,2 with a still mover: a courier (cash 300, bonus
// 20), a giver of levels (value 7) at level 1 of 2, veterans at level 0
// and at their last level, a protector and a protected kind.
class TargetOrderGroupsTest : public ::testing::Test {
protected:
    TargetOrderGroupsTest() {
        // Two entries make level 2 the last one: a veteran raised by 2 cannot rise further, while
        // one at level 0 can.
        levels->Levels.Add(100, "a");
        levels->Levels.Add(200, "b");
        levels->ValueFactor = 1000;
        courier->ApproachParam1 = 300;
        courier->ApproachParam2 = 20;
        gift->LevelUpValue = 7;
        auto mover = Made([] { return std::make_unique<StillMover>(); });
        // With 1024 units to a cell, 2048 is two cells along each axis. All kinds share this
        // point, so giver and target are at distance zero.
        auto spot = Made([] { return std::make_unique<Testing::Spot>(Int3Position(2048, 2048, 0)); });
        w.AddDescriptor("courier", {spot, mover, courier});
        w.AddDescriptor("giver", {spot, mover, levels, gift});
        w.AddDescriptor("veteran", {spot, mover, levels});
        w.AddDescriptor("plain", {spot, mover});
        w.AddDescriptor("protector", {spot, mover, std::make_shared<ProtectCommandConfig>()});
        w.AddDescriptor("protected", {spot, mover, std::make_shared<ProtectedTargetConfig>()});
        // All kinds are registered before the world starts, and the context is made last, over the
        // started world.
        w.Start();
        context = Testing::QuietScriptContext(w.World(), types);
    }
    // Actions queued by a test are still pending here. Each entity first cancels what it is doing
    // and then releases its chain, and the context is disposed only after that, while the world
    // and the type registry still exist.
    ~TargetOrderGroupsTest() override {
        for (auto& e : w.kept) {
            e->CancelCurrentAction();
            e->ReleaseActions();
        }
        context->Dispose();
    }
    // Each call makes a separate entity. The level test relies on this: it raises one veteran to
    // the top and still expects the next to be at level 0.
    SimEntity* Kind(const std::string& name) { return w.Described(name, w.viewer); }
    // The caller lists only the parts under test, in the order they should have on the entity; the
    // mover is appended last. The entity belongs to the viewer and stands where the described
    // kinds stand.
    SimEntity* Unit(std::vector<std::unique_ptr<Object>> parts) {
        parts.push_back(std::make_unique<StillMover>());
        return w.Unit(w.viewer, Int3Position(2048, 2048, 0), std::move(parts));
    }
    // Counts the head and what follows it through Next, giving 0 for an idle entity. It tells a
    // replaced action from an appended one: a second order leaves 1 if it replaced the first and 2
    // if it was queued behind it.
    static std::size_t ChainLength(const SimEntity& e) {
        std::size_t n = 0;
        for (auto a = e.ActionHead(); a != nullptr; a = a->Next()) ++n;
        return n;
    }

    // The configurations outlive the world's entities.
    std::vector<std::shared_ptr<PeriodicWeaponConfig>> keptConfigs;
    RelationEventReactorConfig reactor;
    EngageRuleConfig rule;
    EngageableTypeProviderConfig building;
    EngageableTypeProviderConfig ship;
    LinkToEntityConfig link;
    MendCommandConfig mend;
    KeepsParticipantConfig keeps[2];
    std::shared_ptr<ExperienceLevelsConfig> levels = std::make_shared<ExperienceLevelsConfig>();
    std::shared_ptr<AcceptingTargetIssuerConfig> courier = std::make_shared<AcceptingTargetIssuerConfig>();
    std::shared_ptr<LevelUpTargetIssuerConfig> gift = std::make_shared<LevelUpTargetIssuerConfig>();
    // Members are destroyed in reverse order, so the context goes first, then the registry, then
    // the world, and the configurations above last. Parts are built from references and raw
    // pointers to those configurations, so w must stay below them.
    Testing::RulesWorld w;
    TypeRegistry types;
    std::unique_ptr<ScriptContext> context;
};

TEST_F(TargetOrderGroupsTest, ACashDeliveryCarriesTheTypesValues) {
    SimEntity* from = Kind("courier");
    SimEntity* to = Kind("plain");
    TypedApproachGroup group(*context, *from);
    group.ApproachWithTypeValues(to);
    // The cast gives null both for an empty chain and for an action of another type, so the
    // assertion covers both before the pointer is used.
    auto action = std::dynamic_pointer_cast<DeliverCashAction>(from->ActionHead());
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->Amount(), 300);
    EXPECT_EQ(action->Bonus(), 20);
    EXPECT_EQ(action->Target().TargetEntity().get(), to);
    EXPECT_THROW(group.ApproachWithTypeValues(nullptr), ArgumentNullError);
    // The plain kind has no cash configuration, and the error already comes from building the
    // group, not from the first order.
    EXPECT_THROW(TypedApproachGroup(*context, *to), NullReferenceError);
}

TEST_F(TargetOrderGroupsTest, LevelsGoOnlyToATargetThatCanStillRise) {
    SimEntity* giver = Kind("giver");
    giver->Get<ExperienceLevels>().GainLevels(1, true);
    LevelGiftGroup group(*context, *giver);
    SimEntity* done = Kind("veteran");
    done->Get<ExperienceLevels>().GainLevels(2, true);
    // A target at its last level is passed over silently, whereas one without any levels, tried
    // next, is a script error. Neither may leave an action, or the last check could pass on a
    // stale one.
    group.ApproachToGiveLevel(done);
    EXPECT_EQ(giver->ActionHead(), nullptr);
    SimEntity* plain = Kind("plain");
    // Written as try and catch because the message matters too: it has to name the target that was
    // refused.
    try {
        group.ApproachToGiveLevel(plain);
        ADD_FAILURE() << "no error";
    } catch (const ScriptError& error) {
        EXPECT_NE(std::string(error.what()).find(plain->ToString()), std::string::npos) << error.what();
    }
    EXPECT_EQ(giver->ActionHead(), nullptr);
    SimEntity* fresh = Kind("veteran");
    group.ApproachToGiveLevel(fresh);
    auto action = std::dynamic_pointer_cast<GiveLevelsAction>(giver->ActionHead());
    ASSERT_NE(action, nullptr);
    // The giver was raised by one level above and the action carries 1; the 7 is the LevelUpValue
    // set in the fixture.
    EXPECT_EQ(action->Levels(), 1);
    EXPECT_EQ(action->Bonus(), 7);
}

TEST_F(TargetOrderGroupsTest, ProtectionNeedsATargetThatMayBeProtected) {
    SimEntity* guard = Kind("protector");
    ResourceCommandGroup group(*context, *guard);
    // A refusal is reported by false, not by an error, and leaves the chain empty.
    EXPECT_FALSE(group.QueueResourceTargetAction(Kind("plain")));
    EXPECT_EQ(guard->ActionHead(), nullptr);
    EXPECT_TRUE(group.QueueResourceTargetAction(Kind("protected")));
    EXPECT_EQ(ChainLength(*guard), 1u);
    // In place of what it was doing.
    EXPECT_TRUE(group.QueueResourceTargetAction(Kind("protected")));
    EXPECT_EQ(ChainLength(*guard), 1u);
}

TEST_F(TargetOrderGroupsTest, AReadyCountdownMustBeEnabledUnpausedAndDone) {
    struct Case {
        int32_t delay;
        bool grantOn;
        bool grantHold;
        bool ready;
    };
    // The first case is the plain ready one. Delays of 3 and 1 are still running, a missing "on"
    // leaves the weapon disabled, and a granted "hold" pauses it although its delay is 0. The
    // delay of -2 shows that done means zero or below, not exactly zero.
    for (const Case& c : {Case{0, true, false, true}, Case{3, true, false, false}, Case{1, true, false, false},
                          Case{0, false, false, false}, Case{0, true, true, false}, Case{-2, true, false, true}}) {
        SCOPED_TRACE(c.delay);
        auto config = std::make_shared<PeriodicWeaponConfig>();
        config->InitialDelay = c.delay;
        config->Condition = std::make_shared<FlagExpression>("on");
        config->SecondFlagExpression = std::make_shared<FlagExpression>("hold");
        // Called once both expressions are assigned; defaults worked out earlier could not take
        // them into account.
        config->EvaluateDefaultConditions();
        // This weapon is never ready and is placed first, so a true answer proves that the group
        // looks past the first weapon, and a false one that neither is ready.
        auto waiting = std::make_shared<PeriodicWeaponConfig>();
        waiting->InitialDelay = 50;
        waiting->EvaluateDefaultConditions();
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<PeriodicWeapon>(waiting.get()));
        parts.push_back(std::make_unique<PeriodicWeapon>(config.get()));
        SimEntity* unit = Unit(std::move(parts));
        // Flags are granted after the unit is built, so the weapon has to follow a change and not
        // just its starting state.
        if (c.grantOn) unit->GrantFlag("on");
        if (c.grantHold) unit->GrantFlag("hold");
        CountdownReadyGroup group(*context, *unit);
        EXPECT_EQ(group.AnyReady(), c.ready);
        // The weapons were built from raw pointers, and the unit stays in the world after this
        // round. Without these copies both configurations would be destroyed at the end of the
        // loop body.
        keptConfigs.push_back(config);
        keptConfigs.push_back(waiting);
    }
    // An entity without such a weapon is a valid subject: the group can be built and simply
    // answers false.
    CountdownReadyGroup none(*context, *Kind("plain"));
    EXPECT_FALSE(none.AnyReady());
}

TEST_F(TargetOrderGroupsTest, EngagementFollowsTheRulesAgainstTheCounterpartsKinds) {
    rule.Types = EngageTypeSet{"building"};
    rule.StanceFlags = 7;
    building.Types = EngageTypeSet{"building"};
    ship.Types = EngageTypeSet{"ship"};
    // Every engager has a reactor and a kind, but only self gets the rule. A counterpart without a
    // rule can still be engaged, so the rule is taken from the acting entity and the kind from the
    // other.
    auto engager = [this](const EngageableTypeProviderConfig& kind, bool withRule) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<RelationEventReactor>(reactor));
        if (withRule) parts.push_back(std::make_unique<EngageRule>(rule));
        parts.push_back(std::make_unique<EngageableTypeProvider>(kind));
        return Unit(std::move(parts));
    };
    SimEntity* self = engager(building, true);
    RelationAcceptorGroup group(*context, *self);
    EXPECT_TRUE(group.CanEngageByRelation(engager(building, false)));
    // The ship does provide a kind, but "ship" is not in the rule's set; the bare entity below
    // provides none. Both give false.
    EXPECT_FALSE(group.CanEngageByRelation(engager(ship, false)));
    SimEntity* bare = Kind("plain");
    EXPECT_FALSE(group.CanEngageByRelation(bare));
    // Engaging a counterpart that fails the check is a quiet no-op, so scripts need not ask
    // CanEngageByRelation first.
    group.EngageByRelation(bare);
    group.EngageByRelation(engager(ship, false));
    EXPECT_EQ(self->ActionHead(), nullptr);
    group.EngageByRelation(engager(building, false));
    EXPECT_EQ(ChainLength(*self), 1u);
}

TEST_F(TargetOrderGroupsTest, APickUpNeedsACarriableTarget) {
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<LinkToEntity>(link));
    SimEntity* carrier = Unit(std::move(parts));
    TargetedActionGroup group(*context, *carrier);
    SimEntity* rock = Kind("plain");
    try {
        // The carrier has its link component, so the failure is due to the rock. The message has
        // to name both, and no action may be left behind.
        group.ActOnEntity(rock);
        ADD_FAILURE() << "no error";
    } catch (const ScriptError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(carrier->ToString()), std::string::npos) << message;
        EXPECT_NE(message.find(rock->ToString()), std::string::npos) << message;
    }
    EXPECT_EQ(carrier->ActionHead(), nullptr);
}

TEST_F(TargetOrderGroupsTest, TheFirstConfiguredComponentActsAndNoneDoesNothing) {
    SimEntity* target = Kind("plain");
    SimEntity* bare = Kind("plain");
    ConfiguredActionGroup issue(*context, *bare);
    issue.IssueConfiguredAction(target);
    ConfiguredApproachGroup approach(*context, *bare);
    approach.ApproachWithFirstConfig(target);
    EXPECT_EQ(bare->ActionHead(), nullptr);
    // Null is refused even though this entity has no component that could act on a target.
    EXPECT_THROW(issue.IssueConfiguredAction(nullptr), ArgumentNullError);

    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<MendCommand>(&mend));
    SimEntity* medic = Unit(std::move(parts));
    ConfiguredApproachGroup medicGroup(*context, *medic);
    medicGroup.ApproachWithFirstConfig(target);
    ASSERT_NE(medic->ActionHead(), nullptr);
    // The action is recognised by the name in its type info, so the test needs no cast to its
    // class.
    EXPECT_EQ(std::string(medic->ActionHead()->Type().Name()), "MendAction");

    // Each round uses its own configuration, because the entity of the first round is still in the
    // world when the second one sets its flag.
    for (bool counts : {false, true}) {
        KeepsParticipantConfig& config = keeps[counts ? 1 : 0];
        config.CountsForAlternative = counts;
        std::vector<std::unique_ptr<Object>> keeper;
        keeper.push_back(std::make_unique<KeepsParticipant>(config));
        ComponentQueryGroup query(*context, *Unit(std::move(keeper)));
        EXPECT_EQ(query.QueryComponentFlag(), counts);
    }
}

} // namespace TargetOrderGroupsTests
} // namespace Veltor::Common
