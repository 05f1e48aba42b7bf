/*
 * Connects the settings to the component they configure: the constructor fills in the default body
 * name, Create makes the component from the settings, and StaticType describes their fields under
 * the names used in the data.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/AnimationWhileNotifiedConfig.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimationConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/AnimationWhileNotified.h"

namespace Veltor::Common {

// Set here and not in the header, so that the header need not include BodyAnimationConfig.
AnimationWhileNotifiedConfig::AnimationWhileNotifiedConfig() : BodyName(BodyAnimationConfig::DefaultBodyName) {}

std::unique_ptr<Object> AnimationWhileNotifiedConfig::Create(EntityInitContext& context) const {
    return std::make_unique<AnimationWhileNotified>(context, *this);
}

const TypeInfo& AnimationWhileNotifiedConfig::StaticType() {
    using C = AnimationWhileNotifiedConfig;
    // Described on the first call and shared by later ones; each string has to match its key in
    // the data.
    static const TypeInfo& info = TypeInfo::Describe<C>("AnimationWhileNotifiedConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Marker(DependsOnConfig::Of<BodyAnimationConfig>())
                                      .Field("SequenceName", &C::SequenceName)
                                      .Field("BodyName", &C::BodyName)
                                      .Field("KindMask", &C::KindMask)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
