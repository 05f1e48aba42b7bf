// Every cell of a 128 x 128 and a 256 x 256 map ordered by squared distance
// from a cell off the centre, ties in map order: our counting sort against
// std::stable_sort of (distance, map index) pairs.

#include "Veltor.Mods.Common/Scripting/Globals/ScriptMapGlobals.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace CellsByDistanceBench {

using namespace Veltor;
using namespace Veltor::Common;

// Lists the cells row by row, so cell (x, y) has index y * size + x. This is the map order that
// decides ties.
std::vector<PackedCell> MapCells(int32_t size) {
    std::vector<PackedCell> cells;
    cells.reserve(static_cast<std::size_t>(size) * size);
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x) cells.emplace_back(x, y);
    return cells;
}

void BM_CountingSort(benchmark::State& state) {
    const int32_t size = static_cast<int32_t>(state.range(0));
    const std::vector<PackedCell> cells = MapCells(size);
    // Off the centre along X only: (42, 64) on the 128 map and (85, 128) on the 256 map.
    const PackedCell origin(size / 3, size / 2);
    for (auto _ : state) {
        std::vector<PackedCell> sorted = ScriptMapGlobals::SortByDistance(cells, origin);
        benchmark::DoNotOptimize(sorted.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(cells.size()));
}
BENCHMARK(BM_CountingSort)->Name("CellsByDistance/Ours")->Arg(128)->Arg(256);

void BM_StableSort(benchmark::State& state) {
    const int32_t size = static_cast<int32_t>(state.range(0));
    const std::vector<PackedCell> cells = MapCells(size);
    const PackedCell origin(size / 3, size / 2);
    for (auto _ : state) {
        // The keys are built inside the timed loop because they are part of the cost of this way
        // of sorting.
        std::vector<std::pair<int64_t, std::size_t>> keyed;
        keyed.reserve(cells.size());
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const int64_t dx = cells[i].X() - origin.X(), dy = cells[i].Y() - origin.Y();
            keyed.emplace_back(dx * dx + dy * dy, i);
        }
        // Pairs compare by distance, then by index, which puts ties in map order. On the 128 map
        // the four cells at distance 1 from (42, 64) come out as indices 8106, 8233, 8235 and
        // 8362.
        std::stable_sort(keyed.begin(), keyed.end());
        std::vector<PackedCell> sorted;
        sorted.reserve(cells.size());
        // Only the indices were sorted, so the cells are fetched through them to give the same
        // kind of result as the counting sort.
        for (const auto& [distance, index] : keyed) sorted.push_back(cells[index]);
        benchmark::DoNotOptimize(sorted.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(cells.size()));
}
BENCHMARK(BM_StableSort)->Name("CellsByDistance/Reference")->Arg(128)->Arg(256);

} // namespace CellsByDistanceBench
