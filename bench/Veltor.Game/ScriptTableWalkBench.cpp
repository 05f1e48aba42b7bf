// A script walking a table of 1000 string keys with pairs, in the shared
// order every peer sees, against the same walk with Lua's own pairs.

#include "Veltor.Game/Scripting/LuaRuntime.h"

#include "PlainLuaState.h"

#include <benchmark/benchmark.h>

namespace ScriptTableWalkBench {

constexpr const char* Setup = "walked = {} for i = 1, 1000 do walked['key' .. i] = i end";
constexpr const char* Walk = "local s = 0 for _ = 1, 20 do for k, v in pairs(walked) do s = s + v end end return s";

void BM_OrderedWalk(benchmark::State& state) {
    Veltor::LuaRuntime runtime;
    runtime.Run(Setup, "setup");
    for (auto _ : state) benchmark::DoNotOptimize(runtime.Run(Walk, "walk"));
    state.SetItemsProcessed(state.iterations() * 20 * 1000);
}

void BM_LuaOwnWalk(benchmark::State& state) {
    VeltorBench::PlainLuaState lua;
    lua.Run(Setup);
    for (auto _ : state) benchmark::DoNotOptimize(lua.Run(Walk));
    state.SetItemsProcessed(state.iterations() * 20 * 1000);
}

BENCHMARK(BM_OrderedWalk)->Name("ScriptTableWalk/Ours");
BENCHMARK(BM_LuaOwnWalk)->Name("ScriptTableWalk/Reference");

} // namespace ScriptTableWalkBench
