// The sight overlay of a 256 x 256 map: a full refresh (the whole map, as
// a change of viewer asks) and a refresh of 1 000 reported cells with their
// neighbours, against a loop over a flat byte grid of visibility flags that
// computes the same edge indexes for the same cells.

#if __has_include("Veltor.Mods.Common/Terrain/LayerSequences.h")

#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Presentation/WorldRenderTarget.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/ViewSizeDefaults.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Mods.Common/Drawing/Terrain/SightOverlay.h"

#include "TestSupport/Worlds/DescriptorMapContent.h"
#include "TestSupport/Worlds/MapFixtures.h"
#include "TestSupport/Graphics/RecordingGraphics.h"
#include "TestSupport/Graphics/TestFrames.h"
#include "Veltor.Mods.Common/Terrain/LayerSequences.h"
#include "LayerBenchWorld.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

namespace SightOverlayBench {

using namespace Veltor;

// Side of the square map in cells. With 256 the map holds 65,536 cells, and the modulus in
// ChangedCells, the flat grid's row stride and the item counts follow from it.
constexpr int32_t Edge = 256;
constexpr int32_t Changed = 1000;

// 1 000 cells spread over the map, in a fixed order.
std::vector<MapCoord> ChangedCells() {
    std::vector<MapCoord> cells;
    // The modulus keeps both coordinates within 0 to 255, so every cell lies on the map. For
    // example, i = 7 gives 259 % 256 = 3 and 707 % 256 = 195, the cell (3, 195).
    for (int32_t i = 0; i < Changed; ++i) cells.emplace_back((i * 37) % Edge, (i * 101) % Edge);
    return cells;
}

struct OverlayBench : VeltorBench::LayerBenchWorld {
    OverlayBench()
        : LayerBenchWorld("shroud:\n    shroud:\n        Length: 12\n    fog:\n        Length: 12\n"
                          "    full:\n        Length: 1\n    fullfog:\n        Length: 1\n",
                          Edge) {
        config.Image = "shroud";
        // The two full sequence names have to match entries in the sequence text handed to the
        // base class, where both are one frame long. They are set before the overlay is built
        // because its constructor receives this config.
        config.UnexploredFullSequence = "full";
        config.OutOfSightFullSequence = "fullfog";
        overlay = std::make_unique<Common::SightOverlay>(presenter->World(), config, sequences.get());
        // Called by hand here, so the benchmarks start with an overlay that has already been given
        // its world and presenter, and this setup stays outside the timed loops.
        overlay->WorldLoaded(presenter->World(), *presenter);
        for (int32_t v = 0; v < Edge; ++v)
            for (int32_t u = 0; u < Edge; ++u) all.emplace_back(u, v);
    }
    // The destructor body runs before the members and the base class are torn down, so the
    // presenter and the sequences still exist while the overlay is disposed.
    ~OverlayBench() { overlay->Dispose(); }

    Common::SightOverlayConfig config;
    std::unique_ptr<Common::SightOverlay> overlay;
    // Every map cell, row by row, built once so that the refresh benchmark does not pay for making
    // the list.
    std::vector<MapCoord> all;
};

// The reference: flags of a flat grid (3 inside the map, 0 outside, as the
// overlay sees a map without a viewer) and the same index computation.
struct FlatGrid {
    // Value 3 sets bits 1 and 2 for every cell. Two index bytes are kept per cell, one for each
    // bit, which makes 131,072 bytes.
    FlatGrid() : flags(static_cast<std::size_t>(Edge) * Edge, 3), indexes(flags.size() * 2, 0) {}
    uint8_t At(int32_t u, int32_t v) const {
        // Cells on the border ask for neighbours beyond the grid. Those read as 0, neither bit
        // set, instead of wrapping into another row.
        if (u < 0 || v < 0 || u >= Edge || v >= Edge) return 0;
        return flags[static_cast<std::size_t>(v) * Edge + static_cast<std::size_t>(u)];
    }
    void Compute(int32_t u, int32_t v) {
        // The four side neighbours come first, then the four corners. EdgeIndex gets the flags by
        // array position alone, so reordering these offsets would hand it different neighbours.
        static constexpr std::array<std::array<int32_t, 2>, 8> around{
            {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
        std::array<uint8_t, 8> n{};
        for (std::size_t i = 0; i < 8; ++i) n[i] = At(u + around[i][0], v + around[i][1]);
        // The two indexes of a cell sit side by side: cell (3, 2) gives (2 * 256 + 3) * 2 = 1030,
        // so its bytes are 1030 and 1031.
        const std::size_t at = (static_cast<std::size_t>(v) * Edge + static_cast<std::size_t>(u)) * 2;
        const uint8_t self = At(u, v);
        // Without bit 1 both indexes become 15 whatever the neighbours hold. With bit 1 but not
        // bit 2, just the second one does.
        if ((self & 1) == 0) {
            indexes[at] = indexes[at + 1] = 15;
            return;
        }
        indexes[at] = Common::SightOverlay::EdgeIndex(n, 1, false);
        indexes[at + 1] = (self & 2) != 0 ? Common::SightOverlay::EdgeIndex(n, 2, false) : 15;
    }
    // Must stay declared before indexes, because members are initialised in declaration order and
    // indexes takes its size from flags.
    std::vector<uint8_t> flags;
    std::vector<uint8_t> indexes;
};

void BM_OverlayFull(benchmark::State& state) {
    OverlayBench bench;
    for (auto _ : state) bench.overlay->SetViewer(nullptr);
    state.SetItemsProcessed(state.iterations() * Edge * Edge);
}

void BM_FlatFull(benchmark::State& state) {
    FlatGrid grid;
    for (auto _ : state) {
        for (int32_t v = 0; v < Edge; ++v)
            for (int32_t u = 0; u < Edge; ++u) grid.Compute(u, v);
        // Makes the index buffer count as used, so the compiler cannot drop the writes as dead.
        benchmark::DoNotOptimize(grid.indexes.data());
    }
    state.SetItemsProcessed(state.iterations() * Edge * Edge);
}

void BM_OverlayDirty(benchmark::State& state) {
    OverlayBench bench;
    const std::vector<MapCoord> cells = ChangedCells();
    for (auto _ : state) {
        // The marks are set again in each iteration and their cost is part of the measured time.
        // RefreshCells then receives the whole map, not just the marked cells.
        for (MapCoord mc : cells) bench.overlay->MarkDirty(mc);
        bench.overlay->RefreshCells(bench.all);
    }
    state.SetItemsProcessed(state.iterations() * Changed);
}

void BM_FlatDirty(benchmark::State& state) {
    FlatGrid grid;
    const std::vector<MapCoord> cells = ChangedCells();
    for (auto _ : state) {
        for (MapCoord mc : cells)
            for (int32_t dv = -1; dv <= 1; ++dv)
                for (int32_t du = -1; du <= 1; ++du) {
                    const int32_t u = mc.U + du, v = mc.V + dv;
                    // Neighbours off the map are skipped, so cell (0, 0) leads to 4 computations,
                    // not 9. Overlapping neighbourhoods are not merged: a cell shared by two of
                    // them is computed twice.
                    if (u >= 0 && v >= 0 && u < Edge && v < Edge) grid.Compute(u, v);
                }
        benchmark::DoNotOptimize(grid.indexes.data());
    }
    // The rate counts reported cells, not the up to nine computations each one causes.
    state.SetItemsProcessed(state.iterations() * Changed);
}

BENCHMARK(BM_OverlayFull)->Name("SightOverlay.Refresh.256x256/Ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlatFull)->Name("SightOverlay.Refresh.256x256/Reference")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverlayDirty)->Name("SightOverlay.Refresh.Dirty1000/Ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlatDirty)->Name("SightOverlay.Refresh.Dirty1000/Reference")->Unit(benchmark::kMicrosecond);

} // namespace SightOverlayBench

#endif
