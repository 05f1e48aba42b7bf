/*
 * Builds a palette by recolouring one already registered with the renderer, then registers the
 * result as a palette of its own.
 */
#include "Veltor.Mods.Common/Drawing/Palettes/FixedRemapPaletteConfig.h"

#include "Veltor.Game/Graphics/Palettes/FixedPalette.h"
#include "Veltor.Game/Graphics/Palettes/HueRemap.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

void FixedRemapPaletteConfig::LoadPalettes(WorldRenderer& renderer, const SimulationWorld&) const {
    // The setting is signed, but the cast keeps its bits: -65536 becomes 0xFFFF0000, opaque red.
    const ArgbColor colour(static_cast<uint32_t>(RemapColor));
    // The base is looked up in the renderer at this moment, so the result depends on what is
    // registered under BasePalette by then.
    Register(renderer, std::make_shared<FixedPalette>(*RegisteredPalette(renderer, BasePalette),
                                                      HueRemap(RemapIndexSet(RemapIndexes), colour)));
}

const TypeInfo& FixedRemapPaletteConfig::StaticType() {
    using C = FixedRemapPaletteConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("FixedRemapPaletteConfig")
                                      .Base<PaletteProviderConfig>()
                                      .Field("BasePalette", &C::BasePalette)
                                      .Field("RemapIndexes", &C::RemapIndexes)
                                      .Field("RemapColor", &C::RemapColor)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
