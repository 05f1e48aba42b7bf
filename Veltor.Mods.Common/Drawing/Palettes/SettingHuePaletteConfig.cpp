/*
 * Applies the setting's colour as a hue shift on a palette addressed by name, where its sibling
 * SettingRemapPaletteConfig builds a new palette. The five floats describe the band and its
 * reference colour and are handed on unchanged.
 */
#include "Veltor.Mods.Common/Drawing/Palettes/SettingHuePaletteConfig.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Palettes/PaletteSources.h"

namespace Veltor::Common {

// The rebuild flag is ignored because the first call and later ones do the same thing: set the
// shift for PaletteName.
void SettingHuePaletteConfig::Apply(WorldRenderer& renderer, ArgbColor colour, bool) const {
    SetHueShift(renderer, PaletteName, colour, HueShiftBand{HueMin, HueMax, RefHue, RefSaturation, RefValue});
}

const TypeInfo& SettingHuePaletteConfig::StaticType() {
    using C = SettingHuePaletteConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("SettingHuePaletteConfig")
                                      .Base<SettingPaletteConfig>()
                                      .Field("HueMin", &C::HueMin)
                                      .Field("HueMax", &C::HueMax)
                                      .Field("RefHue", &C::RefHue)
                                      .Field("RefSaturation", &C::RefSaturation)
                                      .Field("RefValue", &C::RefValue)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
