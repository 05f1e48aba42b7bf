// Whether a 3 x 3 footprint fits at every cell of a 256 x 256 map on which
// 2000 footprints stand: CanPlaceFootprint, which asks the footprint
// occupancy layer per cell, against a naive test of every candidate against
// the rectangle of every placed footprint. Both count the same fitting
// cells.

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"
#include "Veltor.Mods.Common/Footprints/FootprintOccupancyLayer.h"
#include "Veltor.Mods.Common/Placement/PlacementChecks.h"

#include "TestSupport/Worlds/DescriptorMapContent.h"
#include "TestSupport/Worlds/MapFixtures.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace FootprintPlacementBench {

using namespace Veltor;
using namespace Veltor::Common;

// Both benchmarks work on one PlacementBench, built on first use, so loading the map and creating
// the entities is never timed. Its constructor places every footprint twice over: as an entity in
// the world, which CountOurs queries, and as a corner cell in a plain list, which CountNaive
// scans. The two counts are compared before the first of the benchmarks is timed, so a change to
// the footprint, terrain or map has to be made for both paths.
constexpr int32_t Edge = 256;
constexpr int32_t Placed = 2000;

struct PlacementBench {
    PlacementBench() {
        footprint = std::make_shared<FootprintComponentConfig>();
        // Empties the config's cell table first, so that the nine solid cells added below are all
        // it holds.
        footprint->Cells.Clear();
        for (int32_t y = 0; y < 3; ++y)
            for (int32_t x = 0; x < 3; ++x) footprint->Cells.Add(CellOffset(x, y), FootprintCellKind::Solid);
        footprint->PatternSize = CellOffset(3, 3);
        // CountNaive expresses the same condition as terrain type index 0, so the two have to
        // change together.
        footprint->BuildableTerrain = {"Grass"};
        table.Add("world", EntityDescriptor::FromConfigs("world", {std::make_shared<FootprintOccupancyLayerConfig>()}));
        table.Add("depot", EntityDescriptor::FromConfigs("depot", {footprint}));
        descriptors = std::make_unique<ReadOnlyLookup>(table);
        content = std::make_unique<Veltor::Testing::DescriptorMapContent>(*descriptors);
        world = std::make_unique<SimulationWorld>(Veltor::Testing::LoadTestMap(*content, Edge, Edge, "0,0,256,256"),
                                                  nullptr, WorldKind::Match);
        // The fixed seed gives the same layout on every run, which keeps timings comparable.
        MtRandom random(11);
        for (int32_t i = 0; i < Placed; ++i) {
            // The corner goes no higher than Edge - 3 = 253, and 253 + 2 = 255 is still on the
            // map. Nothing keeps two footprints apart, so placed ones may overlap.
            PackedCell at(random.Next(0, Edge - 3), random.Next(0, Edge - 3));
            TypeIndexedSet inits;
            inits.Add(std::make_shared<LocationInit>(at));
            entities.push_back(world->CreateEntityInWorld("depot", inits));
            placed.push_back(at);
        }
    }

    int32_t CountOurs() {
        int32_t fitting = 0;
        for (int32_t v = 0; v < Edge; ++v)
            for (int32_t u = 0; u < Edge; ++u)
                fitting += CanPlaceFootprint(*world, PackedCell(u, v), nullptr, *footprint, nullptr) ? 1 : 0;
        return fitting;
    }

    // Every footprint cell on the map, on grass, on no ramp, and the
    // footprint's rectangle overlapping no placed one.
    int32_t CountNaive() {
        const GridMap& map = *world->Map();
        int32_t fitting = 0;
        for (int32_t v = 0; v < Edge; ++v)
            for (int32_t u = 0; u < Edge; ++u) {
                bool fits = true;
                for (int32_t y = 0; y < 3 && fits; ++y)
                    for (int32_t x = 0; x < 3 && fits; ++x) {
                        PackedCell c(u + x, v + y);
                        // Contains comes first so that ramps and terrain are not read for a cell
                        // off the map: at u = 254 the third column would be 256. The loop
                        // conditions stop at the first cell that fails.
                        fits = map.Contains(c) && map.Ramps()[c] == 0 && map.TerrainTypeIndexOfCell(c) == 0;
                    }
                for (PackedCell p : placed) {
                    if (!fits) break;
                    // Two spans of three cells overlap exactly when their starts differ by less
                    // than 3. A footprint at 10 covers 10 to 12, so a candidate at 12 collides and
                    // one at 13 is clear. The 3 is the footprint's size and follows PatternSize.
                    if (std::abs(p.X() - u) < 3 && std::abs(p.Y() - v) < 3) fits = false;
                }
                fitting += fits ? 1 : 0;
            }
        return fitting;
    }

    // Declared in the order they are built on one another. Destruction runs backwards, so the
    // entities are released before the world, and the world before the content and descriptors it
    // was loaded from.
    ReadOnlyLookup::Table table;
    std::unique_ptr<ReadOnlyLookup> descriptors;
    std::unique_ptr<Veltor::Testing::DescriptorMapContent> content;
    std::shared_ptr<FootprintComponentConfig> footprint;
    std::unique_ptr<SimulationWorld> world;
    std::vector<std::shared_ptr<SimEntity>> entities;
    std::vector<PackedCell> placed;
};

PlacementBench& Bench() {
    static PlacementBench bench;
    return bench;
}

void BM_FootprintOurs(benchmark::State& state) {
    PlacementBench& bench = Bench();
    // Runs outside the timed loop; after SkipWithError the loop below makes no iterations and the
    // result is reported as an error.
    if (bench.CountOurs() != bench.CountNaive()) state.SkipWithError("the two counts differ");
    for (auto _ : state) benchmark::DoNotOptimize(bench.CountOurs());
    // One item is one candidate cell, 65536 per iteration, on both sides.
    state.SetItemsProcessed(state.iterations() * Edge * Edge);
}
BENCHMARK(BM_FootprintOurs)->Name("FootprintPlacement/Ours")->Unit(benchmark::kMillisecond);

void BM_FootprintNaive(benchmark::State& state) {
    PlacementBench& bench = Bench();
    for (auto _ : state) benchmark::DoNotOptimize(bench.CountNaive());
    state.SetItemsProcessed(state.iterations() * Edge * Edge);
}
BENCHMARK(BM_FootprintNaive)->Name("FootprintPlacement/Reference")->Unit(benchmark::kMillisecond);

} // namespace FootprintPlacementBench
