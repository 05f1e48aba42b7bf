// The world path finder's overhead over its block graph: the same mixed
// batch of requests (a source on its target, a neighbour, a target in the
// water, searched paths a few blocks long) through the finder and through
// the graph queries directly ("Reference"), and 1000 connectivity tests
// through the finder and on the graph.

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Mods.Common/Movement/Cells/CellOccupancyMap.h"
#include "Veltor.Mods.Common/Movement/PathFinding/HierarchicalPathGraph.h"
#include "Veltor.Mods.Common/Movement/PathFinding/HierarchicalPathQueries.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathFinderService.h"
#include "Veltor.Mods.Common/Movement/PathFinding/SearchGridPool.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"

#include "EmptyOccupancy.h"
#include "TestSupport/Worlds/MapFixtures.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace PathFinderBench {

using namespace Veltor;
using namespace Veltor::Common;

// Side of the square map in cells, so coordinates run from 0 to 95. The bounds, the terrain loop
// and the random requests all derive from it.
constexpr int32_t Size = 96;

using VeltorBench::EmptyOccupancy;

struct Request {
    PackedCell source, target;
};

// Open ground with 10 % water, seeded.
struct FinderMap {
    // A single generator with a fixed seed draws the terrain first and the requests after it. An
    // extra draw anywhere, or a different Size, therefore shifts everything that follows and makes
    // timings incomparable with earlier runs.
    FinderMap() {
        content.tileSet.Add(TerrainTileRef(3, 0), TerrainTileInfo{2, 0, 0, {}});
        map = GridMap::CreateBlank(content, content.tileSet, Size, Size);
        map->SetBounds(MapCoord(0, 0), MapCoord(Size - 1, Size - 1));
        MtRandom random(99);
        for (int32_t y = 0; y < Size; ++y)
            for (int32_t x = 0; x < Size; ++x)
                if (random.Next(100) < 10) {
                    map->Tiles().Set(PackedCell(x, y), TerrainTileRef(3, 0));
                    // Remembered so that the third kind of request can aim at a water cell without
                    // searching for one.
                    water.push_back(PackedCell(x, y));
                }
        config.TerrainCosts.Add("Clear", TerrainCostEntry{10, 1000});
        rules =
            std::make_unique<TerrainMovementRules>(config, *map, std::vector<std::string>{"Clear", "Rough", "Water"});
        // The rules get their occupancy before the graph is constructed from them.
        rules->WorldLoaded(occupancy);
        finder = std::make_unique<PathFinderService>(*map, occupancy);
        pool = std::make_unique<SearchGridPool>(*map);
        graph = std::make_unique<HierarchicalPathGraph>(*rules, occupancy, 0);
        // The four kinds alternate, so 1000 requests hold 250 of each.
        for (int32_t i = 0; i < 1000; ++i) {
            // Source cells keep one cell away from the border, in 1 to 94 on both axes. The
            // diagonal neighbour below, at X + 1 and Y - 1, is then on the map without a bounds
            // test. The source itself may be water.
            const PackedCell a(1 + random.Next(Size - 2), 1 + random.Next(Size - 2));
            switch (i % 4) {
            case 0: requests.push_back({a, a}); break;
            case 1: requests.push_back({a, PackedCell(a.X() + 1, a.Y() - 1)}); break;
            // The index wraps at the number of water cells, which must not be zero here. With i =
            // 6 it takes the seventh cell found, if there are that many.
            case 2: requests.push_back({a, water[static_cast<std::size_t>(i) % water.size()]}); break;
            // The target may be any cell, including one in the water, on the border or equal to
            // the source.
            default: requests.push_back({a, PackedCell(random.Next(Size), random.Next(Size))}); break;
            }
        }
    }
    Veltor::Testing::TestMapContent content;
    // Members are destroyed in reverse order, so the graph, pool and finder go before the rules,
    // occupancy and map they were built from. Keep that order when adding a member.
    std::unique_ptr<GridMap> map;
    TerrainMovementRulesConfig config;
    EmptyOccupancy occupancy;
    std::unique_ptr<TerrainMovementRules> rules;
    std::unique_ptr<PathFinderService> finder;
    std::unique_ptr<SearchGridPool> pool;
    std::unique_ptr<HierarchicalPathGraph> graph;
    std::vector<PackedCell> water;
    std::vector<Request> requests;
};

// Built on the first call and then shared by the four benchmarks. Each of them calls this before
// its timed loop, so the set-up is not measured.
FinderMap& TheMap() {
    static FinderMap map;
    return map;
}

void BM_RequestsDirect(benchmark::State& state) {
    FinderMap& m = TheMap();
    for (auto _ : state)
        for (const Request& r : m.requests) {
            // A new query object for each request, while the graph and the pool are reused, so its
            // construction is part of the reference time.
            HierarchicalPathQueries queries(*m.graph, *m.pool);
            benchmark::DoNotOptimize(queries.FindPathBetween(nullptr, r.source, r.target, 0, 125, {}, nullptr, 0));
        }
}

void BM_RequestsFinder(benchmark::State& state) {
    FinderMap& m = TheMap();
    for (auto _ : state)
        for (const Request& r : m.requests)
            benchmark::DoNotOptimize(
                m.finder->FindPathToCell(*m.rules, nullptr, {r.source}, r.target, 0, {}, nullptr, false));
}

void BM_ConnectedDirect(benchmark::State& state) {
    FinderMap& m = TheMap();
    for (auto _ : state)
        for (const Request& r : m.requests) benchmark::DoNotOptimize(m.graph->AreCellsConnected(r.source, r.target));
}

void BM_ConnectedFinder(benchmark::State& state) {
    FinderMap& m = TheMap();
    for (auto _ : state)
        for (const Request& r : m.requests)
            benchmark::DoNotOptimize(m.finder->AreCellsConnected(*m.rules, r.source, r.target));
}

// One iteration runs the whole request list, so a reported 5 ms means 5 microseconds per request
// on average.
BENCHMARK(BM_RequestsDirect)->Name("PathFinder.MixedRequests/Reference")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RequestsFinder)->Name("PathFinder.MixedRequests/Ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConnectedDirect)->Name("PathFinder.Connected/Reference")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConnectedFinder)->Name("PathFinder.Connected/Ours")->Unit(benchmark::kMicrosecond);

} // namespace PathFinderBench
