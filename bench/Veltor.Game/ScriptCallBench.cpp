// A script calling a bound member of a global table a million times,
// against the same loop calling a hand-written Lua C function that does
// the same work.

#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptGlobalTable.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include "PlainLuaState.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>

namespace ScriptCallBench {

// Measures what a call from Lua into C++ costs when it goes through the engine's type description,
// compared with a hand-written C function. This table describes its Add method under the global
// name Bench, the registry passes the type to a script context, and the script calls it in a loop.
// The reference registers its own Add in a plain Lua state and runs an equivalent loop. Each run
// makes 20000 calls, and both sides count them as items.
class BenchTable : public Veltor::ScriptGlobalTable {
public:
    explicit BenchTable(Veltor::ScriptContext& context) : ScriptGlobalTable(context) {}
    // The description takes a function pointer, and C++ gives no way to take the address of a
    // constructor.
    static std::unique_ptr<BenchTable> Make(Veltor::ScriptContext& c) { return std::make_unique<BenchTable>(c); }
    int32_t Add(int32_t a, int32_t b) { return a + b; }
    static const Veltor::TypeInfo& StaticType() {
        // Described once, on the first call; Type returns the same object.
        static const Veltor::TypeInfo& info =
            Veltor::TypeInfo::Describe<BenchTable>("BenchTable")
                .Base<Veltor::ScriptGlobalTable>()
                .Marker(Veltor::ScriptGlobalNameMarker{"Bench"})
                .PublicConstructor(&BenchTable::Make)
                .Method("Add", &BenchTable::Add, {Veltor::Param("a"), Veltor::Param("b")});
        return info;
    }
    const Veltor::TypeInfo& Type() const override { return StaticType(); }
};

// The member is looked up once and kept in a local, so the loop repeats the call and not the table
// access. It returns 20000.
constexpr const char* Loop = "local add = Bench.Add local s = 0 for i = 1, 20000 do s = add(s, 1) end return s";
constexpr const char* ReferenceLoop = "local add = Add local s = 0 for i = 1, 20000 do s = add(s, 1) end return s";

void BM_BoundMemberCall(benchmark::State& state) {
    Veltor::SimulationWorld world;
    Veltor::TypeRegistry types;
    types.Add<BenchTable>();
    Veltor::ScriptContextOptions options;
    // The options are given a log channel opener that does nothing.
    options.OpenLogChannel = [](std::string_view, std::string_view) {};
    Veltor::ScriptContext context(world, nullptr, types, {}, options);
    for (auto _ : state) benchmark::DoNotOptimize(context.Runtime()->Run(Loop, "bench"));
    state.SetItemsProcessed(state.iterations() * 20000);
}

int AddGlue(lua_State* L) {
    // Raises a Lua error if the argument is not an integer or convertible to one.
    lua_Integer a = luaL_checkinteger(L, 1);
    lua_Integer b = luaL_checkinteger(L, 2);
    // Narrowed to 32 bits to match the parameters of the bound method.
    lua_pushinteger(L, static_cast<int32_t>(a) + static_cast<int32_t>(b));
    // Tells Lua how many results were pushed on the stack.
    return 1;
}

void BM_HandWrittenGlue(benchmark::State& state) {
    VeltorBench::PlainLuaState lua;
    // The function must be a global before the script runs, because its first statement reads Add.
    lua_register(lua.State(), "Add", &AddGlue);
    for (auto _ : state) benchmark::DoNotOptimize(lua.Run(ReferenceLoop));
    state.SetItemsProcessed(state.iterations() * 20000);
}

BENCHMARK(BM_BoundMemberCall)->Name("ScriptMemberCall/Ours");
BENCHMARK(BM_HandWrittenGlue)->Name("ScriptMemberCall/Reference");

} // namespace ScriptCallBench
