/*
 * Scales a colour by taking its channels apart, multiplying and clamping each as a float, and
 * packing them again with alpha in the top byte.
 */
#include "Veltor.Mods.Common/Drawing/Palettes/ScaleRemap.h"

#include <algorithm>
#include <cstdint>

namespace Veltor::Common {

namespace {

uint32_t Channel(float value) {
    // NaN clamps to 0 as well: the comparison is false.
    if (!(value > 0.0f)) return 0;
    return static_cast<uint32_t>(std::min(value, 255.0f));
}

} // namespace

ArgbColor ScaleRemap::RemapColour(ArgbColor colour, int32_t) const {
    const uint32_t a = Channel(factor_ * static_cast<float>(colour.A()));
    uint32_t r = colour.R(), g = colour.G(), b = colour.B();
    if (scaleColour_) {
        // With a factor of 0.5 a channel of 101 becomes 51 (50.5 plus the half), while an alpha of
        // 101 becomes 50.
        r = Channel(factor_ * static_cast<float>(r) + 0.5f);
        g = Channel(factor_ * static_cast<float>(g) + 0.5f);
        b = Channel(factor_ * static_cast<float>(b) + 0.5f);
    }
    return ArgbColor(a << 24 | r << 16 | g << 8 | b);
}

} // namespace Veltor::Common
