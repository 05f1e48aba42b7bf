// The contamination layer's decay tick with 1 000, 10 000 and 50 000
// contaminated cells of a 256 x 256 map, and a burst of 50 impacts of the
// default five-ring warhead, each against a dense int32 grid of the map
// with the same decay and the same rings and caps: the floor of any layer
// that keeps a level per cell. The layer pays for its insertion-ordered
// map (the order is part of the simulated state) and gains by walking only
// the contaminated cells.

#include "Veltor.Game/Map/AnnulusCells.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Mods.Yarv2/Contamination/CellContaminationLayer.h"
#include "Veltor.Mods.Yarv2/Contamination/ContaminationWarhead.h"

#include "Veltor.Mods.Yarv2/Contamination/ContaminationWorld.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Yarv2ContaminationBench {

using namespace Veltor;
using namespace Veltor::Yarv2;

constexpr int32_t Edge = 256;
constexpr int32_t Impacts = 50;
// High enough that no cell decays away within a run of a few thousand ticks.
constexpr int32_t Seeded = 2000000000;

// The n-th contaminated cell: spread over the playable area, no repeats up
// to 65 000 (a step coprime to the 254 x 254 area).
PackedCell SpreadCell(int32_t n) {
    const int32_t index = static_cast<int32_t>((int64_t{n} * 40503) % (254 * 254));
    return PackedCell(1 + index % 254, 1 + index / 254);
}

Int3Position ImpactPoint(int32_t n) {
    return Int3Position(4096 + (n * 9973) % (Edge * 1024 - 8192), 4096 + (n * 7919) % (Edge * 1024 - 8192), 0);
}

void Seed(CellContaminationLayer& layer, int32_t cells) {
    for (int32_t n = 0; n < cells; ++n) layer.AddLevel(SpreadCell(n), Seeded, Seeded);
}

void BM_LayerTick(benchmark::State& state) {
    const int32_t cells = static_cast<int32_t>(state.range(0));
    Yarv2::Testing::ContaminationWorld t({std::make_shared<CellContaminationLayerConfig>()}, Edge);
    CellContaminationLayer& layer = t.Layer();
    Seed(layer, cells);
    for (auto _ : state) {
        layer.Tick();
        if (static_cast<int32_t>(layer.CellCount()) < cells) {
            state.PauseTiming();
            Seed(layer, cells);
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(layer.LevelsSyncValue());
    state.SetItemsProcessed(state.iterations() * cells);
}
BENCHMARK(BM_LayerTick)->Name("ContaminationTick/Ours")->Arg(1000)->Arg(10000)->Arg(50000);

// The same decay over every cell of a dense grid.
struct DenseGrid {
    explicit DenseGrid(int32_t interval) : interval(interval), levels(Edge * Edge, 0), countdowns(Edge * Edge, 0) {}
    void Add(PackedCell cell, int32_t amount, int32_t cap) {
        const std::size_t i = static_cast<std::size_t>(cell.Y()) * Edge + cell.X();
        countdowns[i] = interval;
        const int64_t raised = std::min<int64_t>(int64_t{levels[i]} + amount, cap);
        if (raised >= levels[i]) levels[i] = static_cast<int32_t>(raised);
    }
    void Tick(int32_t factor) {
        for (std::size_t i = 0; i < levels.size(); ++i) {
            if (levels[i] <= 0) continue;
            if (--countdowns[i] > 0) continue;
            countdowns[i] = interval;
            const int64_t share = int64_t{factor} * levels[i];
            levels[i] -= static_cast<int32_t>(share <= 999 ? 1 : share / 1000);
        }
    }
    int32_t interval;
    std::vector<int32_t> levels;
    std::vector<int32_t> countdowns;
};

void BM_DenseTick(benchmark::State& state) {
    const int32_t cells = static_cast<int32_t>(state.range(0));
    const CellContaminationLayerConfig rules;
    DenseGrid grid(rules.UpdateInterval);
    for (int32_t n = 0; n < cells; ++n) grid.Add(SpreadCell(n), Seeded, Seeded);
    for (auto _ : state) {
        grid.Tick(rules.DecayFactor());
        benchmark::DoNotOptimize(grid.levels.data());
    }
    state.SetItemsProcessed(state.iterations() * cells);
}
BENCHMARK(BM_DenseTick)->Name("ContaminationTick/Reference")->Arg(1000)->Arg(10000)->Arg(50000);

void BM_LayerBurst(benchmark::State& state) {
    ContaminationWarhead warhead;
    warhead.Validate();
    std::size_t touched = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto t = std::make_unique<Yarv2::Testing::ContaminationWorld>(
            Yarv2::Testing::ContaminationWorld::Layers{std::make_shared<CellContaminationLayerConfig>()}, Edge);
        state.ResumeTiming();
        for (int32_t n = 0; n < Impacts; ++n) warhead.Impact(ImpactPoint(n), t->World());
        touched = t->Layer().CellCount();
        state.PauseTiming();
        t.reset();
        state.ResumeTiming();
    }
    state.counters["cells"] = static_cast<double>(touched);
}
BENCHMARK(BM_LayerBurst)->Name("ContaminationBurst/Ours")->Unit(benchmark::kMicrosecond);

void BM_DenseBurst(benchmark::State& state) {
    ContaminationWarhead warhead;
    warhead.Validate();
    Yarv2::Testing::ContaminationWorld t({std::make_shared<CellContaminationLayerConfig>()}, Edge);
    const GridMap& map = *t.World().Map();
    const CellContaminationLayerConfig rules;
    for (auto _ : state) {
        state.PauseTiming();
        DenseGrid grid(rules.UpdateInterval);
        state.ResumeTiming();
        for (int32_t n = 0; n < Impacts; ++n) {
            const Int3Position at = ImpactPoint(n);
            const PackedCell centre = map.CellOfPosition(at);
            for (std::size_t ring = 0; ring < warhead.Range->size(); ++ring) {
                const int32_t radius = ContaminationWarhead::RingRadius((*warhead.Range)[ring].Length);
                const int32_t cap = warhead.MaxLevel * warhead.Falloff[ring] / 100;
                for (PackedCell cell : map.CellsInRange(centre, radius, false))
                    grid.Add(cell, warhead.Level * warhead.FalloffAt((at - map.CellCentre(cell)).Length()) / 100, cap);
            }
        }
        benchmark::DoNotOptimize(grid.levels.data());
    }
}
BENCHMARK(BM_DenseBurst)->Name("ContaminationBurst/Reference")->Unit(benchmark::kMicrosecond);

} // namespace Yarv2ContaminationBench
