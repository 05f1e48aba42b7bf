/*
 * Sets up a ranged source whose kind follows VisionKind; the registering itself is done by the
 * base classes.
 */
#include "Veltor.Mods.Common/Visibility/RangeVisibilitySourceComponent.h"

#include "Veltor.Mods.Common/Visibility/SightSourceKind.h"

namespace Veltor::Common {

// The config_ pointer keeps the settings under their own type, so they must outlive the component.
RangeVisibilitySourceComponent::RangeVisibilitySourceComponent(const RangeVisibilitySourceComponentConfig& config)
    : RelationVisibilitySource(config, SightSourceKind(config.VisionKind)), config_(&config) {}

const TypeInfo& RangeVisibilitySourceComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<RangeVisibilitySourceComponent>("RangeVisibilitySourceComponent")
                                      .Base<RelationVisibilitySource>();
    return info;
}

} // namespace Veltor::Common
