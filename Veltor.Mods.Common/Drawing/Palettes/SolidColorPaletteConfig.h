#pragma once

// Every index the colour (Red, Green, Blue) at Alpha, premultiplied,
// TransparentIndex transparent; only on maps whose tile set passes
// TilesetFilter.

#include "Veltor.Mods.Common/Drawing/Palettes/PaletteProviderConfig.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Common {

class SolidColorPaletteConfig final : public PaletteProviderConfig {
public:
    std::string TilesetFilter;
    int32_t Red = 0;
    int32_t Green = 0;
    int32_t Blue = 0;
    int32_t Alpha = 255;
    int32_t TransparentIndex = 0;

    // Alpha << 24 with each channel premultiplied, rounded half up and
    // clamped to 0..255.
    uint32_t PremultipliedColour() const noexcept;
    void LoadPalettes(WorldRenderer& renderer, const SimulationWorld& world) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
