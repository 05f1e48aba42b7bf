#pragma once

// Shifts the hue band of the palette PaletteName towards the player's
// colour setting, and again whenever it changes.

#include "Veltor.Mods.Common/Drawing/Palettes/SettingPaletteConfig.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Common {

class SettingHuePaletteConfig final : public SettingPaletteConfig {
public:
    float HueMin = 0.29f;
    float HueMax = 0.37f;
    float RefHue = 0.33f;
    float RefSaturation = 0.925f;
    float RefValue = 0.95f;

    void Apply(WorldRenderer& renderer, ArgbColor colour, bool rebuild) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
