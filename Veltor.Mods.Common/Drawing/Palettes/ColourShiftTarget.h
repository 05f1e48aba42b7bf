#pragma once

// Whatever recolours palettes by hue (the world's palettes, a preview):
// takes colour shifts by name.

#include <string_view>

namespace Veltor::Common {

class ColourShiftTarget {
public:
    virtual ~ColourShiftTarget() = default;
    // Shifts the colours whose hue lies in minHue..maxHue: hue by hueShift,
    // saturation by saturationShift, value times valueFactor.
    virtual void AddShift(std::string_view name, float hueShift, float saturationShift, float valueFactor, float minHue,
                          float maxHue) = 0;
};

} // namespace Veltor::Common
