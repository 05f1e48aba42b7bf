/*
 * Builds a rules record from a text node and describes its four members by name, so the loading
 * itself stays in TypedObjectLoader.
 */
#include "Veltor.Mods.Common/Components/ResourceKindSpec.h"

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/TypeInfo.h"

namespace Veltor::Common {

// Members already hold their initial values here, because the loader runs in the constructor body.
ResourceKindSpec::ResourceKindSpec(const TextNode& node) { TypedObjectLoader::LoadFieldsFromTextNode(*this, node); }

// A member without a Field call here is absent from the description, so a new one needs its own
// line.
const TypeInfo& ResourceKindSpec::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ResourceKindSpec>("ResourceKindSpec")
                                      .Field("TerrainKind", &ResourceKindSpec::TerrainKind)
                                      .Field("AllowedTerrain", &ResourceKindSpec::AllowedTerrain)
                                      .Field("KindIndex", &ResourceKindSpec::KindIndex)
                                      .Field("DensityLimit", &ResourceKindSpec::DensityLimit);
    return info;
}

} // namespace Veltor::Common
