// A script's watch over a group of 10 000 entities emptied one kill at a
// time: the kills go through each entity's script hooks and the watch's
// handler, the last one calls the Lua function once. Against a set of the
// same entities that each kill erases one from, the function called through
// a plain state when the set is empty. The watch is set up again before
// every run, outside the time.

#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptValueConversions.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptHookGlobals.h"
#include "Veltor.Mods.Common/Scripting/Hooks/ScriptEventHooks.h"
#include "Veltor.Mods.Common/Scripting/Hooks/ScriptEventHooksConfig.h"

#include "PlainLuaState.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <memory>
#include <unordered_set>
#include <vector>

namespace ScriptGroupWatchBench {

constexpr int GroupSize = 10000;
constexpr const char* Counted = "emptied = 0 return function() emptied = emptied + 1 end";

// The order of the kills: every 7th entity, wrapping round, so that the
// watch's members go neither front to back nor back to front.
std::vector<int> KillOrder() {
    std::vector<int> order;
    order.reserve(GroupSize);
    for (int i = 0; i < GroupSize; ++i) order.push_back(static_cast<int>((int64_t{i} * 7) % GroupSize));
    return order;
}

class WatchedWorld {
public:
    WatchedWorld() {
        Veltor::ReadOnlyLookup::Table table;
        table.Add("unit", Veltor::EntityDescriptor::FromConfigs(
                              "unit", {std::make_shared<Veltor::Common::ScriptEventHooksConfig>()}));
        rules_ = std::make_unique<Veltor::ReadOnlyLookup>(table);
        world_.UseEntityDescriptors(rules_.get());
        Veltor::TypeIndexedSet noInits;
        for (int i = 0; i < GroupSize; ++i) {
            entities_.push_back(world_.CreateEntityInWorld("unit", noInits));
            plain_.push_back(entities_.back().get());
        }
        types_.Add<Veltor::Common::ScriptHookGlobals>();
        Veltor::ScriptContextOptions options;
        options.OpenLogChannel = [](std::string_view, std::string_view) {};
        options.WriteOutput = [](std::string_view) {};
        context_ =
            std::make_unique<Veltor::ScriptContext>(world_, nullptr, types_, std::vector<std::string>{}, options);
        Veltor::LuaRuntime& runtime = *context_->Runtime();
        runtime.SetGlobal("group", Veltor::ScriptValueConversions::ToScriptValue(plain_, runtime, context_.get()));
        runtime.SetGlobal("emptiedCall", runtime.Run(Counted, "bench").at(0));
        event_.Damage = Veltor::DamageRecord({}, 100);
    }
    ~WatchedWorld() {
        for (auto& entity : entities_) HooksOf(*entity).KilledSignal.Clear();
        context_->Dispose();
    }

    // A fresh watch over the whole group.
    void Watch() {
        for (auto& entity : entities_) HooksOf(*entity).KilledSignal.Clear();
        context_->Runtime()->Run("emptied = 0 Trigger.WhenAllKilled(group, emptiedCall)", "bench");
    }
    void Kill(int index) { HooksOf(*plain_[index]).NotifyKilled(*plain_[index], event_); }
    int64_t Emptied() { return static_cast<int64_t>(context_->Runtime()->GetGlobal("emptied").AsNumber()); }
    const std::vector<Veltor::SimEntity*>& Entities() const noexcept { return plain_; }

private:
    static Veltor::Common::ScriptEventHooks& HooksOf(Veltor::SimEntity& entity) {
        return *entity.GetOrDefault<Veltor::Common::ScriptEventHooks>();
    }

    std::unique_ptr<Veltor::ReadOnlyLookup> rules_; // outlives the world
    Veltor::SimulationWorld world_;
    std::vector<std::shared_ptr<Veltor::SimEntity>> entities_;
    std::vector<Veltor::SimEntity*> plain_;
    Veltor::TypeRegistry types_;
    std::unique_ptr<Veltor::ScriptContext> context_;
    Veltor::Common::DamageEvent event_;
};

void BM_GroupWatch(benchmark::State& state) {
    WatchedWorld world;
    const std::vector<int> order = KillOrder();
    for (auto _ : state) {
        state.PauseTiming();
        world.Watch();
        state.ResumeTiming();
        for (int index : order) world.Kill(index);
    }
    if (world.Emptied() != 1) state.SkipWithError("the watch was not called once");
    state.SetItemsProcessed(state.iterations() * GroupSize);
}

void BM_SetCount(benchmark::State& state) {
    WatchedWorld world; // the same entities, for the same addresses
    VeltorBench::PlainLuaState lua;
    lua_State* L = lua.State();
    luaL_loadstring(L, Counted);
    lua_pcall(L, 0, 1, 0);
    const int function = luaL_ref(L, LUA_REGISTRYINDEX);
    const std::vector<int> order = KillOrder();
    std::unordered_set<const Veltor::SimEntity*> waiting;
    for (auto _ : state) {
        state.PauseTiming();
        waiting.clear();
        waiting.insert(world.Entities().begin(), world.Entities().end());
        state.ResumeTiming();
        for (int index : order) {
            waiting.erase(world.Entities()[index]);
            if (waiting.empty()) {
                lua_rawgeti(L, LUA_REGISTRYINDEX, function);
                if (lua_pcall(L, 0, 0, 0) != LUA_OK) state.SkipWithError("the call failed");
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * GroupSize);
}

BENCHMARK(BM_GroupWatch)->Name("ScriptGroupWatch/Ours")->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_SetCount)->Name("ScriptGroupWatch/Reference")->Unit(benchmark::kMicrosecond)->Iterations(200);

} // namespace ScriptGroupWatchBench
