/*
 * Supplies the default sequence name, creates the overlay and describes its settings and the
 * components it depends on.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/States/AmountFrameOverlayConfig.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPoolConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Sequences/BodyOneShotSequenceConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/States/AmountFrameOverlay.h"

namespace Veltor::Common {

// The default is shared with the body's one-shot sequence. Setting it here rather than in the
// class keeps that config's header out of this one's.
AmountFrameOverlayConfig::AmountFrameOverlayConfig() : Sequence(BodyOneShotSequenceConfig::DefaultSequence) {}

// The overlay gets the context as well as the settings, because its constructor looks up the pool
// and the sprite body on the entity.
std::unique_ptr<Object> AmountFrameOverlayConfig::Create(EntityInitContext& context) const {
    return std::make_unique<AmountFrameOverlay>(context, *this);
}

const TypeInfo& AmountFrameOverlayConfig::StaticType() {
    using C = AmountFrameOverlayConfig;
    // The two dependency markers match the two lookups that the overlay's constructor insists on;
    // a change to one side needs the same change to the other.
    static const TypeInfo& info = TypeInfo::Describe<C>("AmountFrameOverlayConfig")
                                      .Base<TwoConditionComponentConfig>()
                                      .Marker(DependsOnConfig::Of<SpriteBodyConfig>())
                                      .Marker(DependsOnConfig::Of<AmmoPoolConfig>())
                                      .Field("Sequence", &C::Sequence)
                                      .Field("Palette", &C::Palette)
                                      .Field("IsPlayerPalette", &C::IsPlayerPalette)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
