// The map editor's placed-entity registry against a walk over all its
// records: 10 000 records (single cells, two-cell walls and boxes with
// screen bounds) on a 256 x 256 map, then 1 000 cell queries, 1 000 queries
// of 8 x 8 cell regions and 1 000 screen point queries. Both sides must
// find the same records (checked before timing).

#include "Veltor.Game/Map/CellRegion.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Editor/Layers/MapEntityRegistry.h"

#include "Veltor.Mods.Common/Editor/MapEntityWorld.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace MapEntityRegistryBench {

using Veltor::Int2Pair;
using Veltor::PackedCell;
using Veltor::Common::EditorPlacedEntity;
using Veltor::Common::MapEntityRegistry;

// Compares the registry's three lookups with plain scans that answer the same questions. One set
// of inputs, built on first use from a fixed seed, supplies the records and all query cells and
// points. Each benchmark first calls CheckAgreement, which runs every query both ways once per
// process, and then times its own side. An iteration is a full pass over the 1000 queries, so the
// reported time is for the whole pass.
constexpr int32_t MapSize = 256;
constexpr int32_t RecordCount = 10000;
constexpr int32_t QueryCount = 1000;
constexpr int32_t RegionSize = 8;

struct Inputs {
    std::unique_ptr<Veltor::Common::Testing::MapEntityWorld> world;
    std::vector<PackedCell> cells;
    std::vector<Int2Pair> points;
};

Inputs& TheInputs() {
    static Inputs inputs = [] {
        Inputs in;
        in.world = std::make_unique<Veltor::Common::Testing::MapEntityWorld>("", Veltor::Common::Testing::EditorPlayers,
                                                                             Veltor::WorldKind::MapEditing, MapSize);
        in.world->Show();
        MapEntityRegistry& registry = *in.world->registry;
        std::mt19937 random(7);
        // Both ends are included, so coordinates run from 0 to 254. The last row and column stay
        // free as starting cells, which keeps a two-cell wall starting at 254 on the map.
        std::uniform_int_distribution<int32_t> coordinate(0, MapSize - 2);
        const char* kinds[] = {"tree", "wall", "box"};
        for (int32_t i = 0; i < RecordCount; ++i) {
            // Cycles through the three kinds, which gives 3334 trees, 3333 walls and 3333 boxes.
            Veltor::EntityInitValues values(kinds[i % 3]);
            values.Add(std::make_shared<Veltor::OwnerInit>("Neutral"));
            values.Add(
                std::make_shared<Veltor::Common::LocationInit>(PackedCell(coordinate(random), coordinate(random))));
            registry.Add("Entity" + std::to_string(i), std::move(values), true);
        }
        for (int32_t i = 0; i < QueryCount; ++i) in.cells.emplace_back(coordinate(random), coordinate(random));
        const std::vector<MapEntityRegistry::RecordPtr>& records = registry.Records();
        for (int32_t i = 0; i < QueryCount; ++i) {
            // Half the points on a record's bounds, half anywhere.
            const EditorPlacedEntity& record = *records[static_cast<std::size_t>(random() % records.size())];
            // Records with empty bounds fall through to the random branch, so the share of points
            // taken from a record depends on how many picked records have bounds.
            if (i % 2 == 0 && !record.Bounds().IsEmpty())
                in.points.push_back(record.Bounds().TopLeft());
            else
                in.points.push_back(
                    {static_cast<int32_t>(random() % (60 * MapSize)), static_cast<int32_t>(random() % (30 * MapSize))});
        }
        return in;
    }();
    return inputs;
}

MapEntityRegistry& Registry() { return *TheInputs().world->registry; }

// Asks the registry for the cells afresh on each call, so the walks pay for building this list for
// every record.
std::vector<PackedCell> CellsOf(const EditorPlacedEntity& record) { return Registry().FootprintCells(record); }

// Linear scan that lists a record once if the cell is anywhere in its footprint, solid or not
// being no concern here.
MapEntityRegistry::RecordList WalkAtCell(PackedCell cell) {
    MapEntityRegistry::RecordList found;
    for (const auto& record : Registry().Records()) {
        const std::vector<PackedCell> cells = CellsOf(*record);
        if (std::find(cells.begin(), cells.end(), cell) != cells.end()) found.push_back(record.get());
    }
    return found;
}

MapEntityRegistry::RecordList WalkArea(PackedCell topLeft, PackedCell bottomRight) {
    const Veltor::CellRegion region(0, topLeft, bottomRight);
    MapEntityRegistry::RecordList found;
    for (const auto& record : Registry().Records())
        for (PackedCell cell : CellsOf(*record))
            if (region.Contains(cell)) {
                found.push_back(record.get());
                // Stops at the first cell inside the region. A wall with both cells inside would
                // otherwise be listed twice, and Same would see a difference.
                break;
            }
    return found;
}

MapEntityRegistry::RecordList WalkScreenPoint(Int2Pair point) {
    MapEntityRegistry::RecordList found;
    // Tests the screen bounds alone; the record's cells play no part.
    for (const auto& record : Registry().Records())
        if (record->Bounds().Contains(point)) found.push_back(record.get());
    return found;
}

// The corner is inclusive, hence the - 1: a region from 10 ends at 17 and covers eight cells. Near
// the edge it is cut off, so one from 254 ends at 255 and is two cells wide.
PackedCell RegionEnd(PackedCell cell) {
    return {std::min(cell.X() + RegionSize - 1, MapSize - 1), std::min(cell.Y() + RegionSize - 1, MapSize - 1)};
}

// The index keeps records in the order they were filed, the walk in list
// order: the same records either way, once sorted.
bool Same(MapEntityRegistry::RecordList a, MapEntityRegistry::RecordList b) {
    // Sorts by pointer value, which is enough to compare two lists of the same records. The lists
    // are taken by value, so the callers' own order is untouched. Duplicates count, since the
    // lengths must match too.
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

void CheckAgreement() {
    // The static initialiser runs the check once, for whichever benchmark comes first. A mismatch
    // aborts the whole program, so no timing appears for lookups that disagree.
    static const bool checked = [] {
        const Inputs& in = TheInputs();
        for (PackedCell cell : in.cells) {
            if (!Same(Registry().RecordsAtCell(cell), WalkAtCell(cell))) std::abort();
            // Each query cell also serves as the top left corner of a region.
            if (!Same(Registry().QueryArea(cell, RegionEnd(cell)), WalkArea(cell, RegionEnd(cell)))) std::abort();
        }
        for (Int2Pair point : in.points)
            if (!Same(Registry().RecordsAtScreenPoint(point), WalkScreenPoint(point))) std::abort();
        return true;
    }();
    (void)checked;
}

// The check comes before the loop and stays out of the timing; the other five benchmarks follow
// the same pattern.
void BM_RegistryAtCell(benchmark::State& state) {
    CheckAgreement();
    for (auto _ : state)
        for (PackedCell cell : TheInputs().cells) benchmark::DoNotOptimize(Registry().RecordsAtCell(cell));
}
BENCHMARK(BM_RegistryAtCell)->Name("MapEntityRegistry.RecordsAtCell/Ours");

void BM_WalkAtCell(benchmark::State& state) {
    CheckAgreement();
    for (auto _ : state)
        for (PackedCell cell : TheInputs().cells) benchmark::DoNotOptimize(WalkAtCell(cell));
}
BENCHMARK(BM_WalkAtCell)->Name("MapEntityRegistry.RecordsAtCell/Reference");

// RegionEnd is computed inside the timed loop here and in BM_WalkArea alike, so it does not favour
// either side.
void BM_RegistryArea(benchmark::State& state) {
    CheckAgreement();
    for (auto _ : state)
        for (PackedCell cell : TheInputs().cells) benchmark::DoNotOptimize(Registry().QueryArea(cell, RegionEnd(cell)));
}
BENCHMARK(BM_RegistryArea)->Name("MapEntityRegistry.QueryArea/Ours");

void BM_WalkArea(benchmark::State& state) {
    CheckAgreement();
    for (auto _ : state)
        for (PackedCell cell : TheInputs().cells) benchmark::DoNotOptimize(WalkArea(cell, RegionEnd(cell)));
}
BENCHMARK(BM_WalkArea)->Name("MapEntityRegistry.QueryArea/Reference");

void BM_RegistryScreenPoint(benchmark::State& state) {
    CheckAgreement();
    for (auto _ : state)
        for (Int2Pair point : TheInputs().points) benchmark::DoNotOptimize(Registry().RecordsAtScreenPoint(point));
}
BENCHMARK(BM_RegistryScreenPoint)->Name("MapEntityRegistry.RecordsAtScreenPoint/Ours");

// Uses the same points as the registry side, so hits and misses are mixed in the same proportion.
void BM_WalkScreenPoint(benchmark::State& state) {
    CheckAgreement();
    for (auto _ : state)
        for (Int2Pair point : TheInputs().points) benchmark::DoNotOptimize(WalkScreenPoint(point));
}
BENCHMARK(BM_WalkScreenPoint)->Name("MapEntityRegistry.RecordsAtScreenPoint/Reference");

} // namespace MapEntityRegistryBench
