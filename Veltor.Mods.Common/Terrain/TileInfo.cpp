/*
 * Describes the tile record's fields by name so that TypedObjectLoader can fill them from a tile
 * entry.
 */
#include "Veltor.Mods.Common/Terrain/TileInfo.h"

#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

// TerrainIndex is set by TileTemplate::ReadTileInfo after the loader has run. The description is
// built on the first call, and later calls return the same one.
const TypeInfo& TileInfo::StaticType() {
    // The terrain index comes from the entry's value text.
    static const TypeInfo& info = TypeInfo::Describe<TileInfo>("TileInfo")
                                      .Field("TerrainIndex", &TileInfo::TerrainIndex, FieldOptions::NotSerialized())
                                      .Field("LowColor", &TileInfo::LowColor)
                                      .Field("HighColor", &TileInfo::HighColor)
                                      .Field("Height", &TileInfo::Height)
                                      .Field("RampType", &TileInfo::RampType);
    return info;
}

} // namespace Veltor::Common
