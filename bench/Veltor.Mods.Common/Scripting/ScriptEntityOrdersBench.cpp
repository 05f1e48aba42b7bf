// Map scripts giving an entity orders in a loop: the bound AddTag called
// 10^6 times, and QueueWait (each followed by CancelActions, so that the
// chain stays one action long) 10^6 times, against the same loops calling
// hand-written Lua C functions that make the same C++ calls and hand the
// entity to Lua as light userdata.

#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Markers/EntityTagsComponent.h"
#include "Veltor.Mods.Common/Orders/WaitAction.h"
#include "Veltor.Mods.Common/Scripting/Properties/Movement/EntityActionQueueGroup.h"

#include "PlainLuaState.h"
#include "Veltor.Mods.Common/Helpers/RulesWorld.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <memory>
#include <string>

namespace ScriptEntityOrdersBench {

using namespace Veltor;
using namespace Veltor::Common;

// Split into 100 chunks of ChunkCalls for each benchmark iteration.
constexpr int Calls = 1000000;
// A script call may run at most LuaRuntime::InstructionBudget instructions,
// so the loop runs in chunks of this many calls.
constexpr int ChunkCalls = 10000;

// One entity with a tag set.
class OrdersWorld {
public:
    OrdersWorld() {
        rules_.AddDescriptor("tagged", {std::make_shared<EntityTagsComponentConfig>()});
        rules_.Start();
        TypeIndexedSet none;
        entity_ = rules_.World().CreateEntityInWorld("tagged", none);
    }
    // Runs while the world is still alive, as members are destroyed only after this body. The
    // entity's actions are cancelled and released before the entity itself is let go.
    ~OrdersWorld() {
        entity_->CancelCurrentAction();
        entity_->ReleaseActions();
    }
    SimulationWorld& World() { return rules_.World(); }
    SimEntity& Entity() { return *entity_; }

private:
    // Declared before entity_, so the entity's pointer is dropped before the world goes.
    Common::Testing::RulesWorld rules_;
    std::shared_ptr<SimEntity> entity_;
};

// Wraps the body in a Lua chunk that counts in n and returns it. A body that never touches n, such
// as the wait loop, returns 0.
std::string Loop(const std::string& body) {
    return "local n = 0 for i = 1, " + std::to_string(ChunkCalls) + " do " + body + " end return n";
}

// Runs the body through the bound script interface. The world is declared before the context and
// so outlives it, and the global has to be registered before the first Run because the chunk reads
// it.
void RunOurs(benchmark::State& state, const std::string& body) {
    OrdersWorld world;
    TypeRegistry types;
    types.Add<EntityActionQueueGroup>();
    ScriptContextOptions options;
    // Log and script output go to empty functions, so no writing is timed.
    options.OpenLogChannel = [](std::string_view, std::string_view) {};
    options.WriteOutput = [](std::string_view) {};
    ScriptContext context(world.World(), nullptr, types, {}, std::move(options));
    context.RegisterGlobal("unit", &world.Entity());
    // The entity is put in a local once per chunk, which keeps a global lookup out of every turn
    // of the loop.
    const std::string code = "local u = unit " + Loop(body);
    for (auto _ : state)
        for (int chunk = 0; chunk < Calls / ChunkCalls; ++chunk)
            benchmark::DoNotOptimize(context.Runtime()->Run(code, "bench"));
    state.SetItemsProcessed(state.iterations() * Calls);
    context.Dispose();
}

// Reads the entity from argument 1. lua_touserdata gives null for anything but userdata, and
// luaL_argerror does not return, so callers never see a null pointer.
SimEntity* GlueEntity(lua_State* L) {
    auto* e = static_cast<SimEntity*>(lua_touserdata(L, 1));
    if (e == nullptr) luaL_argerror(L, 1, "entity expected");
    return e;
}

int AddTagGlue(lua_State* L) {
    SimEntity* e = GlueEntity(L);
    std::size_t length = 0;
    const char* text = luaL_checklstring(L, 2, &length);
    auto* tags = e->GetOrDefault<EntityTagsComponent>();
    // An entity without the tags component gives false instead of an error. The text is built from
    // its length, so a zero byte inside it would be kept.
    lua_pushboolean(L, tags != nullptr && tags->AddTag(std::string(text, length)));
    return 1;
}

// Makes a new WaitAction on the heap for each call, so that allocation is part of the time. The 0
// tells Lua that there are no results.
int QueueWaitGlue(lua_State* L) {
    SimEntity* e = GlueEntity(L);
    e->QueueAction(true, std::make_shared<WaitAction>(static_cast<int32_t>(luaL_checkinteger(L, 2))));
    return 0;
}

int CancelGlue(lua_State* L) {
    GlueEntity(L)->CancelCurrentAction();
    return 0;
}

// The counterpart of RunOurs: the same loop text, but plain C functions set as globals. All three
// are registered for either body, and a body uses only the ones it needs.
void RunGlue(benchmark::State& state, const std::string& body) {
    OrdersWorld world;
    VeltorBench::PlainLuaState lua;
    lua_State* L = lua.State();
    lua_pushcfunction(L, &AddTagGlue);
    lua_setglobal(L, "AddTag");
    lua_pushcfunction(L, &QueueWaitGlue);
    lua_setglobal(L, "QueueWait");
    lua_pushcfunction(L, &CancelGlue);
    lua_setglobal(L, "CancelActions");
    lua_pushlightuserdata(L, &world.Entity());
    lua_setglobal(L, "unit");
    const std::string code = "local u, add, wait, cancel = unit, AddTag, QueueWait, CancelActions " + Loop(body);
    for (auto _ : state)
        for (int chunk = 0; chunk < Calls / ChunkCalls; ++chunk) benchmark::DoNotOptimize(lua.Run(code.c_str()));
    state.SetItemsProcessed(state.iterations() * Calls);
}

void BM_AddTagBound(benchmark::State& state) { RunOurs(state, "if u.AddTag('scout') then n = n + 1 end"); }
void BM_AddTagGlue(benchmark::State& state) { RunGlue(state, "if add(u, 'scout') then n = n + 1 end"); }
// One counted item is a wait together with its cancel, here and in the glue version, so the two
// rates compare like with like.
void BM_QueueWaitBound(benchmark::State& state) { RunOurs(state, "u.QueueWait(0) u.CancelActions()"); }
void BM_QueueWaitGlue(benchmark::State& state) { RunGlue(state, "wait(u, 0) cancel(u)"); }

BENCHMARK(BM_AddTagBound)->Name("ScriptAddTag/Ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddTagGlue)->Name("ScriptAddTag/Reference")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueueWaitBound)->Name("ScriptQueueWait/Ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueueWaitGlue)->Name("ScriptQueueWait/Reference")->Unit(benchmark::kMillisecond);

} // namespace ScriptEntityOrdersBench
