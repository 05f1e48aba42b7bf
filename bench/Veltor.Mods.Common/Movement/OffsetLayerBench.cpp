// The offset height layer on a 512 x 512 map: computing its heights with a
// smoothing radius of 2 against a plain summed-area table over a copy of
// the heights (the heights must come out equal), and its entry costs and
// terrain indices over every cell against reads of plain arrays holding
// the same answers.

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Mods.Common/Movement/Layers/OffsetHeightLayer.h"
#include "Veltor.Mods.Common/Movement/Layers/OffsetHeightLayerConfig.h"
#include "Veltor.Mods.Common/Movement/Layers/OffsetLayerMoverConfig.h"

#include "TestSupport/Worlds/MapFixtures.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace OffsetLayerBench {

using namespace Veltor;
using namespace Veltor::Common;

// Loads a patterned map, builds an offset layer over it and copies the layer's answers into plain
// arrays, which the timed loops then read side by side with the layer itself. One shared fixture
// serves all six benchmarks and is set up outside their timed loops. The height benchmark first
// compares the layer with the prefix-sum calculation and is skipped if they differ. The cost and
// terrain references replay answers taken from the layer, so they measure reading speed and do not
// check correctness.
constexpr int32_t Size = 512;
constexpr int32_t Radius = 2;
constexpr int32_t Offset = -2048;

struct LayerBench {
    // The height pattern below yields 0 to 10, within the maximum given here.
    LayerBench() : content("MaximumTerrainHeight: 16\n") {
        for (const char* name : {"Clear", "Rock", "Tunnel"}) {
            content.tileSet.terrainTypes.emplace_back();
            content.tileSet.terrainTypes.back().Type = name;
        }
        Veltor::Testing::CellData cells;
        // A repeating pattern without randomness, so each run gets the same map: cell (3, 2) gives
        // 21 + 26 = 47, and 47 % 11 = 3.
        cells.heightOf = [](int32_t u, int32_t v) { return static_cast<uint8_t>((u * 7 + v * 13) % 11); };
        cells.tileOf = [](int32_t u, int32_t v) { return TerrainTileRef((u + v) % 3 == 0 ? 2 : 1, 0); };
        map = Veltor::Testing::LoadTestMap(content, Size, Size, fmt::format("0,0,{},{}", Size, Size), cells);
        config.SmoothingRadius = Radius;
        config.HeightOffset = Offset;
        layer = std::make_unique<OffsetHeightLayer>(*map, config);
        // Only one of the three terrain types is named, so the other two are not among this
        // mover's layer terrain.
        mover.LayerTerrainTypes = {"Rock"};
        mover.LayerCost = 25;
        // Rows are the outer loop because the arrays are filled by push_back and later read at y *
        // Size + x. Swapping the loops would transpose them. The layer and the mover must be fully
        // set up by now, since their answers are frozen here.
        for (int32_t y = 0; y < Size; ++y)
            for (int32_t x = 0; x < Size; ++x) {
                levels.push_back(map->Heights()[PackedCell(x, y)]);
                costs.push_back(layer->EntryCost(mover, PackedCell(x, y, 2)));
                terrains.push_back(layer->TerrainIndex(PackedCell(x, y, 2)));
            }
    }

    // Heights from a table of prefix sums over the plain height array.
    std::vector<int32_t> Reference() const {
        // One extra row and column of zeros stands before the first cells, so a window touching
        // the top or left edge needs no special case.
        const int64_t stride = Size + 1;
        std::vector<int64_t> sums(static_cast<std::size_t>(stride * stride), 0);
        // Each entry becomes the sum of all levels from (0, 0) to (x, y). The entries above and to
        // the left both contain the block diagonally before the cell, so that block is taken off
        // once.
        for (int64_t y = 0; y < Size; ++y)
            for (int64_t x = 0; x < Size; ++x)
                sums[(y + 1) * stride + x + 1] =
                    levels[y * Size + x] + sums[y * stride + x + 1] + sums[(y + 1) * stride + x] - sums[y * stride + x];
        std::vector<int32_t> heights(static_cast<std::size_t>(Size) * Size);
        for (int64_t y = 0; y < Size; ++y)
            for (int64_t x = 0; x < Size; ++x) {
                // The window is cut off at the map's edge: an inner cell averages 5 x 5 = 25
                // cells, while the corner (0, 0) spans 0 to 2 both ways and averages 9.
                const int64_t x0 = std::max<int64_t>(x - Radius, 0), x1 = std::min<int64_t>(x + Radius, Size - 1);
                const int64_t y0 = std::max<int64_t>(y - Radius, 0), y1 = std::min<int64_t>(y + Radius, Size - 1);
                // The rows above and the columns left of the window are subtracted, which removes
                // their shared corner twice, so it is added back.
                const int64_t sum = sums[(y1 + 1) * stride + x1 + 1] - sums[y0 * stride + x1 + 1] -
                                    sums[(y1 + 1) * stride + x0] + sums[y0 * stride + x0];
                const int64_t count = (x1 - x0 + 1) * (y1 - y0 + 1);
                // Multiplying before dividing keeps the fraction of the average: a sum of 7 over 9
                // cells gives 3584 / 9 = 398, where dividing first would give 0. With the offset
                // the height is -1650. The comparison is exact, so the rounding must stay as it
                // is.
                heights[y * Size + x] = Offset + static_cast<int32_t>(sum * 512 / count);
            }
        return heights;
    }

    // Computes the whole reference once, then stops at the first cell that differs.
    bool HeightsAgree() const {
        const std::vector<int32_t> expected = Reference();
        for (int32_t y = 0; y < Size; ++y)
            for (int32_t x = 0; x < Size; ++x)
                if (layer->LayerHeight(PackedCell(x, y)) != expected[y * Size + x]) return false;
        return true;
    }

    Veltor::Testing::TestMapContent content;
    // The map is loaded from the content and the layer is built on the map, so this order of
    // declaration destroys the layer first and the content last.
    std::unique_ptr<GridMap> map;
    OffsetHeightLayerConfig config;
    std::unique_ptr<OffsetHeightLayer> layer;
    OffsetLayerMoverConfig mover;
    std::vector<uint8_t> levels;
    std::vector<int16_t> costs;
    std::vector<uint8_t> terrains;
};

LayerBench& Bench() {
    static LayerBench bench;
    return bench;
}

// Widened before multiplying, so the item counts, 262144 per iteration, are also worked out in 64
// bits.
constexpr int64_t Cells = int64_t{Size} * Size;

void BM_OffsetLayerHeightsOurs(benchmark::State& state) {
    LayerBench& bench = Bench();
    // An error set before the loop keeps its body from running, so no time is reported for wrong
    // heights.
    if (!bench.HeightsAgree()) state.SkipWithError("the layer's heights differ from the reference");
    for (auto _ : state) {
        // A new layer is built in each iteration instead of using the shared one, so its
        // construction and destruction are both timed.
        OffsetHeightLayer layer(*bench.map, bench.config);
        benchmark::DoNotOptimize(layer.LayerHeight(PackedCell(Size / 2, Size / 2)));
    }
    state.SetItemsProcessed(state.iterations() * Cells);
}
BENCHMARK(BM_OffsetLayerHeightsOurs)->Name("OffsetLayerHeights/Ours")->Unit(benchmark::kMillisecond);

void BM_OffsetLayerHeightsReference(benchmark::State& state) {
    LayerBench& bench = Bench();
    // The time includes allocating and freeing the table and the result, as the vectors are made
    // anew in each call.
    for (auto _ : state) benchmark::DoNotOptimize(bench.Reference());
    state.SetItemsProcessed(state.iterations() * Cells);
}
BENCHMARK(BM_OffsetLayerHeightsReference)->Name("OffsetLayerHeights/Reference")->Unit(benchmark::kMillisecond);

void BM_OffsetLayerEntryCostOurs(benchmark::State& state) {
    LayerBench& bench = Bench();
    for (auto _ : state) {
        // Summing the answers and handing the total to DoNotOptimize keeps the compiler from
        // dropping the calls.
        int64_t total = 0;
        for (int32_t y = 0; y < Size; ++y)
            for (int32_t x = 0; x < Size; ++x) total += bench.layer->EntryCost(bench.mover, PackedCell(x, y, 2));
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * Cells);
}
BENCHMARK(BM_OffsetLayerEntryCostOurs)->Name("OffsetLayerEntryCost/Ours")->Unit(benchmark::kMillisecond);

void BM_OffsetLayerEntryCostReference(benchmark::State& state) {
    LayerBench& bench = Bench();
    for (auto _ : state) {
        int64_t total = 0;
        // Walks the cells in the order the array was filled, so memory is read sequentially.
        for (int32_t y = 0; y < Size; ++y)
            for (int32_t x = 0; x < Size; ++x) total += bench.costs[static_cast<std::size_t>(y) * Size + x];
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * Cells);
}
BENCHMARK(BM_OffsetLayerEntryCostReference)->Name("OffsetLayerEntryCost/Reference")->Unit(benchmark::kMillisecond);

void BM_OffsetLayerTerrainIndexOurs(benchmark::State& state) {
    LayerBench& bench = Bench();
    for (auto _ : state) {
        int64_t total = 0;
        for (int32_t y = 0; y < Size; ++y)
            for (int32_t x = 0; x < Size; ++x) total += bench.layer->TerrainIndex(PackedCell(x, y, 2));
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * Cells);
}
BENCHMARK(BM_OffsetLayerTerrainIndexOurs)->Name("OffsetLayerTerrainIndex/Ours")->Unit(benchmark::kMillisecond);

void BM_OffsetLayerTerrainIndexReference(benchmark::State& state) {
    LayerBench& bench = Bench();
    for (auto _ : state) {
        // The stored indices are single bytes, so the sum needs this wider type.
        int64_t total = 0;
        for (int32_t y = 0; y < Size; ++y)
            for (int32_t x = 0; x < Size; ++x) total += bench.terrains[static_cast<std::size_t>(y) * Size + x];
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * Cells);
}
BENCHMARK(BM_OffsetLayerTerrainIndexReference)
    ->Name("OffsetLayerTerrainIndex/Reference")
    ->Unit(benchmark::kMillisecond);

} // namespace OffsetLayerBench
