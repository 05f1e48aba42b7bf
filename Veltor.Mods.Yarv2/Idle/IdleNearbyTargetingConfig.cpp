/*
 * Makes the idle targeting rules known to the type system, with the excluded target types as their
 * own field, and builds one targeting component per Create call, handing it a pointer to this
 * config rather than a copy.
 */
#include "Veltor.Mods.Yarv2/Idle/IdleNearbyTargetingConfig.h"

#include "Veltor.Mods.Yarv2/Idle/IdleNearbyTargeting.h"

namespace Veltor::Yarv2 {

std::unique_ptr<Object> IdleNearbyTargetingConfig::Create(EntityInitContext&) const {
    return std::make_unique<IdleNearbyTargeting>(this);
}

const TypeInfo& IdleNearbyTargetingConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<IdleNearbyTargetingConfig>("IdleNearbyTargetingConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("ExcludedTargetTypes", &IdleNearbyTargetingConfig::ExcludedTargetTypes)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Yarv2
