// A compiled layout formula against the same expression as a precompiled
// Lua 5.4 function, both reading their variables from a table by name.

#include "Veltor.Game/Support/Text/IntegerSymbolicExpression.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <cstdint>
#include <stdexcept>
#include <utility>

namespace SymbolicExpressionBench {

// Evaluates one integer formula again and again, once through the compiled expression and once
// through a Lua function, while margin changes on each pass. Parsing, compiling and filling the
// tables happen before the timed loops.
constexpr const char* Formula = "(WINDOW_WIDTH - PARENT_WIDTH) / 2 + margin * 3 - (WIDTH > 100 && HEIGHT != 0)";
// In Lua a comparison gives a boolean that can't be subtracted, hence "and 1 or 0". With margin 1
// the result is 640 // 2 + 3 - 1 = 322.
constexpr const char* LuaFunction = "return function(s) return (s.WINDOW_WIDTH - s.PARENT_WIDTH) // 2 + s.margin * 3"
                                    " - ((s.WIDTH > 100 and s.HEIGHT ~= 0) and 1 or 0) end";

void BM_FormulaEvaluate(benchmark::State& state) {
    Veltor::IntegerSymbolicExpression formula(Formula);
    Veltor::SymbolTable symbols{
        {"WINDOW_WIDTH", 1280}, {"PARENT_WIDTH", 640}, {"margin", 8}, {"WIDTH", 200}, {"HEIGHT", 40}};
    int32_t n = 0;
    for (auto _ : state) {
        // The increment binds first, so margin runs 1, 2 up to 7, then 0, and repeats.
        symbols["margin"] = ++n & 7;
        benchmark::DoNotOptimize(formula.Evaluate(symbols));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormulaEvaluate)->Name("SymbolicExpression.Evaluate/Ours");

void BM_LuaEvaluate(benchmark::State& state) {
    lua_State* lua = luaL_newstate();
    // Loading only compiles the chunk; the call runs it and leaves the inner function on the
    // stack, where luaL_ref pops it into the registry.
    if (luaL_loadstring(lua, LuaFunction) != LUA_OK || lua_pcall(lua, 0, 1, 0) != LUA_OK)
        throw std::runtime_error(lua_tostring(lua, -1));
    int function = luaL_ref(lua, LUA_REGISTRYINDEX);
    lua_createtable(lua, 0, 5);
    for (auto [name, value] :
         {std::pair{"WINDOW_WIDTH", 1280}, {"PARENT_WIDTH", 640}, {"margin", 8}, {"WIDTH", 200}, {"HEIGHT", 40}}) {
        lua_pushinteger(lua, value);
        lua_setfield(lua, -2, name);
    }
    int table = luaL_ref(lua, LUA_REGISTRYINDEX);
    int32_t n = 0;
    for (auto _ : state) {
        lua_rawgeti(lua, LUA_REGISTRYINDEX, table);
        lua_pushinteger(lua, ++n & 7);
        lua_setfield(lua, -2, "margin");
        lua_rawgeti(lua, LUA_REGISTRYINDEX, function);
        // lua_pcall wants the function below its argument, but the table was pushed first.
        lua_insert(lua, -2);
        if (lua_pcall(lua, 1, 1, 0) != LUA_OK) throw std::runtime_error(lua_tostring(lua, -1));
        benchmark::DoNotOptimize(lua_tointeger(lua, -1));
        // Without this pop the stack would grow by one result per iteration.
        lua_pop(lua, 1);
    }
    lua_close(lua);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LuaEvaluate)->Name("SymbolicExpression.Evaluate/Reference");

} // namespace SymbolicExpressionBench
