/*
 * Fills a whole palette with one premultiplied colour, clears one index and registers the result.
 * The tile set is checked first, so on other maps no palette is built or registered.
 */
#include "Veltor.Mods.Common/Drawing/Palettes/SolidColorPaletteConfig.h"

#include "Veltor.Game/Graphics/Palettes/FixedPalette.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Palettes/PaletteSources.h"

#include <algorithm>
#include <array>
#include <span>

namespace Veltor::Common {

namespace {

uint32_t Premultiplied(float alpha, int32_t channel) {
    // For an alpha of 128 / 255 and a channel of 101 this is about 50.7 + 0.5, which truncates to
    // 51.
    const float value = alpha * static_cast<float>(channel) + 0.5f;
    // A negative channel ends here as 0; converting a float of -1 or less to an unsigned type
    // would be undefined.
    if (!(value > 0.0f)) return 0;
    return static_cast<uint32_t>(std::min(value, 255.0f));
}

} // namespace

// Alpha 128 with red 255, green 101 and blue 0 gives 0x80803300.
uint32_t SolidColorPaletteConfig::PremultipliedColour() const noexcept {
    const float a = static_cast<float>(Alpha) / 255.0f;
    return static_cast<uint32_t>(Alpha) << 24 | Premultiplied(a, Red) << 16 | Premultiplied(a, Green) << 8 |
           Premultiplied(a, Blue);
}

void SolidColorPaletteConfig::LoadPalettes(WorldRenderer& renderer, const SimulationWorld& world) const {
    if (!TilesetPasses(TilesetFilter, MapTileset(world))) return;
    std::array<uint32_t, 256> colours{};
    colours.fill(PremultipliedColour());
    // This has to follow the fill, which would overwrite it. An index outside 0..255, such as -1,
    // leaves all 256 entries in the solid colour.
    if (TransparentIndex >= 0 && TransparentIndex < 256) colours[static_cast<std::size_t>(TransparentIndex)] = 0;
    Register(renderer, std::make_shared<FixedPalette>(std::span<const uint32_t>(colours)));
}

const TypeInfo& SolidColorPaletteConfig::StaticType() {
    using C = SolidColorPaletteConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("SolidColorPaletteConfig")
                                      .Base<PaletteProviderConfig>()
                                      .Field("TilesetFilter", &C::TilesetFilter)
                                      .Field("Red", &C::Red)
                                      .Field("Green", &C::Green)
                                      .Field("Blue", &C::Blue)
                                      .Field("Alpha", &C::Alpha)
                                      .Field("TransparentIndex", &C::TransparentIndex)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
