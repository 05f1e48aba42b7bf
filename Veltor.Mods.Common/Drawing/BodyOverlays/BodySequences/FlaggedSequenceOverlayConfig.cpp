/*
 * Makes the overlay from its settings and describes the sequence and palette fields for the type
 * system.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/FlaggedSequenceOverlayConfig.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/FlaggedSequenceOverlay.h"

namespace Veltor::Common {

// The overlay keeps a pointer to these settings and checks Sequence at each run, so they must
// outlive it. Sequence starts out empty, and left so the overlay never plays.
std::unique_ptr<Object> FlaggedSequenceOverlayConfig::Create(EntityInitContext& context) const {
    return std::make_unique<FlaggedSequenceOverlay>(context, *this);
}

const TypeInfo& FlaggedSequenceOverlayConfig::StaticType() {
    using C = FlaggedSequenceOverlayConfig;
    // SpriteBodyConfig is a dependency because the overlay's constructor requires a sprite body to
    // attach to.
    static const TypeInfo& info = TypeInfo::Describe<C>("FlaggedSequenceOverlayConfig")
                                      .Base<ComponentConfig>()
                                      .Marker(DependsOnConfig::Of<SpriteBodyConfig>())
                                      .Field("Sequence", &C::Sequence)
                                      .Field("Palette", &C::Palette)
                                      .Field("PaletteIsPlayerPalette", &C::PaletteIsPlayerPalette)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
