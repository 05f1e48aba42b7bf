/*
 * Fills a resource kind's look from a text node: the constructor hands itself to the typed loader,
 * which sets the members by the fields StaticType lists. A member added to the struct must be
 * listed there too, or a node cannot set it.
 */
#include "Veltor.Mods.Common/Drawing/Terrain/ResourceKindVisual.h"

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

ResourceKindVisual::ResourceKindVisual(const TextNode& node) { TypedObjectLoader::LoadFieldsFromTextNode(*this, node); }

const TypeInfo& ResourceKindVisual::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ResourceKindVisual>("ResourceKindVisual")
                                      .Field("Image", &ResourceKindVisual::Image)
                                      .Field("Variants", &ResourceKindVisual::Variants)
                                      .Field("Palette", &ResourceKindVisual::Palette)
                                      .Field("DisplayName", &ResourceKindVisual::DisplayName);
    return info;
}

} // namespace Veltor::Common
