// The corridors of line commands 100 cells long at ten angles from along
// the X axis to along Y (rectangles of up to 100 x 100 cells): our lazy
// float enumeration against a plain double-precision loop over the
// same rectangles (the floor of what the walk can cost).

#include "Veltor.Mods.Common/Movement/Cells/CorridorCells.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace CorridorCellsBench {

using namespace Veltor;
using namespace Veltor::Common;

constexpr int32_t Width = 1536;

// Ten ends around (0, 0) at 100 cells, from along the X axis to along Y.
std::vector<PackedCell> Ends() {
    std::vector<PackedCell> ends;
    for (int i = 0; i < 10; ++i) {
        const double angle = 1.5707963267948966 * i / 9.0;
        ends.emplace_back(static_cast<int32_t>(std::lround(99 * std::cos(angle))),
                          static_cast<int32_t>(std::lround(99 * std::sin(angle))));
    }
    return ends;
}

void BM_CorridorCells(benchmark::State& state) {
    const std::vector<PackedCell> ends = Ends();
    int64_t cells = 0;
    for (auto _ : state)
        for (PackedCell end : ends) {
            // Held here: the range-for would outlive a temporary owner.
            const std::unique_ptr<CorridorCells> corridor = CorridorCells::Create(PackedCell(0, 0), end, Width);
            for (PackedCell cell : *corridor) {
                benchmark::DoNotOptimize(cell);
                ++cells;
            }
        }
    state.SetItemsProcessed(cells);
}
BENCHMARK(BM_CorridorCells)->Name("CorridorCells/Ours");

void BM_DoubleBandLoop(benchmark::State& state) {
    const std::vector<PackedCell> ends = Ends();
    int64_t cells = 0;
    std::vector<PackedCell> out;
    for (auto _ : state)
        for (PackedCell end : ends) {
            out.clear();
            const double dx = end.X(), dy = end.Y(), length = std::sqrt(dx * dx + dy * dy);
            for (int32_t x = 0; x <= end.X(); ++x)
                for (int32_t y = 0; y <= end.Y(); ++y)
                    if (std::fabs(dy * x - dx * y) / length * 1024.0 < Width) out.emplace_back(x, y);
            benchmark::DoNotOptimize(out.data());
            cells += static_cast<int64_t>(out.size());
        }
    state.SetItemsProcessed(cells);
}
BENCHMARK(BM_DoubleBandLoop)->Name("CorridorCells/Reference");

} // namespace CorridorCellsBench
