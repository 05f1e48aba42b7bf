#include "Veltor.Mods.Common/Terrain/TerrainTypeLookup.h"

#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Common {

uint8_t TerrainIndexByName(const MapTileSet& tileSet, std::string_view name) {
    // 255 means no type, so 0..254 are the indexes a type can have.
    for (int32_t i = 0; i < 255; ++i)
        if (!name.empty() && tileSet.TerrainTypeName(static_cast<uint8_t>(i)) == name) return static_cast<uint8_t>(i);
    throw ContentError(fmt::format("The tile set '{}' has no terrain type '{}'.", tileSet.Id(), name));
}

} // namespace Veltor::Common
