/*
 * Builds the mounted attack component from its settings and describes those settings for the type
 * system. The mount and weapon names are not compared with the entity here: the component does
 * that, throwing on an unmatched mount and staying idle on an unmatched weapon.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/MountedAttackSequenceConfig.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMountConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/MountedAttackSequence.h"

namespace Veltor::Common {

// The component keeps the address of these settings, so they must outlive it.
std::unique_ptr<Object> MountedAttackSequenceConfig::Create(EntityInitContext& context) const {
    return std::make_unique<MountedAttackSequence>(context, *this);
}

const TypeInfo& MountedAttackSequenceConfig::StaticType() {
    using C = MountedAttackSequenceConfig;
    // The mounted animation is a dependency because the component's constructor searches for it,
    // while weapons are searched for later, in OnCreated.
    static const TypeInfo& info = TypeInfo::Describe<C>("MountedAttackSequenceConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Marker(DependsOnConfig::Of<MountedAnimationConfig>())
                                      .Marker(OrderAfterConfig::Of<WeaponMountConfig>())
                                      .Field("WeaponName", &C::WeaponName)
                                      .Field("MountName", &C::MountName)
                                      .Field("Sequence", &C::Sequence)
                                      .Field("Delay", &C::Delay)
                                      .Field("TriggerOn", &C::TriggerOn)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
