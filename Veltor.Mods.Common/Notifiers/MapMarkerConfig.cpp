/*
 * Builds the map marker from its rules and describes their fields by name.
 */
#include "Veltor.Mods.Common/Notifiers/MapMarkerConfig.h"

#include "Veltor.Mods.Common/Notifiers/MapMarker.h"

namespace Veltor::Common {

// The marker reads durations, names and the notification through a pointer to this configuration
// each time it places a mark, so the configuration must outlive it.
std::unique_ptr<Object> MapMarkerConfig::Create(EntityInitContext&) const { return std::make_unique<MapMarker>(*this); }

// MarkerCommand is a constant and not listed, so the command's name cannot be changed through this
// description. MarkerDuration serves both the effect and the highlight: changing it alters the two
// together.
const TypeInfo& MapMarkerConfig::StaticType() {
    using C = MapMarkerConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("MapMarkerConfig")
                                      .Base<ComponentConfig>()
                                      .Field("NotificationCategory", &C::NotificationCategory)
                                      .Field("NotificationName", &C::NotificationName)
                                      .Field("EffectImage", &C::EffectImage)
                                      .Field("EffectSequence", &C::EffectSequence)
                                      .Field("EffectPalette", &C::EffectPalette)
                                      .Field("EffectPaletteB", &C::EffectPaletteB)
                                      .Field("EffectSettingC", &C::EffectSettingC)
                                      .Field("MarkerDuration", &C::MarkerDuration)
                                      .Field("EffectFlag", &C::EffectFlag)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
