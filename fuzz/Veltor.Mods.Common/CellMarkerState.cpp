// Arbitrary bytes as a saved cell marker state: read into the marker layer
// of a small map, then drawn and mirrored from every painted cell. The text
// is applied or refused whole; no other error is raised, every painted cell
// lies on the map with a type of the colour table.

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Editor/Layers/CellOverlayLayer.h"
#include "Veltor.Mods.Common/Editor/Layers/CellOverlayLayerConfig.h"

#include "FuzzSupport.h"
#include "TestSupport/Worlds/DescriptorMapContent.h"
#include "TestSupport/Worlds/MapFixtures.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace Veltor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static ReadOnlyLookup::Table table = [] {
        ReadOnlyLookup::Table t;
        // A world opened for map editing is made of the editor's descriptor.
        t.Set("editorworld", EntityDescriptor::FromConfigs("editorworld", {}));
        return t;
    }();
    static ReadOnlyLookup lookup(table);
    static Veltor::Testing::DescriptorMapContent content(lookup);
    static SimulationWorld world(Veltor::Testing::LoadTestMap(content, 8, 8, "1,1,6,6"), nullptr,
                                 WorldKind::MapEditing);
    static Common::CellOverlayLayerConfig config;

    Common::CellOverlayLayer layer(world, config);
    if (!layer.ApplySavedText(std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
    layer.RestoreAll(layer.SaveState().Tiles);
    (void)layer.RenderItems();
    for (const auto& [type, cells] : layer.TypeCells()) {
        if (type < 0 || static_cast<std::size_t>(type) >= layer.RenderColours().size()) std::abort();
        for (const auto& entry : cells) {
            if (!world.Map()->Contains(entry.first) || layer.TypeAt(entry.first) != type) std::abort();
            try {
                (void)layer.MirrorCells(entry.first);
            } catch (const DivideByZeroError&) {
                if (layer.SideCount != 0) std::abort();
            }
        }
    }
    return 0;
}
