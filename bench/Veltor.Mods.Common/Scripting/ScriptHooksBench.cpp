// 10 000 idle entities ticked by the world: with script hooks that hold no
// callbacks against entities without hooks, and with one Lua callback each
// against as many lua_pcall calls of the same function in a plain state.

#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Scripting/Hooks/ScriptEventHooks.h"
#include "Veltor.Mods.Common/Scripting/Hooks/ScriptEventHooksConfig.h"

#include "PlainLuaState.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <memory>
#include <vector>

namespace ScriptHooksBench {

// Each benchmark builds its world or Lua state before its timed loop, so the loop itself holds
// only world ticks or protected calls. HooksWorld creates the entities from a single descriptor,
// and its flag decides whether that descriptor carries a hooks config. The callback benchmark then
// registers one Lua function on these entities through a ScriptContext, which it disposes of while
// the world still exists. Every benchmark counts EntityCount items per iteration, so the results
// compare per entity.
constexpr int EntityCount = 10000;
// The chunk returns a function instead of being the callback itself, so it is loaded once and a
// call costs only a global read, an add and a global write.
constexpr const char* Counter = "calls = 0 return function(self) calls = calls + 1 end";

// The world of the benchmarks; hooked entities carry ScriptEventHooks.
class HooksWorld {
public:
    explicit HooksWorld(bool hooked) {
        Veltor::ReadOnlyLookup::Table table;
        std::vector<std::shared_ptr<Veltor::ComponentConfig>> configs;
        // Without hooks the config list stays empty, and the descriptor is otherwise built in the
        // same way.
        if (hooked) configs.push_back(std::make_shared<Veltor::Common::ScriptEventHooksConfig>());
        table.Add("unit", Veltor::EntityDescriptor::FromConfigs("unit", std::move(configs)));
        rules_ = std::make_unique<Veltor::ReadOnlyLookup>(table);
        world_.UseEntityDescriptors(rules_.get());
        Veltor::TypeIndexedSet noInits;
        for (int i = 0; i < EntityCount; ++i) entities_.push_back(world_.CreateEntityInWorld("unit", noInits));
    }
    Veltor::SimulationWorld& World() noexcept { return world_; }
    const std::vector<std::shared_ptr<Veltor::SimEntity>>& Entities() const noexcept { return entities_; }

private:
    std::unique_ptr<Veltor::ReadOnlyLookup> rules_; // outlives the world
    Veltor::SimulationWorld world_;
    // Declared after the world, so these handles are dropped before the world is destroyed.
    std::vector<std::shared_ptr<Veltor::SimEntity>> entities_;
};

void TickIdle(benchmark::State& state, bool hooked) {
    HooksWorld world(hooked);
    for (auto _ : state) world.World().Tick();
    state.SetItemsProcessed(state.iterations() * EntityCount);
}

void BM_HooksWithoutCallbacks(benchmark::State& state) { TickIdle(state, true); }
void BM_NoHooks(benchmark::State& state) { TickIdle(state, false); }

void BM_OneLuaCallbackEach(benchmark::State& state) {
    HooksWorld world(true);
    Veltor::TypeRegistry types;
    Veltor::ScriptContextOptions options;
    options.OpenLogChannel = [](std::string_view, std::string_view) {};
    Veltor::ScriptContext context(world.World(), nullptr, types, {}, options);
    Veltor::ScriptValue callback = context.Runtime()->Run(Counter, "bench").at(0);
    for (const auto& entity : world.Entities())
        entity->GetOrDefault<Veltor::Common::ScriptEventHooks>()->Register(0, callback, context);
    // Done only after the last registration, since the loop above passes this same value for each
    // entity.
    callback.Release();
    for (auto _ : state) world.World().Tick();
    state.SetItemsProcessed(state.iterations() * EntityCount);
    context.Dispose();
}

void BM_PlainProtectedCalls(benchmark::State& state) {
    VeltorBench::PlainLuaState lua;
    lua_State* L = lua.State();
    luaL_loadstring(L, Counter);
    lua_pcall(L, 0, 1, 0);
    // luaL_ref pops the function that the chunk returned and keeps it in the registry, so the
    // stack is empty again before the timing starts.
    int function = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_newtable(L);
    // An empty table fills the self parameter, which the function takes but does not read.
    int self = luaL_ref(L, LUA_REGISTRYINDEX);
    for (auto _ : state) {
        for (int i = 0; i < EntityCount; ++i) {
            lua_rawgeti(L, LUA_REGISTRYINDEX, function);
            lua_rawgeti(L, LUA_REGISTRYINDEX, self);
            if (lua_pcall(L, 1, LUA_MULTRET, 0) != LUA_OK) state.SkipWithError("the call failed");
            // Drops whatever the call left, results or an error message, so the stack does not
            // grow over the 10 000 calls.
            lua_settop(L, 0);
        }
    }
    state.SetItemsProcessed(state.iterations() * EntityCount);
}

BENCHMARK(BM_HooksWithoutCallbacks)->Name("ScriptHooksIdle/Ours");
BENCHMARK(BM_NoHooks)->Name("ScriptHooksIdle/Reference");
BENCHMARK(BM_OneLuaCallbackEach)->Name("ScriptHookCallback/Ours");
BENCHMARK(BM_PlainProtectedCalls)->Name("ScriptHookCallback/Reference");

} // namespace ScriptHooksBench
