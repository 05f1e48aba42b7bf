#pragma once

// Scales every colour by a factor: alpha truncated, the colour channels
// (when asked) rounded by adding a half before truncating; each clamped to
// 0..255.

#include "Veltor.Game/Graphics/Palettes/PaletteRemap.h"

namespace Veltor::Common {

class ScaleRemap final : public PaletteRemap {
public:
    ScaleRemap(float factor, bool scaleColour) noexcept : factor_(factor), scaleColour_(scaleColour) {}
    ArgbColor RemapColour(ArgbColor colour, int32_t index) const override;

private:
    float factor_;
    bool scaleColour_;
};

} // namespace Veltor::Common
