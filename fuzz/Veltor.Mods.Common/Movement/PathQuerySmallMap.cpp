// Bytes as a small map and one path query: the first bytes give the size and
// the two cells, each further byte one cell's terrain (clear, rough or
// impassable). The block-graph query must answer a walkable path from the
// target back to the source or none, none exactly when the breadth-first
// flood finds no way, never cheaper than the cheapest path, and the same
// path when asked twice. The world path finder's requests over the same map
// answer the empty path or one from a target back to the source.

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Mods.Common/Movement/Cells/CellOccupancyMap.h"
#include "Veltor.Mods.Common/Movement/PathFinding/HierarchicalPathGraph.h"
#include "Veltor.Mods.Common/Movement/PathFinding/HierarchicalPathQueries.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathFinderService.h"
#include "Veltor.Mods.Common/Movement/PathFinding/SearchGridPool.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"

#include "TestSupport/Worlds/MapFixtures.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;

class EmptyOccupancy final : public CellOccupancyMap {
public:
    std::vector<CellOccupant> OccupantsAt(PackedCell, uint8_t) const override { return {}; }
    bool HasFreeSlot(PackedCell) const override { return true; }
    uint8_t FreeSlot(PackedCell, uint8_t p, const std::function<bool(const CellOccupant&)>&) const override {
        return p;
    }
    uint64_t AllParticipantsMask() const override { return 1; }
    uint64_t EmptyParticipantsMask() const override { return 0; }
    bool TemporaryBlockersEnabled() const override { return false; }
    void Enter(GroundMover&) override {}
    void Leave(GroundMover&) override {}
    void Refresh(GroundMover&) override {}
};

// Dijkstra over the full 8-neighbourhood with the same step costs: the
// cheapest cost, or -1 without a way.
int64_t Cheapest(const std::vector<int16_t>& costs, int32_t w, int32_t h, PackedCell s, PackedCell t) {
    std::vector<int64_t> best(costs.size(), -1);
    std::vector<uint8_t> done(costs.size(), 0);
    best[static_cast<std::size_t>(s.Y() * w + s.X())] = 0;
    for (;;) {
        int64_t bestCost = -1;
        std::size_t at = 0;
        for (std::size_t i = 0; i < best.size(); ++i)
            if (!done[i] && best[i] >= 0 && (bestCost < 0 || best[i] < bestCost)) bestCost = best[i], at = i;
        if (bestCost < 0) return -1;
        if (at == static_cast<std::size_t>(t.Y() * w + t.X())) return bestCost;
        done[at] = 1;
        const int32_t x = static_cast<int32_t>(at) % w, y = static_cast<int32_t>(at) / w;
        for (CellOffset d : CellOffset::Directions) {
            const int32_t nx = x + d.X, ny = y + d.Y;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            const std::size_t n = static_cast<std::size_t>(ny * w + nx);
            if (costs[n] == 0x7fff) continue;
            const int64_t step = d.X * d.Y != 0 ? costs[n] * 46341 / 32768 : costs[n];
            if (best[n] < 0 || bestCost + step < best[n]) best[n] = bestCost + step;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 6) return 0;
    const int32_t w = 4 + data[0] % 29, h = 4 + data[1] % 29;
    const PackedCell s(data[2] % w, data[3] % h), t(data[4] % w, data[5] % h);
    Veltor::Testing::TestMapContent content;
    content.tileSet.Add(TerrainTileRef(3, 0), TerrainTileInfo{2, 0, 0, {}});
    auto map = GridMap::CreateBlank(content, content.tileSet, w, h);
    map->SetBounds(MapCoord(0, 0), MapCoord(w - 1, h - 1));
    std::vector<int16_t> costs(static_cast<std::size_t>(w * h), 10);
    for (std::size_t i = 6; i < size && i - 6 < costs.size(); ++i) {
        const int kind = data[i] % 4; // 0, 1 clear, 2 rough, 3 impassable
        const std::size_t cell = i - 6;
        costs[cell] = kind == 3 ? 0x7fff : kind == 2 ? 25 : 10;
        if (kind >= 2)
            map->Tiles().Set(PackedCell(static_cast<int32_t>(cell) % w, static_cast<int32_t>(cell) / w),
                             TerrainTileRef(kind == 3 ? 3 : 2, 0));
    }
    TerrainMovementRulesConfig config;
    config.TerrainCosts.Add("Clear", TerrainCostEntry{10, 1000});
    config.TerrainCosts.Add("Rough", TerrainCostEntry{25, 400});
    EmptyOccupancy occupancy;
    TerrainMovementRules rules(config, *map, {"Clear", "Rough", "Water"});
    rules.WorldLoaded(occupancy);
    HierarchicalPathGraph graph(rules, occupancy, 0);
    SearchGridPool pool(*map);
    HierarchicalPathQueries queries(graph, pool);

    PathFinderService finder(*map, occupancy);
    const PackedCell other(t.Y() % w, t.X() % h);
    const std::vector<PackedCell> targets{t, other};
    const CellPath toCell = finder.FindPathToCell(rules, nullptr, {s}, t, 0, {}, nullptr, false);
    if (!toCell.empty() && (toCell.front() != t || toCell.back() != s)) std::abort();
    const CellPath toCells = finder.FindPathToCells(rules, nullptr, s, targets, 0, {}, nullptr, false);
    if (!toCells.empty() && ((toCells.front() != t && toCells.front() != other) || toCells.back() != s)) std::abort();
    const CellPath path = queries.FindPathBetween(nullptr, s, t, 0, 125, {}, nullptr, 0);
    if (queries.FindPathBetween(nullptr, s, t, 0, 125, {}, nullptr, 0) != path) std::abort();
    const bool sPassable = costs[static_cast<std::size_t>(s.Y() * w + s.X())] != 0x7fff;
    const bool tPassable = costs[static_cast<std::size_t>(t.Y() * w + t.X())] != 0x7fff;
    const int64_t cheapest = Cheapest(costs, w, h, s, t);
    if (sPassable && tPassable && path.empty() != (cheapest < 0)) std::abort();
    if (path.empty()) return 0;
    if (path.front() != t || path.back() != s) std::abort();
    int64_t cost = 0;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const CellOffset d = path[i - 1] - path[i];
        if (d == CellOffset::Zero || std::abs(d.X) > 1 || std::abs(d.Y) > 1) std::abort();
        const int16_t c = costs[static_cast<std::size_t>(path[i - 1].Y() * w + path[i - 1].X())];
        if (c == 0x7fff) std::abort();
        cost += d.X * d.Y != 0 ? c * 46341 / 32768 : c;
    }
    if (cheapest >= 0 && cost < cheapest) std::abort();
    return 0;
}
