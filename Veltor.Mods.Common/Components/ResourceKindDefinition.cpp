/*
 * Fills a record of terrain, index and density values from a text node and publishes the member
 * list through a type description. The constructor passes the object itself to the shared field
 * loader.
 */
#include "Veltor.Mods.Common/Components/ResourceKindDefinition.h"

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/TypeInfo.h"

namespace Veltor::Common {

ResourceKindDefinition::ResourceKindDefinition(const TextNode& node) { TypedObjectLoader::LoadFieldsFromTextNode(*this, node); }

const TypeInfo& ResourceKindDefinition::StaticType() {
    // Built on the first call and reused afterwards. Each text is tied to a member pointer, so
    // renaming a member leaves the text unchanged.
    static const TypeInfo& info = TypeInfo::Describe<ResourceKindDefinition>("ResourceKindDefinition")
                                      .Field("TerrainKind", &ResourceKindDefinition::TerrainKind)
                                      .Field("AllowedTerrain", &ResourceKindDefinition::AllowedTerrain)
                                      .Field("KindIndex", &ResourceKindDefinition::KindIndex)
                                      .Field("DensityLimit", &ResourceKindDefinition::DensityLimit);
    return info;
}

} // namespace Veltor::Common
