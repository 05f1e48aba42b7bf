// The map editor's template fill: a 1 x 1 template filled over a 256 x 256
// patch of another template (and the fill taken back, so every run finds
// the patch again), against a plain breadth-first fill of the tile grid
// over the same patch that writes each cell and puts it back.

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Mods.Common/Editor/Actions/FloodFillTemplateAction.h"
#include "Veltor.Mods.Common/Terrain/TerrainTileSet.h"

#include "Veltor.Mods.Common/Editor/MapEntityWorld.h"
#include "TestSupport/Content/MemoryFileSystem.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace EditorFloodFillBench {

using Veltor::PackedCell;
using Veltor::TerrainTileRef;

constexpr int32_t PatchSize = 256;
// Leaves a border two cells wide around the patch. From the corner (2, 2) the patch covers 2 to
// 257 on each axis of a map whose cells run from 0 to 259.
constexpr int32_t MapSize = PatchSize + 4;
const PackedCell Corner(2, 2);

// Three templates of one cell each, differing in their number. The patch is laid with 2 and both
// benchmarks fill with 3.
constexpr const char* TileSetText =
    "Definition:\n\tTileSetId: bench-tiles\n"
    "TerrainTypes:\n\tA:\n\t\tType: Plain\n\t\tColor: 00FF00\n"
    "TileTemplates:\n"
    "\tT1:\n\t\tTemplateId: 1\n\t\tTemplateSize: 1,1\n\t\tImages: a.png\n\t\tTileEntries:\n\t\t\t0: Plain\n"
    "\tT2:\n\t\tTemplateId: 2\n\t\tTemplateSize: 1,1\n\t\tImages: a.png\n\t\tTileEntries:\n\t\t\t0: Plain\n"
    "\tT3:\n\t\tTemplateId: 3\n\t\tTemplateSize: 1,1\n\t\tImages: a.png\n\t\tTileEntries:\n\t\t\t0: Plain\n";

struct FillWorld {
    FillWorld()
        : tiles([] {
              Veltor::Testing::MemoryFileSystem files{{"tiles.yaml", TileSetText}};
              return Veltor::Common::TerrainTileSet(files, "tiles.yaml");
          }()),
          world("", Veltor::Common::Testing::EditorPlayers, Veltor::WorldKind::MapEditing, MapSize, {}, &tiles) {
        // The fill's history text.
        Veltor::Testing::MemoryFileSystem texts({{"editor.ftl", "editor-history-filled-template = fill { $id }\n"}});
        const std::vector<std::string> list = {"editor.ftl"};
        // Has to happen before a fill action is made, so that its history entry finds the text.
        Veltor::Localization::Shared().Initialize("en", list, texts);
        Veltor::GridMap& map = world.Map();
        // Lays the patch with template 2. The fill's extent depends on the border holding another
        // template, which the checks for exactly 65,536 cells confirm.
        for (int32_t y = 0; y < PatchSize; ++y)
            for (int32_t x = 0; x < PatchSize; ++x) map.Tiles().Set(Corner + Veltor::CellOffset(x, y), {2, 0});
    }
    // Declared before world, whose constructor receives its address: it is built first and
    // destroyed last.
    Veltor::Common::TerrainTileSet tiles;
    Veltor::Common::Testing::MapEntityWorld world;
};

FillWorld& TheWorld() {
    // One world serves both benchmarks, so each of them has to leave the patch as it found it.
    static FillWorld world;
    return world;
}

// Four-neighbour fill of the cells of the start cell's template.
int32_t BreadthFirstFill(Veltor::GridMap& map, PackedCell start, TerrainTileRef paint) {
    Veltor::CellValueGrid<TerrainTileRef>& tiles = map.Tiles();
    // Read before the start cell is painted. The paint must have a different template number,
    // because painted cells would otherwise still match and be queued without end.
    const uint16_t from = tiles[start].TemplateId;
    std::vector<PackedCell> written;
    std::deque<PackedCell> queue{start};
    // The paint doubles as the mark for visited cells, so no separate set is needed. The start
    // cell needs it too, or its neighbours would queue it again.
    tiles.Set(start, paint);
    while (!queue.empty()) {
        const PackedCell c = queue.front();
        queue.pop_front();
        written.push_back(c);
        for (const Veltor::CellOffset step : {Veltor::CellOffset(-1, 0), Veltor::CellOffset(1, 0),
                                              Veltor::CellOffset(0, -1), Veltor::CellOffset(0, 1)}) {
            const PackedCell next = c + step;
            // The map test comes first so that the tile grid is not read at a cell off the map.
            if (!map.Contains(next) || tiles[next].TemplateId != from) continue;
            // Painted when queued, not when taken out. A cell next to two waiting cells therefore
            // enters the queue once, and the returned count holds no duplicates.
            tiles.Set(next, paint);
            queue.push_back(next);
        }
    }
    // Puts back the old template with tile index 0, not a saved tile. That restores the patch
    // exactly because all its cells were laid with index 0.
    for (const PackedCell cell : written) tiles.Set(cell, {from, 0});
    return static_cast<int32_t>(written.size());
}

void BM_TemplateFill(benchmark::State& state) {
    Veltor::GridMap& map = TheWorld().world.Map();
    for (auto _ : state) {
        Veltor::Common::FloodFillTemplateAction fill(3, map, Corner);
        fill.Execute();
        // Checked while the fill is in place: anything but 65,536 records means that the fill
        // stopped early or ran out of the patch, and the timing would be meaningless.
        if (fill.Placement().Records().size() != static_cast<std::size_t>(PatchSize * PatchSize)) std::abort();
        // Without this the next iteration would start on template 3 and find no patch of template
        // 2 to fill.
        fill.Revert();
    }
}
BENCHMARK(BM_TemplateFill)->Name("EditorFloodFill.Patch256/Ours")->Unit(benchmark::kMillisecond);

void BM_BreadthFirstFill(benchmark::State& state) {
    Veltor::GridMap& map = TheWorld().world.Map();
    for (auto _ : state)
        if (BreadthFirstFill(map, Corner, {3, 0}) != PatchSize * PatchSize) std::abort();
}
BENCHMARK(BM_BreadthFirstFill)->Name("EditorFloodFill.Patch256/Reference")->Unit(benchmark::kMillisecond);

} // namespace EditorFloodFillBench
