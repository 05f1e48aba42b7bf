/*
 * Builds a palette by putting the setting's colour on chosen indexes of a base palette.
 * SettingColourPalette calls Apply again with rebuild set after a colour change, and the new
 * palette then takes the place of the old one.
 */
#include "Veltor.Mods.Common/Drawing/Palettes/SettingRemapPaletteConfig.h"

#include "Veltor.Game/Graphics/Palettes/FixedPalette.h"
#include "Veltor.Game/Graphics/Palettes/HueRemap.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Palettes/PaletteSources.h"

namespace Veltor::Common {

void SettingRemapPaletteConfig::Apply(WorldRenderer& renderer, ArgbColor colour, bool rebuild) const {
    // Each build starts from BasePalette and not from the palette built last, so successive colour
    // changes do not add up.
    auto palette = std::make_shared<FixedPalette>(*RegisteredPalette(renderer, BasePalette),
                                                  HueRemap(RemapIndexSet(RemapIndexes), colour));
    // The name is new on the first build and taken on later ones, hence the two calls.
    if (rebuild)
        renderer.ReplacePalette(PaletteName, palette);
    else
        Register(renderer, palette);
}

std::vector<std::string> SettingRemapPaletteConfig::PaletteNames(std::string_view) const { return {PaletteName}; }

const TypeInfo& SettingRemapPaletteConfig::StaticType() {
    using C = SettingRemapPaletteConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("SettingRemapPaletteConfig")
                                      .Base<SettingPaletteConfig>()
                                      .Field("BasePalette", &C::BasePalette)
                                      .Field("RemapIndexes", &C::RemapIndexes)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
