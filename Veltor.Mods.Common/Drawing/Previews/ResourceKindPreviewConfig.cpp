/*
 * Describes the Kind field to the type system, marked as required, and creates the preview from
 * the loaded configuration.
 */
#include "Veltor.Mods.Common/Drawing/Previews/ResourceKindPreviewConfig.h"

#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Previews/ResourceKindPreview.h"

namespace Veltor::Common {

std::unique_ptr<Object> ResourceKindPreviewConfig::Create(EntityInitContext&) const {
    // The preview keeps a pointer to this object and reads Kind through it, so the view PreviewKey
    // returns points into this configuration's string.
    return std::make_unique<ResourceKindPreview>(*this);
}

const TypeInfo& ResourceKindPreviewConfig::StaticType() {
    using C = ResourceKindPreviewConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("ResourceKindPreviewConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Kind", &C::Kind, FieldOptions::RequiredField())
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
