/*
 * Checks an entity action that calls a Lua function, and the release of the reference it holds.
 * The fixture runs one Lua chunk that yields a counting function, a failing function and a number;
 * the tests wrap these in actions, chain them with a Marker and drive the chain through
 * RunEntityAction. A Lua global tells how often the function ran, and the marker's ticks tell
 * whether the chain got past the action.
 */
#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptFunction.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/RunEntityAction.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/WorldServices/ScriptFunctionAction.h"

#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ScriptFunctionActionTests {

// Counts its ticks and finishes at once.
class Marker final : public EntityAction {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Marker>("ScriptActionTestMarker").Base<EntityAction>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    int ticks = 0;

protected:
    // Returning true ends the action on its first tick, so a count of 1 means the chain reached it
    // exactly once.
    bool Tick(SimEntity&) override {
        ++ticks;
        return true;
    }
};

class ScriptFunctionActionTest : public ::testing::Test {
protected:
    ScriptFunctionActionTest() {
        rules.Start();
        ScriptContextOptions options;
        options.ReadFile = [](std::string_view) { return std::string(); };
        options.OpenLogChannel = [](std::string_view, std::string_view) {};
        options.WriteOutput = [this](std::string_view line) { output.emplace_back(line); };
        // The context is built from the world and the type registry, and its output callback
        // writes to a field here, so those fields stand above it and are destroyed after it.
        context = std::make_unique<ScriptContext>(rules.World(), nullptr, types, std::vector<std::string>{},
                                                  std::move(options));
        // The three returned values are read by index below. The variable calls is global in Lua,
        // so the counting function and the later chunk in Calls() see the same number.
        const auto made =
            context->Runtime()->Run("calls = 0\n"
                                    "return function() calls = calls + 1 end, function() error('boom') end, 5",
                                    "functions");
        counting = made.at(0);
        failing = made.at(1);
        number = made.at(2);
        entity = rules.Unit(rules.viewer, Int3Position(1536, 1536, 0));
    }
    ~ScriptFunctionActionTest() override {
        // Function references go back while the runtime still exists, hence before Dispose. The
        // first test has already released counting, so Release must bear a second call.
        counting.Release();
        failing.Release();
        context->Dispose();
    }
    int Calls() { return static_cast<int>(context->Runtime()->Run("return calls", "calls").at(0).AsNumber()); }

    Testing::RulesWorld rules;
    TypeRegistry types;
    std::vector<std::string> output;
    std::unique_ptr<ScriptContext> context;
    ScriptValue counting;
    ScriptValue failing;
    ScriptValue number;
    SimEntity* entity = nullptr;
};

TEST_F(ScriptFunctionActionTest, TheFunctionRunsOnceAndTheChainMovesOn) {
    auto action = std::make_shared<ScriptFunctionAction>(counting, *context);
    auto next = std::make_shared<Marker>();
    action->Queue(next);
    counting.Release(); // the action holds a reference of its own
    EXPECT_EQ(RunEntityAction(*entity, action), nullptr);
    EXPECT_EQ(Calls(), 1);
    EXPECT_EQ(next->ticks, 1);
    EXPECT_FALSE(action->HoldsFunction());
}

TEST_F(ScriptFunctionActionTest, AnErrorIsReportedOnceAndTheChainStillMovesOn) {
    auto action = std::make_shared<ScriptFunctionAction>(failing, *context);
    auto next = std::make_shared<Marker>();
    action->Queue(next);
    EXPECT_EQ(RunEntityAction(*entity, action), nullptr);
    // The Lua error does not leave RunEntityAction as an exception; the context keeps it as a
    // fatal error with its text.
    EXPECT_TRUE(context->FatalErrorOccurred());
    EXPECT_NE(context->FatalErrorText().find("boom"), std::string::npos);
    EXPECT_EQ(next->ticks, 1);
    EXPECT_FALSE(action->HoldsFunction());
}

TEST_F(ScriptFunctionActionTest, CancelingReleasesTheFunctionWithoutCallingIt) {
    auto first = std::make_shared<Marker>();
    auto action = std::make_shared<ScriptFunctionAction>(counting, *context);
    // The action waits behind the marker, so the cancel reaches it before its turn to run.
    first->Queue(action);
    action->Cancel(*entity, false);
    EXPECT_FALSE(action->HoldsFunction());
    action->ReleaseFunction(); // a second release does nothing
    action->Cancel(*entity, false);
    EXPECT_EQ(RunEntityAction(*entity, first), nullptr); // the canceled call is passed over
    EXPECT_EQ(first->ticks, 1);
    EXPECT_EQ(Calls(), 0);
}

TEST_F(ScriptFunctionActionTest, OnlyFunctionsAreTaken) {
    EXPECT_THROW(ScriptFunctionAction(number, *context), InvalidCastError);
    EXPECT_THROW(ScriptFunctionAction(ScriptValue::String("f"), *context), InvalidCastError);
    EXPECT_THROW(ScriptFunctionAction(ScriptValue(), *context), NullReferenceError);

    // The copy has its own reference, so disposing it leaves counting for the fixture to release.
    ScriptFunction function = ScriptFunction::CopyReference(counting);
    function.Call();
    function.Dispose();
    // Disposing twice is allowed, while a call afterwards throws without reaching Lua, so the
    // count stays at 1.
    function.Dispose();
    EXPECT_TRUE(function.IsDisposed());
    EXPECT_THROW(function.Call(), ObjectDisposedError);
    EXPECT_EQ(Calls(), 1);
}

} // namespace ScriptFunctionActionTests
} // namespace Veltor::Common
