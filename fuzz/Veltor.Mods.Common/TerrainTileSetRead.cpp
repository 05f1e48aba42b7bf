// Bytes as a terrain tile set file. Only the documented errors may come out:
// KeyNotFoundError for a missing top-level entry, ContentError for the set's
// and its templates' faults, OverflowError for a template of more than int32
// tiles, and the parser's and loader's errors. A set that reads answers for
// every tile of its templates: the stored record, the terrain index it
// resolves to, and the same index through the map's tile view.

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Terrain/TerrainTileSet.h"
#include "Veltor.Mods.Common/Terrain/TileInfo.h"

#include "FuzzSupport.h"
#include "TestSupport/Content/MemoryFileSystem.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

namespace {

using namespace Veltor;
using Fuzzing::Check;

using TileSetErrors = Fuzzing::AnyOf<Fuzzing::DataTreeErrors, Fuzzing::ErrorKinds<KeyNotFoundError>>;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzzing::SilenceLogs();
    Veltor::Testing::MemoryFileSystem files{
        {"tilesets/fuzz.yaml", std::string(reinterpret_cast<const char*>(data), size)}};
    std::unique_ptr<Common::TerrainTileSet> set;
    if (!Fuzzing::Attempt<TileSetErrors>(
            [&] { set = std::make_unique<Common::TerrainTileSet>(files, "tilesets/fuzz.yaml"); }))
        return 0;
    Check(!set->TerrainTypes().empty() && set->TerrainTypes().size() <= Common::TerrainTileSet::MaximumTerrainTypes);
    Check(set->DefaultTerrainIndex() < set->TerrainTypes().size());
    for (const auto& [id, tileTemplate] : set->Templates()) {
        Check(tileTemplate->TemplateId == id);
        const int32_t tiles = std::min(tileTemplate->TileCount(), 256);
        for (int32_t index = 0; index < tiles; ++index) {
            const TerrainTileRef tile(id, static_cast<uint8_t>(index));
            if (set->TileInfoOf(tile) == nullptr) continue;
            const uint8_t terrain = set->TerrainIndexOfTile(tile);
            Check(terrain < set->TerrainTypes().size());
            TerrainTileInfo info;
            Check(set->TryGetTileInfo(tile, info));
            Check(info.TerrainTypeIndex == terrain);
        }
    }
    if (!set->Templates().Empty()) (void)set->DefaultTile();
    return 0;
}
