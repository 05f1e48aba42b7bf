// The AI's candidate filter: which of 200 enemy candidates a ground unit
// can attack, and from which of the nine approach points, on a 64 x 64 map
// whose island is cut off by a moat of water. Ours asks the path search's
// block graph for every point; the reference labels the passable cells once
// with Boost.Graph's connected_components and compares labels, the floor
// for the connectivity part. Both walk the same candidate table and must
// choose the same pairs.

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Mods.Common/AI/AiTargeting.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponent.h"
#include "Veltor.Mods.Common/Interfaces/Movement/MovementRulesSource.h"
#include "Veltor.Mods.Common/Interfaces/Movement/PathConnectivityService.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathFinderService.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRulesConfig.h"

#include "EmptyOccupancy.h"
#include "TestSupport/Worlds/MapFixtures.h"
#include "Veltor.Mods.Common/Combat/AttackWorld.h"

#include <benchmark/benchmark.h>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/connected_components.hpp>

#include <cstdlib>
#include <memory>
#include <vector>

namespace AiCandidateFilterBench {

using namespace Veltor;
using namespace Veltor::Common;
using namespace Veltor::Common::Testing;

// The Terrain's map, the scene world's map and the label table all use this edge length. A cell's
// label sits at y * Size + x, so (10, 10) is entry 650; the edges must stay equal for a cell to
// mean the same place in each. The moat's corners and the scene's bounds string are written as
// plain numbers and do not follow a change here.
constexpr int32_t Size = 64;
constexpr int32_t CandidateCount = 200;

// The moat is the outer rectangle less the inner one, bounds inclusive: (38, 30) is moat, (40, 30)
// is island and (36, 30) is open ground. The tiles and the reference's labels are both cut from
// this one test, which keeps the two sides on the same terrain.
bool InMoat(int32_t x, int32_t y) {
    const bool nearIsland = x >= 37 && x <= 58 && y >= 17 && y <= 47;
    const bool island = x >= 40 && x <= 55 && y >= 20 && y <= 44;
    return nearIsland && !island;
}

// The terrain the path search answers for: open ground and the moat.
struct Terrain {
    Terrain() {
        content.tileSet.Add(TerrainTileRef(3, 0), TerrainTileInfo{2, 0, 0, {}});
        map = GridMap::CreateBlank(content, content.tileSet, Size, Size);
        map->SetBounds(MapCoord(0, 0), MapCoord(Size - 1, Size - 1));
        for (int32_t y = 0; y < Size; ++y)
            for (int32_t x = 0; x < Size; ++x)
                if (InMoat(x, y)) map->Tiles().Set(PackedCell(x, y), TerrainTileRef(3, 0));
        // Clear is the one terrain type given a cost; Rough and Water are named to the rules below
        // without one.
        config.TerrainCosts.Add("Clear", TerrainCostEntry{10, 1000});
        rules =
            std::make_unique<TerrainMovementRules>(config, *map, std::vector<std::string>{"Clear", "Rough", "Water"});
        rules->WorldLoaded(occupancy);
        finder = std::make_unique<PathFinderService>(*map, occupancy);
    }
    // Members are destroyed in reverse order, so the finder and the rules go before the map,
    // config and occupancy they were built from.
    Veltor::Testing::TestMapContent content;
    std::unique_ptr<GridMap> map;
    TerrainMovementRulesConfig config;
    VeltorBench::EmptyOccupancy occupancy;
    std::unique_ptr<TerrainMovementRules> rules;
    std::unique_ptr<PathFinderService> finder;
};

Terrain& TheTerrain() {
    // Built on the first call and then shared. The connectivity service and the unit's movement
    // rules both draw on this one object, so a query pairs rules and finder made for the same map.
    static Terrain terrain;
    return terrain;
}

// The world entity's connectivity: the terrain's path search.
class TerrainConnectivity final : public Object, public PathConnectivityService {
public:
    bool AreCellsConnected(const TerrainMovementRules& rules, PackedCell from, PackedCell to) const override {
        return TheTerrain().finder->AreCellsConnected(rules, from, to);
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<TerrainConnectivity>("BenchTerrainConnectivity").Interface<PathConnectivityService>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class TerrainWheels final : public Object, public MovementRulesSource {
public:
    const TerrainMovementRules& MovementRules() const override { return *TheTerrain().rules; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<TerrainWheels>("BenchTerrainWheels").Interface<MovementRulesSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Cells are 1024 units wide, so cell (10, 10) gives (10752, 10752, 0).
Int3Position CentreOf(int32_t x, int32_t y) { return Int3Position(x * 1024 + 512, y * 1024 + 512, 0); }

struct FilterScene {
    FilterScene() {
        // No moat is laid in this world's own map. The water is in the Terrain's map, which the
        // world reaches through TerrainConnectivity and the unit through TerrainWheels.
        w.mapSize = Size;
        w.bounds = "0,0,64,64";
        w.worldParts.push_back([] { return std::make_unique<TerrainConnectivity>(); });
        auto weapon = HittingWeapon(3);
        weapon->validTargets = TargetTypeSet{"Ground"};
        AddArmedKind(w, "gunner", CentreOf(10, 10), {MountOf(weapon), std::make_shared<FireAtConfig>(), Made([] {
                                                         return std::make_unique<TerrainWheels>();
                                                     })});
        AddArmedKind(w, "target", Int3Position(0, 0, 0), {});
        w.Start();
        unit = w.Described("gunner", w.viewer);
        MtRandom random(17);
        for (int32_t i = 0; i < CandidateCount; ++i) {
            // Every tenth candidate, 20 of the 200, belongs to w.ally and the rest to w.enemy.
            SimEntity* c = w.Described("target", i % 10 == 0 ? w.ally : w.enemy);
            // Cells run from 4 to 59 on both axes, a margin one cell wider than the weapon's range
            // of 3. A candidate may land in the moat or on the island.
            c->Get<Spot>().at = CentreOf(4 + random.Next(Size - 8), 4 + random.Next(Size - 8));
            candidates.push_back(c);
        }
        context = {w.viewer, &w.World(), {}};

        // The reference's labels: 4-neighbour components of the passable
        // cells (the moat is 3 cells wide, so diagonals join nothing more).
        using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS>;
        Graph graph(Size * Size);
        for (int32_t y = 0; y < Size; ++y)
            for (int32_t x = 0; x < Size; ++x) {
                if (InMoat(x, y)) continue;
                // Linking only right and down adds each neighbouring pair once. The edge test is
                // needed because at x = 63 the index y * Size + x + 1 would be the first cell of
                // the next row.
                if (x + 1 < Size && !InMoat(x + 1, y)) boost::add_edge(y * Size + x, y * Size + x + 1, graph);
                if (y + 1 < Size && !InMoat(x, y + 1)) boost::add_edge(y * Size + x, (y + 1) * Size + x, graph);
            }
        labels.resize(Size * Size);
        boost::connected_components(graph, labels.data());
        for (int32_t y = 0; y < Size; ++y)
            for (int32_t x = 0; x < Size; ++x)
                if (InMoat(x, y)) labels[static_cast<size_t>(y * Size + x)] = -1 - y * Size - x;
    }

    // The position must lie on the map, since the label index is used unchecked.
    int32_t LabelAt(Int3Position p) const {
        const PackedCell cell = w.owned->Map()->CellOfPosition(p);
        return labels[static_cast<size_t>(cell.Y() * Size + cell.X())];
    }

    std::vector<EntityOffsetPair> Ours() {
        // Copying the pairs out in candidate order lets the result be compared element by element
        // with the reference's.
        std::vector<EntityOffsetPair> pairs;
        for (const EntityOffsetPair& p : AiTargeting::FilterCandidates(context, candidates, *unit)) pairs.push_back(p);
        return pairs;
    }

    // The same table and choice, with labels for the connectivity.
    std::vector<EntityOffsetPair> Reference() {
        std::vector<EntityOffsetPair> pairs;
        std::vector<AttackComponent*> weapons;
        for (AttackComponent& a : unit->All<AttackComponent>())
            if (AiTargeting::UsableForAi(a)) weapons.push_back(&a);
        // The unit's label stays fixed for the whole pass, so reachability of a point comes down
        // to one integer comparison.
        const int32_t own = LabelAt(unit->CenterPosition());
        for (SimEntity* c : candidates) {
            if (!AiTargeting::IsValidEnemyTarget(context, c)) continue;
            const CommandTarget target = CommandTarget::Entity(c->shared_from_this());
            std::vector<AttackComponent*> able;
            for (AttackComponent* a : weapons)
                if (a->CanTarget(target, false, false)) able.push_back(a);
            // Leaving here means the range below is taken over at least one weapon that can hit
            // this candidate.
            if (able.empty()) continue;
            const WorldLength range = AiTargeting::LargestRangeVersus(able, target);
            std::vector<Int3Offset> kept;
            // The approach points are tested, not the candidate's own cell, so a candidate in the
            // moat is still kept if one of its points falls on the unit's side. ClosestOffset then
            // chooses from a list that is not empty.
            for (Int3Offset o : AiTargeting::ApproachOffsets(range))
                if (LabelAt(c->CenterPosition() + o) == own) kept.push_back(o);
            if (kept.empty()) continue;
            pairs.push_back({c->shared_from_this(), AiTargeting::ClosestOffset(kept)});
        }
        return pairs;
    }

    RulesWorld w;
    SimEntity* unit = nullptr;
    std::vector<SimEntity*> candidates;
    AiTargetingContext context;
    std::vector<int32_t> labels;
};

FilterScene& TheScene() {
    static FilterScene scene;
    // A second static, so the comparison runs once, after the scene is built and before a caller
    // gets it. Both benchmarks pass through here, whichever runs first.
    static const bool agreed = [] {
        std::vector<EntityOffsetPair> ours = scene.Ours();
        // Two empty lists would also be equal, so an empty result aborts too.
        if (ours != scene.Reference() || ours.empty()) std::abort();
        return true;
    }();
    (void)agreed;
    return scene;
}

void BM_FilterOurs(benchmark::State& state) {
    // Fetched ahead of the loop, which keeps building the scene and the agreement check out of the
    // timing.
    FilterScene& s = TheScene();
    for (auto _ : state) benchmark::DoNotOptimize(s.Ours());
}

// The labels were filled in the scene's constructor, so the timed part is the table walk and label
// lookups, not the component search.
void BM_FilterReference(benchmark::State& state) {
    FilterScene& s = TheScene();
    for (auto _ : state) benchmark::DoNotOptimize(s.Reference());
}

BENCHMARK(BM_FilterOurs)->Name("AiCandidateFilter.IslandMap/Ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FilterReference)->Name("AiCandidateFilter.IslandMap/Reference")->Unit(benchmark::kMicrosecond);

} // namespace AiCandidateFilterBench
