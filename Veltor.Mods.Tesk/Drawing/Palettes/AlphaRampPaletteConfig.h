#pragma once

// A black palette whose alpha falls from opaque at index 0 to clear at 127;
// indexes 128..255 are clear. The voxel bodies draw their shadows with it.

#include "Veltor.Mods.Common/Drawing/Palettes/PaletteProviderConfig.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Tesk {

class AlphaRampPaletteConfig final : public Common::PaletteProviderConfig {
public:
    static constexpr std::string_view DefaultName = "alpharamp";

    AlphaRampPaletteConfig();

    // The entry of the index: 0xFF000000 less 255 * i / 127 in the alpha
    // for i up to 127, 0 above.
    static uint32_t EntryColour(int32_t index) noexcept;

    void LoadPalettes(WorldRenderer& renderer, const SimulationWorld& world) const override;
    std::vector<std::string> PaletteNames(std::string_view tileset) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
