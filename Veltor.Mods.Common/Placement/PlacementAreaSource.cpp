/*
 * Describes the component and its config to the type system and builds the one from the other;
 * whether it is enabled comes from ConditionalComponent.
 */
#include "Veltor.Mods.Common/Placement/PlacementAreaSource.h"

namespace Veltor::Common {

std::unique_ptr<Object> PlacementAreaSourceConfig::Create(EntityInitContext&) const {
    return std::make_unique<PlacementAreaSource>(this);
}

const TypeInfo& PlacementAreaSourceConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PlacementAreaSourceConfig>("PlacementAreaSourceConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("AreaKinds", &PlacementAreaSourceConfig::AreaKinds)
                                      .Creatable();
    return info;
}

// The config is borrowed and read again on each AreaKinds call while enabled, so it must outlive
// the component.
PlacementAreaSource::PlacementAreaSource(const PlacementAreaSourceConfig* config)
    : ConditionalComponent(config), config_(config) {}

const TypeInfo& PlacementAreaSource::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<PlacementAreaSource>("PlacementAreaSource").Base<ConditionalComponent>();
    return info;
}

} // namespace Veltor::Common
