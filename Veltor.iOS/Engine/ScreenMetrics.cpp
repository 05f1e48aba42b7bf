/*
 * Converts view sizes from points to pixels with one process-wide atomic scale, and passes layouts
 * on to DisplayState.
 */
#include "Veltor.iOS/Engine/ScreenMetrics.h"

#include "Veltor.Game/Application/Display/DisplayState.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace Veltor::iOS {

namespace {

std::atomic<float>& Scale() {
    static std::atomic<float> scale{1.0f};
    return scale;
}

int32_t Pixels(int32_t points, float scale) {
    // Ties go to the even number in the default rounding mode: 3 points at scale 1.5 give 4.5,
    // then 4.
    double value = std::nearbyint(static_cast<double>(std::max(points, 1)) * scale);
    return static_cast<int32_t>(std::clamp(value, 1.0, 1048576.0));
}

} // namespace

// Values outside 0.5 to 8 become 1, and so does NaN, which fails both comparisons.
void ScreenMetrics::SetDisplayScale(float scale) { Scale().store(scale >= 0.5f && scale <= 8.0f ? scale : 1.0f); }

float ScreenMetrics::DisplayScale() { return Scale().load(); }

ViewPixels ScreenMetrics::ForViewSize(int32_t pointWidth, int32_t pointHeight) {
    const float scale = DisplayScale();
    return {Pixels(pointWidth, scale), Pixels(pointHeight, scale), scale};
}

void ScreenMetrics::UpdateViewLayout(Int2Pair pointSize, double left, double top, double right, double bottom) {
    DisplayState::SetViewMetrics(pointSize, SafeAreaInsets(left, top, right, bottom));
}

} // namespace Veltor::iOS
