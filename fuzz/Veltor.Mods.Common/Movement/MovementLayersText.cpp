// Arbitrary bytes as data-tree text of the extra movement layers on a small
// world: each top-level entry is loaded as a raised span (keys starting
// with "Span"), a footprint section ("Section") or the offset height
// layer's settings (any other key), which may refuse it with the data-tree
// errors. The sections' footprints are checked as the rules would check
// them. A 12 x 12 world with uneven heights is then built with the three
// layers and loaded, which may refuse a terrain type, a short footprint or
// an area past the largest cell with a ContentError; every cell of every
// layer is then asked for its centre, terrain and costs, and the span
// layer opens and closes cells in and around the map. Nothing else may
// raise, and under the sanitizers no layer may write outside its grids.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/Cells/WorldCellMapConfig.h"
#include "Veltor.Mods.Common/Movement/Layers/AreaTemplateConfig.h"
#include "Veltor.Mods.Common/Movement/Layers/ElevatedCellLayer.h"
#include "Veltor.Mods.Common/Movement/Layers/ElevatedCellLayerConfig.h"
#include "Veltor.Mods.Common/Movement/Layers/ElevatedSpanConfig.h"
#include "Veltor.Mods.Common/Movement/Layers/FootprintSectionLayer.h"
#include "Veltor.Mods.Common/Movement/Layers/FootprintSectionLayerConfig.h"
#include "Veltor.Mods.Common/Movement/Layers/OffsetHeightLayer.h"
#include "Veltor.Mods.Common/Movement/Layers/OffsetHeightLayerConfig.h"
#include "Veltor.Mods.Common/Movement/Layers/OffsetLayerMoverConfig.h"

#include "Veltor.Mods.Common/Movement/LayerWorld.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

using namespace Veltor;
using namespace Veltor::Common;

namespace {

constexpr int32_t MapSize = 12;
constexpr std::size_t MostAreas = 8;

void AskEveryCell(const CustomMovementLayer& layer, const TerrainMovementRulesConfig& mover) {
    for (int32_t y = 0; y < MapSize; ++y)
        for (int32_t x = 0; x < MapSize; ++x) {
            const PackedCell up(x, y, layer.LayerByte());
            (void)layer.CellCentre(up);
            (void)layer.TerrainIndex(up);
            if (!layer.IsEnabledFor(mover)) continue;
            (void)layer.EntryCost(mover, up);
            (void)layer.ExitCost(mover, PackedCell(x, y));
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto offsetLayer = std::make_shared<OffsetHeightLayerConfig>();
    std::vector<std::shared_ptr<ComponentConfig>> areas;
    const bool loaded = Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] {
        for (const TextEntry& entry : ParseTextString(text, "fuzz", true)) {
            if (areas.size() == MostAreas) break;
            const std::string_view key = entry.Key().View();
            if (key.starts_with("Span")) {
                auto span = std::make_shared<ElevatedSpanConfig>();
                TypedObjectLoader::LoadFieldsFromTextNode(*span, entry.Node());
                areas.push_back(span);
            } else if (key.starts_with("Section")) {
                auto section = std::make_shared<AreaTemplateConfig>();
                TypedObjectLoader::LoadFieldsFromTextNode(*section, entry.Node());
                section->CheckFootprint("world");
                areas.push_back(section);
            } else {
                TypedObjectLoader::LoadFieldsFromTextNode(*offsetLayer, entry.Node());
            }
        }
    });
    if (!loaded) return 0;

    auto mover = std::make_shared<OffsetLayerMoverConfig>();
    mover->Name = "digger";
    mover->LayerCost = 40;
    mover->TerrainCosts.Add("Clear", TerrainCostEntry{100, 100});
    std::vector<std::shared_ptr<ComponentConfig>> configs{std::make_shared<WorldCellMapConfig>(),
                                                          std::make_shared<ElevatedCellLayerConfig>(),
                                                          std::make_shared<FootprintSectionLayerConfig>(), offsetLayer};
    configs.insert(configs.end(), areas.begin(), areas.end());
    configs.push_back(mover);
    Veltor::Testing::CellData cells;
    cells.heightOf = [](int32_t u, int32_t v) { return static_cast<uint8_t>((u * 5 + v * 3) % 9); };
    cells.tileOf = [](int32_t u, int32_t v) { return TerrainTileRef((u + v) % 4 == 0 ? 2 : 1, 0); };
    std::unique_ptr<Common::Testing::LayerWorld> world;
    const bool built = Fuzzing::Attempt<Fuzzing::ErrorKinds<ContentError>>([&] {
        world = std::make_unique<Common::Testing::LayerWorld>(EntityDescriptor::FromConfigs("world", configs), MapSize,
                                                              cells);
        world->world->LoadComplete();
    });
    if (!built) return 0;

    for (const CustomMovementLayer* layer : std::initializer_list<const CustomMovementLayer*>{
             &world->Get<ElevatedCellLayer>(), &world->Get<FootprintSectionLayer>(), &world->Get<OffsetHeightLayer>()})
        AskEveryCell(*layer, *mover);
    auto& spans = world->Get<ElevatedCellLayer>();
    std::vector<PackedCell> around;
    for (int32_t y = -2; y < MapSize + 2; ++y)
        for (int32_t x = -2; x < MapSize + 2; ++x) around.push_back(PackedCell(x, y, static_cast<uint8_t>(x & 7)));
    spans.OpenCells(around);
    spans.CloseCells(around);
    return 0;
}
