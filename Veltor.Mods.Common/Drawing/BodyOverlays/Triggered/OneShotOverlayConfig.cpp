/*
 * Creates the one-shot overlay from its settings and describes those settings by name, together
 * with their dependence on a sprite body's settings.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/OneShotOverlayConfig.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/OneShotOverlay.h"

namespace Veltor::Common {

std::unique_ptr<Object> OneShotOverlayConfig::Create(EntityInitContext& context) const {
    return std::make_unique<OneShotOverlay>(context, *this);
}

const TypeInfo& OneShotOverlayConfig::StaticType() {
    using C = OneShotOverlayConfig;
    // Each text key is tied to a member by pointer: renaming the member in C++ leaves the key as
    // it is, while editing the text changes the name the setting is known by.
    static const TypeInfo& info = TypeInfo::Describe<C>("OneShotOverlayConfig")
                                      .Base<ComponentConfig>()
                                      .Marker(DependsOnConfig::Of<SpriteBodyConfig>())
                                      .Field("Sequence", &C::Sequence)
                                      .Field("Palette", &C::Palette)
                                      .Field("Offset", &C::Offset)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
