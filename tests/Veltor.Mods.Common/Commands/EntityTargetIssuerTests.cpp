/*
 * Exercises three issuers that send an entity at another entity: one that gives levels away, one
 * with configurable action values and one that delivers cash. A single giver carries all three
 * issuers, while hosts and plain entities serve as targets. Some tests ask an issuer's rule
 * whether it would take a target, others deliver hand-made records straight to the giver and
 * inspect the action that gets queued. The fixture keeps the configurations its descriptors share,
 * so a test steers entities that already exist by changing a configuration or the acceptor's flag
 * before it asks or delivers.
 */
#include "Veltor.Mods.Common/Combat/Experience/ExperienceLevels.h"
#include "Veltor.Mods.Common/Combat/Experience/ExperienceLevelsConfig.h"
#include "Veltor.Mods.Common/Combat/Experience/GiveLevelsAction.h"
#include "Veltor.Mods.Common/Combat/Experience/LevelUpTargetIssuer.h"
#include "Veltor.Mods.Common/Commands/AcceptingTargetIssuer.h"
#include "Veltor.Mods.Common/Commands/ConfiguredActionIssuer.h"
#include "Veltor.Mods.Common/Commands/LargeTargetAction.h"
#include "Veltor.Mods.Common/Economy/DeliverCashAction.h"
#include "Veltor.Mods.Common/Movement/Actions/EntryInterfaces.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"
#include "Veltor.Mods.Common/Orders/EntityKindConfig.h"
#include "Veltor.Mods.Common/Orders/TargetAcceptanceConfig.h"

#include "../Combat/ReactionWorld.h"
#include "../Helpers/RulesWorld.h"
#include "CommandFakes.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace EntityTargetIssuerTests {

using Testing::FakeFollowUp;
using Testing::MadeBy;
using Testing::Spot;

// A mover that is never asked to move here: the tests look at what is
// queued, not at the approach.
class StillMover final : public Object, public EntityMover {
public:
    // Null is enough as an approach because no test in this fixture ticks the world after queueing
    // an action.
    std::shared_ptr<EntityAction> MoveWithinRange(SimEntity&, const CommandTarget&, WorldLength, WorldLength,
                                                  std::optional<Int3Position>, std::optional<ArgbColor>) override {
        return nullptr;
    }
    std::shared_ptr<EntityAction> MoveToTarget(SimEntity&, const CommandTarget&, std::optional<Int3Position>,
                                               std::optional<ArgbColor>) override {
        return nullptr;
    }
    std::shared_ptr<EntityAction> MoveIntoTarget(SimEntity&, const CommandTarget&) override { return nullptr; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<StillMover>("IssuerTestMover").Interface<EntityMover>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Answers from a borrowed flag and ignores both entities, so flipping the flag changes the answer
// of hosts that are already in the world. The flag has to outlive the acceptors that point at it.
class Acceptor final : public Object, public EntryAcceptor {
public:
    explicit Acceptor(const bool* accepts) : accepts_(accepts) {}
    bool AcceptsEntry(const SimEntity&, const SimEntity&) const override { return *accepts_; }
    void Entered(SimEntity&, SimEntity&, const std::array<int32_t, 3>&) override {}
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Acceptor>("IssuerTestAcceptor").Interface<EntryAcceptor>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const bool* accepts_;
};

// Places an entity at the middle of a cell of 1024 units: At(3, 3) gives 3 * 1024 + 512 = 3584 on
// both axes. The coordinates are captured by value because the factory runs after this function
// has returned.
std::shared_ptr<MadeBy> At(int32_t x, int32_t y) {
    return std::make_shared<MadeBy>(
        [x, y] { return std::make_unique<Spot>(Int3Position(x * 1024 + 512, y * 1024 + 512, 0)); });
}

// A giver with levels, a kind and the three issuers; a host with levels,
// an acceptance configuration and an entry acceptor; a plain entity.
struct EntityTargetIssuerTest : ::testing::Test {
    // The configurations are filled and the descriptors added before Start, and the giver is made
    // only after it. Hosts are left to the tests, which choose the owner and so the relation to
    // the giver.
    EntityTargetIssuerTest() {
        // Both tables hold two levels. The giver, raised once below, can still rise, while a host
        // that gains two is at its top.
        for (ExperienceLevelsConfig* c : {giverLevels.get(), hostLevels.get()}) {
            c->ValueFactor = 1;
            c->Levels.Add(100, "rank1");
            c->Levels.Add(200, "rank2");
        }
        kind->KindName = "medic";
        w.AddDescriptor("giver", {At(1, 1), std::make_shared<MadeBy>([] { return std::make_unique<StillMover>(); }),
                                  std::make_shared<MadeBy>([] { return std::make_unique<FakeFollowUp>(); }),
                                  giverLevels, kind, levelUp, configured, accepting});
        // Each host gets an acceptor of its own, but they point at the same flag of the fixture,
        // so one assignment switches them together.
        w.AddDescriptor("host", {At(3, 3), hostLevels, acceptance,
                                 std::make_shared<MadeBy>([this] { return std::make_unique<Acceptor>(&accepts); })});
        w.AddDescriptor("plain", {At(4, 4)});
        w.Start();
        giver = w.Described("giver", w.viewer);
        // Without this level the giver would offer no level-up rule, and the tests that
        // dereference that rule unchecked would hit a null pointer.
        giver->Get<ExperienceLevels>().GainLevels(1, true);
    }

    // Asks the giver's issuer of type T afresh on each call and keeps the last rule it offers. The
    // result is null when the issuer offers none, so a caller must know that a rule is due or
    // check for it.
    template <class T>
    std::shared_ptr<CommandTargetRule> RuleOf() {
        std::shared_ptr<CommandTargetRule> found;
        for (const auto& rule : giver->Get<T>().GetTargetRules(*giver)) found = rule;
        return found;
    }
    // Puts the giver's question to the rule as the input side would, but drops the pointer name,
    // which these tests don't compare.
    bool Accepts(CommandTargetRule& rule, SimEntity* target, int32_t modifiers = 0) {
        std::string pointer;
        return rule.CanTarget(*giver, CommandTarget::Entity(target->shared_from_this()), modifiers, pointer);
    }
    // Builds a record without asking a rule or an issuer. That lets a test deliver a command at a
    // target the rule would refuse and see what the receiving side checks for itself.
    CommandRecord Order(std::string_view name, SimEntity* target, bool queued = false) {
        return CommandRecord::CreateWithTarget(std::string(name), giver->shared_from_this(),
                                               CommandTarget::Entity(target->shared_from_this()), queued);
    }

    std::shared_ptr<ExperienceLevelsConfig> giverLevels = std::make_shared<ExperienceLevelsConfig>();
    std::shared_ptr<ExperienceLevelsConfig> hostLevels = std::make_shared<ExperienceLevelsConfig>();
    std::shared_ptr<EntityKindConfig> kind = std::make_shared<EntityKindConfig>();
    std::shared_ptr<TargetAcceptanceConfig> acceptance = std::make_shared<TargetAcceptanceConfig>();
    std::shared_ptr<LevelUpTargetIssuerConfig> levelUp = std::make_shared<LevelUpTargetIssuerConfig>();
    std::shared_ptr<ConfiguredActionIssuerConfig> configured = std::make_shared<ConfiguredActionIssuerConfig>();
    std::shared_ptr<AcceptingTargetIssuerConfig> accepting = std::make_shared<AcceptingTargetIssuerConfig>();
    // Declared before the world on purpose: members are destroyed in reverse order, so the world
    // and its hosts go first and no acceptor is left pointing at a dead flag.
    bool accepts = true;
    Testing::RulesWorld w;
    SimEntity* giver = nullptr;
};

// A second giver from the same descriptor has gained nothing, so the gained level is the one
// difference between it and the fixture's giver, whose rule is offered.
TEST_F(EntityTargetIssuerTest, TheLevelUpRuleIsOfferedOnlyWithALevelToGive) {
    SimEntity* fresh = w.Described("giver", w.viewer);
    int rules = 0;
    for (const auto& rule : fresh->Get<LevelUpTargetIssuer>().GetTargetRules(*fresh)) rules += rule != nullptr;
    EXPECT_EQ(rules, 0);
    auto rule = RuleOf<LevelUpTargetIssuer>();
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->CommandName(), LevelUpTargetIssuer::Command);
    EXPECT_EQ(rule->Priority(), 5);
}

// One table drives two issuers, as both are expected to follow the host's accepted kinds and
// relations. They differ in one point: the level-up rule takes an enemy host without modifiers,
// the accepting one does not.
TEST_F(EntityTargetIssuerTest, LevelUpAndAcceptingTargetsFollowTheAcceptanceOfTheHost) {
    struct Case {
        const char* name;
        std::set<std::string> kinds;
        int32_t relations;
        std::string subjectKind;
        bool hostOfAlly;
        bool expected;
    };
    // An empty kind set lets a subject of whatever kind through, but a filled set refuses a
    // subject whose kind name is empty. The relations form a bit mask: 7 = 4 + 2 + 1 takes an
    // ally's host and 3 = 2 + 1 does not, so the ally's bit is 4, and mask 1 alone takes the
    // enemy's.
    const Case cases[] = {
        {"empty kind set takes a subject without kind", {}, 7, "", true, true},
        {"listed kind", {"medic", "pilot"}, 7, "medic", true, true},
        {"unlisted kind", {"pilot"}, 7, "medic", true, false},
        {"empty kind name against a set", {"medic"}, 7, "", true, false},
        {"relation outside the mask", {}, 3, "medic", true, false},
        {"enemy host inside the mask", {}, 1, "medic", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These writes reach the new host and the giver through the shared configurations. The
        // giver is not rebuilt between cases, so its kind has to be read when the rule is asked.
        acceptance->AcceptedKinds = c.kinds;
        acceptance->AcceptedRelations = c.relations;
        kind->KindName = c.subjectKind;
        SimEntity* host = w.Described("host", c.hostOfAlly ? w.ally : w.enemy);
        auto levelRule = RuleOf<LevelUpTargetIssuer>();
        EXPECT_EQ(Accepts(*levelRule, host), c.expected);
        // The accepting issuer offers enemies only with the relation-forcing
        // modifier.
        auto acceptRule = RuleOf<AcceptingTargetIssuer>();
        EXPECT_EQ(Accepts(*acceptRule, host, c.hostOfAlly ? 0 : CommandTargetRule::ForceModifier), c.expected);
        // Shows that the modifier made the difference above: the same enemy host is refused once
        // it is left out.
        if (!c.hostOfAlly) {
            EXPECT_FALSE(Accepts(*acceptRule, host, 0));
        }
    }
}

// The host is accepted first, so its later refusal can only come from the two levels it gains in
// between. The giver stands at level one of two, so having reached the top is not what rules it
// out as its own target.
TEST_F(EntityTargetIssuerTest, LevelUpRefusesItselfPlainTargetsAndTargetsAtTheirTopLevel) {
    auto rule = RuleOf<LevelUpTargetIssuer>();
    SimEntity* host = w.Described("host", w.ally);
    EXPECT_TRUE(Accepts(*rule, host));
    EXPECT_FALSE(Accepts(*rule, w.Described("plain", w.ally)));
    EXPECT_FALSE(Accepts(*rule, giver));
    host->Get<ExperienceLevels>().GainLevels(2, true);
    EXPECT_FALSE(Accepts(*rule, host));
}

// The value is set after the giver was made, so a bonus of 7 shows that the configuration is read
// when the command arrives. The second half repeats the command with a host at its top level and
// with an entity that has no levels.
TEST_F(EntityTargetIssuerTest, ALevelUpCommandQueuesTheGiftUnlessTheTargetCannotRise) {
    levelUp->LevelUpValue = 7;
    SimEntity* host = w.Described("host", w.ally);
    giver->DeliverCommand(Order(LevelUpTargetIssuer::Command, host));
    auto* gift = dynamic_cast<GiveLevelsAction*>(giver->CurrentAction().get());
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->Levels(), 1);
    EXPECT_EQ(gift->Bonus(), 7);
    EXPECT_EQ(gift->TargetLineColour(), ArgbColor(0xFFFFFF00));

    // The first gift has to go, otherwise the closing check for no action would find it and say
    // nothing about the two refused commands.
    giver->CancelCurrentAction();
    host->Get<ExperienceLevels>().GainLevels(2, true);
    giver->DeliverCommand(Order(LevelUpTargetIssuer::Command, host));
    // A crafted record at an entity without levels is ignored too.
    EXPECT_NO_THROW(giver->DeliverCommand(Order(LevelUpTargetIssuer::Command, w.Described("plain", w.ally))));
    EXPECT_EQ(giver->CurrentAction(), nullptr);
}

// Here the modifiers choose which relations count, before the host's acceptor has its say.
TEST_F(EntityTargetIssuerTest, TheConfiguredActionRuleWeighsRelationsByTheModifiers) {
    auto rule = RuleOf<ConfiguredActionIssuer>();
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->Priority(), 6);
    SimEntity* allied = w.Described("host", w.ally);
    SimEntity* hostile = w.Described("host", w.enemy);
    struct Case {
        SimEntity* target;
        int32_t modifiers;
        bool expected;
    };
    // Without modifiers only the hostile host is taken. Modifier 1 opens the allied one too, 4
    // closes both, and 5 = 4 + 1 stays closed for the ally, so the 4 outweighs the 1.
    const Case cases[] = {
        {allied, 0, false}, {allied, 1, true},  {allied, 4, false},  {allied, 5, false},
        {hostile, 0, true}, {hostile, 1, true}, {hostile, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modifiers);
        EXPECT_EQ(Accepts(*rule, c.target, c.modifiers), c.expected);
    }
    // The hostile host was accepted with modifiers 0 in the loop, so this refusal comes from the
    // acceptor alone.
    accepts = false;
    EXPECT_FALSE(Accepts(*rule, hostile, 0));
}

TEST_F(EntityTargetIssuerTest, AConfiguredActionCommandQueuesTheEntryActionWithTheConfiguredValues) {
    configured->ActionParam1 = 11;
    configured->ActionParam5 = LargeTargetAction::RemoveEntity;
    SimEntity* host = w.Described("host", w.enemy);
    // The record skips the rule, so an empty queue here proves that the receiving issuer asks the
    // acceptor again. The same host takes the same command once the flag is back.
    accepts = false;
    giver->DeliverCommand(Order(ConfiguredActionIssuer::Command, host));
    EXPECT_EQ(giver->CurrentAction(), nullptr);

    accepts = true;
    giver->DeliverCommand(Order(ConfiguredActionIssuer::Command, host));
    auto* entry = dynamic_cast<LargeTargetAction*>(giver->CurrentAction().get());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->ExtraValue(), 11);
    EXPECT_EQ(entry->Completion(), LargeTargetAction::RemoveEntity);
    // The test sets none of these three numbers, so the check pins what the action gets when they
    // are left alone.
    EXPECT_EQ(entry->Values(), (std::array<int32_t, 3>{3, 4, 4}));
    // Comparing addresses shows that the action shares the issuer's configuration object and does
    // not work on a copy.
    EXPECT_EQ(entry->Settings().get(), configured.get());
    EXPECT_EQ(entry->TargetLineColour(), ArgbColor(0xFFDC143C));
}

// The plain entity has no acceptance configuration, yet a delivery to it is queued. Acceptance is
// thus decided when the rule is asked and not again when the record arrives, unlike with the
// configured action.
TEST_F(EntityTargetIssuerTest, AnAcceptingTargetCommandApproachesWithoutAskingAgain) {
    SimEntity* first = w.Described("host", w.ally);
    SimEntity* second = w.Described("plain", w.ally);
    giver->DeliverCommand(Order(AcceptingTargetIssuer::Command, first));
    // Queued: behind the first; the second target is not tested here.
    giver->DeliverCommand(Order(AcceptingTargetIssuer::Command, second, true));
    auto* delivery = dynamic_cast<DeliverCashAction*>(giver->CurrentAction().get());
    ASSERT_NE(delivery, nullptr);
    EXPECT_EQ(delivery->Amount(), 500);
    EXPECT_EQ(delivery->Bonus(), 0);
    ASSERT_NE(delivery->NextAction(), nullptr);
    // Casting to a reference throws when the next action is of another type, so a wrong chain
    // fails the test instead of being read through a null pointer.
    EXPECT_EQ(dynamic_cast<DeliverCashAction&>(*delivery->NextAction()).Target().TargetEntity().get(), second);

    // Unqueued: replaces the chain.
    giver->DeliverCommand(Order(AcceptingTargetIssuer::Command, second));
    EXPECT_EQ(dynamic_cast<DeliverCashAction&>(*giver->CurrentAction()).Target().TargetEntity().get(), second);
    EXPECT_EQ(giver->CurrentAction()->NextAction(), nullptr);
}

// Issuers share one entity and see each other's rules and records, so each must answer only to its
// own command name. The accepting issuer's rule yields a record from that issuer and nothing from
// the other two, and feedback for a level-up record is split the same way.
TEST_F(EntityTargetIssuerTest, RecordsAndFeedbackBelongToTheIssuerThatNamesThem) {
    SimEntity* host = w.Described("host", w.ally);
    auto rule = RuleOf<AcceptingTargetIssuer>();
    const CommandTarget aim = CommandTarget::Entity(host->shared_from_this());
    EXPECT_TRUE(giver->Get<AcceptingTargetIssuer>().IssueCommand(*giver, *rule, aim, true).has_value());
    EXPECT_FALSE(giver->Get<LevelUpTargetIssuer>().IssueCommand(*giver, *rule, aim, true).has_value());
    EXPECT_FALSE(giver->Get<ConfiguredActionIssuer>().IssueCommand(*giver, *rule, aim, true).has_value());
    const CommandRecord level = Order(LevelUpTargetIssuer::Command, host);
    EXPECT_EQ(giver->Get<LevelUpTargetIssuer>().GetCommandFeedback(*giver, level),
              std::optional<std::string>("Action"));
    EXPECT_FALSE(giver->Get<AcceptingTargetIssuer>().GetCommandFeedback(*giver, level).has_value());
}

// One is the lowest interval that loads. Zero and a negative number both raise a content error, so
// the bound is tested right at its edge and once well below it.
TEST(ConfiguredActionIssuerConfig, AFlashIntervalBelowOneIsRefusedWhenTheRulesLoad) {
    const auto rules = Testing::RulesWithWeapons({}, {});
    for (const int32_t interval : {1, 0, -3}) {
        ConfiguredActionIssuerConfig config;
        config.ActionParam3 = interval;
        if (interval >= 1)
            EXPECT_NO_THROW(config.RuleSetLoaded(*rules, RuleSetHookOwner{}));
        else
            EXPECT_THROW(config.RuleSetLoaded(*rules, RuleSetHookOwner{}), ContentError);
    }
}

} // namespace EntityTargetIssuerTests
} // namespace Veltor::Common
