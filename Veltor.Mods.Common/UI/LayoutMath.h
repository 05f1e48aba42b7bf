#pragma once

// The rectangle helpers the screen layouts share, and the builders of the
// dialog and two-grid layouts. All sizes are pixels; a size in points
// becomes max(1, ceil(scale * points)), rounded up and saturating at the
// int32 range, so that no product ever wraps.

#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Mods.Common/UI/DialogLayout.h"
#include "Veltor.Mods.Common/UI/TwoGridLayout.h"

#include <cstdint>

namespace Veltor {
class DisplayMetrics;
}

namespace Veltor::Common {

class LayoutMath {
public:
    LayoutMath() = delete;

    // lines raised to at least 1, buttons held to 1..3.
    static DialogLayout CreateDialogLayout(const DisplayMetrics& geometry, int32_t lines, int32_t buttons,
                                           bool withInput);
    // Each count raised to at least 1.
    static TwoGridLayout CreateTwoGridLayout(const DisplayMetrics& geometry, int32_t columns, int32_t firstRows,
                                             int32_t secondRows);

    // The smaller side of the screen is below 600 points.
    static bool IsCompact(const DisplayMetrics& geometry) noexcept;
    // max(1, ceil(scale * points)).
    static int32_t ScaledSize(const DisplayMetrics& geometry, int32_t points) noexcept;
    static int32_t ScaledSize(double scale, int32_t points) noexcept;
    // ceil(value) as an int32, saturating beyond the range; 0 for a NaN.
    static int32_t Ceiling(double value) noexcept;

    // Shrunk by margin on every side, each axis stopping at its middle: no
    // size comes out below 1, and a size of 0 comes out as 1.
    static IntRect Inset(const IntRect& rect, int32_t margin) noexcept;
    // A rectangle of the requested size held to 1..the outer size, centred
    // in outer. ArgumentError when outer is narrower or lower than 1.
    static IntRect CenterIn(const IntRect& outer, int32_t width, int32_t height);

    // value held to min..max; ArgumentError when min is above max.
    static int32_t ClampChecked(int32_t value, int32_t min, int32_t max);
    // As above; a NaN value passes through.
    static float ClampChecked(float value, float min, float max);
};

} // namespace Veltor::Common
