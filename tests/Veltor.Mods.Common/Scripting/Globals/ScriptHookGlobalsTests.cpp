/*
 * Drives the Lua table Trigger from small scripts and compares what the script callbacks log with
 * the signals the test raises. A script registers a function through the table. The test then
 * calls the entity's ScriptEventHooks, a recorded area trigger or the world's Tick, and reads the
 * outcome back with Log(). Besides plain registration, the tests pin down how group watches count
 * their members, when a once-only watch is spent, which script references stay held, and what
 * happens after a script error or once the context is disposed. World, context and script globals
 * are built anew for each test by the fixture.
 */
#include "Veltor.Mods.Common/Scripting/Globals/ScriptHookGlobals.h"

#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptValueConversions.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Movement/Cells/CellTriggers.h"
#include "Veltor.Mods.Common/Movement/Cells/ProximityTriggers.h"
#include "Veltor.Mods.Common/Scripting/Hooks/ScriptEventHooks.h"
#include "Veltor.Mods.Common/Scripting/Hooks/ScriptEventHooksConfig.h"

#include "../../Helpers/RulesWorld.h"
#include "../CallbackLogScript.h"
#include "../HeldScriptReferences.h"

#include "Veltor.Game/Simulation/WorldFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ScriptHookGlobalsTests {

// The world's area triggers as the table sees them: what was added, and
// the handlers a test calls by hand.
class RecordedTriggers final : public Object, public CellTriggers, public ProximityTriggers {
public:
    // One recorded registration. Cell triggers fill Cells and leave the centre empty, proximity
    // triggers do the reverse. An empty Enter or Exit means that the table passed no handler for
    // that side, which the area trigger test relies on.
    struct Added {
        std::vector<PackedCell> Cells;
        Int3Position Centre;
        int32_t Range = 0, VerticalRange = -1;
        std::function<void(SimEntity&)> Enter, Exit;
    };
    // Ids for both sorts of trigger come from the one counter, so an id is unique across cells and
    // circles and either remove method can erase by id alone.
    int32_t AddCellTrigger(std::vector<PackedCell> cells, CellTriggers::Callback onEnter,
                           CellTriggers::Callback onExit) override {
        triggers[next] = {std::move(cells), {}, 0, -1, std::move(onEnter), std::move(onExit)};
        return next++;
    }
    void RemoveCellTrigger(int32_t id) override { triggers.erase(id); }
    int32_t AddProximityTrigger(Int3Position position, int32_t range, int32_t verticalRange,
                                ProximityTriggers::Callback onEnter, ProximityTriggers::Callback onExit) override {
        triggers[next] = {{}, position, range, verticalRange, std::move(onEnter), std::move(onExit)};
        return next++;
    }
    // Moving a trigger is not recorded: Added keeps the centre and ranges it was created with.
    void UpdateProximityTrigger(int32_t, Int3Position, int32_t, int32_t) override {}
    void RemoveProximityTrigger(int32_t id) override { triggers.erase(id); }
    // The reference is a function-local static, so the description is built on the first call and
    // later calls return the same one. It names both trigger interfaces next to the class itself.
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<RecordedTriggers>("HookGlobalsTestTriggers")
                                          .Interface<CellTriggers>()
                                          .Interface<ProximityTriggers>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    // Ordered by id, and ids rise with each registration, so rbegin() is the trigger added last as
    // long as that one has not been removed.
    std::map<int32_t, Added> triggers;
    // The first trigger of a test gets 41 and the second 42. Ids are not given out again after a
    // removal.
    int32_t next = 41;
};

// A 16 x 16 world: hooked units "a" and "b" and an unhooked one "plain",
// hooks on the world's and the ally's own entities, recorded area
// triggers, and the table published as Trigger. `log` collects what the
// callbacks saw (CallbackLogScript).
class ScriptHookGlobalsTest : public ::testing::Test {
protected:
    // The order matters. Descriptors, world configs and the trigger part are handed to the rules
    // before Start, the participant's entity is built before a test asks for its hooks, and the
    // table's type is added before the context that publishes it. Globals and helper functions
    // come last because they need the running context.
    ScriptHookGlobalsTest() {
        rules.commands = &commands; // the game ends through it
        rules.mapSize = 16;
        rules.bounds = "1,1,14,14";
        rules.AddDescriptor("hooked", {std::make_shared<ScriptEventHooksConfig>()});
        rules.AddDescriptor("plain", {});
        rules.AddDescriptor("player", {std::make_shared<ScriptEventHooksConfig>()});
        rules.worldRuleConfigs.push_back(std::make_shared<ScriptEventHooksConfig>());
        rules.worldParts.push_back([] { return std::make_unique<RecordedTriggers>(); });
        rules.Start();
        rules.ally->BuildParticipantEntity();
        triggers = rules.World().WorldEntity()->GetOrDefault<RecordedTriggers>();
        types.Add<ScriptHookGlobals>();
        ScriptContextOptions options;
        // The context gets no script files, an empty reader and sinks that drop their text, so the
        // Lua code these tests execute comes in through Run.
        options.ReadFile = [](std::string_view) { return std::string(); };
        options.OpenLogChannel = [](std::string_view, std::string_view) {};
        options.WriteOutput = [](std::string_view) {};
        context = std::make_unique<ScriptContext>(rules.World(), nullptr, types, std::vector<std::string>{},
                                                  std::move(options));
        a = rules.Described("hooked", rules.viewer);
        b = rules.Described("hooked", rules.enemy);
        plain = rules.Described("plain", rules.viewer);
        context->RegisterGlobal("a", a);
        context->RegisterGlobal("b", b);
        context->RegisterGlobal("plain", plain);
        context->RegisterGlobal("ally", rules.ally);
        context->RegisterGlobal("cell", PackedCell(3, 4));
        context->RegisterGlobal("centre", Int3Position(2048, 3072, 0));
        context->RegisterGlobal("range", WorldLength(1536));
        // Gives the entities stable names for the log: a callback that receives a is logged as
        // first(a), whatever tostring would print for the entity.
        Run(R"(
            function name(v)
                if v == a then return 'a' elseif v == b then return 'b' end
                return tostring(v)
            end
        )");
        Run(std::string(Testing::CallbackLogScript));
    }
    ~ScriptHookGlobalsTest() override { context->Dispose(); }

    std::vector<ScriptValue> Run(const std::string& code) { return context->Runtime()->Run(code, "test"); }
    // Returns the error's text, or "(no error)" when the code runs through. That text contains
    // none of the fragments the tests look for, so a call that wrongly succeeds fails the
    // comparison.
    std::string ErrorOf(const std::string& code) {
        try {
            Run(code);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "(no error)";
    }
    // Reads the log and empties it, so each expectation covers just the callbacks since the
    // previous Log(). It runs Lua itself and is also used after a fatal error, which stops
    // callbacks but not code started through Run.
    std::string Log() {
        std::string text = Run("return table.concat(log, ' ')").at(0).AsString();
        Run("log = {}");
        return text;
    }
    // For entities whose descriptor has the hooks config. The lookup result is dereferenced
    // directly, so "plain" must not be passed.
    ScriptEventHooks& HooksOf(SimEntity* e) { return *e->GetOrDefault<ScriptEventHooks>(); }
    // Raises the killed signal on the hooks without going through the damage rules, so a test can
    // send it several times for the same entity and check that a spent watch stays quiet.
    void Kill(SimEntity* e) {
        DamageEvent event;
        event.Damage = DamageRecord({}, 100);
        HooksOf(e).NotifyKilled(*e, event);
    }
    void EventA(SimEntity* e) { HooksOf(e).NotifyEntityEventA(*e, nullptr, nullptr, nullptr); }

    ::Veltor::Testing::RecordingManager commands;
    // Members are destroyed in reverse order: the context goes before the types and the rules it
    // was built on, and the rules go before the commands object they point to. Keep this order
    // when adding members.
    Testing::RulesWorld rules;
    TypeRegistry types;
    std::unique_ptr<ScriptContext> context;
    RecordedTriggers* triggers = nullptr;
    SimEntity* a = nullptr;
    SimEntity* b = nullptr;
    SimEntity* plain = nullptr;
};

TEST_F(ScriptHookGlobalsTest, KindMembersRegisterOnTheirSubjectsHooks) {
    ScriptEventHooks& world = HooksOf(rules.World().WorldEntity());
    ScriptEventHooks& participant = HooksOf(rules.ally->ParticipantEntity());
    struct Case {
        const char* Call;
        ScriptEventHooks* Hooks;
        TriggerKind Kind;
    };
    const Case cases[] = {
        {"OnPairEventA(a, f)", &HooksOf(a), TriggerKind::PairEventA},
        {"OnPairEventB(a, f)", &HooksOf(a), TriggerKind::PairEventB},
        {"OnIdle(a, f)", &HooksOf(a), TriggerKind::Idle},
        {"OnDamaged(a, f)", &HooksOf(a), TriggerKind::Damaged},
        {"OnKilled(a, f)", &HooksOf(a), TriggerKind::Killed},
        {"OnProduced(a, f)", &HooksOf(a), TriggerKind::Produced},
        {"OnAnyProduced(f)", &world, TriggerKind::AnyProduced},
        {"OnParticipantWon(ally, f)", &participant, TriggerKind::ParticipantWon},
        {"OnParticipantLost(ally, f)", &participant, TriggerKind::ParticipantLost},
        {"OnObjectiveAdded(ally, f)", &participant, TriggerKind::ObjectiveAdded},
        {"OnObjectiveCompleted(ally, f)", &participant, TriggerKind::ObjectiveCompleted},
        {"OnObjectiveFailed(ally, f)", &participant, TriggerKind::ObjectiveFailed},
        {"OnAddedToWorld(a, f)", &HooksOf(a), TriggerKind::AddedToWorld},
        {"OnRemovedFromWorld(a, f)", &HooksOf(a), TriggerKind::RemovedFromWorld},
        {"OnEntityEventA(a, f)", &HooksOf(a), TriggerKind::EntityEventA},
        {"OnEntityEventB(a, f)", &HooksOf(a), TriggerKind::EntityEventB},
        {"OnEntityEventE(a, f)", &HooksOf(a), TriggerKind::EntityEventE},
        {"OnOwnerEventE(ally, f)", &participant, TriggerKind::OwnerEventE},
        {"OnEntityEventF(a, f)", &HooksOf(a), TriggerKind::EntityEventF},
        {"OnWorldEventA(f)", &world, TriggerKind::WorldEventA},
    };
    Run("f = recorder('k')");
    // Each case uses a different kind, so one shared function is enough and the expected count is
    // exactly 1. A member wired to the wrong kind or the wrong subject leaves its own expected
    // list empty.
    for (const Case& c : cases) {
        const auto kind = static_cast<int32_t>(c.Kind);
        Run(std::string("Trigger.") + c.Call);
        EXPECT_EQ(c.Hooks->CallbacksOf(kind).size(), 1u) << c.Call;
    }
    // Hooks cleared by name at the end of the frame; the others stay.
    Run("Trigger.ClearHooks(a, 'Idle')");
    // Kind 0 is the one registered as 'Idle'. It must still be there at this point, which shows
    // that ClearHooks itself removes nothing yet.
    EXPECT_TRUE(HooksOf(a).HasCallbacks(0));
    rules.World().Tick();
    EXPECT_FALSE(HooksOf(a).HasCallbacks(0));
    EXPECT_TRUE(HooksOf(a).HasCallbacks(static_cast<int32_t>(TriggerKind::Killed)));
    Run("Trigger.ClearAllHooks(a)");
    rules.World().Tick();
    for (int32_t kind = 0; kind < TriggerKindCount; ++kind) EXPECT_FALSE(HooksOf(a).HasCallbacks(kind)) << kind;
}

TEST_F(ScriptHookGlobalsTest, BadArgumentsFailBeforeAnythingIsRegistered) {
    struct Case {
        const char* Call;
        const char* Says;
    };
    // Says is a fragment of the expected message that names the bad argument. 'idle' in lower case
    // is refused, so kind names compare exactly. In the list {a, plain} the first entity is valid
    // and the second has no hooks, so the call has to be refused as a whole.
    const Case cases[] = {
        {"Trigger.OnIdle(nil, recorder('x'))", "entity"},
        {"Trigger.OnParticipantWon(nil, recorder('x'))", "participant"},
        {"Trigger.OnOwnerEventE(nil, recorder('x'))", "owner"},
        {"Trigger.OnKilled(plain, recorder('x'))", "'plain'"},
        {"Trigger.OnKilled(a, 5)", "script function"},
        {"Trigger.WhenAllKilled(nil, recorder('x'))", "entities"},
        {"Trigger.WhenAllKilled({a}, nil)", "nil"},
        {"Trigger.WhenFirstKilled({a, plain}, recorder('x'))", "'plain'"},
        {"Trigger.WhenAllLeave({a}, {})", "script function"},
        {"Trigger.WhenKilledOrEventA(nil, recorder('x'))", "entity"},
        {"Trigger.OnEnterCells({cell}, 'text')", "script function"},
        {"Trigger.ClearAllHooks(nil)", "entity"},
        // The kind's name is checked before the entity.
        {"Trigger.ClearHooks(nil, 'idle')", "'idle'"},
        {"Trigger.ClearHooks(plain, 'Idle')", "'plain'"},
    };
    for (const Case& c : cases) {
        std::string error = ErrorOf(c.Call);
        EXPECT_NE(error.find(c.Says), std::string::npos) << c.Call << ": " << error;
    }
    for (int32_t kind = 0; kind < TriggerKindCount; ++kind) EXPECT_FALSE(HooksOf(a).HasCallbacks(kind)) << kind;
    EXPECT_TRUE(triggers->triggers.empty());
    // The failed WhenFirstKilled left no handler on a.
    Kill(a);
    EXPECT_EQ(Log(), "");
    // An error raised by a direct call goes back to the caller of Run and does not mark the
    // scripts as failed. That mark is for errors inside callbacks the host makes.
    EXPECT_FALSE(context->FatalErrorOccurred());
}

TEST_F(ScriptHookGlobalsTest, GroupsWaitForEveryAwaitedEntity) {
    // The empty group is accepted but has no member whose signal could complete it, so 'never'
    // appears in none of the logs below.
    Run(R"(
        Trigger.WhenAllKilled({a, b, a}, recorder('allKilled'))
        Trigger.WhenAllKilled({}, recorder('never'))
        Trigger.WhenFirstKilled({b, a}, recorder('first'))
        Trigger.WhenKilledOrEventA(a, recorder('either'))
        Trigger.WhenAllKilledOrEventA({a, b}, recorder('allEither'))
    )");
    // Two watches see this signal. The single one fires and is spent, and the group of a and b now
    // waits for b alone.
    EventA(a);
    EXPECT_EQ(Log(), "either()");
    EventA(a);
    // This is the third signal from a. If signals were counted instead of members, allEither would
    // have reached its two by now; it has to wait for b. WhenFirstKilled passes the entity that
    // died, hence first(a).
    Kill(a);
    EXPECT_EQ(Log(), "first(a)");
    // a named twice is one member; a counts once for either signal.
    Kill(b);
    EXPECT_EQ(Log(), "allKilled() allEither()");
    // Every watch is spent.
    Kill(a);
    Kill(b);
    EventA(b);
    EXPECT_EQ(Log(), "");
}

// Runs through all six orders of three members. Each round makes new entities, because the
// previous ones have left the world and their watches are spent.
TEST_F(ScriptHookGlobalsTest, AGroupOfThreeCallsOnceOnTheLastMemberInAnyOrder) {
    const int orders[][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (const auto& order : orders) {
        SimEntity* group[] = {rules.Described("hooked", rules.viewer), rules.Described("hooked", rules.viewer),
                              rules.Described("hooked", rules.enemy)};
        // The C++ list is converted to a script value and replaces the global group of the
        // previous round, so the watches registered next see just this round's entities.
        context->Runtime()->SetGlobal(
            "group", ScriptValueConversions::ToScriptValue(std::vector<SimEntity*>(std::begin(group), std::end(group)),
                                                           *context->Runtime(), context.get()));
        Run("Trigger.WhenAllKilled(group, recorder('killed'))"
            " Trigger.WhenAllKilledOrEventA(group, recorder('either'))"
            " Trigger.WhenAllLeave(group, recorder('left'))");
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(std::to_string(order[0]) + std::to_string(order[1]) + std::to_string(order[2]) + " at " +
                         std::to_string(i));
            SimEntity* next = group[order[i]];
            Kill(next);
            // The second member sends both signals. A watch that counted signals would go 1, 2, 3
            // here and call 'either' one member too early, while the expected log is still empty
            // at i == 1.
            if (i == 1) EventA(next);
            rules.World().RemoveEntity(*next);
            // On the last member the order of the text follows the signals: the kill completes the
            // first two watches in the order they were registered, and the removal after it
            // completes the third.
            EXPECT_EQ(Log(), i == 2 ? "killed() either() left()" : "");
        }
    }
}

TEST_F(ScriptHookGlobalsTest, ARepeatingWatchTakesBackOnlyItsOwnMembers) {
    Run("Trigger.WhenAllLeave({a, b}, recorder('left'))");
    rules.World().RemoveEntity(*a);
    // The signal of a's hooks with another entity: b is awaited already,
    // plain never was.
    HooksOf(a).NotifyAddedToWorld(*plain);
    HooksOf(a).NotifyAddedToWorld(*b);
    rules.World().RemoveEntity(*b);
    EXPECT_EQ(Log(), "left()");
    // The watch repeats each time the group empties again.
    rules.World().AddEntity(*b);
    rules.World().RemoveEntity(*b);
    EXPECT_EQ(Log(), "left()");
}

TEST_F(ScriptHookGlobalsTest, AOnceOnlyCallThatRaisesStaysArmed) {
    // The count goes up before the error is raised, so the failing call is counted too. The final
    // "2 2" means one failing and one returning call for each tag, and nothing for the last two
    // signals.
    Run(R"(
        calls = {}
        function failingOnce(tag)
            return function(...)
                calls[tag] = (calls[tag] or 0) + 1
                if calls[tag] == 1 then error('first ' .. tag) end
            end
        end
        Trigger.WhenKilledOrEventA(a, failingOnce('either'))
        Trigger.WhenFirstKilled({b}, failingOnce('first'))
    )");
    // A fatal error stops the scripts; they get calls again once the rules
    // clear it.
    Kill(a); // either raises
    EXPECT_TRUE(context->FatalErrorOccurred());
    EXPECT_NE(context->FatalErrorText().find("first either"), std::string::npos) << context->FatalErrorText();
    // Without this reset the host would make no further callbacks, and neither watch could get its
    // second call.
    context->SetFatalErrorOccurred(false);
    Kill(b); // first raises
    EXPECT_TRUE(context->FatalErrorOccurred());
    EXPECT_NE(context->FatalErrorText().find("first first"), std::string::npos) << context->FatalErrorText();
    context->SetFatalErrorOccurred(false);
    EventA(a); // the second call of either returns
    Kill(b);   // the second call of first returns
    EventA(a);
    Kill(b);
    EXPECT_EQ(Run("return calls.either .. ' ' .. calls.first").at(0).AsString(), "2 2");
}

TEST_F(ScriptHookGlobalsTest, SpentCallbacksLetGoOfTheirFunctionsAndValues) {
    // The round without errors must come first. The raising round leaves the fatal error set and
    // nothing here clears it, so in the other order the check at the end of the loop would fail
    // for false.
    for (const bool raises : {false, true}) {
        SCOPED_TRACE(raises);
        Run(std::string("body = ") + (raises ? "function() error('raised') end" : "function() end"));
        const int32_t before = Testing::HeldScriptReferences(*context->Runtime());
        // The registered functions look up the global body when they are called, so the same
        // registrations return in one round and raise in the other.
        Run(R"(
            Trigger.WhenAllKilled({a}, function(...) body(...) end)
            Trigger.WhenAllKilledOrEventA({a, b}, function(...) body(...) end)
            Trigger.CallAfter(0, function(...) body(...) end)
        )");
        // These two watches stay armed when their call raises, as the test above shows, and would
        // keep their functions. They are therefore left out of the raising round, which gives 3
        // held references instead of 5: one for each registration, none for the entity lists.
        if (!raises)
            Run("Trigger.WhenKilledOrEventA(a, function(...) body(...) end)"
                " Trigger.WhenFirstKilled({a, b}, function(...) body(...) end)");
        EXPECT_EQ(Testing::HeldScriptReferences(*context->Runtime()), before + (raises ? 3 : 5));
        // The kill completes the watches that need a, and the event on b completes the two-member
        // group. The first tick queues the delayed call and the second one runs it, so both are
        // needed before the count can be back at its old value.
        Kill(a);
        EventA(b);
        rules.World().Tick();
        rules.World().Tick();
        EXPECT_EQ(Testing::HeldScriptReferences(*context->Runtime()), before);
        EXPECT_EQ(context->FatalErrorOccurred(), raises);
    }
    // A trigger keeps its function and lets go of the entity and the id.
    Run("id = Trigger.OnEnterCells({cell}, function(...) body(...) end)");
    const int32_t armed = Testing::HeldScriptReferences(*context->Runtime());
    triggers->triggers.rbegin()->second.Enter(*b);
    EXPECT_EQ(Testing::HeldScriptReferences(*context->Runtime()), armed);
}

TEST_F(ScriptHookGlobalsTest, WhenAllLeaveAwaitsAnEntityThatComesBack) {
    Run("Trigger.WhenAllLeave({a, b}, recorder('left'))");
    // The awaited members go from {a, b} to {b}, back to {a, b} when a returns, then to {a} when b
    // leaves. A watch that merely counted departures would have called at the second one.
    rules.World().RemoveEntity(*a);
    rules.World().AddEntity(*a);
    rules.World().RemoveEntity(*b);
    EXPECT_EQ(Log(), "");
    rules.World().RemoveEntity(*a);
    EXPECT_EQ(Log(), "left()");
    // Leaving again without coming back first calls nothing.
    HooksOf(a).NotifyRemovedFromWorld(*a);
    EXPECT_EQ(Log(), "");
}

TEST_F(ScriptHookGlobalsTest, AreaTriggersHandTheirIdToTheCallback) {
    const int32_t enter =
        static_cast<int32_t>(Run("return Trigger.OnEnterCells({cell}, recorder('enter'))")[0].AsNumber());
    const int32_t leave =
        static_cast<int32_t>(Run("return Trigger.OnLeaveProximity(centre, range, recorder('leave'))")[0].AsNumber());
    ASSERT_EQ(triggers->triggers.size(), 2u);
    // These references point into the map. They stay valid when a third trigger is inserted below,
    // but not after the removals by id at the end.
    const RecordedTriggers::Added& cells = triggers->triggers.at(enter);
    EXPECT_EQ(cells.Cells, std::vector<PackedCell>{PackedCell(3, 4)});
    EXPECT_TRUE(cells.Enter && !cells.Exit);
    const RecordedTriggers::Added& circle = triggers->triggers.at(leave);
    EXPECT_EQ(circle.Centre, Int3Position(2048, 3072, 0));
    EXPECT_EQ(circle.Range, 1536);
    // The script gave no vertical range, so the table has to fill in the standard one itself.
    EXPECT_EQ(circle.VerticalRange, ProximityTriggers::StandardVerticalRange);
    EXPECT_TRUE(!circle.Enter && circle.Exit);
    cells.Enter(*a);
    circle.Exit(*b);
    EXPECT_EQ(Log(), "enter(a," + std::to_string(enter) + ") leave(b," + std::to_string(leave) + ")");

    // A failing callback ends the scripts and returns to the index.
    Run("Trigger.OnEnterProximity(centre, range, function() error('trap') end)");
    EXPECT_NO_THROW(triggers->triggers.rbegin()->second.Enter(*a));
    EXPECT_TRUE(context->FatalErrorOccurred());
    EXPECT_NE(context->FatalErrorText().find("trap"), std::string::npos);

    // Three triggers exist by now, with ids 41, 42 and 43. Taking away the first two leaves the
    // failing one. Direct calls to the table still work although the scripts have failed.
    Run("Trigger.RemoveCellTrigger(" + std::to_string(enter) + ")");
    Run("Trigger.RemoveProximityTrigger(" + std::to_string(leave) + ")");
    EXPECT_EQ(triggers->triggers.size(), 1u);
}

TEST_F(ScriptHookGlobalsTest, CallAfterRunsOnceTheFrameAndTheDelayAreOver) {
    // A delay of 0 does not mean at once: 'zero' runs in the second tick and 'two' in the third,
    // and the log is still empty right after registration.
    Run("Trigger.CallAfter(0, recorder('zero')); Trigger.CallAfter(2, recorder('two'))");
    EXPECT_EQ(Log(), "");
    rules.World().Tick(); // queues the effects
    EXPECT_EQ(Log(), "");
    rules.World().Tick();
    EXPECT_EQ(Log(), "zero()");
    rules.World().Tick();
    EXPECT_EQ(Log(), "two()");
    // The loop has no end of its own. The runtime stops it with an error that mentions
    // instructions, and that error is recorded in the context instead of leaving Tick.
    Run("Trigger.CallAfter(0, function() while true do end end)");
    rules.World().Tick();
    EXPECT_NO_THROW(rules.World().Tick());
    EXPECT_NE(context->FatalErrorText().find("instructions"), std::string::npos) << context->FatalErrorText();
}

// Once a script has failed, the host calls none of its callbacks again:
// neither the hooks of the entities nor the table's own closures.
TEST_F(ScriptHookGlobalsTest, AfterAFatalErrorNoCallbackOfTheScriptsRuns) {
    // Covers three ways back into Lua: a hook's callback, a closure held by a watch, and a delayed
    // call that is still pending when the last one raises.
    Run(R"(
        Trigger.OnKilled(a, recorder('killed'))
        Trigger.WhenKilledOrEventA(b, recorder('either'))
        Trigger.CallAfter(4, recorder('late'))
        Trigger.CallAfter(0, function() error('broken') end)
    )");
    rules.World().Tick();
    rules.World().Tick();
    ASSERT_TRUE(context->FatalErrorOccurred());
    EXPECT_NE(context->FatalErrorText().find("broken"), std::string::npos) << context->FatalErrorText();
    Kill(a);
    EventA(b);
    // Six more ticks are well past the delay of 4, so 'late' is missing because of the failure and
    // not because it was not due yet.
    for (int i = 0; i < 6; ++i) rules.World().Tick();
    EXPECT_EQ(Log(), "");
}

TEST_F(ScriptHookGlobalsTest, HandlersDoNothingOnceTheScriptsAreGone) {
    Run("Trigger.WhenFirstKilled({a}, recorder('first')); Trigger.CallAfter(0, recorder('late'))");
    // The fixture's destructor disposes the context again, so Dispose must bear a second call. The
    // watch and the delayed call outlive the scripts inside the world, and their handlers have to
    // notice that before they touch Lua.
    context->Dispose();
    Kill(a);
    rules.World().Tick();
    rules.World().Tick();
    EXPECT_FALSE(context->FatalErrorOccurred());
}

} // namespace ScriptHookGlobalsTests
} // namespace Veltor::Common
