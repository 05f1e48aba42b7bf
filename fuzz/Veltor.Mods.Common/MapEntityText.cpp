// Arbitrary bytes as the placed entities of a map opened in the map editor:
// the text is parsed, then the editor world is built and shown, which files
// every entity in the placed-entity registry. Either every entity becomes a
// record, found at each of its footprint cells on the map and saved back
// under its name, or the load is a ContentError and the registry stays
// empty. An entity placed off the map (a map made smaller keeps them) is
// kept and saved, but no cell of the map leads to it.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Mods.Common/Editor/Layers/MapEntityRegistry.h"

#include "FuzzSupport.h"
#include "Veltor.Mods.Common/Editor/MapEntityWorld.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace Veltor;
using Fuzzing::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Text the data-tree parser refuses never reaches the editor.
    if (!Fuzzing::Attempt<Fuzzing::DataTreeErrors>(
            [&] { (void)ParseTextString(text, SharedText(std::string("entities")), true); }))
        return 0;

    Common::Testing::MapEntityWorld world(text);
    const Common::MapEntityRegistry& registry = *world.registry;
    try {
        world.Show();
    } catch (const ContentError&) {
        Check(registry.Records().empty());
        return 0;
    }
    std::size_t placed = 0;
    for (const TextEntry& entry : world.Map().EntityEntries.Entries())
        if (entry.Key()) ++placed;
    Check(registry.Records().size() == placed);
    for (const auto& record : registry.Records())
        for (PackedCell cell : registry.FootprintCells(*record)) {
            if (!world.Map().Contains(cell)) continue;
            const auto here = registry.RecordsAtCell(cell);
            Check(std::find(here.begin(), here.end(), record.get()) != here.end());
        }
    Check(registry.SaveDefinitions().size() == placed);
    return 0;
}
