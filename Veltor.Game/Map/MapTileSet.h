#pragma once

// What a map needs of the terrain tile set its rules use: the set's id, the
// tile that blank maps and unknown tiles get, and the information of each
// tile. The rules' tile set implements it.

#include "Veltor.Game/Map/TerrainTileInfo.h"
#include "Veltor.Game/Map/TerrainTileRef.h"

#include <string>

namespace Veltor {

class MapTileSet {
public:
    virtual ~MapTileSet() = default;

    virtual const std::string& Id() const = 0;
    virtual TerrainTileRef DefaultTile() const = 0;
    // False (info untouched) when the set does not know the tile.
    virtual bool TryGetTileInfo(TerrainTileRef tile, TerrainTileInfo& info) const = 0;

protected:
    MapTileSet() = default;
    MapTileSet(const MapTileSet&) = default;
    MapTileSet& operator=(const MapTileSet&) = default;
};

} // namespace Veltor
