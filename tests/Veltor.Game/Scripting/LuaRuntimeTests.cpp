/*
 * Runs small Lua scripts through the engine's runtime and checks what reaches either side: values,
 * errors, limits and table order. A typical test makes a runtime, runs a setup chunk, then reads
 * results or the error text, and a runtime has to stay usable after a ScriptError. Two limits
 * apply, an instruction budget that starts anew with each call from the engine and a memory limit
 * that stays across calls. Several tests demand the same output from separate runtimes, because
 * walk order, object texts and random numbers must not depend on hash seeds or addresses.
 */
#include "Veltor.Game/Scripting/LuaRuntime.h"

#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>
#include <vector>

namespace Veltor {
namespace LuaRuntimeTests {

TEST(LuaRuntimeTests, RunsTextChunksAndCallsFunctions) {
    LuaRuntime runtime;
    runtime.Run("function Twice(x) return x * 2, 'done' end", "twice.lua");
    std::vector<ScriptValue> args{ScriptValue::Integer(21)};
    std::vector<ScriptValue> results = runtime.Call(runtime.GetGlobal("Twice"), args);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].AsNumber(), 42);
    EXPECT_EQ(results[1].AsString(), "done");
}

TEST(LuaRuntimeTests, ACallThatCannotStartLeavesTheStackAsItWas) {
    LuaRuntime runtime;
    LuaRuntime other;
    // Counts its arguments with select('#', ...), so the last check can tell whether a leftover
    // from a refused call slipped in as an extra one.
    const ScriptValue count = runtime.Run("return function(...) return select('#', ...) end", "count.lua").at(0);
    // A table that belongs to another Lua state; the runtime must refuse it both as an argument
    // and as the thing to call.
    const ScriptValue foreign = other.CreateTable();
    const int top = lua_gettop(runtime.State());
    // The valid integer stands before the foreign table, so the refusal has to hold even when an
    // earlier argument was acceptable. Comparing lua_gettop before and after shows that no value
    // stays on the stack.
    const std::vector<ScriptValue> arguments{ScriptValue::Integer(1), foreign};
    EXPECT_THROW(runtime.Call(count, arguments), InvalidOperationError);
    EXPECT_EQ(lua_gettop(runtime.State()), top);
    EXPECT_THROW(runtime.Call(foreign), InvalidOperationError);
    EXPECT_EQ(lua_gettop(runtime.State()), top);
    EXPECT_EQ(runtime.Call(count, std::vector<ScriptValue>{ScriptValue::Integer(1)}).at(0).AsNumber(), 1);
}

TEST(LuaRuntimeTests, RefusesBinaryChunksAndOffersNoSystemLibraries) {
    LuaRuntime runtime;
    // An escape byte followed by Lua is the signature that opens a precompiled chunk. Such a chunk
    // skips the compiler, so the runtime takes source text alone and answers with a ScriptError.
    std::string binary = "\x1bLua\x54";
    EXPECT_THROW(runtime.Run(binary, "binary"), ScriptError);
    for (const char* name : {"io", "os", "package", "debug", "require", "coroutine", "utf8"})
        EXPECT_TRUE(runtime.GetGlobal(name).IsNil()) << name;
}

TEST(LuaRuntimeTests, EndlessLoopStopsAtTheInstructionBudgetEvenWhenCaught) {
    LuaRuntime runtime;
    try {
        // The inner loop runs into the budget inside pcall, which would normally swallow the error
        // and let the outer loop start another round. The run ends only if the budget error keeps
        // coming back once the limit is spent.
        runtime.Run("while true do pcall(function() while true do end end) end", "loop.lua");
        FAIL() << "the loop ended";
    } catch (const ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("instructions"), std::string::npos) << e.what();
    }
    // Each call from the engine starts with a fresh budget.
    EXPECT_EQ(runtime.Run("return 1 + 1", "after.lua")[0].AsNumber(), 2);
}

TEST(LuaRuntimeTests, ALowerCallBudgetStopsLoopsSoonerAndNamesItself) {
    LuaRuntime runtime;
    EXPECT_EQ(runtime.CallBudget(), LuaRuntime::InstructionBudget);
    runtime.SetCallBudget(5000);
    // One hundred short iterations fit into 5000 instructions and give 100 * 101 / 2 = 5050; the
    // 100000 iterations below cannot, since each takes at least one instruction.
    EXPECT_EQ(runtime.Run("local n = 0 for i = 1, 100 do n = n + i end return n", "short.lua")[0].AsNumber(), 5050);
    try {
        runtime.Run("local n = 0 for i = 1, 100000 do n = n + i end return n", "long.lua");
        FAIL() << "the loop ended";
    } catch (const ScriptError& e) {
        EXPECT_EQ(std::string(e.what()).find("The script ran more than 5000 instructions in one call."), 0u)
            << e.what();
    }
    // String patterns and table edits charge the same lower budget.
    EXPECT_THROW(runtime.Run("return string.rep('a', 4000):find('.-.-.-b')", "pattern.lua"), ScriptError);
    EXPECT_THROW(runtime.Run("local t = {} for i = 1, 3000 do table.insert(t, 1, i) end", "insert.lua"), ScriptError);
    EXPECT_EQ(runtime.Run("return 1 + 1", "after.lua")[0].AsNumber(), 2);
    // The accepted range is 1 to InstructionBudget, and these values lie just outside its two
    // ends, so a budget can be lowered but not raised above the default.
    for (const int64_t wrong : {int64_t{0}, int64_t{-1}, LuaRuntime::InstructionBudget + 1})
        EXPECT_THROW(runtime.SetCallBudget(wrong), ArgumentOutOfRangeError) << wrong;
    // A call that runs keeps the budget it began with.
    bool refused = false;
    // The callback catches the engine's exception itself, so the script call ends normally and the
    // flag alone reports the refusal. The flag is captured by reference and has to outlive the
    // calls of the function.
    runtime.SetGlobal("Widen", runtime.CreateFunction([&refused](LuaRuntime& r, std::span<ScriptValue>) {
        try {
            r.SetCallBudget(LuaRuntime::InstructionBudget);
        } catch (const InvalidOperationError&) {
            refused = true;
        }
        return std::vector<ScriptValue>{};
    }));
    runtime.Run("Widen()", "widen.lua");
    EXPECT_TRUE(refused);
    EXPECT_EQ(runtime.CallBudget(), 5000);
}

TEST(LuaRuntimeTests, MemoryLimitStopsAScriptAndTheRuntimeStaysUsable) {
    LuaRuntime runtime;
    // The limit is set relative to the current use, since a new runtime already holds memory. It
    // leaves 50 MiB of room, so the 100 MiB string is too large as a single request, while the
    // growing table reaches the limit step by step.
    runtime.SetMemoryLimit(runtime.MemoryUse() + 52428800);
    EXPECT_THROW(runtime.Run("local s = string.rep('x', 100 * 1024 * 1024)", "big.lua"), ScriptError);
    EXPECT_THROW(runtime.Run("local t = {} for i = 1, 1e8 do t[i] = i end", "grow.lua"), ScriptError);
    EXPECT_LT(runtime.MemoryUse(), runtime.MemoryLimit());
    EXPECT_EQ(runtime.Run("return 'ok'", "small.lua")[0].AsString(), "ok");
}

// What engine callbacks make for a script counts as the script's own: the
// flood stops at the limit with the memory error, which the script sees.
TEST(LuaRuntimeTests, TablesTheEngineMakesCountAgainstTheMemoryLimit) {
    LuaRuntime runtime;
    // Builds a table of 100000 entries from C++, where the allocations come through the runtime's
    // own calls and not from script code. The limit must hold there too.
    runtime.SetGlobal("Flood", runtime.CreateFunction([](LuaRuntime& r, std::span<ScriptValue>) {
        ScriptValue table = r.CreateTable();
        for (int64_t i = 1; i <= 100000; ++i) r.RawSet(table, ScriptValue::Integer(i), ScriptValue::Integer(i));
        return std::vector<ScriptValue>{table};
    }));
    constexpr std::size_t Allowance = 8 * 1024 * 1024;
    runtime.SetMemoryLimit(runtime.MemoryUse() + Allowance);
    // keep is a global, so the finished tables stay reachable and cannot be collected. The loop
    // stops at the first failed pcall and returns the flag, the error text and the number of
    // tables that fitted.
    std::vector<ScriptValue> flooded = runtime.Run(R"(
        keep = {}
        local ok, result
        for i = 1, 20 do
            ok, result = pcall(Flood)
            if not ok then break end
            keep[i] = result
        end
        return ok, tostring(result), #keep
    )",
                                                   "flood.lua");
    EXPECT_FALSE(flooded[0].AsBoolean());
    EXPECT_NE(flooded[1].AsString().find("memory"), std::string::npos) << flooded[1].AsString();
    // At least one table has to fit and twenty must not, so the allowance and the table size
    // belong together; changing one alone can break these bounds.
    EXPECT_GT(flooded[2].AsNumber(), 0);
    EXPECT_LT(flooded[2].AsNumber(), 20);
    // Leaves up to 4 MiB above the limit, half the allowance, for what the engine's calls allocate
    // before the error is raised.
    EXPECT_LT(runtime.MemoryUse(), runtime.MemoryLimit() + Allowance / 2);
    // Uncaught, it ends the call as a script error.
    EXPECT_THROW(runtime.Run("for i = 1, 20 do keep[#keep + 1] = Flood() end", "again.lua"), ScriptError);
    // Dropping the global makes the kept tables collectable, which gives the last call room for
    // another one.
    runtime.Run("keep = nil", "free.lua");
    EXPECT_EQ(runtime.Run("return #Flood()", "one.lua")[0].AsNumber(), 100000);
}

// The ordered walk sorts the keys of a table at each fresh start: that is
// work for the budget, so restarting it over and over ends like a loop.
TEST(LuaRuntimeTests, RestartedWalksOfABigTableSpendTheBudget) {
    LuaRuntime runtime;
    runtime.Run("big = {} for i = 1, 100000 do big['k' .. i] = i end", "big.lua");
    // Neither loop keeps the key it gets, so each pass starts from nil again. The error has to
    // name the instructions, which tells a spent budget from a memory error.
    for (const char* restart : {"while true do next(big) end", "while true do pairs(big) end"}) {
        try {
            runtime.Run(restart, "restart.lua");
            ADD_FAILURE() << restart;
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find("instructions"), std::string::npos) << e.what();
        }
    }
    // One complete walk of the same table stays within the budget, so it is the restarting that
    // spends it and not the size alone.
    EXPECT_EQ(runtime.Run("local n = 0 for _ in pairs(big) do n = n + 1 end return n", "walk.lua")[0].AsNumber(),
              100000);
}

// No clock or address reaches a script through the generator's seed.
TEST(LuaRuntimeTests, RandomSeedTakesASeedAndReturnsNothing) {
    LuaRuntime a;
    LuaRuntime b;
    EXPECT_THROW(a.Run("math.randomseed()", "noseed.lua"), ScriptError);
    // select('#', ...) counts results, so 0 means that nothing came back, which differs from a
    // returned nil. Seeding stands before the two draws in the list, so the draws follow from 42.
    const char* seeded = "return select('#', math.randomseed(42)), math.random(1, 1000000), math.random(1, 1000000)";
    const std::vector<ScriptValue> ra = a.Run(seeded, "a");
    const std::vector<ScriptValue> rb = b.Run(seeded, "b");
    EXPECT_EQ(ra[0].AsNumber(), 0);
    EXPECT_EQ(ra[1].AsNumber(), rb[1].AsNumber());
    EXPECT_EQ(ra[2].AsNumber(), rb[2].AsNumber());
    EXPECT_EQ(a.Run("math.randomseed(42) return math.random(1, 1000000)", "again")[0].AsNumber(), ra[1].AsNumber());
}

TEST(LuaRuntimeTests, EngineErrorsReachScriptsAndComeBackAsThemselves) {
    LuaRuntime runtime;
    runtime.SetGlobal("Fail",
                      runtime.CreateFunction([](LuaRuntime&, std::span<ScriptValue>) -> std::vector<ScriptValue> {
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
        // The error is raised in a nested function, giving the trace some depth. Message and trace
        // are read separately: what() holds the text, ScriptStackTrace() the traceback.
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

// Each state hashes strings with its own seed; the walks must not show it.
TEST(LuaRuntimeTests, TablesAreWalkedInTheSameOrderInEveryRuntime) {
    // Fills one table with booleans, numbers and strings, then walks it with pairs and by hand
    // with next, passing the last key back in. Both walks must agree with the expected text.
    const char* walks = R"(
        local t = {}
        for _, k in ipairs({'kiwi', 'b', 'apple', 'Zed', 'a', 'ab', 'k10', 'k9', 'k1'}) do t[k] = #k end
        t[3] = 'x'; t[-1] = 'x'; t[2.5] = 'x'; t[true] = 'x'; t[false] = 'x'; t[1] = 'x'
        local byPairs, byNext = {}, {}
        for k in pairs(t) do byPairs[#byPairs + 1] = tostring(k) end
        local k = next(t)
        while k ~= nil do byNext[#byNext + 1] = tostring(k); k = next(t, k) end
        return table.concat(byPairs, ' '), table.concat(byNext, ' ')
    )";
    // Booleans come first, then numbers by value, with 2.5 between 1 and 3, then strings by bytes:
    // Zed before a, since capitals have lower codes, and k10 before k9, since 1 is less than 9.
    const std::string expected = "false true -1 1 2.5 3 Zed a ab apple b k1 k10 k9 kiwi";
    for (int i = 0; i < 8; ++i) {
        LuaRuntime runtime;
        std::vector<ScriptValue> orders = runtime.Run(walks, "walks.lua");
        EXPECT_EQ(orders[0].AsString(), expected);
        EXPECT_EQ(orders[1].AsString(), expected);

        ScriptValue table = runtime.Run("return {c = 1, a = 2, b = 3, [2] = 4}", "entries.lua")[0];
        std::string keys;
        for (const auto& [key, value] : runtime.Entries(table)) keys += LuaRuntime::TextOf(key);
        EXPECT_EQ(keys, "2abc");
    }
}

// Tables, functions and builtins as keys, and their texts: nothing may rest
// on addresses, which differ between peers.
TEST(LuaRuntimeTests, ObjectKeysWalkInCreationOrderAndPrintWithoutAddresses) {
    // Every third object is a function and the others are tables, and the keys are inserted from
    // 24 down to 1. Sorted by creation they still come out as 1 to 24, which neither insertion
    // order nor grouping by type would give.
    const char* walks = R"(
        local made = {}
        for i = 1, 24 do made[i] = (i % 3 == 0) and function() return i end or {} end
        local t = {}
        for i = 24, 1, -1 do t[made[i]] = i end
        t[print] = 'print'; t[string.format] = 'string.format'; t[math.max] = 'math.max'; t.name = 'name'
        local order = {}
        for _, v in pairs(t) do order[#order + 1] = tostring(v) end
        local texts = tostring(made[1]) .. ';' .. tostring(made[3]) .. ';' .. tostring(print)
        local formatted = string.format('%s|%p|%5.3s|%%|%p|%d', made[1], made[1], 'abcdef', 7, 2)
        return table.concat(order, ' '), texts, formatted, ('%p'):format(made[2])
    )";
    // The string key comes first, then builtins by name, then the objects the script made, in
    // order of creation.
    std::string expected = "name math.max print string.format";
    for (int i = 1; i <= 24; ++i) expected += " " + std::to_string(i);
    std::vector<std::string> first;
    for (int run = 0; run < 4; ++run) {
        LuaRuntime runtime;
        // Other objects made first move addresses and numbers, not the order.
        for (int i = 0; i < run * 7; ++i) runtime.CreateTable();
        std::vector<ScriptValue> results = runtime.Run(walks, "walks.lua");
        ASSERT_EQ(results.size(), 4u);
        EXPECT_EQ(results[0].AsString(), expected);
        const std::string& texts = results[1].AsString();
        EXPECT_NE(texts.find("table: #"), std::string::npos) << texts;
        EXPECT_NE(texts.find("function: #"), std::string::npos) << texts;
        EXPECT_NE(texts.find("builtin: print"), std::string::npos) << texts;
        const std::string& formatted = results[2].AsString();
        EXPECT_EQ(formatted.find("0x"), std::string::npos) << formatted;
        std::string tableText = texts.substr(0, texts.find(';'));
        // %p of a table gives the same text as tostring. %5.3s cuts abcdef to abc and pads it to
        // five characters, and %p of the number 7, which is no object, gives (null).
        EXPECT_EQ(formatted, tableText + "|" + tableText + "|  abc|%|(null)|2");
        EXPECT_EQ(results[3].AsString().rfind("table: #", 0), 0u);
        // Only run 0 is kept: the other runs made 7, 14 and 21 tables beforehand, which shifts the
        // numbers in the texts. The fresh runtime below makes none and must repeat the texts
        // exactly.
        if (run == 0) first = {texts, formatted};
    }
    // The same script in a fresh runtime shows the same numbers.
    LuaRuntime again;
    std::vector<ScriptValue> results = again.Run(walks, "walks.lua");
    EXPECT_EQ(results[1].AsString(), first[0]);
    EXPECT_EQ(results[2].AsString(), first[1]);
}

// string.format runs Lua's own format from the engine's wrapper; its errors
// must still say where they came from, as those of the other functions do.
TEST(LuaRuntimeTests, FormatErrorsNameTheFunctionAndTheScriptLine) {
    struct Case {
        const char* Script;
        // The whole message is compared, with chunk name, line and argument number, so a change of
        // wording in the wrapper shows here.
        const char* Message;
    };
    const Case cases[] = {
        {"return string.rep('x', 'y')", "errors.lua:1: bad argument #2 to 'rep' (number expected, got string)"},
        {"return string.format('%d', 'x')", "errors.lua:1: bad argument #2 to 'format' (number expected, got string)"},
        {"local a = 1\nreturn string.format('%s %5.1f', a, {})",
         "errors.lua:2: bad argument #3 to 'format' (number expected, got table)"},
        {"return string.format('%x', 1.5)",
         "errors.lua:1: bad argument #2 to 'format' (number has no integer representation)"},
        {"return string.format('%d %d', 1)", "errors.lua:1: bad argument #3 to 'format' (no value)"},
        {"return string.format('%q', {})", "errors.lua:1: bad argument #2 to 'format' (value has no literal form)"},
        {"return string.format('%10s', 'a\\0b')", "errors.lua:1: bad argument #2 to 'format' (string contains zeros)"},
        {"return ('%d'):format('x')", "errors.lua:1: bad argument #1 to 'format' (number expected, got string)"},
        {"return string.format('%y', 1)", "errors.lua:1: invalid conversion '%y' to 'format'"},
        {"return string.format('%F', 1)", "errors.lua:1: invalid conversion '%F' to 'format'"},
        {"return string.format('%s', setmetatable({}, {__tostring = function() return {} end}))",
         "errors.lua:1: '__tostring' must return a string"},
        {"return string.format(nil)", "errors.lua:1: bad argument #1 to 'format' (string expected, got nil)"},
    };
    LuaRuntime runtime;
    for (const Case& c : cases) {
        try {
            runtime.Run(c.Script, "errors.lua");
            ADD_FAILURE() << "no error: " << c.Script;
        } catch (const ScriptError& e) {
            EXPECT_EQ(std::string(e.what()), c.Message) << c.Script;
        }
    }
    // What the checks let through formats as before.
    EXPECT_EQ(
        runtime.Run("return string.format('%d|%5.2f|%q|%s|%x', '12', 2, 'a\"b', 3.0, 255)", "ok.lua").at(0).AsString(),
        "12| 2.00|\"a\\\"b\"|3.0|ff");
}

TEST(LuaRuntimeTests, OrderedWalksKeepLuasRulesForChangesAndBadArguments) {
    LuaRuntime runtime;
    // Clearing fields during a walk is allowed and skips them.
    std::vector<ScriptValue> r = runtime.Run(R"(
        local t = {a = 1, b = 2, c = 3, d = 4}
        local seen = ''
        for k in pairs(t) do seen = seen .. k; t.c = nil; t[k] = nil end
        return seen, next(t) == nil, next({}) == nil
    )",
                                             "changes.lua");
    // At a the loop clears c and then a; b follows, c is gone and is skipped, and d ends the walk,
    // giving abd with an empty table left.
    EXPECT_EQ(r[0].AsString(), "abd");
    EXPECT_TRUE(r[1].AsBoolean());
    EXPECT_TRUE(r[2].AsBoolean());

    // The snapshots of a walk count against the memory limit like any
    // allocation of the scripts.
    LuaRuntime limited;
    limited.SetMemoryLimit(limited.MemoryUse() + 2 * 1024 * 1024);
    // The first pcall absorbs the memory error of the fill, and t stays alive as a local. The
    // walks that follow need memory for their snapshots, which the full runtime cannot give, so
    // walked is false.
    std::vector<ScriptValue> full = limited.Run(R"(
        local t, n = {}, 0
        pcall(function() while true do n = n + 1; t['key' .. n] = n end end)
        local walked = pcall(function() for _ = 1, 3 do for k in pairs(t) do end end end)
        return walked, n
    )",
                                                "full.lua");
    EXPECT_FALSE(full[0].AsBoolean());
    EXPECT_GT(full[1].AsNumber(), 1000);
    EXPECT_LE(limited.MemoryUse(), limited.MemoryLimit());

    // A nil and a string in place of a table, and a key the table does not hold. pcall turns the
    // errors into a first result of false.
    for (const char* bad : {"return pairs(nil)", "return next('text')", "return next({a = 1}, 'b')"}) {
        std::vector<ScriptValue> caught =
            runtime.Run(std::string("return pcall(function() ") + bad + " end)", "bad.lua");
        EXPECT_FALSE(caught[0].AsBoolean()) << bad;
    }
}

// Snippets whose answers are those of the Lua 5.4 interpreter by its manual
// (where stock Lua has no budget, the answer is the budget's error). Each
// returns its results as one text; an error answers with its message.
TEST(LuaRuntimeTests, SnippetsAnswerAsTheStockInterpreterDoes) {
    struct Case {
        const char* Script;
        // Either the single text the script returns or the complete error message; the chunk name
        // in it must match the one passed to Run below.
        const char* Answer;
    };
    // The budget cases at the end rest on size. big has 200000 entries, so inserting or removing
    // 100 times at the front moves about 20 million elements against a budget of 10 million.
    // Sorting 100 strings takes at least 99 comparisons, and their common start of 262144
    // characters makes that about 26 million characters.
    const Case cases[] = {
        // %z is the class of the zero byte, %Z its complement.
        {"return show(string.find('a\\0b', '%z'))", "2 2"},
        {"return show(string.find('a\\0b', '%Z+', 2))", "3 3"},
        {"return show(string.gsub('a\\0b\\0', '%z', '.'))", "a.b. 2"},
        {"return show(string.byte(string.match('x\\0y', '[%z]')))", "0"},
        {"return show(string.find('abz', '%z'))", "nil"},
        // string.format names itself and checks every item as Lua does.
        {"return string.format('%5%')", "snippet.lua:1: bad argument #2 to 'format' (no value)"},
        {"return string.format('%5%', 1)", "snippet.lua:1: invalid conversion '%5%' to 'format'"},
        {"return string.format('%', 1)", "snippet.lua:1: invalid conversion '%' to 'format'"},
        {"return string.format('%##c', 65)", "snippet.lua:1: invalid conversion specification: '%##c'"},
        {"return string.format('%##c', 'x')", "snippet.lua:1: invalid conversion specification: '%##c'"},
        {"return string.format('%.3p', {})", "snippet.lua:1: invalid conversion specification: '%.3p'"},
        {"return string.format('%05s', 'a')", "snippet.lua:1: invalid conversion specification: '%05s'"},
        {"return string.format('%123d', 1)", "snippet.lua:1: invalid conversion specification: '%123d'"},
        {"return string.format('%5q', 'a')", "snippet.lua:1: specifier '%q' cannot have modifiers"},
        {"return string.format('%d', 'x')", "snippet.lua:1: bad argument #2 to 'format' (number expected, got string)"},
        {"return string.format('%-5d|%+.3f|%#x|%10p|%-3c|', 3, 1.5, 255, nil, 65)",
         "3    |+1.500|0xff|    (null)|A  |"},
        // next from nil costs a walk, not a sort: the drain loop ends.
        {"local t = {} for i = 1, 10000 do t['k' .. i] = i end "
         "local n = 0 while next(t) do t[next(t)] = nil; n = n + 1 end return show(n, next(t))",
         "10000 nil"},
        // ... and still sees every key added, brought back or set raw since.
        {"local t = {b = 1, c = 2} local first = next(t) t.a = 0 return first .. next(t)", "ba"},
        {"local t = {a = 1, b = 2} t.a = nil local x = next(t) t.a = 5 return x .. next(t)", "ba"},
        {"local t = {b = 1} next(t) rawset(t, 'a', 1) return next(t)", "a"},
        {"local t = {b = 1} next(t) table.insert(t, 'x') return show(next(t))", "1 x"},
        {"local t = {b = 1} next(t) setmetatable(t, {}) t.a = 1 return next(t)", "a"},
        // Keys added after a walk, in any place of the order, brought back or
        // added while one is under way: every walk from nil sees the table's
        // keys in the one order.
        {"local t = {b = 1, d = 2} next(t) t.c = 3 t.a = 0 t[5] = 1 local s = '' "
         "for k in pairs(t) do s = s .. k end local k, n = next(t), '' "
         "while k do n = n .. k; k = next(t, k) end return s .. ' ' .. n",
         "5abcd 5abcd"},
        {"local t = {a = 1, b = 2, c = 3} next(t) t.a = nil t.c = nil next(t) t.e = 5 t.c = 1 t.a = 2 "
         "local s = '' for k in pairs(t) do s = s .. k end return s",
         "abce"},
        {"local t = {m = 1} local s = '' for k in pairs(t) do t.z = 1 t.a = 1 s = s .. k end "
         "for k in pairs(t) do s = s .. k end return s",
         "mamz"},
        {"local t = {} for i = 1, 9 do t['k' .. i] = i end next(t) "
         "for i = 10, 99 do t['k' .. i] = i; next(t) end local last, sorted, n = '', true, 0 "
         "for k in pairs(t) do sorted = sorted and last < k; last = k; n = n + 1 end return show(n, sorted)",
         "99 true"},
        // A key that no table takes is refused as Lua refuses it, where the script put it.
        {"local t = {a = 1}\nnext(t)\nt[nil] = 1", "snippet.lua:3: table index is nil"},
        {"local t = {a = 1}\nnext(t)\nt[0/0] = 1", "snippet.lua:3: table index is NaN"},
        // The walk leaves no trace a script can see.
        {"local t = {b = 1} next(t) return show(getmetatable(t), rawequal(setmetatable(t, nil), t))", "nil true"},
        {"local t = {b = 1} next(t) setmetatable(t, {__index = function() return 7 end}) return show(t.zz, "
         "getmetatable(t) ~= nil)",
         "7 true"},
        {"return show(pcall(setmetatable, setmetatable({}, {__metatable = 1}), {}))",
         "false cannot change a protected metatable"},
        // table.insert, remove and move keep their contract and their errors.
        {"local t = {1, 2, 3} table.insert(t, 2, 9) table.insert(t, 4) local r = table.remove(t, 1) "
         "return r .. ':' .. table.concat(t, ',') .. ':' .. table.concat(table.move({1, 2, 3}, 1, 3, 2), ',')",
         "1:9,2,3,4:1,1,2,3"},
        {"return show(table.remove({}), table.remove({}, 0), #table.move({1, 2}, 1, 2, 1, {}))", "nil nil 2"},
        {"table.insert({}, 5, 1)", "snippet.lua:1: bad argument #2 to 'insert' (position out of bounds)"},
        {"table.insert({}, 1, 2, 3)", "snippet.lua:1: wrong number of arguments to 'insert'"},
        {"table.remove({}, 3)", "snippet.lua:1: bad argument #1 to 'remove' (position out of bounds)"},
        {"table.move(1, 1, 1, 1)", "snippet.lua:1: bad argument #1 to 'move' (table expected, got number)"},
        // Work done inside them is work for the budget.
        {"table.move({}, 1, 1 << 40, 2)", "snippet.lua:1: The script ran more than 10000000 instructions in one call."},
        {"for i = 1, 100 do table.insert(big, 1, 0) end",
         "snippet.lua:1: The script ran more than 10000000 instructions in one call."},
        {"local s, t = string.rep('x', 1 << 18), {} for i = 1, 100 do t[i] = s .. (i * 7919 % 100) end "
         "table.sort(t)",
         "snippet.lua:1: The script ran more than 10000000 instructions in one call."},
        {"for i = 1, 100 do table.remove(big, 1) end",
         "snippet.lua:1: The script ran more than 10000000 instructions in one call."},
    };
    for (const Case& c : cases) {
        // A new runtime for each case, since scripts change big and may leave a table half moved
        // when an error stops them.
        LuaRuntime runtime;
        // show packs its arguments so that t.n counts nils too, turns them into text and joins
        // them with spaces; show(nil, true) gives 'nil true'. Without n, a nil result could cut
        // the list short.
        runtime.Run("big = {} for i = 1, 200000 do big[i] = i end "
                    "function show(...) local t = table.pack(...) "
                    "for i = 1, t.n do t[i] = tostring(t[i]) end return table.concat(t, ' ') end",
                    "setup.lua");
        std::string answer;
        try {
            std::vector<ScriptValue> results = runtime.Run(c.Script, "snippet.lua");
            // Just the first result is read, so scripts with several results pass them through
            // show. A script that returns nothing gets a marker that matches no expected answer.
            answer = results.empty() ? "(nothing)" : LuaRuntime::TextOf(results[0]);
        } catch (const ScriptError& e) {
            answer = e.what();
        }
        EXPECT_EQ(answer, c.Answer) << c.Script;
    }
}

// A key the engine sets is seen by the next walk from nil like one a
// script sets.
TEST(LuaRuntimeTests, WalksFromNilSeeKeysTheEngineAdds) {
    LuaRuntime runtime;
    // The early next(t) starts a walk before the engine adds its key. a sorts before b, so an
    // order kept unchanged from that first walk would give b.
    ScriptValue t = runtime.Run("t = {b = 1} next(t) return t", "walk.lua")[0];
    runtime.RawSet(t, ScriptValue::String("a"), ScriptValue::Integer(2));
    EXPECT_EQ(runtime.Run("return next(t)", "again.lua")[0].AsString(), "a");
}

TEST(LuaRuntimeTests, WalksOfTheGlobalsSeeGlobalsTheEngineSets) {
    LuaRuntime runtime;
    // Walks the global table once before SetGlobal, so an order kept from this walk would miss the
    // new name.
    runtime.Run("next(_G)", "walk.lua");
    runtime.SetGlobal("Added", ScriptValue::Integer(1));
    EXPECT_TRUE(runtime.Run("for k in pairs(_G) do if k == 'Added' then return true end end return false", "find.lua")
                    .at(0)
                    .AsBoolean());
}

// The walks keep their order between starts, so that the usual patterns of
// restarting, adding between walks and queues cost what they cost in Lua,
// well within the budget, rather than a sort at each start.
TEST(LuaRuntimeTests, CommonWalkPatternsEndWithinTheBudget) {
    // In the string queue the keys k1 to k10000 sort before all that begin with q, so 10000 steps
    // remove exactly those and q1 is left in front. The integer queue likewise drops 1 to 10000
    // and ends at 10001.
    const struct {
        const char* what;
        const char* script;
        const char* answer;
    } cases[] = {
        {"restarted pairs", "local n = 0 for r = 1, 60 do for k in pairs(t) do n = n + 1 break end end return n", "60"},
        {"a key added before each walk from nil",
         "local n = 0 for r = 1, 55 do t['n' .. r] = r if next(t) then n = n + 1 end end return n", "55"},
        {"a queue of string keys",
         "for s = 1, 10000 do local k = next(t) t[k] = nil t['q' .. s] = s end local k = next(t) return k", "q1"},
        {"a queue of integer keys",
         "local q = {} for i = 1, 10000 do q[i] = i end for s = 1, 10000 do local k = next(q) q[k] = nil "
         "q[10000 + s] = s end return next(q)",
         "10001"},
        {"a table walked once, then filled",
         "local f = {a = 1} next(f) for i = 1, 100000 do f[i] = i end local n = 0 "
         "for _ in pairs(f) do n = n + 1 end return n",
         "100001"},
        {"a table with its own metatable drained",
         "local m = setmetatable({}, {}) for i = 1, 1000 do m['k' .. i] = i end local n = 0 "
         "while next(m) do m[next(m)] = nil n = n + 1 end return n",
         "1000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LuaRuntime runtime;
        runtime.Run("t = {} for i = 1, 10000 do t['k' .. i] = i end", "setup.lua");
        std::string answer;
        try {
            answer = LuaRuntime::TextOf(runtime.Run(c.script, "pattern.lua").at(0));
        } catch (const ScriptError& e) {
            // An error becomes the answer, so the failed comparison prints its text and the
            // remaining cases still run.
            answer = e.what();
        }
        EXPECT_EQ(answer, c.answer);
    }
}

// The engine seeds the scripts' generator: the same seed draws the same
// numbers, another seed others.
TEST(LuaRuntimeTests, SeedRandomStartsTheScriptsGeneratorOver) {
    const char* draw = "return math.random(1, 1000000000)";
    LuaRuntime a;
    LuaRuntime b;
    LuaRuntime c;
    a.SeedRandom(7);
    b.SeedRandom(7);
    c.SeedRandom(8);
    const double first = a.Run(draw, "a")[0].AsNumber();
    EXPECT_EQ(b.Run(draw, "b")[0].AsNumber(), first);
    EXPECT_NE(c.Run(draw, "c")[0].AsNumber(), first);
}

TEST(LuaRuntimeTests, ValuesOutliveADisposedRuntime) {
    // Declared outside the block, so the value is destroyed after its runtime.
    ScriptValue table;
    {
        LuaRuntime runtime;
        table = runtime.CreateTable();
        runtime.RawSet(table, ScriptValue::String("k"), ScriptValue::Integer(1));
        EXPECT_EQ(runtime.RawGet(table, ScriptValue::String("k")).AsNumber(), 1);
        EXPECT_THROW(runtime.RawSet(table, ScriptValue(), ScriptValue()), ArgumentError);
        // Disposal comes before the destructor runs at the end of the block, so the runtime has to
        // bear both in this order.
        runtime.Dispose();
        EXPECT_THROW(runtime.CreateTable(), ObjectDisposedError);
    }
    // The value no longer names a runtime, which shows that disposal cut the link and left no
    // pointer to the destroyed object.
    EXPECT_EQ(table.Runtime(), nullptr);
}

} // namespace LuaRuntimeTests
} // namespace Veltor
