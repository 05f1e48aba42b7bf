/*
 * Registers a scaled copy of a palette that the renderer already holds. The scaling itself is done
 * by ScaleRemap while the FixedPalette is being built; this class supplies the source and the
 * settings.
 */
#include "Veltor.Mods.Common/Drawing/Palettes/ScaledPaletteConfig.h"

#include "Veltor.Game/Graphics/Palettes/FixedPalette.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Palettes/PaletteSources.h"
#include "Veltor.Mods.Common/Drawing/Palettes/ScaleRemap.h"

namespace Veltor::Common {

// BasePalette is resolved at this point, so its provider must have loaded earlier. The world is
// not consulted.
void ScaledPaletteConfig::LoadPalettes(WorldRenderer& renderer, const SimulationWorld&) const {
    Register(renderer, std::make_shared<FixedPalette>(*RegisteredPalette(renderer, BasePalette),
                                                      ScaleRemap(ScaleFactor, ScaleColor)));
}

// The tile set is ignored, in line with LoadPalettes, which registers the palette whatever the
// map.
std::vector<std::string> ScaledPaletteConfig::PaletteNames(std::string_view) const { return {PaletteName}; }

const TypeInfo& ScaledPaletteConfig::StaticType() {
    using C = ScaledPaletteConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("ScaledPaletteConfig")
                                      .Base<PaletteProviderConfig>()
                                      .Field("BasePalette", &C::BasePalette)
                                      .Field("ScaleFactor", &C::ScaleFactor)
                                      .Field("ScaleColor", &C::ScaleColor)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
