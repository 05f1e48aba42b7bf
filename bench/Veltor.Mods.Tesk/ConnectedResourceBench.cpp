// The connected resource renderer on a 256 x 256 map whose every third cell
// holds the resource: a refresh of 1, 100 and 10 000 marked cells (each
// switching between a full and a partial body, so its edges are looked at
// again), against recomputing every cell's body and edge mask over flat
// vectors, as a renderer without marks would have to.

#if __has_include("Veltor.Mods.Common/Terrain/LayerSequences.h")

#include "Veltor.Game/Map/CellResource.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Economy/ResourceFieldLayer.h"
#include "Veltor.Mods.Common/Economy/ResourceFieldLayerConfig.h"
#include "Veltor.Mods.Common/Economy/ResourceKindDefinition.h"
#include "Veltor.Mods.Common/Footprints/FootprintOccupancyLayer.h"
#include "Veltor.Mods.Tesk/Drawing/Terrain/ConnectedResourceRenderer.h"
#include "Veltor.Mods.Tesk/Drawing/Terrain/ConnectedResourceRendererConfig.h"

#include "LayerBenchWorld.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace ConnectedResourceBench {

using namespace Veltor;

// Both benchmarks change the same cells, chosen by MarkedCells from the pattern in HoldsVein,
// taking one unit in one pass and returning it in the next. BM_Refresh changes the resource field
// of a RendererBench with the clock stopped and times only the renderer's Refresh. BM_RecomputeAll
// keeps densities, ramps, bodies and masks in flat vectors and times the density change together
// with two passes over the whole map.
constexpr int32_t Edge = 256;
// Serves as the density in the map cells and as the limit of the resource kind, so every resource
// cell starts full.
constexpr int32_t Limit = 10;

// True where u and v leave the same remainder by 3, as at (0,0), (1,1) and (3,0). Two such cells
// never share a side, so resource cells touch only empty ones.
bool HoldsVein(int32_t u, int32_t v) { return (u + 2 * v) % 3 == 0; }

Testing::CellData VeinCells() {
    Testing::CellData cells;
    cells.resourceOf = [](int32_t u, int32_t v) {
        // The type 3 has to equal the KindIndex that RendererBench gives the vein kind.
        return HoldsVein(u, v) ? CellResource(3, static_cast<uint8_t>(Limit)) : CellResource();
    };
    return cells;
}

// n resource cells spread over the map, in a fixed order.
std::vector<PackedCell> MarkedCells(int32_t n) {
    std::vector<PackedCell> cells;
    for (int32_t i = 0; static_cast<int32_t>(cells.size()) < n; ++i) {
        // The multiplier is odd and the map has 65536 cells, so the indices do not repeat within
        // 65536 steps. Step 1 gives 26597, which is cell (229,103) and holds the resource. There
        // are 21846 resource cells; a larger n would list some twice. For n = 10000 the product
        // stays well within 32 bits.
        const int32_t index = (i * 26597) % (Edge * Edge);
        const int32_t u = index % Edge, v = index / Edge;
        if (HoldsVein(u, v)) cells.emplace_back(u, v);
    }
    return cells;
}

// The field is loaded from the map before the renderer is built on it and told of the loaded
// world. Members are destroyed in reverse order, so the renderer goes before the field, and the
// field before the footprints it was given.
struct RendererBench : VeltorBench::LayerBenchWorld {
    RendererBench() : LayerBenchWorld("veins:\n    idle:\n        Length: 61\n", Edge, VeinCells()) {
        Common::ResourceKindDefinition vein;
        vein.KindIndex = 3;
        vein.TerrainKind = "Grass";
        vein.AllowedTerrain = {"Grass"};
        vein.DensityLimit = Limit;
        fieldConfig.ResourceKinds.Add("vein", vein);
        rendererConfig.ResourceType = "vein";
        footprints = std::make_unique<Common::FootprintOccupancyLayer>(*World().Map());
        field = std::make_unique<Common::ResourceFieldLayer>(fieldConfig, World(), *footprints);
        field->LoadFromMap();
        renderer = std::make_unique<Tesk::ConnectedResourceRenderer>(rendererConfig, World(), *field, sequences.get());
        renderer->OnWorldLoaded(World(), *presenter);
    }
    // Detaching happens here, while the field and the world of the base class are still alive.
    ~RendererBench() { renderer->Detach(); }

    Common::ResourceFieldLayerConfig fieldConfig;
    Tesk::ConnectedResourceRendererConfig rendererConfig;
    std::unique_ptr<Common::FootprintOccupancyLayer> footprints;
    std::unique_ptr<Common::ResourceFieldLayer> field;
    std::unique_ptr<Tesk::ConnectedResourceRenderer> renderer;
};

// Each pass takes one unit from every marked cell, or gives it back.
void BM_Refresh(benchmark::State& state) {
    RendererBench bench;
    const std::vector<PackedCell> cells = MarkedCells(static_cast<int32_t>(state.range(0)));
    bool take = true;
    for (auto _ : state) {
        // The field changes are kept out of the measured time. Densities only alternate between 10
        // and 9, so no marked cell ever becomes empty.
        state.PauseTiming();
        for (PackedCell cell : cells)
            if (take)
                bench.field->RemoveResource("vein", cell, 1);
            else
                bench.field->AddResource("vein", cell, 1);
        take = !take;
        state.ResumeTiming();
        bench.renderer->Refresh();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Every cell's body by density and ramp, then every flat empty cell's mask
// from its four neighbours, over flat vectors.
void BM_RecomputeAll(benchmark::State& state) {
    const std::size_t n = static_cast<std::size_t>(Edge) * Edge;
    std::vector<int32_t> density(n, 0);
    // The ramps stay 0 throughout, yet they are still tested for every cell, so the cost of that
    // check is part of the reference.
    std::vector<uint8_t> ramps(n, 0), masks(n, 0);
    std::vector<int8_t> body(n, -1);
    for (int32_t v = 0; v < Edge; ++v)
        for (int32_t u = 0; u < Edge; ++u)
            if (HoldsVein(u, v)) density[static_cast<std::size_t>(v * Edge + u)] = Limit;
    // Cells beyond the map's edge count as unconnected, which lets the mask loop ask for all four
    // neighbours without special cases at the border.
    auto connected = [&](int32_t u, int32_t v) {
        if (u < 0 || v < 0 || u >= Edge || v >= Edge) return false;
        const std::size_t i = static_cast<std::size_t>(v * Edge + u);
        return ramps[i] == 0 && body[i] >= 0;
    };
    const std::vector<PackedCell> cells = MarkedCells(static_cast<int32_t>(state.range(0)));
    bool take = true;
    for (auto _ : state) {
        for (PackedCell cell : cells) density[static_cast<std::size_t>(cell.Y() * Edge + cell.X())] += take ? -1 : 1;
        take = !take;
        // All bodies must be finished before the masks, because a mask also looks at the cells to
        // the right and below, which a combined pass would not have updated yet.
        for (std::size_t i = 0; i < n; ++i)
            body[i] = density[i] == 0       ? int8_t{-1}
                      : ramps[i] != 0       ? int8_t{2}
                      : density[i] == Limit ? int8_t{0}
                                            : int8_t{1};
        for (int32_t v = 0; v < Edge; ++v)
            for (int32_t u = 0; u < Edge; ++u) {
                const std::size_t i = static_cast<std::size_t>(v * Edge + u);
                if (body[i] >= 0 || ramps[i] != 0) continue;
                // Left sets 1, right 2, the row above 4 and the row below 8. Cell (1,0) has the
                // resource to its left and below it, so its mask is 1 | 8 = 9.
                masks[i] = static_cast<uint8_t>((connected(u - 1, v) ? 1 : 0) | (connected(u + 1, v) ? 2 : 0) |
                                                (connected(u, v - 1) ? 4 : 0) | (connected(u, v + 1) ? 8 : 0));
            }
        benchmark::DoNotOptimize(masks.data());
        benchmark::DoNotOptimize(body.data());
    }
    // Counts marked cells as BM_Refresh does, although each pass goes over the whole map whatever
    // their number.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_Refresh)->Name("ConnectedResource.Refresh/Ours")->Arg(1)->Arg(100)->Arg(10000);
BENCHMARK(BM_RecomputeAll)->Name("ConnectedResource.Refresh/Reference")->Arg(1)->Arg(100)->Arg(10000);

} // namespace ConnectedResourceBench

#endif
