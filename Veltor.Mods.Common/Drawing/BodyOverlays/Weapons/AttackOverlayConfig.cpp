/*
 * Creates the attack overlay from its settings and lists the fields that rules may set. The
 * component keeps a pointer to this config and reads it at each notice and tick, so the config
 * must outlive the entities made from it.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Weapons/AttackOverlayConfig.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Weapons/AttackOverlay.h"

namespace Veltor::Common {

std::unique_ptr<Object> AttackOverlayConfig::Create(EntityInitContext& context) const {
    return std::make_unique<AttackOverlay>(context, *this);
}

// Each string is the key under which rules set the member beside it. The marker declares the
// sprite body that the component's constructor looks up.
const TypeInfo& AttackOverlayConfig::StaticType() {
    using C = AttackOverlayConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("AttackOverlayConfig")
                                      .Base<ComponentConfig>()
                                      .Marker(DependsOnConfig::Of<SpriteBodyConfig>())
                                      .Field("WeaponName", &C::WeaponName)
                                      .Field("Sequence", &C::Sequence)
                                      .Field("Palette", &C::Palette)
                                      .Field("IsPlayerPalette", &C::IsPlayerPalette)
                                      .Field("OverlayFlag", &C::OverlayFlag)
                                      .Field("Delay", &C::Delay)
                                      .Field("TriggerOn", &C::TriggerOn)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
