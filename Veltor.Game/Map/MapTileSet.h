#pragma once

// What a map needs of the terrain tile set its rules use: the set's id, the
// tile that blank maps and unknown tiles get, the information of each tile,
// and how the map preview shades heights. The rules' tile set implements it.

#include "Veltor.Game/Map/TerrainTileInfo.h"
#include "Veltor.Game/Map/TerrainTileRef.h"
#include "Veltor.Game/Map/TerrainTypeRecord.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class MapTileSet {
public:
    virtual ~MapTileSet() = default;

    virtual const std::string& Id() const = 0;
    virtual TerrainTileRef DefaultTile() const = 0;
    // False (info untouched) when the set does not know the tile.
    virtual bool TryGetTileInfo(TerrainTileRef tile, TerrainTileInfo& info) const = 0;
    // The factors the preview multiplies colours by at height 0 and at the
    // grid's maximum height (blended linearly between); 1 leaves them.
    virtual float LowHeightBrightness() const { return 1.0f; }
    virtual float HighHeightBrightness() const { return 1.0f; }
    // The terrain types in index order; none by default.
    virtual std::span<const TerrainTypeRecord> TerrainTypes() const { return {}; }
    // The name of a terrain type (what rules list terrain by, such as the
    // buildable terrain of placement rules); empty for an index the set does
    // not know.
    virtual std::string_view TerrainTypeName(uint8_t terrainTypeIndex) const {
        (void)terrainTypeIndex;
        return {};
    }
    // The kinds of target that ground of the terrain type counts as, for
    // weapons aiming at the terrain; none by default.
    virtual std::vector<std::string> TerrainTargetTypes(uint8_t terrainTypeIndex) const {
        (void)terrainTypeIndex;
        return {};
    }
    // The kinds of cell mark (scorches, craters) that ground of the terrain
    // type takes, in order of preference; none by default.
    virtual std::vector<std::string> TerrainAcceptedMarks(uint8_t terrainTypeIndex) const {
        (void)terrainTypeIndex;
        return {};
    }

protected:
    MapTileSet() = default;
    MapTileSet(const MapTileSet&) = default;
    MapTileSet& operator=(const MapTileSet&) = default;
};

} // namespace Veltor
