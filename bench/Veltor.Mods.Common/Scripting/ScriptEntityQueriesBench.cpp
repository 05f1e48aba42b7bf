// Map scripts asking about entities in a loop: an entity's bound IsIdle
// property read 10^6 times, and Map.EntitiesInCircle (5 cells around a
// point, 1 000 entities on a 64 x 64 map, a Lua filter) called 10^6 times,
// against the same loops calling hand-written Lua C functions that make the
// same C++ calls and hand the entities to Lua as light userdata.

#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Match/MapEntitySpawnerConfig.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptMapGlobals.h"
#include "Veltor.Mods.Common/Scripting/Properties/EntityStatusGroup.h"

#include "PlainLuaState.h"
#include "Veltor.Mods.Common/Helpers/RulesWorld.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace ScriptEntityQueriesBench {

using namespace Veltor;
using namespace Veltor::Common;

// Also the row stride of BucketIndex, so the index and the map always agree in size.
constexpr int MapSize = 64;
constexpr int EntityCount = 1000;
constexpr int Calls = 1000000;
// A script call may run at most LuaRuntime::InstructionBudget instructions,
// so the loop runs in chunks of this many calls.
constexpr int ChunkCalls = 10000;
// 5 cells of 1024 units, 5120 in all.
constexpr int32_t Radius = 5 * 1024;
// The middle of cell (32, 32), at 33280 on both axes.
const Int3Position Centre(32 * 1024 + 512, 32 * 1024 + 512, 0);

// The entities filed by the cell of their centre, so that a box query reads
// only the cells it covers.
class BucketIndex final : public Object, public CellIndexService {
public:
    // One bucket for each of the 4096 cells, all empty until entities are added.
    BucketIndex() : cells_(MapSize * MapSize) {}
    void AddOccupant(SimEntity& e, Object*) override { Bucket(e.CenterPosition()).push_back(&e); }
    void AddBounds(SimEntity&, Object*) override {}
    // Looks in the bucket of the entity's present centre, so an entity has to be removed before it
    // moves to another cell. Nothing moves in this benchmark.
    void RemoveOccupant(SimEntity& e, Object*) override { std::erase(Bucket(e.CenterPosition()), &e); }
    void RemoveBounds(SimEntity&, Object*) override {}
    // Returns a copy of the bucket. The cell has to lie on the map, as the index is not checked.
    std::vector<SimEntity*> EntitiesAt(PackedCell cell) const override {
        return cells_[static_cast<std::size_t>(cell.Y() * MapSize + cell.X())];
    }
    // a is the low corner and b the high one, and both edges count as inside. The result comes row
    // by row, and within a cell in the order of adding.
    std::vector<SimEntity*> EntitiesInBox(Int3Position a, Int3Position b) const override {
        std::vector<SimEntity*> in;
        // The shift turns units into cells, rounding down, and the clamp keeps a box that reaches
        // past the map within the buckets. A box of 5120 units either way from Centre runs from
        // 28160 to 38400, cells 27 to 37, so 121 buckets are read out of 4096.
        const int x0 = std::clamp(a.X >> 10, 0, MapSize - 1), x1 = std::clamp(b.X >> 10, 0, MapSize - 1);
        const int y0 = std::clamp(a.Y >> 10, 0, MapSize - 1), y1 = std::clamp(b.Y >> 10, 0, MapSize - 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                for (SimEntity* e : cells_[static_cast<std::size_t>(y * MapSize + x)]) {
                    const Int3Position p = e->CenterPosition();
                    // Cells at the rim are only partly covered by the box, so each entity's own
                    // position decides.
                    if (p.X >= a.X && p.X <= b.X && p.Y >= a.Y && p.Y <= b.Y) in.push_back(e);
                }
        return in;
    }
    // Naming CellIndexService as an interface lets the type system know this object by it. The
    // static reference is set on the first call only.
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<BucketIndex>("BenchBucketIndex").Interface<CellIndexService>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    // Unlike the box query this does not clamp, so positions have to lie on the map.
    std::vector<SimEntity*>& Bucket(Int3Position p) {
        return cells_[static_cast<std::size_t>((p.Y >> 10) * MapSize + (p.X >> 10))];
    }
    std::vector<std::vector<SimEntity*>> cells_;
};

// The world of both sides: 1 000 idle entities spread over the map, the
// first of them next to the centre.
class QueryWorld {
public:
    // The settings, the index part and the rule config are all handed over before Start, and the
    // index is then fetched back from the world entity.
    QueryWorld() {
        rules_.mapSize = MapSize;
        rules_.bounds = "1,1,62,62";
        rules_.listIndex = false;
        rules_.worldParts.push_back([] { return std::make_unique<BucketIndex>(); });
        rules_.worldRuleConfigs.push_back(std::make_shared<MapEntitySpawnerConfig>());
        rules_.Start();
        auto& index = rules_.World().WorldEntity()->Get<BucketIndex>();
        for (int i = 0; i < EntityCount; ++i) {
            // The + 1 below keeps entities in cells 1 to 62, off the border. For i = 1, cell 1237
            // is column 59 of row 19, which gives map cell (60, 20) and the position (61952,
            // 20992).
            const int cell = (i * 1237) % (62 * 62); // 1 237 is prime to 62 * 62: distinct cells
            const Int3Position at((cell % 62 + 1) * 1024 + 512, (cell / 62 + 1) * 1024 + 512, 0);
            std::vector<std::unique_ptr<Object>> parts;
            parts.push_back(std::make_unique<Common::Testing::Spot>(at));
            std::shared_ptr<SimEntity> e = rules_.World().CreateEntityInWorld("unit", std::move(parts));
            e->SetOwner(rules_.viewer);
            index.AddOccupant(*e, nullptr);
            // The index stores plain pointers, so this shared pointer keeps the entity alive for
            // as long as the index may hand it out.
            rules_.kept.push_back(e);
        }
    }
    SimulationWorld& World() { return rules_.World(); }
    SimEntity& First() { return *rules_.kept.front(); }

private:
    Common::Testing::RulesWorld rules_;
};

std::string Loop(const std::string& body) {
    return "local n = 0 for i = 1, " + std::to_string(ChunkCalls) + " do " + body + " end return n";
}

// Our side: the scripts as a map script runs them.
void RunOurs(benchmark::State& state, const std::string& setUp, const std::string& body) {
    QueryWorld world;
    TypeRegistry types;
    types.Add<ScriptMapGlobals>();
    types.Add<EntityStatusGroup>();
    ScriptContextOptions options;
    options.OpenLogChannel = [](std::string_view, std::string_view) {};
    options.WriteOutput = [](std::string_view) {};
    ScriptContext context(world.World(), nullptr, types, {}, std::move(options));
    // These globals must be set before the first Run. The centre and radius go in as the game's
    // own value types, while the glue side passes plain integers.
    context.RegisterGlobal("unit", &world.First());
    context.RegisterGlobal("centre", Centre);
    context.RegisterGlobal("radius", WorldLength(Radius));
    const std::string code = setUp + " " + Loop(body);
    for (auto _ : state)
        for (int chunk = 0; chunk < Calls / ChunkCalls; ++chunk)
            benchmark::DoNotOptimize(context.Runtime()->Run(code, "bench"));
    state.SetItemsProcessed(state.iterations() * Calls);
    context.Dispose();
}

// The hand-written side: the world and the entity as light userdata.
SimulationWorld* GlueWorld(lua_State* L) {
    // Upvalue 1 is the world pointer bound by lua_pushcclosure in RunGlue, so this works only
    // inside a function registered that way.
    return static_cast<SimulationWorld*>(lua_touserdata(L, lua_upvalueindex(1)));
}

int IsIdleGlue(lua_State* L) {
    auto* e = static_cast<SimEntity*>(lua_touserdata(L, 1));
    if (e == nullptr) return luaL_argerror(L, 1, "entity expected");
    lua_pushboolean(L, e->IsIdle());
    return 1;
}

// Takes x, y, radius and a filter function, and returns a table of the entities the filter
// accepts. The arguments are checked before the query runs.
int EntitiesInCircleGlue(lua_State* L) {
    const Int3Position centre(static_cast<int32_t>(luaL_checkinteger(L, 1)),
                              static_cast<int32_t>(luaL_checkinteger(L, 2)), 0);
    const auto radius = static_cast<int32_t>(luaL_checkinteger(L, 3));
    luaL_checktype(L, 4, LUA_TFUNCTION);
    const std::vector<SimEntity*> found = GlueWorld(L)->FindEntitiesInCircle(centre, radius);
    // Sized for the case that every entity is kept, so filling it needs no regrowth. It stays on
    // top of the stack between turns of the loop.
    lua_createtable(L, static_cast<int>(found.size()), 0);
    lua_Integer kept = 0;
    for (SimEntity* e : found) {
        // lua_call removes the function and its argument from the stack, so the filter is pushed
        // afresh for each entity.
        lua_pushvalue(L, 4);
        lua_pushlightuserdata(L, e);
        lua_call(L, 1, 1);
        // By Lua's rules only nil and false refuse an entity; 0 keeps it. The result is popped
        // before the test, so that the table is on top again on both paths.
        const bool keep = lua_toboolean(L, -1) != 0;
        lua_pop(L, 1);
        if (!keep) continue;
        lua_pushlightuserdata(L, e);
        // kept grows only for accepted entities, so the keys run from 1 without holes and the # in
        // the script gives the right count. With three found and the second refused, the keys are
        // 1 and 2.
        lua_rawseti(L, -2, ++kept);
    }
    return 1;
}

void RunGlue(benchmark::State& state, const std::string& setUp, const std::string& body) {
    QueryWorld world;
    VeltorBench::PlainLuaState lua;
    lua_State* L = lua.State();
    lua_pushcfunction(L, &IsIdleGlue);
    lua_setglobal(L, "IsIdle");
    lua_pushlightuserdata(L, &world.World());
    // Takes the world pointer off the stack and binds it to the function as its upvalue.
    lua_pushcclosure(L, &EntitiesInCircleGlue, 1);
    lua_setglobal(L, "EntitiesInCircle");
    lua_pushlightuserdata(L, &world.First());
    lua_setglobal(L, "unit");
    const std::string code = setUp + " " + Loop(body);
    for (auto _ : state)
        for (int chunk = 0; chunk < Calls / ChunkCalls; ++chunk) benchmark::DoNotOptimize(lua.Run(code.c_str()));
    state.SetItemsProcessed(state.iterations() * Calls);
}

// The bound side reads IsIdle as a property, without call brackets, while the glue side calls a
// function with the entity.
void BM_IsIdleBound(benchmark::State& state) { RunOurs(state, "local u = unit", "if u.IsIdle then n = n + 1 end"); }
void BM_IsIdleGlue(benchmark::State& state) {
    RunGlue(state, "local u, idle = unit, IsIdle", "if idle(u) then n = n + 1 end");
}

// A filter that keeps every entity it is given.
constexpr const char* Filter = "local f = function(e) return e ~= nil end";

void BM_CircleBound(benchmark::State& state) {
    // Adding the length of each returned table uses every result. Map and the arguments are held
    // in locals, so no turn looks up a global.
    RunOurs(state, std::string(Filter) + " local m, c, r = Map, centre, radius",
            "n = n + #m.EntitiesInCircle(c, r, f)");
}
void BM_CircleGlue(benchmark::State& state) {
    // The numbers are written into the script text, so the locals become 33280, 33280 and 5120.
    RunGlue(state,
            std::string(Filter) + " local q, x, y, r = EntitiesInCircle, " + std::to_string(Centre.X) + ", " +
                std::to_string(Centre.Y) + ", " + std::to_string(Radius),
            "n = n + #q(x, y, r, f)");
}

BENCHMARK(BM_IsIdleBound)->Name("ScriptIsIdle/Ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IsIdleGlue)->Name("ScriptIsIdle/Reference")->Unit(benchmark::kMillisecond);
// One iteration is already 1000000 queries, each calling the Lua filter for every entity found, so
// the count is held at one.
BENCHMARK(BM_CircleBound)->Name("ScriptEntitiesInCircle/Ours")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CircleGlue)->Name("ScriptEntitiesInCircle/Reference")->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace ScriptEntityQueriesBench
