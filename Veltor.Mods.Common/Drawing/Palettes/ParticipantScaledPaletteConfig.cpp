/*
 * Derives a participant's palette from another palette that belongs to the same participant. The
 * source is found by name in the renderer, scaled, and registered again under the name NameFor
 * gives. The provider that makes the source palettes therefore has to run first for the same
 * participant.
 */
#include "Veltor.Mods.Common/Drawing/Palettes/ParticipantScaledPaletteConfig.h"

#include "Veltor.Game/Graphics/Palettes/FixedPalette.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Palettes/PaletteSources.h"
#include "Veltor.Mods.Common/Drawing/Palettes/ScaleRemap.h"

namespace Veltor::Common {

// The colour parameter is left unnamed because it is not used: a participant's tint can reach the
// result only through the base palette.
void ParticipantScaledPaletteConfig::LoadParticipantPalette(WorldRenderer& renderer, std::string_view participantName,
                                                            ArgbColor, bool replaceExisting) const {
    // With a BaseNamePrefix of "base" and a participant "P1" the palette looked up is "baseP1".
    const std::shared_ptr<const PaletteView> base =
        RegisteredPalette(renderer, BaseNamePrefix + std::string(participantName));
    renderer.AddPalette(NameFor(participantName),
                        std::make_shared<FixedPalette>(*base, ScaleRemap(ScaleFactor, ScaleColor)), AllowEffects,
                        replaceExisting);
}

const TypeInfo& ParticipantScaledPaletteConfig::StaticType() {
    using C = ParticipantScaledPaletteConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("ParticipantScaledPaletteConfig")
                                      .Base<ParticipantPaletteProviderConfig>()
                                      .Field("BaseNamePrefix", &C::BaseNamePrefix)
                                      .Field("AllowEffects", &C::AllowEffects)
                                      .Field("ScaleFactor", &C::ScaleFactor)
                                      .Field("ScaleColor", &C::ScaleColor)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
