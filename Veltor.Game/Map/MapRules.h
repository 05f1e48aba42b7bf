#pragma once

// The rule set built for one map, as far as the map itself reads it. The
// content's rule sets implement it.

namespace Veltor {

class MapTileSet;

class MapRules {
public:
    virtual ~MapRules() = default;

    virtual const MapTileSet& TileSet() const = 0;

protected:
    MapRules() = default;
    MapRules(const MapRules&) = default;
    MapRules& operator=(const MapRules&) = default;
};

} // namespace Veltor
