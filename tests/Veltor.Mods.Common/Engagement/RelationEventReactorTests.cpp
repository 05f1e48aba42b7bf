/*
 * Checks how an engager's reactor counts repeats against a target's reactor, picks a rule for it
 * and keeps both sides' flags, engager lists and listeners up to date. CountRepeat drives most of
 * this: it starts or continues an engagement, reports the rule it found and returns true once
 * enough repeats have passed. FlushRepeats ends an engagement, and a change of partner does so
 * too. The later tests cover the rule itself, meaning its cursor choice, its target rules and its
 * handling of commands. Entities are assembled from the fixture's configs, which a test changes
 * before it calls Make.
 */
#include "Veltor.Mods.Common/Engagement/EngageRule.h"
#include "Veltor.Mods.Common/Engagement/EngageRuleConfig.h"
#include "Veltor.Mods.Common/Engagement/EngageTargetRule.h"
#include "Veltor.Mods.Common/Engagement/EngageableTypeProvider.h"
#include "Veltor.Mods.Common/Engagement/RelationEventReactor.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/CommandTarget.h"

#include "../Flags/FlagFixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace RelationEventReactorTests {

using Testing::FlagWorld;

// Writes "<listener's entity> <engager> <target> <count>/<total>".
class ProgressLog final : public Object, public EngagementListener {
public:
    // Only a pointer to the log is kept, so the listeners on several entities write into one
    // vector and the order of their calls can be compared.
    explicit ProgressLog(std::vector<std::string>& log) : log_(&log) {}
    void OnEngagementProgress(SimEntity& entity, SimEntity& engager, SimEntity& target, int32_t count,
                              int32_t total) override {
        // The listener's own entity comes first, which tells the engager's report from the
        // target's when both describe the same pair.
        log_->push_back(fmt::format("{} {} {} {}/{}", entity.ID(), engager.ID(), target.ID(), count, total));
    }
    static const TypeInfo& StaticType() {
        // The static local is set up on first use, so the type is described once however many logs
        // are made.
        static const TypeInfo& info =
            TypeInfo::Describe<ProgressLog>("EngageTestProgressLog").Interface<EngagementListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::vector<std::string>* log_;
};

struct EngageWorld : ::testing::Test {
    // Stance flags 7 combine 1, 2 and 4, so by default the rule applies to enemies, neutrals and
    // allies alike. Tests that care about the relation narrow it.
    EngageWorld() {
        reactor.EngagingFlag = "engaging";
        reactor.EngagedFlag = "engaged";
        rule.Types = EngageTypeSet{"building"};
        rule.StanceFlags = 7;
        provider.Types = EngageTypeSet{"building"};
    }
    // An entity with a reactor, the rules given, a building provider and,
    // when asked, a progress log.
    SimEntity& Make(ParticipantObject* owner, std::vector<const EngageRuleConfig*> rules, bool logged = false,
                    const HealthConfig* health = nullptr) {
        // Each entity can be a target, since the reactor and the provider are always included.
        // Whether it can engage depends on the rules passed in, and an empty list makes a pure
        // target.
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<RelationEventReactor>(reactor));
        for (const EngageRuleConfig* r : rules) parts.push_back(std::make_unique<EngageRule>(*r));
        parts.push_back(std::make_unique<EngageableTypeProvider>(provider));
        if (logged) parts.push_back(std::make_unique<ProgressLog>(log));
        if (health != nullptr) parts.push_back(std::make_unique<Health>(health, nullptr));
        return *w.Born(owner, std::move(parts));
    }
    static RelationEventReactor& ReactorOf(SimEntity& e) { return e.Get<RelationEventReactor>(); }
    std::string Id(const SimEntity& e) const { return std::to_string(e.ID()); }

    FlagWorld w;
    RelationEventReactorConfig reactor;
    EngageRuleConfig rule;
    EngageableTypeProviderConfig provider;
    std::vector<std::string> log;
};

TEST_F(EngageWorld, ARuleOfNRepeatsCompletesOnTheCallAfterTheNth) {
    // The first call on a partner starts the count at 0 and each later one adds 1. With 3 repeats
    // the counts 0, 1 and 2 return false, and the fourth call reaches 3 and completes. With 0 the
    // very first call completes.
    for (int32_t n : {0, 1, 3}) {
        rule.RequiredRepeats = n;
        SimEntity& engager = Make(w.human, {&rule});
        SimEntity& target = Make(w.bot, {});
        const EngageRule* found = nullptr;
        for (int32_t call = 0; call < n; ++call)
            EXPECT_FALSE(ReactorOf(engager).CountRepeat(ReactorOf(target), found)) << n << " " << call;
        EXPECT_TRUE(ReactorOf(engager).CountRepeat(ReactorOf(target), found)) << n;
        EXPECT_EQ(found, &engager.Get<EngageRule>());
        EXPECT_EQ(ReactorOf(engager).RepeatCount(), n);
        // Without listeners on either side no total is shown.
        EXPECT_EQ(ReactorOf(engager).ProgressTotal(), 0);
    }
}

TEST_F(EngageWorld, TwoEngagersShareTheTargetsEngagedToken) {
    // Five repeats are more than this test makes, so neither engagement completes and both stay
    // open.
    rule.RequiredRepeats = 5;
    SimEntity& a = Make(w.human, {&rule});
    SimEntity& b = Make(w.human, {&rule});
    SimEntity& target = Make(w.bot, {});
    const EngageRule* found = nullptr;
    ReactorOf(a).CountRepeat(ReactorOf(target), found);
    // The token is remembered to show that the second engager reuses it. A second grant would
    // raise the flag's level to 2 and need a revoke of its own.
    const int32_t token = ReactorOf(target).EngagedToken();
    ReactorOf(b).CountRepeat(ReactorOf(target), found);
    EXPECT_EQ(ReactorOf(target).EngagedToken(), token);
    EXPECT_EQ(FlagWorld::Level(target, "engaged"), 1);
    EXPECT_EQ(ReactorOf(target).Engagers(), (std::vector<SimEntity*>{&a, &b}));
    EXPECT_EQ(FlagWorld::Level(a, "engaging"), 1);

    // The engaged token is shared, so a flush by one engager clears the flag on the target
    // although b is still listed there. The next repeat by b grants it again.
    ReactorOf(a).FlushRepeats(&target, &ReactorOf(target));
    EXPECT_EQ(FlagWorld::Level(target, "engaged"), 0);
    EXPECT_EQ(FlagWorld::Level(a, "engaging"), 0);
    EXPECT_EQ(ReactorOf(target).Engagers(), (std::vector<SimEntity*>{&b}));
    EXPECT_EQ(ReactorOf(a).Partner(), nullptr);

    ReactorOf(b).CountRepeat(ReactorOf(target), found);
    EXPECT_EQ(FlagWorld::Level(target, "engaged"), 1);
    // The count of b was not reset by the other engager's flush: its first call set 0 and this
    // second one makes 1.
    EXPECT_EQ(ReactorOf(b).RepeatCount(), 1);
}

TEST_F(EngageWorld, ANewPartnerFlushesTheOldOneFirst) {
    rule.RequiredRepeats = 2;
    // All three entities carry a log here, because a total is reported only when there are
    // listeners.
    SimEntity& engager = Make(w.human, {&rule}, true);
    SimEntity& first = Make(w.bot, {}, true);
    SimEntity& second = Make(w.bot, {}, true);
    const EngageRule* found = nullptr;
    ReactorOf(engager).CountRepeat(ReactorOf(first), found);
    ReactorOf(engager).CountRepeat(ReactorOf(first), found);
    EXPECT_EQ(ReactorOf(engager).ProgressTotal(), 2);
    // Emptied so that the log holds just what the change of partner causes.
    log.clear();
    ReactorOf(engager).CountRepeat(ReactorOf(second), found);
    const std::string e = Id(engager), f = Id(first), s = Id(second);
    // Both sides of the old pair must hear the end, 0/0, before either side of the new pair hears
    // its start, 0/2. In each pair the engager is told before the target.
    EXPECT_EQ(log, (std::vector<std::string>{e + " " + e + " " + f + " 0/0", f + " " + e + " " + f + " 0/0",
                                             e + " " + e + " " + s + " 0/2", s + " " + e + " " + s + " 0/2"}));
    EXPECT_EQ(ReactorOf(first).Engagers(), std::vector<SimEntity*>{});
}

TEST_F(EngageWorld, TheStanceDecidesWhichSetIsAskedAndOwnOwnerCountsAsAlly) {
    // Flag 1 fills only the enemy set. An entity of the engager's own owner is looked up in the
    // ally set, which is empty, so the reaction is refused even though the type matches.
    rule.StanceFlags = 1; // enemies only
    SimEntity& engager = Make(w.human, {&rule});
    RelationEventReactor& r = ReactorOf(engager);
    const EngageTypeSet building{"building"};
    EXPECT_EQ(r.EnemyTypes(), building);
    EXPECT_TRUE(r.AllyTypes().IsEmpty());
    EXPECT_FALSE(r.ReactByRelation(w.human, building));

    EngageRuleConfig allies = rule;
    // Flag 4 alone fills the ally set, so the owner's own building is accepted. A vehicle still
    // fails, because the types have to overlap as well.
    allies.StanceFlags = 4;
    SimEntity& helper = Make(w.human, {&allies});
    EXPECT_TRUE(ReactorOf(helper).ReactByRelation(w.human, building));
    EXPECT_FALSE(ReactorOf(helper).ReactByRelation(w.human, EngageTypeSet{"vehicle"}));
}

TEST_F(EngageWorld, RulesAreTakenByThresholdThenRepeatsAndADisabledOneDropsOut) {
    EngageRuleConfig high = rule, low = rule, slow = rule;
    // The order is by lower threshold first and then by fewer repeats: high loses on its threshold
    // of 50 and slow on its 4 repeats. The winner is deliberately passed in last, so taking the
    // first rule on the entity would fail the test.
    high.HealthThreshold = 50;
    slow.RequiredRepeats = 4;
    SimEntity& engager = Make(w.human, {&high, &slow, &low});
    SimEntity& target = Make(w.bot, {});
    const auto rules = engager.All<EngageRule>();
    std::vector<EngageRule*> all;
    for (EngageRule& r : rules) all.push_back(&r);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(ReactorOf(engager).HandleEvent(ReactorOf(target)), all[2]);

    // A rule that turns off is forgotten by the stance sets at once.
    EngageRuleConfig off = rule;
    // Nothing grants the flag "never" here, so the rule stays disabled from the start. The reactor
    // must then find no rule and hold no types from it.
    off.Condition = std::make_shared<FlagExpression>("never");
    off.EvaluateDefaultCondition();
    SimEntity& idle = Make(w.human, {&off});
    EXPECT_EQ(ReactorOf(idle).HandleEvent(ReactorOf(target)), nullptr);
    EXPECT_FALSE(ReactorOf(idle).OnEvent(ReactorOf(target)));
    EXPECT_TRUE(ReactorOf(idle).EnemyTypes().IsEmpty());
    EXPECT_TRUE(ReactorOf(idle).NeutralTypes().IsEmpty());
}

TEST_F(EngageWorld, ThePointerTellsATakeOverFromDamage) {
    HealthConfig health;
    health.HitPoints = 200;
    struct Case {
        int32_t Threshold, HitPoints;
        bool NonCombatant;
        bool AboveThreshold;
    };
    // The threshold is a percentage of the full 200 hit points, and the limit itself still counts
    // as within: 50 allows 100 but not 101. A threshold of 0 sets no limit, and a target of the
    // neutral participant gets the normal cursor even above it.
    const Case cases[] = {
        {0, 200, false, false}, {50, 100, false, false}, {50, 101, false, true}, {50, 101, true, false}};
    for (const Case& c : cases) {
        rule.HealthThreshold = c.Threshold;
        SimEntity& engager = Make(w.human, {&rule});
        SimEntity& target = Make(c.NonCombatant ? w.neutral : w.bot, {}, false, &health);
        target.Get<Health>().SetHitPoints(c.HitPoints);
        EngageTargetRule targetRule(engager.Get<EngageRule>());
        std::string pointer;
        int32_t modifiers = 0;
        EXPECT_TRUE(
            targetRule.CanTarget(engager, CommandTarget::Entity(target.shared_from_this()), modifiers, pointer));
        EXPECT_EQ(pointer, c.AboveThreshold ? rule.AboveThresholdCursor : rule.TargetCursor)
            << c.Threshold << " " << c.HitPoints;
    }
    // A target without engageable kinds is blocked.
    SimEntity& engager = Make(w.human, {&rule});
    // Built by hand because Make always adds a provider. With a reactor but no engageable types,
    // the target has to be refused and the blocked cursor set.
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<RelationEventReactor>(reactor));
    SimEntity& plain = *w.Born(w.bot, std::move(parts));
    EngageTargetRule targetRule(engager.Get<EngageRule>());
    std::string pointer;
    int32_t modifiers = 0;
    EXPECT_FALSE(targetRule.CanTarget(engager, CommandTarget::Entity(plain.shared_from_this()), modifiers, pointer));
    EXPECT_EQ(pointer, rule.BlockedTargetCursor);
}

TEST_F(EngageWorld, ADisabledRuleOffersNothingAndIgnoresTheCommand) {
    EngageRuleConfig off = rule;
    off.Condition = std::make_shared<FlagExpression>("never");
    off.EvaluateDefaultCondition();
    SimEntity& engager = Make(w.human, {&off});
    SimEntity& target = Make(w.bot, {});
    EngageRule& engage = engager.Get<EngageRule>();
    int offered = 0;
    // Only entries that are not null count as offered.
    for (const auto& r : engage.GetTargetRules(engager)) offered += r != nullptr;
    EXPECT_EQ(offered, 0);
    // A target rule built by hand gets round the empty offer. A command can still be issued and
    // still has its feedback, so OnCommand itself has to check the disabled state and leave the
    // entity without an action.
    EngageTargetRule targetRule(engage);
    const auto record =
        engage.IssueCommand(engager, targetRule, CommandTarget::Entity(target.shared_from_this()), false);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->Name(), EngageRule::EngageCommand);
    EXPECT_EQ(engage.GetCommandFeedback(engager, *record), off.CommandFeedback);
    engage.OnCommand(engager, *record);
    EXPECT_EQ(engager.ActionHead(), nullptr);
}

TEST_F(EngageWorld, AnEngagerWithoutAMoverIgnoresTheCommand) {
    // The reactor takes targets over; nothing moves the engager.
    SimEntity& engager = Make(w.human, {&rule});
    SimEntity& target = Make(w.bot, {});
    EngageRule& engage = engager.Get<EngageRule>();
    // The rule is enabled this time and the target is valid, so the missing means of moving is
    // what makes OnCommand do nothing. It must return quietly, without throwing or queueing an
    // action.
    const CommandRecord record =
        CommandRecord::CreateWithTarget(std::string(EngageRule::EngageCommand), engager.shared_from_this(),
                                        CommandTarget::Entity(target.shared_from_this()), false);
    EXPECT_NO_THROW(engage.OnCommand(engager, record));
    EXPECT_EQ(engager.ActionHead(), nullptr);
}

} // namespace RelationEventReactorTests
} // namespace Veltor::Common
