#pragma once

// BasePalette scaled by ScaleFactor (see ScaleRemap): alpha always, the
// colour channels when ScaleColor is set.

#include "Veltor.Mods.Common/Drawing/Palettes/PaletteProviderConfig.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Common {

class ScaledPaletteConfig final : public PaletteProviderConfig {
public:
    std::string BasePalette;
    float ScaleFactor = 1.0f;
    bool ScaleColor = true;

    void LoadPalettes(WorldRenderer& renderer, const SimulationWorld& world) const override;
    std::vector<std::string> PaletteNames(std::string_view tileset) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
