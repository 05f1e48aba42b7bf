#include "Veltor.Game/Scripting/LuaRuntime.h"

#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <string>

namespace Veltor {
namespace {

TEST(LuaRuntimeTests, RunsTextChunksAndCallsFunctions) {
    LuaRuntime runtime;
    runtime.Run("function Twice(x) return x * 2, 'done' end", "twice.lua");
    std::vector<ScriptValue> args{ScriptValue::Integer(21)};
    std::vector<ScriptValue> results = runtime.Call(runtime.GetGlobal("Twice"), args);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].AsNumber(), 42);
    EXPECT_EQ(results[1].AsString(), "done");
}

TEST(LuaRuntimeTests, RefusesBinaryChunksAndOffersNoSystemLibraries) {
    LuaRuntime runtime;
    std::string binary = "\x1bLua\x54";
    EXPECT_THROW(runtime.Run(binary, "binary"), ScriptError);
    for (const char* name : {"io", "os", "package", "debug", "require", "coroutine", "utf8"})
        EXPECT_TRUE(runtime.GetGlobal(name).IsNil()) << name;
}

TEST(LuaRuntimeTests, EndlessLoopStopsAtTheInstructionBudgetEvenWhenCaught) {
    LuaRuntime runtime;
    try {
        runtime.Run("while true do pcall(function() while true do end end) end", "loop.lua");
        FAIL() << "the loop ended";
    } catch (const ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("instructions"), std::string::npos) << e.what();
    }
    // Each call from the engine starts with a fresh budget.
    EXPECT_EQ(runtime.Run("return 1 + 1", "after.lua")[0].AsNumber(), 2);
}

TEST(LuaRuntimeTests, MemoryLimitStopsAScriptAndTheRuntimeStaysUsable) {
    LuaRuntime runtime;
    runtime.SetMemoryLimit(runtime.MemoryUse() + 52428800);
    EXPECT_THROW(runtime.Run("local s = string.rep('x', 100 * 1024 * 1024)", "big.lua"), ScriptError);
    EXPECT_THROW(runtime.Run("local t = {} for i = 1, 1e8 do t[i] = i end", "grow.lua"), ScriptError);
    EXPECT_LT(runtime.MemoryUse(), runtime.MemoryLimit());
    EXPECT_EQ(runtime.Run("return 'ok'", "small.lua")[0].AsString(), "ok");
}

TEST(LuaRuntimeTests, EngineErrorsReachScriptsAndComeBackAsThemselves) {
    LuaRuntime runtime;
    runtime.SetGlobal("Fail", runtime.CreateFunction([](LuaRuntime&, std::span<ScriptValue>) -> std::vector<ScriptValue> {
        throw DivideByZeroError();
    }));
    // A script may catch it ...
    std::vector<ScriptValue> caught = runtime.Run("local ok, e = pcall(Fail) return ok, tostring(e)", "catch.lua");
    EXPECT_FALSE(caught[0].AsBoolean());
    EXPECT_FALSE(caught[1].AsString().empty());
    // ... and an uncaught one reaches the engine with its own type.
    EXPECT_THROW(runtime.Run("Fail()", "uncaught.lua"), DivideByZeroError);
    // A script's own error carries its stack trace.
    try {
        runtime.Run("local function f() error('broken') end f()", "own.lua");
        FAIL();
    } catch (const ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("broken"), std::string::npos);
        EXPECT_NE(e.ScriptStackTrace().find("stack traceback"), std::string::npos);
    }
}

TEST(LuaRuntimeTests, MathRandomIsTheSameInEveryRuntime) {
    LuaRuntime a;
    LuaRuntime b;
    const char* draw = "return math.random(1, 1000000), math.random(1, 1000000)";
    auto ra = a.Run(draw, "a");
    auto rb = b.Run(draw, "b");
    EXPECT_EQ(ra[0].AsNumber(), rb[0].AsNumber());
    EXPECT_EQ(ra[1].AsNumber(), rb[1].AsNumber());
}

TEST(LuaRuntimeTests, ValuesOutliveADisposedRuntime) {
    ScriptValue table;
    {
        LuaRuntime runtime;
        table = runtime.CreateTable();
        runtime.RawSet(table, ScriptValue::String("k"), ScriptValue::Integer(1));
        EXPECT_EQ(runtime.RawGet(table, ScriptValue::String("k")).AsNumber(), 1);
        EXPECT_THROW(runtime.RawSet(table, ScriptValue(), ScriptValue()), ArgumentError);
        runtime.Dispose();
        EXPECT_THROW(runtime.CreateTable(), ObjectDisposedError);
    }
    EXPECT_EQ(table.Runtime(), nullptr);
}

} // namespace
} // namespace Veltor
