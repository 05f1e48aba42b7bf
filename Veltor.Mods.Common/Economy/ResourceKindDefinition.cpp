/*
 * Loads a resource kind from its config node by way of the fields StaticType registers, and
 * translates its terrain type name into an index of a given tile set. The name is not checked
 * while loading, since that takes a tile set, so a wrong one shows up only in
 * ResourceTerrainIndex.
 */
#include "Veltor.Mods.Common/Economy/ResourceKindDefinition.h"

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

namespace Veltor::Common {

ResourceKindDefinition::ResourceKindDefinition(const TextNode& node) {
    TypedObjectLoader::LoadFieldsFromTextNode(*this, node);
}

const TypeInfo& ResourceKindDefinition::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ResourceKindDefinition>("ResourceKindDefinition")
                                      .Field("TerrainKind", &ResourceKindDefinition::TerrainKind)
                                      .Field("AllowedTerrain", &ResourceKindDefinition::AllowedTerrain)
                                      .Field("KindIndex", &ResourceKindDefinition::KindIndex)
                                      .Field("DensityLimit", &ResourceKindDefinition::DensityLimit);
    return info;
}

// The search covers 0 to 254, because 255 already means no override. If two indices carry the same
// name, the lower one is returned.
uint8_t ResourceTerrainIndex(const MapTileSet& tileSet, std::string_view kindName, const ResourceKindDefinition& kind) {
    if (kind.TerrainKind.empty()) return 255;
    // The set's own names decide, so sets that keep no type records answer
    // too.
    for (int32_t i = 0; i < 255; ++i)
        if (tileSet.TerrainTypeName(static_cast<uint8_t>(i)) == kind.TerrainKind) return static_cast<uint8_t>(i);
    throw ContentError(fmt::format("The resource kind '{}' names the terrain type '{}', which the tile set '{}' does "
                                   "not have.",
                                   kindName, kind.TerrainKind, tileSet.Id()));
}

} // namespace Veltor::Common
