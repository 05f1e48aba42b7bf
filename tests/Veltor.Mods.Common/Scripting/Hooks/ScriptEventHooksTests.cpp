/*
 * Fires the hook notifications by hand and checks which Lua callbacks run, with what values and in
 * what order. A callback is registered under a kind number; a Notify call runs the callbacks of
 * that kind and then raises the C++ signal where there is one. The callbacks append to a Lua table
 * that the tests read back as text. Clearing takes effect when the world ticks, so a test that
 * reuses a kind must tick in between. Callbacks hold entities as script values, which makes the
 * order of teardown matter.
 */
#include "Veltor.Mods.Common/Scripting/Hooks/ScriptEventHooks.h"

#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Scripting/Hooks/ScriptEventHooksConfig.h"

#include "../../Helpers/RulesWorld.h"
#include "../CallbackLogScript.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ScriptEventHooksTests {

// A 16 x 16 world with two hooked units of two participants and a script
// context; `log` in the scripts collects what the callbacks saw.
class ScriptEventHooksTest : public ::testing::Test {
protected:
    ScriptEventHooksTest() {
        rules.mapSize = 16;
        rules.bounds = "1,1,14,14";
        rules.AddDescriptor("hooked", {std::make_shared<ScriptEventHooksConfig>()});
        rules.Start();
        ScriptContextOptions options;
        options.ReadFile = [](std::string_view) { return std::string(); };
        options.OpenLogChannel = [](std::string_view, std::string_view) {};
        options.WriteOutput = [this](std::string_view line) { output.emplace_back(line); };
        context = std::make_unique<ScriptContext>(rules.World(), nullptr, types, std::vector<std::string>{},
                                                  std::move(options));
        unit = rules.Described("hooked", rules.viewer);
        other = rules.Described("hooked", rules.enemy);
        hooks = unit->GetOrDefault<ScriptEventHooks>();
        context->RegisterGlobal("unit", unit);
        context->RegisterGlobal("other", other);
        context->RegisterGlobal("owner", rules.viewer);
        // Gives the three known host values short words for the log. Anything else goes through
        // tostring, so nil reads as nil, 30 as 30 and a string as itself.
        Run(R"(
            function name(v)
                if v == unit then return 'unit' elseif v == other then return 'other'
                elseif v == owner then return 'owner' end
                return tostring(v)
            end
        )");
        Run(std::string(Testing::CallbackLogScript));
    }
    // One test has already disposed the context by itself, so this Dispose can be the second one.
    ~ScriptEventHooksTest() override { context->Dispose(); }

    std::vector<ScriptValue> Run(const std::string& code) { return context->Runtime()->Run(code, "test"); }
    ScriptValue Function(const std::string& code) { return Run("return " + code).at(0); }
    // Leaves the entries in place, so a second read sees them again until ClearLog puts in a new
    // table.
    std::string Log() { return Run("return table.concat(log, ' ')").at(0).AsString(); }
    void ClearLog() { Run("log = {}"); }
    // The attacker is fixed to the other unit, which is why it shows up as the second value in the
    // damage and kill cases.
    DamageEvent Hit(int32_t amount) {
        DamageEvent event;
        event.Damage = DamageRecord({}, amount);
        event.Attacker = other;
        return event;
    }

    Testing::RulesWorld rules;
    TypeRegistry types;
    std::vector<std::string> output;
    std::unique_ptr<ScriptContext> context;
    SimEntity* unit = nullptr;
    SimEntity* other = nullptr;
    ScriptEventHooks* hooks = nullptr;
};

TEST_F(ScriptEventHooksTest, RegisterRefusesBadKindsAndValuesAndStoresNothing) {
    ASSERT_NE(hooks, nullptr);
    ScriptValue callback = Function("recorder('x')");
    // The numbers just outside the valid range of 0 to 19; registering and both queries refuse
    // them alike.
    for (int32_t kind : {-1, 20}) {
        EXPECT_THROW(hooks->Register(kind, callback, *context), IndexOutOfRangeError) << kind;
        EXPECT_THROW(hooks->CallbacksOf(kind), IndexOutOfRangeError) << kind;
        EXPECT_THROW(hooks->HasCallbacks(kind), IndexOutOfRangeError) << kind;
    }
    // Kind 0 is valid, so here the value is what gets refused: an empty one as a null reference, a
    // number as a bad cast.
    EXPECT_THROW(hooks->Register(0, ScriptValue(), *context), NullReferenceError);
    EXPECT_THROW(hooks->Register(0, ScriptValue::Integer(3), *context), InvalidCastError);
    for (int32_t kind = 0; kind < TriggerKindCount; ++kind) EXPECT_FALSE(hooks->HasCallbacks(kind)) << kind;
    hooks->Register(19, callback, *context);
    EXPECT_TRUE(hooks->HasCallbacks(19));
    EXPECT_EQ(hooks->CallbacksOf(19).size(), 1u);
    // The lookup of a kind by name is case sensitive and answers an unknown name with nullopt, not
    // an exception.
    EXPECT_EQ(TriggerKindNamed("OwnerEventE"), TriggerKind::OwnerEventE);
    EXPECT_EQ(TriggerKindNamed("ownerEventE"), std::nullopt);
}

// Each kind passes its values in its order; the hooks' entity is the value
// converted at registration.
TEST_F(ScriptEventHooksTest, EachKindPassesItsValuesInOrder) {
    struct Case {
        int32_t Kind;
        std::function<void()> Fire;
        std::string Seen;
    };
    ParticipantObject& owner = *rules.viewer;
    // Some rows tell apart who was notified from who is passed on. Kind 4 drops its first argument
    // and passes the other three. Kind 14 is given other but shows unit, the entity the hooks
    // belong to, whereas kind 16 passes its first argument on. Kinds 14 and 15 share one
    // notification: 15 puts the owner first and the entity last. Null pointers arrive as nil, and
    // kind 19 passes nothing.
    const std::vector<Case> cases = {
        {0, [&] { hooks->NotifyIdle(*unit); }, "k(unit)"},
        {1, [&] { hooks->NotifyDamaged(*unit, Hit(30)); }, "k(unit,other,30)"},
        {2, [&] { hooks->NotifyKilled(*unit, Hit(5)); }, "k(unit,other)"},
        {3, [&] { hooks->NotifyProduced(*unit, *other); }, "k(unit,other)"},
        {4, [&] { hooks->NotifyAnyProduced(*unit, *other, *unit, "tank"); }, "k(other,unit,tank)"},
        {5, [&] { hooks->NotifyParticipantWon(owner); }, "k(owner)"},
        {6, [&] { hooks->NotifyParticipantLost(owner); }, "k(owner)"},
        {7, [&] { hooks->NotifyObjectiveAdded(owner, 2); }, "k(owner,2)"},
        {8, [&] { hooks->NotifyObjectiveCompleted(owner, 3); }, "k(owner,3)"},
        {9, [&] { hooks->NotifyObjectiveFailed(owner, 4); }, "k(owner,4)"},
        {10, [&] { hooks->NotifyEntityEventA(*unit, other, &owner, nullptr); }, "k(unit,other,owner,nil)"},
        {11, [&] { hooks->NotifyEntityEventB(*unit, other); }, "k(unit,other)"},
        {12, [&] { hooks->NotifyAddedToWorld(*unit); }, "k(unit)"},
        {13, [&] { hooks->NotifyRemovedFromWorld(*unit); }, "k(unit)"},
        {14, [&] { hooks->NotifyEntityEventE(*other, &owner); }, "k(unit,owner)"},
        {15, [&] { hooks->NotifyEntityEventE(*unit, nullptr); }, "k(owner,nil,unit)"},
        {16, [&] { hooks->NotifyPairEventA(*other, unit); }, "k(other,unit)"},
        {17, [&] { hooks->NotifyPairEventB(*unit, nullptr); }, "k(unit,nil)"},
        {18, [&] { hooks->NotifyEntityEventF(*unit); }, "k(unit)"},
        {19, [&] { hooks->NotifyWorldEventA(*unit); }, "k()"},
    };
    for (const Case& c : cases) {
        hooks->Register(c.Kind, Function("recorder('k')"), *context);
        c.Fire();
        EXPECT_EQ(Log(), c.Seen) << "kind " << c.Kind;
        hooks->Clear(c.Kind);
        // Clear leaves the callbacks in place until the frame ends. Without this tick the callback
        // of kind 14 would still run in the case of kind 15, which fires the same notification.
        rules.World().Tick();
        ClearLog();
    }
}

TEST_F(ScriptEventHooksTest, AFailingCallbackEndsThatFiringAndItsSignalOnly) {
    // The counter makes the same function fail on its first call and succeed on the next, so one
    // registration serves both firings.
    Run(R"(
        failures = 1
        first = function() if failures > 0 then failures = failures - 1; error('first fails') end
                            log[#log + 1] = 'first' end
    )");
    hooks->Register(2, Function("first"), *context);
    hooks->Register(2, Function("recorder('second')"), *context);
    int killed = 0;
    hooks->KilledSignal.Add([&](SimEntity& e) {
        EXPECT_EQ(&e, unit);
        ++killed;
    });
    // The error does not leave the notification: the call returns normally, the second callback is
    // skipped, the signal is not raised, and the context keeps the error text.
    hooks->NotifyKilled(*unit, Hit(100));
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(killed, 0);
    EXPECT_TRUE(context->FatalErrorOccurred());
    ASSERT_FALSE(output.empty());
    EXPECT_NE(context->FatalErrorText().find("first fails"), std::string::npos) << context->FatalErrorText();
    // The scripts get calls again once the rules clear the fatal error.
    context->SetFatalErrorOccurred(false);
    hooks->NotifyKilled(*unit, Hit(100));
    EXPECT_EQ(Log(), "first second(unit,other)");
    EXPECT_EQ(killed, 1);

    // Kind 15 does not follow a failed kind 14.
    hooks->Register(14, Function("function() error('no') end"), *context);
    hooks->Register(15, Function("recorder('owner')"), *context);
    ClearLog();
    // One call serves both kinds, 14 first. Its error ends the call before 15 is reached, so
    // nothing is logged.
    hooks->NotifyEntityEventE(*unit, rules.enemy);
    EXPECT_EQ(Log(), "");
}

TEST_F(ScriptEventHooksTest, SignalsAreRaisedWithoutCallbacks) {
    std::vector<std::string> raised;
    hooks->KilledSignal.Add([&](SimEntity&) { raised.push_back("killed"); });
    hooks->EventASignal.Add([&](SimEntity&) { raised.push_back("eventA"); });
    hooks->RemovedFromWorldSignal.Add([&](SimEntity&) { raised.push_back("removed"); });
    hooks->AddedToWorldSignal.Add([&](SimEntity&) { raised.push_back("added"); });
    hooks->ProducedSignal.Add([&](SimEntity& a, SimEntity& b) {
        EXPECT_EQ(&a, unit);
        EXPECT_EQ(&b, other);
        raised.push_back("produced");
    });
    // This signal carries the second and third arguments of its notification, while the one above
    // starts with the notified unit.
    hooks->AnyProducedSignal.Add([&](SimEntity& a, SimEntity& b) {
        EXPECT_EQ(&a, other);
        EXPECT_EQ(&b, unit);
        raised.push_back("anyProduced");
    });
    hooks->NotifyKilled(*unit, Hit(1));
    hooks->NotifyEntityEventA(*unit, nullptr, nullptr, nullptr);
    hooks->NotifyRemovedFromWorld(*unit);
    hooks->NotifyAddedToWorld(*unit);
    hooks->NotifyProduced(*unit, *other);
    hooks->NotifyAnyProduced(*unit, *other, *unit, "x");
    EXPECT_EQ(raised, (std::vector<std::string>{"killed", "eventA", "removed", "added", "produced", "anyProduced"}));
}

TEST_F(ScriptEventHooksTest, ClearingWaitsForTheEndOfTheFrame) {
    context->RegisterGlobal("clearWon", context->CreateFunction([this](LuaRuntime&, std::span<ScriptValue>) {
        hooks->Clear(static_cast<int32_t>(TriggerKind::ParticipantWon));
        return std::vector<ScriptValue>{};
    }));
    // This callback clears its own kind while that kind is firing. The clearing must not touch the
    // list yet, so the callback after it still runs.
    hooks->Register(5, Function("function() clearWon(); log[#log + 1] = 'clearing' end"), *context);
    hooks->Register(5, Function("recorder('after')"), *context);
    hooks->NotifyParticipantWon(*rules.viewer);
    EXPECT_EQ(Log(), "clearing after(owner)");
    // Registered before the frame ends: cleared as well.
    hooks->Register(5, Function("recorder('late')"), *context);
    EXPECT_EQ(hooks->CallbacksOf(5).size(), 3u);
    rules.World().Tick();
    EXPECT_FALSE(hooks->HasCallbacks(5));
    ClearLog();
    hooks->NotifyParticipantWon(*rules.viewer);
    EXPECT_EQ(Log(), "");

    for (int32_t kind : {0, 7, 19}) hooks->Register(kind, Function("recorder('x')"), *context);
    hooks->ClearAllForEntity(*unit);
    EXPECT_TRUE(hooks->HasCallbacks(7));
    rules.World().Tick();
    for (int32_t kind = 0; kind < TriggerKindCount; ++kind) EXPECT_FALSE(hooks->HasCallbacks(kind)) << kind;

    // A destroyed entity's callbacks go once its destruction has run.
    ScriptEventHooks* others = other->GetOrDefault<ScriptEventHooks>();
    others->Register(2, Function("recorder('x')"), *context);
    other->Destroy();
    // The first tick runs the destruction and the clearing it asks for waits, so a second tick is
    // needed before the list is empty.
    rules.World().Tick();
    rules.World().Tick();
    EXPECT_FALSE(others->HasCallbacks(2));
}

// The world's own notifications reach the hooks; none fires once the world
// is being disposed.
TEST_F(ScriptEventHooksTest, TheWorldsNotificationsFireUntilItIsDisposed) {
    hooks->Register(13, Function("recorder('removed')"), *context);
    hooks->Register(12, Function("recorder('added')"), *context);
    rules.World().RemoveEntity(*unit);
    rules.World().AddEntity(*unit);
    EXPECT_EQ(Log(), "removed(unit) added(unit)");
    ClearLog();
    int removed = 0;
    // Added after the removal above, so it counts only what Dispose would raise.
    hooks->RemovedFromWorldSignal.Add([&](SimEntity&) { ++removed; });
    rules.World().Dispose();
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(removed, 0);
}

// A callback holds its entity as a script value: the entity must still go
// when the world is disposed, also with the clearing of a destroyed
// entity's callbacks still waiting for the frame's end.
TEST_F(ScriptEventHooksTest, EntitiesWithCallbacksGoWithTheWorld) {
    hooks->Register(2, Function("recorder('killed')"), *context);
    ScriptEventHooks* others = other->GetOrDefault<ScriptEventHooks>();
    others->Register(3, Function("recorder('a')"), *context);
    // Weak pointers watch the entities without keeping them alive; the raw pointers of the fixture
    // must not be used after the release below.
    const std::weak_ptr<SimEntity> kept = unit->shared_from_this();
    const std::weak_ptr<SimEntity> destroyed = other->shared_from_this();
    // One tick only: the destruction has run but the clearing of the callbacks is still pending,
    // which is the state to be disposed of.
    other->Destroy();
    rules.World().Tick();
    // The scripts' globals hold the units too; a match ends its scripts first.
    context->Dispose();
    rules.World().Dispose();
    // These references would keep the entities alive by themselves, so they are dropped before the
    // check.
    rules.kept.clear();
    EXPECT_TRUE(destroyed.expired());
    EXPECT_TRUE(kept.expired());
}

} // namespace ScriptEventHooksTests
} // namespace Veltor::Common
