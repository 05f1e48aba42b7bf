/*
 * Describes the capture and return settings to the type system, and builds the ownership component
 * from them for each entity.
 */
#include "Veltor.Mods.Yarv2/Carrying/OccupantOwnershipConfig.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Mods.Yarv2/Carrying/CarrierHoldConfig.h"
#include "Veltor.Mods.Yarv2/Carrying/OccupantOwnership.h"

namespace Veltor::Yarv2 {

// The component keeps a pointer to this configuration, not a copy, so the configuration must
// outlive every component created here.
std::unique_ptr<Object> OccupantOwnershipConfig::Create(EntityInitContext& context) const {
    return std::make_unique<OccupantOwnership>(context.Entity(), *this);
}

const TypeInfo& OccupantOwnershipConfig::StaticType() {
    using C = OccupantOwnershipConfig;
    // Each string is the name its member is registered under, so renaming a member alone leaves
    // that name unchanged. The dependency marker matches the component's constructor, which throws
    // when the entity has no carrier hold.
    static const TypeInfo& info = TypeInfo::Describe<C>("OccupantOwnershipConfig")
                                      .Base<ComponentConfig>()
                                      .Marker(DependsOnConfig::Of<CarrierHoldConfig>())
                                      .Field("CaptureNotification", &C::CaptureNotification)
                                      .Field("RevertNotification", &C::RevertNotification)
                                      .Field("CaptureSounds", &C::CaptureSounds)
                                      .Field("RevertSounds", &C::RevertSounds)
                                      .Field("SoundsIgnoreVisibility", &C::SoundsIgnoreVisibility)
                                      .Field("SoundVolume", &C::SoundVolume)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Yarv2
