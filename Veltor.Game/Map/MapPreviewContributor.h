#pragma once

// Implemented by rule components that paint cells of the map preview over
// the terrain colours: an entity placed on the map (its footprint, say) or
// the rule set's world descriptor (map-wide features).

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/MapCoord.h"

#include <string_view>
#include <vector>

namespace Veltor {

class EntityInitValues;
class GridMap;
class TypeInfo;

// One painted cell; a colour of alpha 0 leaves the terrain colours.
struct MapPreviewCell {
    MapCoord Coord;
    ArgbColor Colour;
};

class MapPreviewContributor {
public:
    virtual ~MapPreviewContributor() = default;

    // Appends the cells this contributor paints for an entity of the named
    // descriptor; `inits` describes the placed entity, null for the world
    // descriptor.
    virtual void AddPreviewCells(const GridMap& map, std::string_view descriptorName, const EntityInitValues* inits,
                                 std::vector<MapPreviewCell>& cells) const = 0;

    static const TypeInfo& StaticType();

protected:
    MapPreviewContributor() = default;
    MapPreviewContributor(const MapPreviewContributor&) = default;
    MapPreviewContributor& operator=(const MapPreviewContributor&) = default;
};

} // namespace Veltor
