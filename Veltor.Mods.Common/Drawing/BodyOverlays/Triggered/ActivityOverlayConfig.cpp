/*
 * Creates the activity overlay from its settings and describes those settings by name, so that a
 * rule entry can fill them in.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/ActivityOverlayConfig.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/ActivityOverlay.h"

namespace Veltor::Common {

// The component reads Sequence from this config again at every step, so the config must outlive
// it.
std::unique_ptr<Object> ActivityOverlayConfig::Create(EntityInitContext& context) const {
    return std::make_unique<ActivityOverlay>(context, *this);
}

const TypeInfo& ActivityOverlayConfig::StaticType() {
    using C = ActivityOverlayConfig;
    // Field names match the keys of a rule entry, so renaming one changes which entries are
    // accepted.
    static const TypeInfo& info = TypeInfo::Describe<C>("ActivityOverlayConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Marker(DependsOnConfig::Of<SpriteBodyConfig>())
                                      .Field("Sequence", &C::Sequence)
                                      .Field("Palette", &C::Palette)
                                      .Field("Offset", &C::Offset)
                                      .Field("PaletteIsPlayerPalette", &C::PaletteIsPlayerPalette)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
