/*
 * Derives a scale of at most 1 from the longer and shorter screen sides, whichever way round they
 * come, and divides the sides by it.
 */
#include "Veltor.Game/Application/Display/ScreenFit.h"

#include "Veltor.Game/Support/Text/CheckedMath.h"

#include <algorithm>
#include <cmath>

namespace Veltor {

ScreenFit ScreenFit::Create(int32_t width, int32_t height) {
    ScreenFit fit;
    // Sides of at least 1 keep zero or negative sizes out of the scale.
    fit.longSide_ = std::max(std::max(width, height), 1);
    fit.shortSide_ = std::max(std::min(width, height), 1);
    const float scale = std::min(static_cast<float>(fit.longSide_) * (1.0f / ReferenceLongSide),
                                 static_cast<float>(fit.shortSide_) / ReferenceShortSide);
    fit.scale_ = std::min(scale, 1.0f);
    return fit;
}

int32_t ScreenFit::ScaledLongSide() const {
    // A side of 800 at scale 0.5 gives 1600.
    return SaturatingCast<int32_t>(std::floor(static_cast<float>(longSide_) / scale_));
}

int32_t ScreenFit::ScaledShortSide() const {
    return SaturatingCast<int32_t>(std::floor(static_cast<float>(shortSide_) / scale_));
}

} // namespace Veltor
