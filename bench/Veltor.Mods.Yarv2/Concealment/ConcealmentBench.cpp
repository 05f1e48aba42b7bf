// Making entities that conceal against making the same entities without
// concealment (ConcealmentCreate): 1000 movers of the same kind are made
// one after another in a fresh world, each with a Concealment, whose
// choice of a look draws among the world's movers, or without one. A walk
// over the movers already there would make the cost grow with them; the
// goal bounds what the choice adds to the making of the entity itself.

#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Yarv2/Concealment/ConcealmentConfig.h"

#include "Veltor.Mods.Yarv2/Children/ChildWorld.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

namespace ConcealmentBench {

using namespace Veltor;
using Veltor::Yarv2::Testing::ChildWorld;
using Veltor::Yarv2::Testing::StandIn;

constexpr int Count = 1000;

struct Scene {
    explicit Scene(bool concealed) {
        std::vector<std::shared_ptr<ComponentConfig>> configs{
            Common::Testing::Made([] { return std::make_unique<StandIn>(Int3Position{}); })};
        if (concealed) {
            auto conceal = std::make_shared<Yarv2::ConcealmentConfig>();
            conceal->EvaluateDefaultConditions();
            configs.push_back(conceal);
        }
        t.w.AddDescriptor("unit", std::move(configs));
        t.w.Start();
    }
    void MakeAll() {
        TypeIndexedSet values;
        values.Add(std::make_shared<OwnerInit>(*t.w.viewer));
        for (int i = 0; i < Count; ++i) benchmark::DoNotOptimize(t.w.World().CreateEntityInWorld("unit", values));
    }
    ChildWorld t;
};

void Run(benchmark::State& state, bool concealed) {
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<Scene> scene;
        scene.emplace(concealed);
        state.ResumeTiming();
        scene->MakeAll();
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}

void BM_Ours(benchmark::State& state) { Run(state, true); }
void BM_Reference(benchmark::State& state) { Run(state, false); }

BENCHMARK(BM_Ours)->Name("ConcealmentCreate/Ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reference)->Name("ConcealmentCreate/Reference")->Unit(benchmark::kMillisecond);

} // namespace ConcealmentBench
