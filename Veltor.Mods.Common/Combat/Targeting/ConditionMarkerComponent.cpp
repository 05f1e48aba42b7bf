/*
 * Answers whether an entity has at least one enabled marker and describes the marker type to the
 * type system.
 */
#include "Veltor.Mods.Common/Combat/Targeting/ConditionMarkerComponent.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

bool ConditionMarkerComponent::HasEnabledMarker(const SimEntity& entity) {
    for (const ConditionMarkerComponent& marker : entity.All<ConditionMarkerComponent>())
        if (!marker.IsDisabled()) return true;
    // An entity without markers skips the loop and ends here too, just like one whose markers are
    // all disabled.
    return false;
}

const TypeInfo& ConditionMarkerComponent::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ConditionMarkerComponent>("ConditionMarkerComponent").Base<ConditionalComponent>();
    return info;
}

} // namespace Veltor::Common
