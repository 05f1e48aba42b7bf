/*
 * Creates the ranged sight component from its settings and describes those settings to the type
 * system.
 */
#include "Veltor.Mods.Common/Visibility/RangeVisibilitySourceComponentConfig.h"

#include "Veltor.Mods.Common/Visibility/RangeVisibilitySourceComponent.h"

namespace Veltor::Common {

std::unique_ptr<Object> RangeVisibilitySourceComponentConfig::Create(EntityInitContext&) const {
    return std::make_unique<RangeVisibilitySourceComponent>(*this);
}

// ValidRelations has no entry here because the member belongs to a base class, though the
// constructor of these settings sets it to 4.
const TypeInfo& RangeVisibilitySourceComponentConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<RangeVisibilitySourceComponentConfig>("RangeVisibilitySourceComponentConfig")
            .Base<RelationVisibilitySourceConfig>()
            .Field("VisionKind", &RangeVisibilitySourceComponentConfig::VisionKind)
            .Creatable();
    return info;
}

} // namespace Veltor::Common
