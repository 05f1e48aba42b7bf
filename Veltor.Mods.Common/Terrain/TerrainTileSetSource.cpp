/*
 * Replaces the TileSets maker of the makers passed in and leaves the others as they came.
 */
#include "Veltor.Mods.Common/Terrain/TerrainTileSetSource.h"

#include "Veltor.Mods.Common/Terrain/TerrainTileSet.h"
#include "Veltor.Mods.Common/Terrain/TerrainTileSetLoader.h"

namespace Veltor::Common {

RuleSetMakers WithTerrainTileSets(RuleSetMakers makers) {
    makers.TileSets = [](const ReadOnlyFileSystem& files,
                         const std::string& file) -> std::shared_ptr<const MapTileSet> {
        // The loader holds no state, so a temporary one for each file is enough.
        return TerrainTileSetLoader().Load(files, file);
    };
    return makers;
}

} // namespace Veltor::Common
