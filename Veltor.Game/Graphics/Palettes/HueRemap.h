#pragma once

// Gives a set of palette indices one hue and saturation while each keeps its
// own brightness (scaled by the colour's value): how a player's colour is
// put on the remappable indices of a sprite palette. The work is done in
// linear light; colours are premultiplied, so each channel is divided by
// the colour's alpha first (an alpha of 0 gives non-finite values, and the
// result's channels then come out as 0).

#include "Veltor.Game/Graphics/Palettes/PaletteRemap.h"

#include <cstdint>
#include <set>

namespace Veltor {

class HueRemap final : public PaletteRemap {
public:
    HueRemap(std::set<int32_t> indices, ArgbColor colour);

    ArgbColor RemapColour(ArgbColor colour, int32_t index) const override;

    const std::set<int32_t>& Indices() const noexcept { return indices_; }
    float Hue() const noexcept { return hue_; }
    float Saturation() const noexcept { return saturation_; }
    float Value() const noexcept { return value_; }

private:
    std::set<int32_t> indices_;
    float hue_ = 0;
    float saturation_ = 0;
    float value_ = 0;
};

} // namespace Veltor
