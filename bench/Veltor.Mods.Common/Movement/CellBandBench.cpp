// A band command whose start cell lies far off a 512 x 512 map (as a peer's
// record may give it) towards the map's far corner, so that the band runs
// along the map's whole diagonal: the clipped corridor walk against a plain
// loop that tests every map cell with the same single-precision strict
// inequality. Both must give the same cells.

#include "Veltor.Mods.Common/Movement/Cells/CorridorCells.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace CellBandBench {

using namespace Veltor;
using namespace Veltor::Common;

constexpr int32_t MapSize = 512;
constexpr int32_t HalfWidth = 1536;
const PackedCell Start(-2048, -2048);
const PackedCell End(MapSize - 1, MapSize - 1);

std::vector<PackedCell> Clipped() {
    std::vector<PackedCell> cells;
    const CorridorCells::Clip clip{PackedCell(0, 0), PackedCell(MapSize - 1, MapSize - 1)};
    // The range is held here: a range-for over *Create(...) would walk a
    // corridor its temporary owner has already freed.
    const std::unique_ptr<CorridorCells> corridor = CorridorCells::Create(Start, End, HalfWidth, clip);
    for (PackedCell cell : *corridor) cells.push_back(cell);
    return cells;
}

std::vector<PackedCell> EveryMapCell() {
    std::vector<PackedCell> cells;
    const float dx = static_cast<float>(End.X() - Start.X()), dy = static_cast<float>(End.Y() - Start.Y());
    const float length = std::sqrt(dy * dy + dx * dx);
    const float nx = dy / length, ny = -dx / length;
    const float c = -(nx * static_cast<float>(Start.X()) + ny * static_cast<float>(Start.Y()));
    const float width = static_cast<float>(HalfWidth);
    for (int32_t x = 0; x < MapSize; ++x)
        for (int32_t y = 0; y < MapSize; ++y)
            if (std::fabs(c + nx * static_cast<float>(x) + ny * static_cast<float>(y)) * 1024.0F < width)
                cells.emplace_back(x, y, 0);
    return cells;
}

void BM_ClippedBand(benchmark::State& state) {
    if (Clipped() != EveryMapCell()) {
        state.SkipWithError("the clipped band and the plain loop disagree");
        return;
    }
    int64_t cells = 0;
    for (auto _ : state) {
        const std::vector<PackedCell> band = Clipped();
        benchmark::DoNotOptimize(band.data());
        cells += static_cast<int64_t>(band.size());
    }
    state.SetItemsProcessed(cells);
}
BENCHMARK(BM_ClippedBand)->Name("CellBand/Ours");

void BM_EveryMapCell(benchmark::State& state) {
    int64_t cells = 0;
    for (auto _ : state) {
        const std::vector<PackedCell> band = EveryMapCell();
        benchmark::DoNotOptimize(band.data());
        cells += static_cast<int64_t>(band.size());
    }
    state.SetItemsProcessed(cells);
}
BENCHMARK(BM_EveryMapCell)->Name("CellBand/Reference");

} // namespace CellBandBench
