#pragma once

// The drawable's size in pixels with the hosting view's size in points and
// its safe-area insets: the scale between points and pixels, length
// conversions, the safe rectangle and whether the screen is compact.
//
// On Linux the window reports its size as points and its drawable size as
// pixels, without insets.

#include "Veltor.Game/Application/Display/SafeAreaInsets.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/IntRect.h"

#include <cstdint>

namespace Veltor {

class DisplayMetrics {
public:
    // Below this many points on the smaller side a screen is compact.
    static constexpr int32_t CompactPointLimit = 600;

    // Each size component below 2 becomes 1 (so 0 and negative sizes never
    // divide); the insets are kept as given.
    DisplayMetrics(Int2Pair pixelSize, Int2Pair pointSize, SafeAreaInsets insets);

    int32_t PixelWidth() const noexcept { return pixelWidth_; }
    int32_t PixelHeight() const noexcept { return pixelHeight_; }
    int32_t PointWidth() const noexcept { return pointWidth_; }
    int32_t PointHeight() const noexcept { return pointHeight_; }
    const SafeAreaInsets& Insets() const noexcept { return insets_; }

    // Pixels per point: the larger of the two axes' quotients.
    double Scale() const noexcept;
    // The whole pixels that cover a length in points (negative lengths give
    // 0); beyond the int32 range the result saturates, a NaN gives 0.
    int32_t ToPixels(double length) const noexcept;
    // As ToPixels without the clamp at 0, and at most `limit`.
    int32_t ToPixelsClamped(int32_t limit, double length) const noexcept;
    bool IsCompact() const noexcept;
    // The drawable without the insets, in pixels; at least 1 x 1, and an
    // inset wider than the drawable leaves a strip of 1 at its far edge.
    IntRect SafePixelRect() const noexcept;

    friend bool operator==(const DisplayMetrics&, const DisplayMetrics&) = default;

private:
    int32_t pixelWidth_;
    int32_t pixelHeight_;
    int32_t pointWidth_;
    int32_t pointHeight_;
    SafeAreaInsets insets_;
};

} // namespace Veltor
