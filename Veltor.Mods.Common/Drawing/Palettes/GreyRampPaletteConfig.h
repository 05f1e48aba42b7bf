#pragma once

// Opaque greys from black at index 0 to white at 255, TransparentIndex
// transparent; only on maps whose tile set passes TilesetFilter.

#include "Veltor.Mods.Common/Drawing/Palettes/PaletteProviderConfig.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Common {

class GreyRampPaletteConfig final : public PaletteProviderConfig {
public:
    std::string TilesetFilter;
    int32_t TransparentIndex = 0;

    void LoadPalettes(WorldRenderer& renderer, const SimulationWorld& world) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
