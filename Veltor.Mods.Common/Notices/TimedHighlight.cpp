/*
 * Advance changes the marker's size and angle tick by tick, and Points turns the current values
 * into corners to draw.
 */
#include "Veltor.Mods.Common/Notices/TimedHighlight.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Veltor::Common {

bool TimedHighlight::Advance() {
    ++Ticks;
    // Tests for equality: counting from 0, Ticks is at least 1 here, so a Duration of 0 or less is
    // not met. With 250 the 250th call returns true.
    if (Ticks == Duration) return true;
    // With radius 200, end 15 and step 4, tick 46 gives 16 and tick 47 would give 12, so it stays
    // at 15.
    Radius = std::max(EndRadius, Radius - RadiusStep);
    Angle -= SpinStep;
    return false;
}

Generator<Float2Vector> TimedHighlight::Points(float x, float y) const {
    const float r = static_cast<float>(Radius);
    for (int k = 0; k < 3; ++k) {
        // Sine goes to x and cosine to y, so angle 0 lies straight along positive y.
        const double a = static_cast<double>(Angle) + k * 2.0 * std::numbers::pi / 3.0;
        co_yield Float2Vector{x + r * static_cast<float>(std::sin(a)), y + r * static_cast<float>(std::cos(a))};
    }
}

} // namespace Veltor::Common
