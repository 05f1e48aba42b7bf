/*
 * Builds the frozen image renderer without passing it the context or the configuration, since the
 * renderer holds no state and finds the viewer and layer on each draw.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/Visibility/FrozenImageRendererConfig.h"

#include "Veltor.Mods.Common/Drawing/Bodies/Visibility/FrozenImageRenderer.h"

namespace Veltor::Common {

std::unique_ptr<Object> FrozenImageRendererConfig::Create(EntityInitContext&) const {
    return std::make_unique<FrozenImageRenderer>();
}

const TypeInfo& FrozenImageRendererConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<FrozenImageRendererConfig>("FrozenImageRendererConfig").Base<ComponentConfig>().Creatable();
    return info;
}

} // namespace Veltor::Common
