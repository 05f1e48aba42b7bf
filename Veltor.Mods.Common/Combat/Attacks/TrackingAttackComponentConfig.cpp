/*
 * Ties the tracking attack settings to the component they configure and describes them to the type
 * system.
 */
#include "Veltor.Mods.Common/Combat/Attacks/TrackingAttackComponentConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Attacks/TrackingAttackComponent.h"

namespace Veltor::Common {

std::unique_ptr<Object> TrackingAttackComponentConfig::Create(EntityInitContext& context) const {
    // Each component made here is constructed from this same settings object and from the entity
    // the context supplies.
    return std::make_unique<TrackingAttackComponent>(context.Entity(), *this);
}

const TypeInfo& TrackingAttackComponentConfig::StaticType() {
    // The chain runs once, on the first call. A setting added to the class needs its own Field
    // entry here to be part of the description.
    static const TypeInfo& info = TypeInfo::Describe<TrackingAttackComponentConfig>("TrackingAttackComponentConfig")
                                      .Base<AttackComponentConfig>()
                                      .Field("ScanWhenIdle", &TrackingAttackComponentConfig::ScanWhenIdle)
                                      .Field("KeepReleasedTarget", &TrackingAttackComponentConfig::KeepReleasedTarget)
                                      .Field("MovingTargetMargin", &TrackingAttackComponentConfig::MovingTargetMargin)
                                      .Field("ResupplyEndsAttack", &TrackingAttackComponentConfig::ResupplyEndsAttack)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
