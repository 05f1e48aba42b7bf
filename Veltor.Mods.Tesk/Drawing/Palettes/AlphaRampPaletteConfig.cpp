/*
 * Computes a fixed 256-entry palette of black with falling alpha and registers it with the world
 * renderer.
 */
#include "Veltor.Mods.Tesk/Drawing/Palettes/AlphaRampPaletteConfig.h"

#include "Veltor.Game/Graphics/Palettes/FixedPalette.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <array>
#include <memory>
#include <span>

namespace Veltor::Tesk {

AlphaRampPaletteConfig::AlphaRampPaletteConfig() {
    PaletteName = std::string(DefaultName);
    AllowEffects = false;
}

uint32_t AlphaRampPaletteConfig::EntryColour(int32_t index) noexcept {
    if (index < 0 || index > 127) return 0;
    // The integer division truncates toward zero and the unsigned sum wraps, so only the top byte
    // changes. Index 0 keeps alpha 255; index 64 gives -16320 / 127 = -128 and alpha 127; index
    // 127 gives -255 and alpha 0.
    return 0xFF000000u + static_cast<uint32_t>(-255 * index / 127) * 0x01000000u;
}

void AlphaRampPaletteConfig::LoadPalettes(WorldRenderer& renderer, const SimulationWorld&) const {
    std::array<uint32_t, 256> colours{};
    // Runs over the whole palette, as EntryColour itself returns 0 from 128 on.
    for (int32_t i = 0; i < 256; ++i) colours[static_cast<std::size_t>(i)] = EntryColour(i);
    Register(renderer, std::make_shared<FixedPalette>(std::span<const uint32_t>(colours)));
}

// Reports the current PaletteName, which may differ from the default set in the constructor; the
// tileset makes no difference.
std::vector<std::string> AlphaRampPaletteConfig::PaletteNames(std::string_view) const { return {PaletteName}; }

const TypeInfo& AlphaRampPaletteConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AlphaRampPaletteConfig>("AlphaRampPaletteConfig")
                                      .Base<Common::PaletteProviderConfig>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Tesk
