/*
 * Builds the flash overlay component from its settings and describes the settings type, with its
 * one configurable field, the first time it is asked for.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Weapons/WeaponFlashOverlayConfig.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Weapons/WeaponFlashOverlay.h"

namespace Veltor::Common {

std::unique_ptr<Object> WeaponFlashOverlayConfig::Create(EntityInitContext& context) const {
    return std::make_unique<WeaponFlashOverlay>(context, *this);
}

const TypeInfo& WeaponFlashOverlayConfig::StaticType() {
    using C = WeaponFlashOverlayConfig;
    // The marker makes these settings depend on the sprite body's, because the component's
    // constructor throws for an entity that has none.
    static const TypeInfo& info = TypeInfo::Describe<C>("WeaponFlashOverlayConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Marker(DependsOnConfig::Of<SpriteBodyConfig>())
                                      .Field("IgnoreBarrelOffset", &C::IgnoreBarrelOffset)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
