// The A* path search (weights 100 and 125) against Boost's astar_search on
// the same seeded 512 x 512 maps (open, scattered blocks, mixed costs, a
// maze of walls) between the same two cells. Counters give the cells
// expanded and the found cost against Boost's optimum.

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Mods.Common/Movement/Cells/CellOccupancyMap.h"
#include "Veltor.Mods.Common/Movement/PathFinding/HierarchicalPathGraph.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathSearch.h"
#include "Veltor.Mods.Common/Movement/PathFinding/SearchGridPool.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"

#include "EmptyOccupancy.h"
#include "TestSupport/Worlds/MapFixtures.h"

#include <benchmark/benchmark.h>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>
#include <boost/graph/connected_components.hpp>

#include <cstdlib>
#include <memory>
#include <vector>

namespace PathSearchBench {

using namespace Veltor;
using namespace Veltor::Common;

// Side of the square maps, 262144 cells in all. Cell (x, y) has the index y * Size + x in the cost
// table and as a vertex of the Boost graphs, and Octile reverses that formula.
constexpr int32_t Size = 512;

using VeltorBench::EmptyOccupancy;

// Terrain 0 costs 10, terrain 1 costs 25, terrain 2 is impassable.
struct BenchMap {
    // The kind is added to the seed, so each map is reproducible and independent of the order in
    // which the maps are built. Kinds 1 and 2 draw one number per cell; kinds 0 and 3 draw none.
    explicit BenchMap(int32_t kind) {
        content.tileSet.Add(TerrainTileRef(3, 0), TerrainTileInfo{2, 0, 0, {}});
        map = GridMap::CreateBlank(content, content.tileSet, Size, Size);
        map->SetBounds(MapCoord(0, 0), MapCoord(Size - 1, Size - 1));
        // A plain copy of the terrain costs, from which the Boost graph is built without asking
        // the movement rules. It is filled in the same pass as the tiles so that both describe the
        // same ground.
        costs.assign(Size * Size, 10);
        MtRandom random(1234 + kind);
        for (int32_t y = 0; y < Size; ++y)
            for (int32_t x = 0; x < Size; ++x) {
                int16_t cost = 10;
                // 0x7fff marks an impassable cell, here and in the tests on MovementCost further
                // down.
                if (kind == 1 && random.Next(100) < 20) cost = 0x7fff;
                if (kind == 2) cost = random.Next(100) < 40 ? 25 : 10;
                // Walls every 16 cells, each with a 2-cell gap in every room side, shifted per wall.
                if (kind == 3 && x % 16 == 8 && (y + x / 16 * 5) % 16 >= 2) cost = 0x7fff;
                // The horizontal walls shift by 7 cells per wall. At y = 8 the shift is 0 and the
                // gaps are at x = 0, 1, 16, 17 and so on; at y = 24 it is 7 and they are at x = 9,
                // 10, 25, 26. The vertical walls shift by 5: at x = 24 the gaps are at y = 11, 12,
                // 27, 28.
                if (kind == 3 && y % 16 == 8 && (x + y / 16 * 7) % 16 >= 2) cost = 0x7fff;
                // The two end cells, (10, 10) and (502, 502), are reset to plain ground after the
                // kind's own rule, so neither can be blocked or rough.
                if ((x == 10 && y == 10) || (x == Size - 10 && y == Size - 10)) cost = 10;
                costs[static_cast<std::size_t>(y * Size + x)] = cost;
                // Cost 25 becomes tile 2 and 0x7fff becomes tile 3; cells of cost 10 keep the tile
                // the blank map gave them.
                if (cost != 10) map->Tiles().Set(PackedCell(x, y), TerrainTileRef(cost == 25 ? 2 : 3, 0));
            }
        // The 10 here and the 25 below must equal the numbers written to costs, or the two
        // searches would be solving different problems.
        config.TerrainCosts.Add("Clear", TerrainCostEntry{10, 1000});
        config.TerrainCosts.Add("Rough", TerrainCostEntry{25, 400});
        rules =
            std::make_unique<TerrainMovementRules>(config, *map, std::vector<std::string>{"Clear", "Rough", "Water"});
        rules->WorldLoaded(occupancy);
        pool = std::make_unique<SearchGridPool>(*map);
    }
    Veltor::Testing::TestMapContent content;
    std::unique_ptr<GridMap> map;
    TerrainMovementRulesConfig config;
    EmptyOccupancy occupancy;
    std::unique_ptr<TerrainMovementRules> rules;
    std::unique_ptr<SearchGridPool> pool;
    std::vector<int16_t> costs;
};

// Builds a map on first use and keeps it for later benchmarks. The kind must be 0 to 3, as it
// indexes the array unchecked.
BenchMap& MapOf(int32_t kind) {
    static std::unique_ptr<BenchMap> maps[4];
    if (maps[kind] == nullptr) maps[kind] = std::make_unique<BenchMap>(kind);
    return *maps[kind];
}

const PackedCell From(10, 10), To(Size - 10, Size - 10);

using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                                    boost::property<boost::edge_weight_t, int32_t>>;

// Makes one directed edge for each step onto a passable cell, priced by the cell being entered.
// Blocked cells still get outgoing edges, but no edge leads into them, so a search from a passable
// cell cannot reach them.
Graph BoostGraphOf(const BenchMap& m) {
    Graph g(static_cast<std::size_t>(Size * Size));
    for (int32_t y = 0; y < Size; ++y)
        for (int32_t x = 0; x < Size; ++x)
            for (CellOffset d : CellOffset::Directions) {
                const int32_t nx = x + d.X, ny = y + d.Y;
                if (nx < 0 || ny < 0 || nx >= Size || ny >= Size) continue;
                const int32_t c = m.costs[static_cast<std::size_t>(ny * Size + nx)];
                if (c == 0x7fff) continue;
                // A diagonal step costs the cell times 46341 / 32768, about the square root of 2,
                // in whole numbers rounded down: 10 becomes 14 and 25 becomes 35. The product is
                // non-zero just when both offsets are.
                boost::add_edge(static_cast<std::size_t>(y * Size + x), static_cast<std::size_t>(ny * Size + nx),
                                d.X * d.Y != 0 ? c * 46341 / 32768 : c, g);
            }
    return g;
}

// Thrown to leave astar_search at the goal; Boost's search would otherwise go on until its queue
// is empty.
struct Found {};
// Boost takes visitors by value, so the count is kept behind a pointer to reach the caller.
struct GoalVisitor : boost::default_astar_visitor {
    std::size_t goal;
    int64_t* expanded;
    template <class G>
    void examine_vertex(std::size_t v, const G&) {
        // The goal is counted too, as in BM_Ours, which increments before it looks at the cell it
        // expanded.
        ++*expanded;
        if (v == goal) throw Found();
    }
};

// Distance to To on empty ground with steps of 10 and 14. For dx = 3 and dy = 1 it gives 40 - 6 =
// 34, which is two straight steps and one diagonal. No edge is cheaper than that, so the estimate
// never exceeds the true cost and the cost found at the goal is the optimum.
int32_t Octile(std::size_t v) {
    const int32_t x = static_cast<int32_t>(v) % Size, y = static_cast<int32_t>(v) / Size;
    const int32_t dx = std::abs(x - To.X()), dy = std::abs(y - To.Y());
    return 10 * (dx + dy) + std::min(dx, dy) * (14 - 20);
}

// Adds to expanded without clearing it, so the caller must set it to zero first. If the goal
// cannot be reached, the search ends without the exception and the result is Boost's initial
// infinite distance.
int32_t BoostCost(const BenchMap& m, const Graph& g, int64_t& expanded) {
    std::vector<int32_t> distance(boost::num_vertices(g));
    const std::size_t goal = static_cast<std::size_t>(To.Y() * Size + To.X());
    try {
        boost::astar_search(
            g, static_cast<std::size_t>(From.Y() * Size + From.X()), [](std::size_t v) { return Octile(v); },
            boost::distance_map(distance.data()).visitor(GoalVisitor{{}, goal, &expanded}));
    } catch (const Found&) {
    }
    (void)m;
    return distance[goal];
}

void BM_Ours(benchmark::State& state) {
    BenchMap& m = MapOf(static_cast<int32_t>(state.range(0)));
    const int32_t weight = static_cast<int32_t>(state.range(1));
    int64_t expanded = 0;
    int32_t cost = 0;
    for (auto _ : state) {
        // Reset in every iteration so that the counter describes one search and not the sum of
        // them.
        expanded = 0;
        auto search = PathSearch::ToTarget(*m.pool, *m.rules, nullptr, {From}, To, 0, weight, {}, nullptr, 0);
        // Ends when To itself is expanded, not when it is first seen, or when nothing is left to
        // expand.
        while (search.CanExpand()) {
            ++expanded;
            if (search.Expand() == To) break;
        }
        cost = search.Graph().GetCellRecord(To).Cost;
        benchmark::DoNotOptimize(cost);
    }
    // The optimum is worked out after the timed loop, so neither the Boost graph nor its search
    // adds to our time.
    int64_t boostExpanded = 0;
    const Graph g = BoostGraphOf(m);
    const int32_t optimum = BoostCost(m, g, boostExpanded);
    state.counters["expanded"] = static_cast<double>(expanded);
    // 1.0 means the same cost as Boost's path and 1.05 one that is 5 % dearer. The cast keeps the
    // division from dropping the fraction.
    state.counters["cost/optimum"] = static_cast<double>(cost) / optimum;
}

void BM_Reference(benchmark::State& state) {
    BenchMap& m = MapOf(static_cast<int32_t>(state.range(0)));
    // Built before the loop, so the reference is timed for the search and its distance table, not
    // for making the graph.
    const Graph g = BoostGraphOf(m);
    int64_t expanded = 0;
    for (auto _ : state) {
        expanded = 0;
        benchmark::DoNotOptimize(BoostCost(m, g, expanded));
    }
    state.counters["expanded"] = static_cast<double>(expanded);
}

// Keeping connectivity current: the block graph after n passability flips
// (refreshing only the dirty blocks and the domains) against recomputing the
// components of the whole grid.
void BM_BlockRefresh(benchmark::State& state) {
    BenchMap& m = MapOf(1);
    HierarchicalPathGraph graph(*m.rules, m.occupancy, 0);
    const int32_t flips = static_cast<int32_t>(state.range(0));
    MtRandom random(5);
    bool water = true;
    for (auto _ : state) {
        // A drawn cell may already have the wanted state or be drawn twice, so flips is the upper
        // limit of real changes.
        for (int32_t i = 0; i < flips; ++i)
            m.map->Tiles().Set(PackedCell(random.Next(Size), random.Next(Size)), TerrainTileRef(water ? 3 : 1, 0));
        // Alternating between the two tiles keeps blocking and opening cells; with one tile alone
        // the map would fill up and the changes would fade out.
        water = !water;
        // The tile writes and this query are timed together, so the refresh counts whichever of
        // the two sets it off.
        benchmark::DoNotOptimize(graph.AreCellsConnected(From, To));
    }
}

void BM_BlockRefreshReference(benchmark::State& state) {
    BenchMap& m = MapOf(1);
    using Undirected = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS>;
    for (auto _ : state) {
        Undirected g(static_cast<std::size_t>(Size * Size));
        for (int32_t y = 0; y < Size; ++y)
            for (int32_t x = 0; x < Size; ++x) {
                if (m.rules->MovementCost(PackedCell(x, y)) == 0x7fff) continue;
                // Half of the eight neighbours is enough, as the edges are undirected: (5, 5)
                // links to (6, 5), (5, 6), (6, 6) and (4, 6), and its link to (4, 5) was already
                // made from there.
                for (CellOffset d : {CellOffset(1, 0), CellOffset(0, 1), CellOffset(1, 1), CellOffset(-1, 1)}) {
                    const PackedCell n(x + d.X, y + d.Y);
                    // At the edges n can lie outside the map, for example at x = -1. There is no
                    // bounds test, so this relies on MovementCost answering 0x7fff there.
                    if (m.rules->MovementCost(n) != 0x7fff)
                        boost::add_edge(static_cast<std::size_t>(y * Size + x),
                                        static_cast<std::size_t>(n.Y() * Size + n.X()), g);
                }
            }
        std::vector<int32_t> component(boost::num_vertices(g));
        benchmark::DoNotOptimize(boost::connected_components(g, component.data()));
    }
}

BENCHMARK(BM_BlockRefresh)->Name("BlockGraph.Refresh/Ours")->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlockRefreshReference)->Name("BlockGraph.Refresh/Reference")->Unit(benchmark::kMillisecond);

// Map kinds: 0 open, 1 scattered blocks, 2 mixed costs, 3 maze of walls.
BENCHMARK(BM_Ours)
    ->Name("PathSearch.Weight100/Ours")
    ->ArgsProduct({{0, 1, 2, 3}, {100}})
    ->Unit(benchmark::kMillisecond);
// Boost's search has no weight setting, so the same function is registered under both weight names
// to give each of our rows a partner.
BENCHMARK(BM_Reference)->Name("PathSearch.Weight100/Reference")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours)
    ->Name("PathSearch.Weight125/Ours")
    ->ArgsProduct({{0, 1, 2, 3}, {125}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reference)->Name("PathSearch.Weight125/Reference")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

} // namespace PathSearchBench
