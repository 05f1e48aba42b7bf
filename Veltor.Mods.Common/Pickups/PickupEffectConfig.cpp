/*
 * Creates the plain effect and lists the settings shared by all kinds. Derived configs name this
 * type as their base and override Create to build their own effect.
 */
#include "Veltor.Mods.Common/Pickups/PickupEffectConfig.h"

#include "Veltor.Mods.Common/Pickups/PickupEffect.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/SequenceReferenceMarker.h"

namespace Veltor::Common {

// The plain effect has ShareFor's unmodified DrawWeight and gives feedback only, which makes it
// usable for a box that grants nothing. It keeps a pointer to this config, so the config must live
// longer.
std::unique_ptr<Object> PickupEffectConfig::Create(EntityInitContext& context) const {
    return std::make_unique<PickupEffect>(context, *this);
}

const TypeInfo& PickupEffectConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PickupEffectConfig>("PickupEffectConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("EffectImage", &PickupEffectConfig::EffectImage)
                                      .Field("EffectSequence", &PickupEffectConfig::EffectSequence)
                                      .Marker(SequenceReferenceMarker{"EffectSequence", "EffectImage", false, true})
                                      .Field("EffectPalette", &PickupEffectConfig::EffectPalette)
                                      .Field("Sound", &PickupEffectConfig::Sound)
                                      .Field("Notification", &PickupEffectConfig::Notification)
                                      .Field("Text", &PickupEffectConfig::Text)
                                      .Field("RequiredEntries", &PickupEffectConfig::RequiredEntries)
                                      .Field("ExcludedTypes", &PickupEffectConfig::ExcludedTypes)
                                      .Field("DrawWeight", &PickupEffectConfig::DrawWeight)
                                      .Field("EarliestFrame", &PickupEffectConfig::EarliestFrame)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
