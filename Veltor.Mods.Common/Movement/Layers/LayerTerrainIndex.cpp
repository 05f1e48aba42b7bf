/*
 * Translates between terrain type names and their positions in the tile set of a map's rules.
 */
#include "Veltor.Mods.Common/Movement/Layers/LayerTerrainIndex.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Common {

uint8_t LayerTerrainIndex(const GridMap& map, std::string_view typeName, std::string_view user) {
    if (map.Rules() == nullptr)
        throw ContentError(fmt::format("The map has no rules, so {} finds no terrain type '{}'.", user, typeName));
    const MapTileSet& tiles = map.Rules()->TileSet();
    const auto types = tiles.TerrainTypes();
    // 255 is no terrain at all.
    for (std::size_t i = 0; i < types.size() && i < 255; ++i)
        if (types[i].Type == typeName) return static_cast<uint8_t>(i);
    throw ContentError(fmt::format("The tile set {} has no terrain type '{}' for {}.", tiles.Id(), typeName, user));
}

std::vector<std::string> TerrainTypeNames(const GridMap& map) {
    std::vector<std::string> names;
    // A map without rules gives an empty list here instead of an error.
    if (map.Rules() != nullptr)
        for (const TerrainTypeRecord& type : map.Rules()->TileSet().TerrainTypes()) names.push_back(type.Type);
    return names;
}

} // namespace Veltor::Common
