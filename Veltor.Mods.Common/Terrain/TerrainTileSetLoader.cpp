/*
 * Builds a new TerrainTileSet from the file on every Load call and keeps no cache, so loading one
 * path twice gives two separate objects; a caller that wants to share a set keeps the pointer.
 */
#include "Veltor.Mods.Common/Terrain/TerrainTileSetLoader.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Terrain/TerrainTileSet.h"

namespace Veltor::Common {

const TypeInfo& TerrainTileSetLoader::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TerrainTileSetLoader>("TerrainTileSetLoader").Creatable();
    return info;
}

std::shared_ptr<const TerrainTileSet> TerrainTileSetLoader::Load(const ReadOnlyFileSystem& fileSystem,
                                                                 std::string_view path) const {
    return std::make_shared<const TerrainTileSet>(fileSystem, path);
}

} // namespace Veltor::Common
