/*
 * Exercises the path of a command from a target rule through the issued record to the actions on a
 * unit. The fixture's Unit carries a Probe, which issues and resolves the command, and a
 * FakeProvider, which supplies the leading action. A delivered record becomes a
 * CommandTargetAction that waits behind this leading action, and Waiting reads that chain back.
 * Later tests take the immediate and entity rules alone, without a probe, and the last one runs
 * the whole path through the input mode helper.
 */
#include "Veltor.Mods.Common/Commands/Transforms/CommandTargetAction.h"
#include "Veltor.Mods.Common/Orders/CheckedEntityTargetRule.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"
#include "Veltor.Mods.Common/Orders/ImmediateCommandRule.h"
#include "Veltor.Mods.Common/Orders/WaitAction.h"

#include "../Commands/CommandFakes.h"
#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace CommandIssuerTests {

using Testing::FakeFollowUp;
using Testing::FakeProvider;
using Testing::Probe;

// Shared by the probe and by Order's default, so a record fits the probe unless a test passes
// another name.
constexpr std::string_view ProbeName = "Probe";

struct CommandIssuerTest : ::testing::Test {
    CommandIssuerTest() { w.Start(); }

    // A unit of the owner with a probe of the kind, a footprint provider and
    // any further components.
    SimEntity* Unit(ParticipantObject* owner, TargetKind kind = TargetKind::Entity,
                    std::vector<std::unique_ptr<Object>> more = {}) {
        std::vector<std::unique_ptr<Object>> parts;
        // The probes of a test share the fixture's config by pointer, so a condition has to be set
        // before the unit is built.
        parts.push_back(std::make_unique<Probe>(&config, std::string(ProbeName), kind));
        parts.push_back(std::make_unique<FakeProvider>());
        for (auto& m : more) parts.push_back(std::move(m));
        return w.Unit(owner, Int3Position(2048, 2048, 0), std::move(parts));
    }
    // Every target stands at the same position; tests tell them apart by identity, not by place.
    SimEntity* Target(ParticipantObject* owner) { return w.Unit(owner, Int3Position(4096, 2048, 0)); }
    // The subject is passed on as a shared pointer, so the entity must already be owned by one, as
    // the units made by the world are.
    static CommandRecord Order(SimEntity* subject, CommandTarget target, bool queued,
                               std::string_view name = ProbeName) {
        return CommandRecord::CreateWithTarget(std::string(name), subject->shared_from_this(), std::move(target),
                                               queued);
    }
    // The live commands waiting behind the leading action, by their targets.
    static std::vector<SimEntity*> Waiting(const EntityAction& leading) {
        std::vector<SimEntity*> targets;
        // Starts after the leading action. The cast to a reference throws on any other kind of
        // action, so a stranger in the chain fails the test rather than being passed over.
        for (auto a = leading.NextAction(); a != nullptr; a = a->NextAction())
            targets.push_back(dynamic_cast<CommandTargetAction&>(*a).Target().TargetEntity().get());
        return targets;
    }
    // Null entries do not count as rules.
    static int RuleCount(SimEntity& e) {
        int n = 0;
        for (const auto& rule : e.Get<Probe>().GetTargetRules(e)) n += rule != nullptr;
        return n;
    }

    Testing::RulesWorld w;
    Testing::ProbeConfig config;
};

// The condition governs both ends: without the flag the probe offers 0 rules and a delivered
// record leaves the unit idle. Granting "ready" raises the count to 1, and the same order now
// starts the provider's timed action.
TEST_F(CommandIssuerTest, ADisabledIssuerOffersNoRulesAndIgnoresItsCommandsUntilEnabled) {
    config.Condition = std::make_shared<FlagExpression>("ready");
    SimEntity* unit = Unit(w.viewer);
    SimEntity* target = Target(w.enemy);
    EXPECT_EQ(RuleCount(*unit), 0);
    unit->DeliverCommand(Order(unit, CommandTarget::Entity(target->shared_from_this()), false));
    EXPECT_EQ(unit->CurrentAction(), nullptr);

    unit->GrantFlag("ready");
    EXPECT_EQ(RuleCount(*unit), 1);
    unit->DeliverCommand(Order(unit, CommandTarget::Entity(target->shared_from_this()), false));
    EXPECT_NE(dynamic_cast<TimedEntityAction*>(unit->CurrentAction().get()), nullptr);
}

TEST_F(CommandIssuerTest, RecordsAndFeedbackAreMadeOnlyForTheOwnCommand) {
    SimEntity* unit = Unit(w.viewer);
    SimEntity* target = Target(w.enemy);
    Probe& probe = unit->Get<Probe>();
    const CommandTarget aim = CommandTarget::Entity(target->shared_from_this());

    // Carries another command name, so the probe must refuse to make a record although the target
    // is a fitting one.
    CheckedEntityTargetRule other("Other", 5, "p", "b", nullptr, nullptr);
    EXPECT_FALSE(probe.IssueCommand(*unit, other, aim, false).has_value());
    std::shared_ptr<CommandTargetRule> own;
    // The probe offers a single rule, so the loop just fetches it. The shared pointer keeps the
    // rule alive after the sequence has ended.
    for (const auto& rule : probe.GetTargetRules(*unit)) own = rule;
    ASSERT_NE(own, nullptr);
    std::optional<CommandRecord> record = probe.IssueCommand(*unit, *own, aim, true);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->Name(), ProbeName);
    EXPECT_EQ(record->Subject().get(), unit);
    EXPECT_EQ(record->Target().TargetEntity().get(), target);
    EXPECT_TRUE(record->Queued());
    EXPECT_FALSE(record->Silent());

    EXPECT_EQ(probe.GetCommandFeedback(*unit, *record), std::string(CommandNames::DefaultFeedback));
    EXPECT_FALSE(probe.GetCommandFeedback(*unit, Order(unit, aim, false, "Other")).has_value());

    // A command without a target builds the targetless record.
    SimEntity* plain = Unit(w.viewer, TargetKind::None);
    // Replaces the rule of the first unit with that of the targetless probe. The aim is still
    // passed in, but the record must come out with the kind None.
    for (const auto& rule : plain->Get<Probe>().GetTargetRules(*plain)) own = rule;
    record = plain->Get<Probe>().IssueCommand(*plain, *own, aim, false);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->Target().RawKind(), TargetKind::None);
}

// Traces the chain behind one leading action: a, then b queued gives {a, b}; c unqueued clears
// both and gives {c}; d queued gives {c, d}. The provider's count stays at 1, because a leading
// action that is already running is reused rather than made anew.
TEST_F(CommandIssuerTest, AnUnqueuedCommandDropsWhatWaitsAndAQueuedOneGoesLast) {
    SimEntity* unit = Unit(w.viewer);
    SimEntity* a = Target(w.enemy);
    SimEntity* b = Target(w.enemy);
    SimEntity* c = Target(w.enemy);
    SimEntity* d = Target(w.enemy);
    unit->DeliverCommand(Order(unit, CommandTarget::Entity(a->shared_from_this()), false));
    unit->DeliverCommand(Order(unit, CommandTarget::Entity(b->shared_from_this()), true));
    std::shared_ptr<EntityAction> leading = unit->CurrentAction();
    ASSERT_NE(dynamic_cast<TimedEntityAction*>(leading.get()), nullptr);
    EXPECT_EQ(Waiting(*leading), (std::vector<SimEntity*>{a, b}));
    EXPECT_EQ(unit->Get<FakeProvider>().created, 1);

    unit->DeliverCommand(Order(unit, CommandTarget::Entity(c->shared_from_this()), false));
    // Compared by pointer: even an unqueued command keeps the running action and only replaces
    // what waits behind it.
    EXPECT_EQ(unit->CurrentAction(), leading);
    EXPECT_EQ(Waiting(*leading), (std::vector<SimEntity*>{c}));

    unit->DeliverCommand(Order(unit, CommandTarget::Entity(d->shared_from_this()), true));
    EXPECT_EQ(Waiting(*leading), (std::vector<SimEntity*>{c, d}));
    EXPECT_EQ(unit->Get<FakeProvider>().created, 1);
    const auto& line = dynamic_cast<CommandTargetAction&>(*leading->NextAction());
    EXPECT_EQ(line.CommandName(), ProbeName);
    EXPECT_EQ(line.LineColor(), CommandIssuerConfig::MoveLineColor);
}

TEST_F(CommandIssuerTest, ANewLeadingActionReplacesTheCurrentOneUnlessQueued) {
    for (bool queued : {false, true}) {
        SimEntity* unit = Unit(w.viewer);
        auto busy = std::make_shared<WaitAction>(50);
        unit->QueueAction(false, busy);
        // The tick gets the wait of 50 under way, so the command meets a unit that is busy with
        // something other than a footprint action.
        unit->Tick();
        unit->DeliverCommand(Order(unit, CommandTarget::Entity(Target(w.enemy)->shared_from_this()), queued));
        // Queueing decides only whether the busy action is told to cancel. In both runs it is
        // still there right after the delivery, with the new leading action linked behind it.
        EXPECT_EQ(busy->State() == EntityActionState::Canceling, !queued) << queued;
        EXPECT_NE(dynamic_cast<TimedEntityAction*>(busy->NextAction().get()), nullptr) << queued;
    }
}

// The two ways in which a provider cannot help: switched off, or enabled but busy. With no running
// action to reuse either, the command is dropped and the provider's count stays at 0.
TEST_F(CommandIssuerTest, WithoutAReusableActionOrAFreeProviderNothingHappens) {
    struct Case {
        bool enabled, busy;
    };
    for (Case c : {Case{false, false}, Case{true, true}}) {
        SimEntity* unit = Unit(w.viewer);
        unit->Get<FakeProvider>().enabled = c.enabled;
        unit->Get<FakeProvider>().busy = c.busy;
        unit->DeliverCommand(Order(unit, CommandTarget::Entity(Target(w.enemy)->shared_from_this()), false));
        EXPECT_EQ(unit->CurrentAction(), nullptr);
        EXPECT_EQ(unit->Get<FakeProvider>().created, 0);
    }
}

TEST_F(CommandIssuerTest, RecordsThatDoNotFitAreIgnoredWithoutAnError) {
    SimEntity* unit = Unit(w.viewer);
    SimEntity* other = Unit(w.viewer);
    auto aim = [&](SimEntity* e) { return CommandTarget::Entity(e->shared_from_this()); };
    SimEntity* gone = Target(w.enemy);
    // Taken while the entity is still in the world, so the record points to something that went
    // away afterwards.
    const CommandTarget goneTarget = aim(gone);
    w.World().RemoveEntity(*gone);
    SimEntity* disposed = Target(w.enemy);
    disposed->Destroy();
    SimEntity* changed = Target(w.enemy);
    // Made under the enemy's ownership; once the entity changes hands, a target from before the
    // change no longer holds.
    const CommandTarget beforeChange = aim(changed);
    changed->ChangeOwner(w.ally);

    // Each record is wrong in a single way: name, kind of target, no target, a target that was
    // removed, destroyed or changed owner, another subject, or none at all.
    const CommandRecord records[] = {
        Order(unit, aim(Target(w.enemy)), false, "Other"),
        Order(unit, CommandTarget::Position(Int3Position(1024, 1024, 0)), false),
        Order(unit, CommandTarget::None, false),
        Order(unit, goneTarget, false),
        Order(unit, aim(disposed), false),
        Order(unit, beforeChange, false),
        Order(other, aim(Target(w.enemy)), false), // another subject
        CommandRecord::CreateBasic(std::string(ProbeName), nullptr, false),
    };
    for (const CommandRecord& record : records) {
        EXPECT_NO_THROW(unit->DeliverCommand(record)) << record.ToString();
        // Also keeps the rows independent, as the next record again meets an idle unit.
        EXPECT_EQ(unit->CurrentAction(), nullptr) << record.ToString();
    }
}

TEST_F(CommandIssuerTest, AWaitingCommandShowsItsLineRebuildsQueuedAndLetsTheChainGoOn) {
    SimEntity* unit = w.Unit(w.viewer, Int3Position(2048, 2048, 0));
    const CommandTarget aim = CommandTarget::Entity(Target(w.enemy)->shared_from_this());
    CommandTargetAction plain("Probe", aim, std::nullopt);
    CommandTargetAction lined("Probe", aim, ArgbColor(0xFFDC143C));
    int lines = 0;
    // Counts visible lines only, so a node with the colour 0 would still pass as no line. The
    // counter stays at 0 and is used again for the coloured action.
    for (const TargetLineNode& node : plain.GetTargetLines(*unit)) lines += node.Colour.Argb != 0;
    EXPECT_EQ(lines, 0);
    for (const TargetLineNode& node : lined.GetTargetLines(*unit)) {
        ++lines;
        EXPECT_EQ(node.Colour, ArgbColor(0xFFDC143C));
        EXPECT_EQ(node.Target, aim);
    }
    EXPECT_EQ(lines, 1);

    // The rebuilt record is marked as queued regardless of how the action came about, while name,
    // target and subject stay as they were.
    const CommandRecord again = plain.AsQueuedCommand(unit->shared_from_this());
    EXPECT_TRUE(again.Queued());
    EXPECT_EQ(again.Name(), "Probe");
    EXPECT_EQ(again.Target(), aim);
    EXPECT_EQ(again.Subject().get(), unit);

    auto reached = std::make_shared<CommandTargetAction>("Probe", CommandTarget::None, std::nullopt);
    auto after = std::make_shared<WaitAction>(5);
    unit->QueueAction(false, reached);
    unit->QueueAction(true, after);
    // One tick is enough: the reached command has nothing to do, ends at once and hands over to
    // the wait behind it.
    unit->Tick();
    EXPECT_EQ(reached->State(), EntityActionState::Done);
    EXPECT_EQ(unit->CurrentAction(), after);
}

// The follow-up is put off to the end of the frame, so delivery alone leaves runs at 0 and the
// world's tick brings it to 1. It is skipped for a unit of the ally, who is not the local
// participant, and for a unit destroyed between delivery and tick.
TEST_F(CommandIssuerTest, TheFollowUpRunsAtFrameEndForTheLocalParticipantsLiveEntitiesOnly) {
    struct Case {
        bool local, destroyBeforeFrameEnd;
        int runs;
    };
    for (Case c : {Case{true, false, 1}, Case{false, false, 0}, Case{true, true, 0}}) {
        std::vector<std::unique_ptr<Object>> more;
        more.push_back(std::make_unique<FakeFollowUp>());
        SimEntity* unit = Unit(c.local ? w.viewer : w.ally, TargetKind::Entity, std::move(more));
        const FakeFollowUp& followUp = unit->Get<FakeFollowUp>();
        unit->DeliverCommand(Order(unit, CommandTarget::Entity(Target(w.enemy)->shared_from_this()), false));
        EXPECT_EQ(followUp.runs, 0);
        if (c.destroyBeforeFrameEnd) unit->Destroy();
        w.World().Tick();
        EXPECT_EQ(followUp.runs, c.runs) << c.local << c.destroyBeforeFrameEnd;
    }
}

TEST_F(CommandIssuerTest, TheHandlerVariantsQueueAsTheirCommandsSay) {
    SimEntity* unit = Unit(w.viewer);
    Probe& probe = unit->Get<Probe>();
    const CommandTarget aim = CommandTarget::Entity(Target(w.enemy)->shared_from_this());

    // Only queued, and only behind a running footprint action.
    EXPECT_FALSE(Probe::QueueBehindRunningFootprintAction(*unit, Order(unit, aim, true), "Second"));
    // Gives the unit the running footprint action that the first attempt lacked. From here on, the
    // queued flag alone decides between false and true.
    unit->DeliverCommand(Order(unit, aim, false));
    std::shared_ptr<EntityAction> leading = unit->CurrentAction();
    EXPECT_FALSE(Probe::QueueBehindRunningFootprintAction(*unit, Order(unit, aim, false), "Second"));
    EXPECT_TRUE(Probe::QueueBehindRunningFootprintAction(*unit, Order(unit, aim, true), "Second"));
    // The first action behind the leading one is the delivered command, so the one added by the
    // helper is the second. It was given no colour and has none.
    const auto* last = dynamic_cast<CommandTargetAction*>(leading->NextAction()->NextAction().get());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->CommandName(), "Second");
    EXPECT_FALSE(last->LineColor().has_value());

    // At once when not queued; when reached when queued.
    int steps = 0;
    auto step = [&](SimEntity&) { ++steps; };
    // Unqueued, the step runs inside the call and steps is 1 on return. The queued call that
    // follows leaves it at 1, since its step has to wait its turn.
    Probe::ActNowOrQueue(*unit, Order(unit, aim, false), false, step);
    EXPECT_EQ(steps, 1);
    Probe::ActNowOrQueue(*unit, Order(unit, aim, true), false, step);
    EXPECT_EQ(steps, 1);
    // The queued step runs once what lies ahead of it has ended. Five ticks are the limit, and the
    // loop stops at the first one that runs it.
    for (int i = 0; i < 5 && steps == 1; ++i) w.World().Tick();
    EXPECT_EQ(steps, 2);
    (void)probe;
}

// A source whose answers the test sets. The pointer depends on ready alone, so a source that takes
// queued commands only still shows "go" while refusing an unqueued one.
class ReadySource final : public ImmediateCommandSource {
public:
    bool MayIssueCommand(const SimEntity&, bool queued) const override { return ready && (queued || !onlyQueued); }
    std::string CommandPointer(const SimEntity&, bool) const override { return ready ? "go" : "no-go"; }
    bool ready = true, onlyQueued = false;
};

TEST_F(CommandIssuerTest, AnImmediateRuleAcceptsExactlyWhenTheCommandMayBeGiven) {
    SimEntity* unit = w.Unit(w.viewer, Int3Position(2048, 2048, 0));
    struct Case {
        bool ready, onlyQueued;
        int32_t modifiers;
        bool accepted;
        const char* pointer;
    };
    // In the third row ready is true but the command is not queued, so true && (false || false)
    // refuses it; with the queue modifier in the fourth, the same source accepts.
    const Case cases[] = {{true, false, 0, true, "go"},
                          {false, false, 0, false, "no-go"},
                          {true, true, 0, false, "go"},
                          {true, true, CommandTargetRule::QueueModifier, true, "go"}};
    for (const Case& c : cases) {
        ReadySource source;
        source.ready = c.ready;
        source.onlyQueued = c.onlyQueued;
        ImmediateCommandRule rule(source, "Now");
        EXPECT_EQ(rule.Priority(), 5);
        std::string pointer;
        // The rule takes the modifiers by reference and may rewrite them, so it works on a copy
        // and the constant row stays intact for the check on IsQueued.
        int32_t modifiers = c.modifiers;
        EXPECT_EQ(rule.CanTarget(*unit, CommandTarget::None, modifiers, pointer), c.accepted);
        EXPECT_EQ(pointer, c.pointer);
        // The queued state comes from the modifiers of the last CanTarget call, so it is read
        // after it.
        EXPECT_EQ(rule.IsQueued(), (c.modifiers & CommandTargetRule::QueueModifier) != 0);
    }
}

// The source stays ready throughout, so a refusal can only come from the target. The last
// constructor argument turns on the limit to the subject itself.
TEST_F(CommandIssuerTest, AnImmediateRuleOnTheSubjectAloneAcceptsOnlyTheSubjectUnderThePointer) {
    SimEntity* unit = w.Unit(w.viewer, Int3Position(2048, 2048, 0));
    SimEntity* other = w.Unit(w.viewer, Int3Position(4096, 2048, 0));
    ReadySource source;
    struct Case {
        const char* what;
        CommandTarget target;
        bool accepted;
    };
    const Case cases[] = {
        {"the subject", CommandTarget::Entity(unit->shared_from_this()), true},
        {"another unit", CommandTarget::Entity(other->shared_from_this()), false},
        {"open ground", CommandTarget::Cell(*w.World().Map(), PackedCell(5, 5), 0), false},
        {"nothing", CommandTarget::None, false},
    };
    for (const Case& c : cases) {
        ImmediateCommandRule rule(source, "Now", 10, true);
        std::string pointer;
        int32_t modifiers = 0;
        EXPECT_EQ(rule.CanTarget(*unit, c.target, modifiers, pointer), c.accepted) << c.what;
    }
}

TEST_F(CommandIssuerTest, EntityRulesTestRelationsUnlessForcedThenTheirChecks) {
    SimEntity* unit = w.Unit(w.viewer, Int3Position(2048, 2048, 0));
    SimEntity* friendly = Target(w.ally);
    SimEntity* hostile = Target(w.enemy);
    bool blocked = false;
    // Two checks with different effects: the first can refuse the target, the second only swaps
    // the pointer to "blocked". It captures blocked by reference, so the rows below can change its
    // answer without a new rule.
    CheckedEntityTargetRule rule(
        "Probe", 5, "accept", "blocked", [&](const SimEntity& t, int32_t) { return t.ID() != 0; },
        [&](const SimEntity&) { return !blocked; }, /*targetsEnemies*/ false, /*targetsAllies*/ true);
    struct Case {
        SimEntity* target;
        int32_t modifiers;
        bool blocked, accepted;
        const char* pointer;
    };
    // Allies are allowed and enemies are not, so the hostile unit is refused without modifiers and
    // accepted with the force modifier. The pointer reads "accept" even in the refused row, so it
    // must not be taken as a sign of acceptance.
    const Case cases[] = {
        {friendly, 0, false, true, "accept"},
        {friendly, 0, true, true, "blocked"}, // accepted all the same
        {hostile, 0, false, false, "accept"},
        {hostile, CommandTargetRule::ForceModifier, false, true, "accept"},
    };
    for (const Case& c : cases) {
        blocked = c.blocked;
        std::string pointer;
        int32_t modifiers = c.modifiers;
        EXPECT_EQ(rule.CanTarget(*unit, CommandTarget::Entity(c.target->shared_from_this()), modifiers, pointer),
                  c.accepted);
        EXPECT_EQ(pointer, c.pointer);
    }
    std::string pointer;
    int32_t none = 0;
    // This rule is for entities, so a bare position is refused.
    EXPECT_FALSE(rule.CanTarget(*unit, CommandTarget::Position(Int3Position(0, 0, 0)), none, pointer));
    // From now on the relation is no longer enough: the friendly unit accepted above is refused
    // until the force modifier is held.
    rule.SetRequiredForce(true);
    EXPECT_FALSE(rule.CanTarget(*unit, CommandTarget::Entity(friendly->shared_from_this()), none, pointer));
    int32_t forcedAndQueued = CommandTargetRule::ForceModifier | CommandTargetRule::QueueModifier;
    EXPECT_TRUE(rule.CanTarget(*unit, CommandTarget::Entity(friendly->shared_from_this()), forcedAndQueued, pointer));
    EXPECT_TRUE(rule.IsQueued());
}

// The helper asks the unit's rules, issues the record and delivers it, so the effect can be read
// from the action chain: a unqueued and b queued leave {a, b} waiting.
TEST_F(CommandIssuerTest, TheInputModeDriverIssuesQueuedAndUnqueuedCommandsThatArrive) {
    SimEntity* unit = Unit(w.viewer);
    SimEntity* a = Target(w.enemy);
    SimEntity* b = Target(w.enemy);
    std::string pointer;
    auto first = Testing::IssueAndDeliver(*unit, CommandTarget::Entity(a->shared_from_this()), 0, &pointer);
    ASSERT_TRUE(first.has_value());
    EXPECT_FALSE(first->Queued());
    EXPECT_EQ(pointer, std::string(CommandNames::DefaultPointer));
    auto second =
        Testing::IssueAndDeliver(*unit, CommandTarget::Entity(b->shared_from_this()), CommandTargetRule::QueueModifier);
    ASSERT_TRUE(second.has_value());
    EXPECT_TRUE(second->Queued());
    EXPECT_EQ(Waiting(*unit->CurrentAction()), (std::vector<SimEntity*>{a, b}));
    // The probe was built for entity targets, so no rule takes a position and no record is
    // returned.
    EXPECT_FALSE(Testing::IssueAndDeliver(*unit, CommandTarget::Position(Int3Position(0, 0, 0)), 0).has_value());
}

} // namespace CommandIssuerTests
} // namespace Veltor::Common
