/*
 * Holds the checks and the type description for the damage overlay's settings and creates the
 * component from them. An offset that the entity could not apply is rejected when the rules are
 * loaded, before any component is made from them.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/DamageOverlayConfig.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimationConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/DamageOverlay.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameConfig.h"

#include <fmt/format.h>

namespace Veltor::Common {

// Set here because the default belongs to BodyAnimationConfig, which the header does not include;
// the other defaults stand beside their fields.
DamageOverlayConfig::DamageOverlayConfig() : Sequence(BodyAnimationConfig::DefaultSequence) {}

void DamageOverlayConfig::RuleSetLoaded(const RuleSet&, const RuleSetHookOwner& owner) {
    // A zero offset needs no frame to turn it, and an owner without a descriptor gives nothing to
    // check.
    if (Offset == Int3Offset::Zero || owner.Descriptor == nullptr) return;
    // DamageOverlay::Created quietly leaves the offset out when it finds no model frame, so this
    // is where the mistake is reported. An offset of 0,0,128 gives a message ending in
    // "DamageOverlay.Offset 0,0,128 needs a model frame."
    if (!owner.Descriptor->HasConfig<ModelFrameConfig>())
        throw ContentError(fmt::format("{}: DamageOverlay.Offset {},{},{} needs a model frame.",
                                       owner.Descriptor->Name(), Offset.X, Offset.Y, Offset.Z));
}

std::unique_ptr<Object> DamageOverlayConfig::Create(EntityInitContext& context) const {
    return std::make_unique<DamageOverlay>(context, *this);
}

const TypeInfo& DamageOverlayConfig::StaticType() {
    using C = DamageOverlayConfig;
    // The hook is declared as an interface beside the base, in line with the class's second
    // parent.
    static const TypeInfo& info = TypeInfo::Describe<C>("DamageOverlayConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<RuleSetLoadedHook>()
                                      .Marker(DependsOnConfig::Of<SpriteBodyConfig>())
                                      .Field("Image", &C::Image)
                                      .Field("Sequence", &C::Sequence)
                                      .Field("FollowSequence", &C::FollowSequence)
                                      .Field("EndSequence", &C::EndSequence)
                                      .Field("Palette", &C::Palette)
                                      .Field("DamageTypes", &C::DamageTypes)
                                      .Field("Offset", &C::Offset)
                                      .Field("IsPlayerPalette", &C::IsPlayerPalette)
                                      .Field("MinDamageState", &C::MinDamageState)
                                      .Field("MaxDamageState", &C::MaxDamageState)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
