// One world tick of 10 000 entities built from a descriptor with five
// ticking components each (every entity ticks its empty action chain, then
// every ticking component ticks in registry order), against the same
// component work as plain loops over one vector per component kind: the
// overhead of the component model per frame.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include "BenchWorld.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace WorldTickBench {

using namespace Veltor;

constexpr int EntityCount = 10000;
constexpr int KindCount = 5;

// The work of one component per tick: a small integer update.
struct Counter {
    int32_t Value = 0;
    int32_t Step = 1;
    void Advance() noexcept { Value = Value * 3 + Step; }
};

template <int N>
class Ticker final : public Object, public TickingComponent {
public:
    Counter State{0, N + 1};
    void Tick(SimEntity&) override { State.Advance(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Ticker>("BenchTicker" + std::to_string(N)).template Interface<TickingComponent>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

void WorldTick_Ours(benchmark::State& state) {
    VeltorBench::BenchWorld<Ticker<0>, Ticker<1>, Ticker<2>, Ticker<3>, Ticker<4>> w(EntityCount);
    for (auto _ : state) w.World().Tick();
    benchmark::DoNotOptimize(w.World().FrameNumber());
    state.SetItemsProcessed(state.iterations());
    state.counters["ticks/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(WorldTick_Ours)->Name("WorldTick/Ours")->Unit(benchmark::kMicrosecond);

void WorldTick_Reference(benchmark::State& state) {
    // Entity by entity, each entity's five counters in order: the order the
    // world visits them in.
    std::vector<std::array<Counter, KindCount>> entities(EntityCount);
    for (auto& e : entities)
        for (int k = 0; k < KindCount; ++k) e[static_cast<std::size_t>(k)].Step = k + 1;
    for (auto _ : state) {
        for (auto& e : entities)
            for (Counter& c : e) c.Advance();
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(entities.data());
    state.SetItemsProcessed(state.iterations());
    state.counters["ticks/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(WorldTick_Reference)->Name("WorldTick/Reference")->Unit(benchmark::kMicrosecond);

} // namespace WorldTickBench
