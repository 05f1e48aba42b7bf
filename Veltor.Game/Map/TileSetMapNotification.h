#pragma once

// What a tile set may want to know of a map made outside the editor: a tile
// set that implements this is told of each converted map once its entities
// and participants are in, before unknown tiles are repaired and the map is
// saved. Converters find it by cast; a tile set without it is told nothing.

namespace Veltor {

class GridMap;

class TileSetMapNotification {
public:
    virtual ~TileSetMapNotification() = default;

    virtual void MapConverted(GridMap& map) const = 0;

protected:
    TileSetMapNotification() = default;
    TileSetMapNotification(const TileSetMapNotification&) = default;
    TileSetMapNotification& operator=(const TileSetMapNotification&) = default;
};

} // namespace Veltor
