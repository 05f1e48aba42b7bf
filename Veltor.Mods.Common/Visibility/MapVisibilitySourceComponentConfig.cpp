/*
 * Creates the map-wide source component from its settings and describes those settings to the type
 * system, on top of the ones of the conditional base.
 */
#include "Veltor.Mods.Common/Visibility/MapVisibilitySourceComponentConfig.h"

#include "Veltor.Mods.Common/Visibility/MapVisibilitySourceComponent.h"

namespace Veltor::Common {

std::unique_ptr<Object> MapVisibilitySourceComponentConfig::Create(EntityInitContext&) const {
    // The component gets these settings by reference and reads ValidRelations through Config()
    // each time it tests a participant.
    return std::make_unique<MapVisibilitySourceComponent>(*this);
}

const TypeInfo& MapVisibilitySourceComponentConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<MapVisibilitySourceComponentConfig>("MapVisibilitySourceComponentConfig")
            .Base<ConditionalComponentConfig>()
            .Field("ValidRelations", &MapVisibilitySourceComponentConfig::ValidRelations)
            .Field("VisionKind", &MapVisibilitySourceComponentConfig::VisionKind)
            .Creatable();
    return info;
}

} // namespace Veltor::Common
