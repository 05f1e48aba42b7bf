/*
 * Creates the replay overlay from its settings and describes those settings by name, on top of the
 * ones that come with the conditional base type.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/ReplayOverlayConfig.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/ReplayOverlay.h"

namespace Veltor::Common {

std::unique_ptr<Object> ReplayOverlayConfig::Create(EntityInitContext& context) const {
    return std::make_unique<ReplayOverlay>(context, *this);
}

const TypeInfo& ReplayOverlayConfig::StaticType() {
    using C = ReplayOverlayConfig;
    // The marker records that these settings depend on a sprite body's settings, which matches the
    // constructor of ReplayOverlay: it looks up the body at once and takes the image name from it.
    // A new setting needs its own Field entry here to be part of the description.
    static const TypeInfo& info = TypeInfo::Describe<C>("ReplayOverlayConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Marker(DependsOnConfig::Of<SpriteBodyConfig>())
                                      .Field("Sequence", &C::Sequence)
                                      .Field("Palette", &C::Palette)
                                      .Field("Offset", &C::Offset)
                                      .Field("IsPlayerPalette", &C::IsPlayerPalette)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
