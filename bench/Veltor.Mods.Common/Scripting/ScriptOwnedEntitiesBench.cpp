// A map script listing a participant's entities of one type: the bound
// OwnedEntitiesOfType called from Lua over 10 000 entities (every other
// one the participant's), against the plain C++ loop over the world's
// entities that builds the same list.

#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Scripting/Properties/Participants/ParticipantStatusGroup.h"

#include "Veltor.Mods.Common/Helpers/RulesWorld.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace ScriptOwnedEntitiesBench {

using namespace Veltor;
using namespace Veltor::Common;

// OwnedWorld starts a rules world and fills it with units whose owners alternate, so the viewer
// holds 5 000 of them. One benchmark exposes the viewer to Lua as a global and runs a chunk that
// asks for the list Calls times; the other filters the world's entities in C++ as often. Both
// count Calls items per iteration, so the time per item is the cost of one list.
constexpr int MapSize = 128;
constexpr int EntityCount = 10000;
constexpr int Calls = 100;

// 10 000 units spread over the map, owned in turn by the viewer and the
// ally.
class OwnedWorld {
public:
    OwnedWorld() {
        rules_.mapSize = MapSize;
        rules_.bounds = "1,1,126,126";
        rules_.listIndex = false;
        rules_.AddDescriptor("unit", {}); // the type the scripts name
        rules_.Start();
        for (int i = 0; i < EntityCount; ++i) {
            // There are 15 876 cells for 10 000 units, so no cell repeats, and the largest
            // product, 9 999 * 7 919, is about 79 million and fits an int. For i = 1 the cell is 7
            // 919, which is column 107 and row 62.
            const int cell = (i * 7919) % (126 * 126); // 7 919 is prime to 126 * 126: distinct cells
            // The added 1 keeps both coordinates within 1 to 126, off the outermost ring of the
            // map, and the 512 puts the unit halfway into its 1 024-wide cell. Cell 7 919 gives
            // (111 104, 65 024).
            const Int3Position at((cell % 126 + 1) * 1024 + 512, (cell / 126 + 1) * 1024 + 512, 0);
            std::vector<std::unique_ptr<Object>> parts;
            parts.push_back(std::make_unique<Common::Testing::Spot>(at));
            std::shared_ptr<SimEntity> e = rules_.World().CreateEntityInWorld("unit", std::move(parts));
            e->SetOwner(i % 2 == 0 ? rules_.viewer : rules_.ally);
            rules_.kept.push_back(e);
        }
    }
    SimulationWorld& World() { return rules_.World(); }
    ParticipantObject& Viewer() { return *rules_.viewer; }

private:
    Common::Testing::RulesWorld rules_;
};

void BM_OwnedOfTypeBound(benchmark::State& state) {
    OwnedWorld world;
    TypeRegistry types;
    types.Add<ParticipantStatusGroup>();
    ScriptContextOptions options;
    options.OpenLogChannel = [](std::string_view, std::string_view) {};
    options.WriteOutput = [](std::string_view) {};
    ScriptContext context(world.World(), nullptr, types, {}, std::move(options));
    context.RegisterGlobal("viewer", &world.Viewer());
    // The repeat loop runs inside Lua, so the cost of starting the chunk is spread over 100 lists.
    // Returning n makes the script use each list's length.
    const std::string code = "local p, n = viewer, 0 for i = 1, " + std::to_string(Calls) +
                             " do n = n + #p.OwnedEntitiesOfType('unit') end return n";
    for (auto _ : state) benchmark::DoNotOptimize(context.Runtime()->Run(code, "bench"));
    state.SetItemsProcessed(state.iterations() * Calls);
    context.Dispose();
}

void BM_OwnedOfTypeLoop(benchmark::State& state) {
    OwnedWorld world;
    const ParticipantObject& owner = world.Viewer();
    const std::string type = "unit";
    for (auto _ : state) {
        std::size_t n = 0;
        for (int call = 0; call < Calls; ++call) {
            // A fresh vector for each call, so its growth is part of the time, as it belongs to
            // building a list.
            std::vector<SimEntity*> owned;
            for (const auto& [id, entity] : world.World().EntitiesById())
                if (entity->Owner() == &owner && !entity->IsDead() && entity->InWorld() &&
                    entity->DescriptorName() == type)
                    owned.push_back(entity.get());
            n += owned.size();
            // Makes the stored pointers count as used; otherwise the compiler could reduce the
            // work to counting matches.
            benchmark::DoNotOptimize(owned.data());
        }
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * Calls);
}

BENCHMARK(BM_OwnedOfTypeBound)->Name("ScriptOwnedEntitiesOfType/Ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OwnedOfTypeLoop)->Name("ScriptOwnedEntitiesOfType/Reference")->Unit(benchmark::kMillisecond);

} // namespace ScriptOwnedEntitiesBench
