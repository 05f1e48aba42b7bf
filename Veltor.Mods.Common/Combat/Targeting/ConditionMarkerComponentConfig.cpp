/*
 * Turns the marker settings into a runtime marker and describes the settings type as creatable.
 */
#include "Veltor.Mods.Common/Combat/Targeting/ConditionMarkerComponentConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Targeting/ConditionMarkerComponent.h"

namespace Veltor::Common {

// The init context stays unused, since the marker is built from its configuration alone.
std::unique_ptr<Object> ConditionMarkerComponentConfig::Create(EntityInitContext&) const {
    return std::make_unique<ConditionMarkerComponent>(this);
}

const TypeInfo& ConditionMarkerComponentConfig::StaticType() {
    // No field is listed because this class adds none to its conditional base.
    static const TypeInfo& info = TypeInfo::Describe<ConditionMarkerComponentConfig>("ConditionMarkerComponentConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
