// The gatherer's cell search: on a 128x128 map with ore scattered over a
// tenth of the cells, the search around a host at radius 24 with the
// detour cost per cell ("Ours") against the same search whose custom cost
// is zero ("Reference"), for a batch of entity positions.

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathFinderService.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"
#include "Veltor.Mods.Common/Transport/Gathering/GatherLoopAction.h"

#include "EmptyOccupancy.h"
#include "TestSupport/Worlds/MapFixtures.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace GatherCellSearchBench {

using namespace Veltor;
using namespace Veltor::Common;

// Builds one seeded ore map with movement rules, a path finder and 64 entity cells, then times two
// searches over them. The map is built on first use and shared, so both benchmarks see the same
// ore and entities. One pass of a timed loop runs a search for each entity, so a reported time
// covers 64 searches. The ore test is the goal in both, but only the first also hands over a cost
// object.
constexpr int32_t Size = 128;

struct OreMap {
    OreMap() {
        map = GridMap::CreateBlank(content, content.tileSet, Size, Size);
        map->SetBounds(MapCoord(0, 0), MapCoord(Size - 1, Size - 1));
        ore.assign(static_cast<std::size_t>(Size * Size), false);
        MtRandom random(17);
        // The distance test comes first, so cells near the centre draw no random number: at an
        // offset of (10, 0) the sum is 100 and the cell stays clear, at (10, 1) it is 101 and the
        // draw decides. Changing the test also shifts the later draws, including the entity
        // positions below.
        for (int32_t y = 0; y < Size; ++y)
            for (int32_t x = 0; x < Size; ++x)
                // Ore stays away from the host, so that every search works.
                if ((x - Size / 2) * (x - Size / 2) + (y - Size / 2) * (y - Size / 2) > 100 && random.Next(100) < 10)
                    ore[static_cast<std::size_t>(y * Size + x)] = true;
        config.TerrainCosts.Add("Clear", TerrainCostEntry{100, 100});
        rules = std::make_unique<TerrainMovementRules>(config, *map, std::vector<std::string>{"Clear"});
        rules->WorldLoaded(occupancy);
        finder = std::make_unique<PathFinderService>(*map, occupancy);
        for (int32_t i = 0; i < 64; ++i)
            entities.push_back(PackedCell(Size / 2 - 12 + random.Next(24), Size / 2 - 12 + random.Next(24)));
    }
    bool IsOre(PackedCell cell) const {
        // The check must come before the lookup: (-1, 1) would otherwise give index 127, the last
        // cell of row 0.
        if (cell.X() < 0 || cell.Y() < 0 || cell.X() >= Size || cell.Y() >= Size) return false;
        return ore[static_cast<std::size_t>(cell.Y() * Size + cell.X())];
    }
    GatherCellCost Cost(PackedCell entity, int32_t weight) const {
        GatherCellCost cost;
        cost.Map = map.get();
        cost.Centre = PackedCell(Size / 2, Size / 2);
        cost.Radius = 24;
        cost.HostPosition = map->CellCentre(cost.Centre);
        cost.EntityPosition = map->CellCentre(entity);
        cost.Weight = weight;
        // The lambda holds a pointer to this object, as cost.Map does to its map, so the returned
        // cost must not outlive it.
        cost.Accepts = [this](PackedCell cell) { return IsOre(cell); };
        return cost;
    }
    Veltor::Testing::TestMapContent content;
    std::unique_ptr<GridMap> map;
    std::vector<bool> ore;
    TerrainMovementRulesConfig config;
    VeltorBench::EmptyOccupancy occupancy;
    // Declared after the map and the occupancy they are built from, so the rules and the finder
    // are destroyed first.
    std::unique_ptr<TerrainMovementRules> rules;
    std::unique_ptr<PathFinderService> finder;
    std::vector<PackedCell> entities;
};

OreMap& TheMap() {
    static OreMap map;
    return map;
}

void BM_SearchWithDetourCost(benchmark::State& state) {
    // Fetched before the loop, so building the map is not timed.
    OreMap& m = TheMap();
    for (auto _ : state)
        for (const PackedCell entity : m.entities) {
            const GatherCellCost cost = m.Cost(entity, 200);
            benchmark::DoNotOptimize(SearchGatherCell(*m.finder, *m.rules, nullptr, entity, cost,
                                                      [&m](PackedCell cell) { return m.IsOre(cell); }));
        }
}

// The same sources and goal with a custom cost of 0 everywhere.
void BM_SearchWithZeroCost(benchmark::State& state) {
    OreMap& m = TheMap();
    const PackedCell centre(Size / 2, Size / 2);
    for (auto _ : state)
        for (const PackedCell entity : m.entities)
            benchmark::DoNotOptimize(m.finder->FindPathToGoal(
                *m.rules, nullptr, {centre, entity}, [&m](PackedCell cell) { return m.IsOre(cell); }, 2,
                [](PackedCell) { return 0; }, nullptr, true));
}

BENCHMARK(BM_SearchWithZeroCost)->Name("GatherCellSearch.Radius24/Reference")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchWithDetourCost)->Name("GatherCellSearch.Radius24/Ours")->Unit(benchmark::kMillisecond);

} // namespace GatherCellSearchBench
