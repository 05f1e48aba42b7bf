// Arbitrary bytes as data-tree text of the sight overlay ("Sight") and a
// cell decoration layer ("Decorations"). The text loads into the
// configurations or is refused with the data-tree errors (initial
// decorations that do not parse are ContentErrors); then the overlay and
// the layer are built over a small map (without sprite sequences) or are
// refused with their documented errors: ArgumentError and
// IndexOutOfRangeError for the overlay's lists, ContentError for a negative
// effect offset. Nothing else may raise.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Drawing/Terrain/CellDecorationLayerConfig.h"
#include "Veltor.Mods.Common/Drawing/Terrain/CellDecorationSpriteLayer.h"
#include "Veltor.Mods.Common/Drawing/Terrain/SightOverlay.h"
#include "Veltor.Mods.Common/Drawing/Terrain/SightOverlayConfig.h"

#include "FuzzSupport.h"
#include "TestSupport/Worlds/DescriptorMapContent.h"
#include "TestSupport/Worlds/MapFixtures.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

using namespace Veltor;
using namespace Veltor::Common;

namespace {

struct SmallWorld {
    SmallWorld() {
        table.Set("world", EntityDescriptor::FromConfigs("world", {}));
        descriptors = std::make_unique<ReadOnlyLookup>(table);
        content = std::make_unique<Veltor::Testing::DescriptorMapContent>(*descriptors);
        world = std::make_unique<SimulationWorld>(Veltor::Testing::LoadTestMap(*content, 8, 8, "0,0,8,8"), nullptr,
                                                  WorldKind::Match);
    }
    ReadOnlyLookup::Table table;
    std::unique_ptr<ReadOnlyLookup> descriptors;
    std::unique_ptr<Veltor::Testing::DescriptorMapContent> content;
    std::unique_ptr<SimulationWorld> world;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    static SmallWorld small;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    SightOverlayConfig sight;
    CellDecorationLayerConfig decorations;
    const bool loaded = Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] {
        for (const TextEntry& entry : ParseTextString(text, "fuzz", true)) {
            const std::string_view key = entry.Key().View();
            if (key == "Sight") TypedObjectLoader::LoadFieldsFromTextNode(sight, entry.Node());
            if (key == "Decorations") TypedObjectLoader::LoadFieldsFromTextNode(decorations, entry.Node());
        }
    });
    if (!loaded) return 0;
    Fuzzing::Attempt<Fuzzing::ErrorKinds<ArgumentError, IndexOutOfRangeError>>([&] {
        SightOverlay overlay(*small.world, sight, nullptr);
        overlay.Dispose();
    });
    Fuzzing::Attempt<Fuzzing::ErrorKinds<ContentError>>([&] {
        CellDecorationSpriteLayer layer(*small.world, decorations, nullptr);
        for (const auto& [cell, initial] : decorations.InitialDecorations) layer.AddAtCell(cell);
        layer.ApplyPending();
        layer.Dispose();
    });
    return 0;
}
