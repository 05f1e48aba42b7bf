/*
 * Converts between pixel, track fraction and value on an exponential scale. ValueAt goes from
 * pixel through fraction to value and PositionOf goes back, so the two must use the same track
 * geometry and inverse formulas.
 */
#include "Veltor.Mods.Common/UI/Controls/ExponentialSliderControl.h"

#include "Veltor.Game/Support/Text/CheckedMath.h"

#include <algorithm>
#include <cmath>

namespace Veltor::Common {

// With the default factors, 0.5 gives about 0.032, and 1 gives slightly over 1, which the clamp
// brings back to 1.
float ExponentialSliderControl::ValueFromFraction(float f) const {
    if (!(f > 0.0f)) return 0.0f;
    return static_cast<float>(std::clamp(ScaleFactor * std::exp(ExponentFactor * static_cast<double>(f)), 0.0, 1.0));
}

float ExponentialSliderControl::FractionFromValue(float v) const {
    const double value = v;
    if (!(value > ScaleFactor) || ExponentFactor == 0.0) return 0.0f;
    const double fraction = std::log(value / ScaleFactor) / ExponentFactor;
    // std::clamp lets NaN through, so it is caught here; a negative ScaleFactor can produce one
    // through the logarithm.
    return fraction != fraction ? 0.0f : static_cast<float>(std::clamp(fraction, 0.0, 1.0));
}

float ExponentialSliderControl::ValueAt(int32_t x) const {
    const UiRect r = RenderBounds();
    // Half the height stays free at both ends. At 220 by 20 the travel is 200, so x 110 gives
    // fraction 0.5.
    const int32_t travel = r.Width - r.Height;
    const float f =
        travel == 0 ? 0.0f : (static_cast<float>(x) - static_cast<float>(r.Height) * 0.5f) / static_cast<float>(travel);
    return Minimum + (Maximum - Minimum) * ValueFromFraction(f);
}

int32_t ExponentialSliderControl::PositionOf(float v) const {
    const UiRect r = RenderBounds();
    const float range = Maximum - Minimum;
    const float f = range == 0.0f ? 0.0f : FractionFromValue((v - Minimum) / range);
    return SaturatingCast<int32_t>(static_cast<float>(r.Height) * 0.5f + f * static_cast<float>(r.Width - r.Height));
}

const TypeInfo& ExponentialSliderControl::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ExponentialSliderControl>("ExponentialSliderControl").Base<SliderControl>().Creatable();
    return info;
}

} // namespace Veltor::Common
