#pragma once

// Minimum and maximum of floats as the renderer's float library defines
// them: a NaN operand wins, and -0 counts as below +0. (std::min and
// std::max return the first operand for NaN and for equal zeros.)

#include <cmath>

namespace Veltor {

inline float FloatMin(float a, float b) {
    if (std::isnan(a)) return a;
    if (std::isnan(b)) return b;
    if (a == b) return std::signbit(a) ? a : b;
    return a < b ? a : b;
}

inline float FloatMax(float a, float b) {
    if (std::isnan(a)) return a;
    if (std::isnan(b)) return b;
    if (a == b) return std::signbit(a) ? b : a;
    return a > b ? a : b;
}

} // namespace Veltor
