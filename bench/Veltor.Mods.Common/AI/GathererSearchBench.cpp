// The gatherer manager's search for a resource cell on a 128 x 128 map with
// ore on a twentieth of the cells (none near the gatherer) and 40 enemies
// scattered over it, in blocks of 10 cells. Ours is
// AiGathererManager::FindGatherCell: the free ore cells, then one
// uniform-cost path search from the gatherer to the nearest of them with
// each block's danger added to its cells, danger counted once per block and
// search. The reference runs
// Boost's astar_search over the same grid and terrain costs from the
// gatherer, with the same block danger (counted the same way, once per
// block) added to every edge into a cell, until it reaches the first ore
// cell.

#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Mods.Common/AI/Modules/AiGathererManager.h"
#include "Veltor.Mods.Common/AI/Modules/AiGathererManagerConfig.h"
#include "Veltor.Mods.Common/Movement/Cells/KeyedEntityRegistry.h"
#include "Veltor.Mods.Common/AI/GathererWorld.h"

#include <benchmark/benchmark.h>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>
#include <boost/property_map/function_property_map.hpp>

#include <cstdlib>
#include <memory>
#include <vector>

namespace GathererSearchBench {

using namespace Veltor;
using namespace Veltor::Common;
using namespace Veltor::Common::Testing;

constexpr int32_t Size = 128;
const PackedCell Start(20, 64);

using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                                    boost::property<boost::edge_weight_t, int32_t>>;
using Edge = boost::graph_traits<Graph>::edge_descriptor;

std::size_t VertexOf(PackedCell cell) { return static_cast<std::size_t>(cell.Y() * Size + cell.X()); }
PackedCell CellOf(std::size_t v) { return PackedCell(static_cast<int32_t>(v) % Size, static_cast<int32_t>(v) / Size); }

struct Scene {
    // The graph is made in place: assigned, a boost graph is copied.
    Scene() : world({}, {}, Size), graph(static_cast<std::size_t>(Size * Size)) {
        world.Load();
        MtRandom random(29);
        for (int32_t y = 1; y < Size - 1; ++y)
            for (int32_t x = 1; x < Size - 1; ++x)
                if (std::abs(x - Start.X()) + std::abs(y - Start.Y()) > 24 && random.Next(20) == 0)
                    world.Ore(PackedCell(x, y));
        for (int32_t i = 0; i < 40; ++i) world.Enemy(PackedCell(1 + random.Next(Size - 2), 1 + random.Next(Size - 2)));
        gatherer = world.Gatherer(Start);
        record = AiGathererManager::MakeRecord(*gatherer);
        for (int32_t y = 0; y < Size; ++y)
            for (int32_t x = 0; x < Size; ++x)
                for (CellOffset d : CellOffset::Directions) {
                    const PackedCell to(x + d.X, y + d.Y);
                    if (to.X() < 1 || to.Y() < 1 || to.X() >= Size - 1 || to.Y() >= Size - 1) continue;
                    const int32_t c = world.rules->MovementCost(to);
                    if (c == 0x7fff) continue;
                    boost::add_edge(VertexOf(PackedCell(x, y)), VertexOf(to), d.X * d.Y != 0 ? c * 46341 / 32768 : c,
                                    graph);
                }
        if (Ours().Kind() != TargetKind::Terrain || Reference() != *Ours().Cell()) std::abort();
    }
    CommandTarget Ours() const { return world.Manager().FindGatherCell(*record); }

    struct Found {
        std::size_t vertex;
    };
    struct GoalVisitor : boost::default_astar_visitor {
        const std::vector<char>* goals;
        template <class G>
        void examine_vertex(std::size_t v, const G&) {
            if ((*goals)[v] != 0) throw Found{v};
        }
    };
    PackedCell Reference() const {
        AiGathererManager& manager = world.Manager();
        const int32_t size = manager.ManagerConfig().DangerBlockCells();
        const int32_t minCost = world.rules->MinimumTerrainCost();
        const int32_t blocksPerSide = (Size + size - 1) / size;
        std::vector<char> goals(static_cast<std::size_t>(Size * Size), 0);
        for (const auto& [cell, kind] : manager.ResourceCells())
            if (kind == "ore" && manager.ClaimRegistry()->IsFreeFor(*gatherer, cell)) goals[VertexOf(cell)] = 1;
        std::vector<int32_t> danger(static_cast<std::size_t>(blocksPerSide * blocksPerSide), -1);
        const auto dangerOf = [&](PackedCell cell) {
            const AiGathererManager::Block block = AiGathererManager::CellToBlock(cell, size);
            int32_t& known = danger[static_cast<std::size_t>(block.Y * blocksPerSide + block.X)];
            if (known < 0)
                known = AiGathererManager::BlockDanger(world.w.World(), block, size, *gatherer, minCost,
                                                       manager.ManagerConfig().DangerWeight);
            return known;
        };
        const auto base = boost::get(boost::edge_weight, graph);
        const auto weight = boost::make_function_property_map<Edge, int32_t>(
            [&](Edge e) { return boost::get(base, e) + dangerOf(CellOf(boost::target(e, graph))); });
        std::vector<int32_t> distance(boost::num_vertices(graph));
        try {
            boost::astar_search(
                graph, VertexOf(Start), [](std::size_t) { return 0; },
                boost::distance_map(distance.data()).weight_map(weight).visitor(GoalVisitor{{}, &goals}));
        } catch (const Found& found) {
            return CellOf(found.vertex);
        }
        return PackedCell(-1, -1);
    }

    mutable GathererWorld world;
    SimEntity* gatherer = nullptr;
    std::shared_ptr<GathererRecord> record;
    Graph graph;
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void BM_GatherCellOurs(benchmark::State& state) {
    Scene& scene = TheScene();
    for (auto _ : state) benchmark::DoNotOptimize(scene.Ours());
}

void BM_GatherCellReference(benchmark::State& state) {
    Scene& scene = TheScene();
    for (auto _ : state) benchmark::DoNotOptimize(scene.Reference());
}

BENCHMARK(BM_GatherCellOurs)->Name("AiGathererManager.FindGatherCell128/Ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GatherCellReference)->Name("AiGathererManager.FindGatherCell128/Reference")->Unit(benchmark::kMicrosecond);

} // namespace GathererSearchBench
