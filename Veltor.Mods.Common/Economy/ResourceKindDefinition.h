#pragma once

// The rules of one kind of resource that lies on map cells: the terrain type
// its cells take on, the terrain it may lie on, the byte by which the map's
// cell data names it and the greatest density a cell of it holds.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace Veltor {
class MapTileSet;
class TextNode;
class TypeInfo;
}

namespace Veltor::Common {

struct ResourceKindDefinition {
    // The terrain type written into the map's override grid for every cell
    // holding this kind; empty for none.
    std::string TerrainKind;
    // A kind without any allows no terrain at all.
    std::set<std::string> AllowedTerrain;
    uint8_t KindIndex = 0;
    int32_t DensityLimit = 10;

    ResourceKindDefinition() = default;
    // The fields the node gives, the others at their defaults; the typed
    // loader's errors pass out.
    explicit ResourceKindDefinition(const TextNode& node);

    static const TypeInfo& StaticType();
};

// The override byte of the kind's cells: the index of its terrain type in
// the tile set (255, no override, for a kind without one). ContentError
// naming the kind for a terrain type the tile set does not have.
uint8_t ResourceTerrainIndex(const MapTileSet& tileSet, std::string_view kindName, const ResourceKindDefinition& kind);

} // namespace Veltor::Common
