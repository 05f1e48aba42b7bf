/*
 * Computes a grey ramp in memory, with no file involved, and registers it when the map's tile set
 * passes the filter.
 */
#include "Veltor.Mods.Common/Drawing/Palettes/GreyRampPaletteConfig.h"

#include "Veltor.Game/Graphics/Palettes/FixedPalette.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Palettes/PaletteSources.h"

#include <array>
#include <span>

namespace Veltor::Common {

void GreyRampPaletteConfig::LoadPalettes(WorldRenderer& renderer, const SimulationWorld& world) const {
    if (!TilesetPasses(TilesetFilter, MapTileset(world))) return;
    std::array<uint32_t, 256> colours{};
    // The multiplication copies i into red, green and blue below a full alpha: index 128 gives
    // 0xFF808080, and 255 gives 0xFFFFFFFF.
    for (uint32_t i = 0; i < 256; ++i) colours[i] = 0xFF000000u + i * 0x010101u;
    // An index outside 0 to 255, such as -1, leaves the whole ramp opaque; the check also keeps
    // the write inside the array.
    if (TransparentIndex >= 0 && TransparentIndex < 256) colours[static_cast<std::size_t>(TransparentIndex)] = 0;
    Register(renderer, std::make_shared<FixedPalette>(std::span<const uint32_t>(colours)));
}

const TypeInfo& GreyRampPaletteConfig::StaticType() {
    using C = GreyRampPaletteConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("GreyRampPaletteConfig")
                                      .Base<PaletteProviderConfig>()
                                      .Field("TilesetFilter", &C::TilesetFilter)
                                      .Field("TransparentIndex", &C::TransparentIndex)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
