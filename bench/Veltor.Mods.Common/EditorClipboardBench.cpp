// The map editor's copy and paste of a 128 x 128 region holding 500 placed
// entities: capturing the region, capturing what the target holds for the
// undo and writing the copy there (the old entities at the target go, the
// copies get new free names), against copying the map's tile, height and
// resource layers cell by cell over the same rectangle.

#include "Veltor.Game/Map/CellRegion.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Editor/Actions/ClipboardPaste.h"
#include "Veltor.Mods.Common/Editor/Actions/EditorClipboard.h"
#include "Veltor.Mods.Common/Editor/Layers/MapEntityRegistry.h"

#include "Veltor.Mods.Common/Editor/MapEntityWorld.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

namespace EditorClipboardBench {

using CellRegion = Veltor::CellRegion;
using Veltor::PackedCell;
using Veltor::Common::ClipboardPaste;
using Veltor::Common::EditorClipboard;

// Large enough for both rectangles: the source covers cells 4 to 131 on each axis and the target
// 160 to 287, so they lie on the map and do not overlap.
constexpr int32_t MapSize = 300;
constexpr int32_t RegionSize = 128;
constexpr int32_t EntityCount = 500;
const PackedCell Source(4, 4);
const PackedCell Target(160, 160);

// Built on the first call and then shared by both benchmarks. Each asks for it before its timed
// loop, so the setup is not measured, but changes to the map carry over from one benchmark to the
// other.
Veltor::Common::Testing::MapEntityWorld& TheWorld() {
    static std::unique_ptr<Veltor::Common::Testing::MapEntityWorld> world = [] {
        auto made = std::make_unique<Veltor::Common::Testing::MapEntityWorld>(
            "", Veltor::Common::Testing::EditorPlayers, Veltor::WorldKind::MapEditing, MapSize);
        made->Show();
        Veltor::GridMap& map = made->Map();
        // The fixed seed makes the generator deliver the same numbers in every run.
        std::mt19937 random(11);
        for (const PackedCell cell :
             CellRegion(0, Source, Source + Veltor::CellOffset(RegionSize - 1, RegionSize - 1))) {
            // Template numbers run from 0 to 39 and heights from 0 to 3, so neighbouring cells
            // usually differ and the region is not one uniform block.
            map.Tiles().Set(cell, Veltor::TerrainTileRef(static_cast<uint16_t>(random() % 40), 0));
            map.Heights().Set(cell, static_cast<uint8_t>(random() % 4));
        }
        // Both bounds are included, so offsets run from 0 to 127 and stay inside the source
        // region. Nothing prevents two trees from landing on the same cell.
        std::uniform_int_distribution<int32_t> coordinate(0, RegionSize - 1);
        for (int32_t i = 0; i < EntityCount; ++i) {
            Veltor::EntityInitValues values("tree");
            values.Add(std::make_shared<Veltor::OwnerInit>("Neutral"));
            values.Add(std::make_shared<Veltor::Common::LocationInit>(
                Source + Veltor::CellOffset(coordinate(random), coordinate(random))));
            // The running number keeps the names distinct, Tree0 to Tree499. The values are moved
            // in and must not be used afterwards.
            made->registry->Add("Tree" + std::to_string(i), std::move(values), true);
        }
        return made;
    }();
    return *world;
}

const CellRegion& SourceRegion() {
    // The second corner belongs to the region, hence the minus one: 4 + 127 = 131, which gives 128
    // cells per side and 16,384 in total.
    static const CellRegion region(0, Source, Source + Veltor::CellOffset(RegionSize - 1, RegionSize - 1));
    return region;
}

void CopyCellByCell(Veltor::GridMap& map) {
    // The shift is (156, 156), so cell (4, 4) is written to (160, 160). As the rectangles are
    // disjoint, no source cell is overwritten during the copy and repeated runs write the same
    // values.
    const Veltor::CellOffset offset = Target - Source;
    for (const PackedCell cell : SourceRegion()) {
        const PackedCell dest = cell + offset;
        map.Tiles().Set(dest, map.Tiles()[cell]);
        map.Heights().Set(dest, map.Heights()[cell]);
        map.Resources().Set(dest, map.Resources()[cell]);
    }
}

void BM_CaptureAndPaste(benchmark::State& state) {
    Veltor::Common::Testing::MapEntityWorld& world = TheWorld();
    for (auto _ : state) {
        // The region is captured as an argument of the constructor, so a fresh capture is part of
        // every timed iteration. The paste is not undone here: its result stays on the map for the
        // next iteration to replace.
        ClipboardPaste paste(7, nullptr, Target, world.Map(),
                             EditorClipboard::CaptureRegion(world.Map(), *world.registry, nullptr, SourceRegion(), 7),
                             *world.registry, true);
        paste.Do();
        benchmark::DoNotOptimize(paste.CellCount());
    }
    // Every pasted record replaced the one pasted before it.
    if (world.registry->Records().size() != 2 * EntityCount) std::abort();
}
BENCHMARK(BM_CaptureAndPaste)->Name("EditorClipboard.CaptureAndPaste/Ours")->Unit(benchmark::kMillisecond);

void BM_CopyCellByCell(benchmark::State& state) {
    Veltor::GridMap& map = TheWorld().Map();
    for (auto _ : state) {
        CopyCellByCell(map);
        // Tells the compiler that memory may be read from outside, so the writes of each copy have
        // to be carried out.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyCellByCell)->Name("EditorClipboard.CaptureAndPaste/Reference")->Unit(benchmark::kMillisecond);

} // namespace EditorClipboardBench
