// The production palette's per-tick rebuild: a queue listing 41 kinds
// (three of them queued), shown as 40 icons in 4 columns of 10 rows.
// IconGridRebuild/Ours calls RebuildIcons; IconGridRebuild/Reference builds
// the same 40 icon records from descriptors gathered beforehand (the floor
// of any rebuild that lays the icons out again; the records keep no items,
// which clicks and drawing read from the queue). The
// world shows no sprites, so neither side makes or plays animations.
//
// Ours also reports "allocs", the heap allocations per rebuild.

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Mods.Common/Production/HeldProductionQueue.h"
#include "Veltor.Mods.Common/Production/ProductionQueue.h"
#include "Veltor.Mods.Common/UI/Palette/IconGridControl.h"
#include "Veltor.Mods.Common/UI/Palette/PaletteQueries.h"

#include "Veltor.Mods.Common/Production/QueueWorld.h"

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <memory>
#include <string>
#include <vector>

namespace IconGridRebuildBench {

using namespace Veltor;
using namespace Veltor::Common;

constexpr int32_t Kinds = 40;
constexpr int32_t Columns = 4;
constexpr int32_t Rows = 10;

struct GridScene {
    GridScene() {
        for (int32_t i = 0; i < Kinds; ++i) q.Type("kind" + std::to_string(i), 10, 100);
        q.Start();
        for (const char* name : {"kind1", "kind5", "kind9"}) q.Order(name);
        q.Tick();
        grid = std::make_shared<IconGridControl>(q.w.World(), nullptr);
        grid->Columns = Columns;
        grid->VisibleRows = Rows;
        grid->SetSource(q.queue);
    }
    Common::Testing::QueueWorld q;
    std::shared_ptr<IconGridControl> grid;
};

void IconGridRebuildOurs(benchmark::State& state) {
    GridScene scene;
    int64_t allocated = 0;
    for (auto _ : state) {
        const int64_t before = VeltorBench::AllocationsSoFar();
        scene.grid->RebuildIcons();
        allocated += VeltorBench::AllocationsSoFar() - before;
        benchmark::DoNotOptimize(scene.grid->Icons().data());
    }
    if (scene.grid->IconCount() != Columns * Rows) state.SkipWithError("the grid shows another number of icons");
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
}
BENCHMARK(IconGridRebuildOurs)->Name("IconGridRebuild/Ours");

void IconGridRebuildReference(benchmark::State& state) {
    GridScene scene;
    const std::vector<const EntityDescriptor*> items = PaletteQueries::ProductionIcons(scene.q.queue);
    const HeldProductionQueue source(scene.q.queue);
    std::vector<IconGridIcon> icons;
    for (auto _ : state) {
        icons.clear();
        for (int32_t index = 0; index < Columns * Rows; ++index) {
            IconGridIcon icon;
            icon.Descriptor = items[static_cast<std::size_t>(index)];
            icon.Name = icon.Descriptor->Name();
            icon.Rect = IntRect(index % Columns * 64, index / Columns * 48, 64, 48);
            icon.Source = source;
            icons.push_back(std::move(icon));
        }
        benchmark::DoNotOptimize(icons.data());
    }
}
BENCHMARK(IconGridRebuildReference)->Name("IconGridRebuild/Reference");

} // namespace IconGridRebuildBench
