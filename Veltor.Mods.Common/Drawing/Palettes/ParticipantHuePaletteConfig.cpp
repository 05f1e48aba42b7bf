/*
 * Passes each participant's colour, with the configured hue band, to SetHueShift under the
 * prefixed name. No palette is built here, only a shift set on the renderer.
 */
#include "Veltor.Mods.Common/Drawing/Palettes/ParticipantHuePaletteConfig.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Palettes/PaletteSources.h"

namespace Veltor::Common {

// The replace flag is left unnamed because SetHueShift takes none: a later call for the same name
// just sets the shift again.
void ParticipantHuePaletteConfig::LoadParticipantPalette(WorldRenderer& renderer, std::string_view participantName,
                                                         ArgbColor colour, bool) const {
    // The braces fill HueShiftBand by position and all five are floats, so a changed order would
    // still compile.
    SetHueShift(renderer, NameFor(participantName), colour,
                HueShiftBand{HueMin, HueMax, RefHue, RefSaturation, RefValue});
}

const TypeInfo& ParticipantHuePaletteConfig::StaticType() {
    using C = ParticipantHuePaletteConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("ParticipantHuePaletteConfig")
                                      .Base<ParticipantPaletteProviderConfig>()
                                      .Field("HueMin", &C::HueMin)
                                      .Field("HueMax", &C::HueMax)
                                      .Field("RefHue", &C::RefHue)
                                      .Field("RefSaturation", &C::RefSaturation)
                                      .Field("RefValue", &C::RefValue)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
