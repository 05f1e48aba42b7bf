/*
 * Does the pixel arithmetic behind the screen layouts and corrects the requested counts before a
 * layout object is built. The methods keep no state. Scaled and inset sizes are worked out in
 * double or int64 and saturated on the way back to int32, while the checked clamps throw for
 * reversed bounds, for which std::clamp has no defined result.
 */
#include "Veltor.Mods.Common/UI/LayoutMath.h"

#include "Veltor.Game/Application/Display/DisplayMetrics.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Veltor::Common {

namespace {

// One axis of Inset: the new position and size. In 64 bits, so that sizes
// near the int32 limits neither wrap nor cross the middle.
std::pair<int32_t, int32_t> InsetAxis(int32_t position, int32_t size, int32_t margin) noexcept {
    const int64_t span = size;
    // Half of size - 1 leaves at least one pixel: size 5 with margin 3 gives half 2 and a new size
    // of 1. Sizes up to 2 are not shifted. Only the upper side of the margin is limited, so a
    // negative margin grows the axis.
    const int64_t half = span - 1 < 2 ? 0 : (span - 1) / 2;
    const int64_t edge = std::min<int64_t>(half, margin);
    return {SaturatingCast<int32_t>(position + edge), SaturatingCast<int32_t>(std::max<int64_t>(span - 2 * edge, 1))};
}

// Takes the bounds as text so that the integer and the float overload can share it.
[[noreturn]] void ThrowBoundsReversed(const std::string& min, const std::string& max) {
    throw ArgumentError(fmt::format("The lower bound {} is above the upper bound {}.", min, max), "min");
}

} // namespace

DialogLayout LayoutMath::CreateDialogLayout(const DisplayMetrics& geometry, int32_t lines, int32_t buttons,
                                            bool withInput) {
    return DialogLayout(geometry, std::max(lines, 1), std::clamp(buttons, 1, 3), withInput, IsCompact(geometry));
}

TwoGridLayout LayoutMath::CreateTwoGridLayout(const DisplayMetrics& geometry, int32_t columns, int32_t firstRows,
                                              int32_t secondRows) {
    return TwoGridLayout(geometry, std::max(columns, 1), std::max(firstRows, 1), std::max(secondRows, 1),
                         IsCompact(geometry));
}

bool LayoutMath::IsCompact(const DisplayMetrics& geometry) noexcept { return geometry.IsCompact(); }

int32_t LayoutMath::ScaledSize(const DisplayMetrics& geometry, int32_t points) noexcept {
    return ScaledSize(geometry.Scale(), points);
}

// Scale 1.25 and 10 points give 12.5 and so 13; 0 points give 1.
int32_t LayoutMath::ScaledSize(double scale, int32_t points) noexcept { return std::max(Ceiling(scale * points), 1); }

int32_t LayoutMath::Ceiling(double value) noexcept { return SaturatingCast<int32_t>(std::ceil(value)); }

IntRect LayoutMath::Inset(const IntRect& rect, int32_t margin) noexcept {
    const auto [x, width] = InsetAxis(rect.X, rect.Width, margin);
    const auto [y, height] = InsetAxis(rect.Y, rect.Height, margin);
    return IntRect(x, y, width, height);
}

IntRect LayoutMath::CenterIn(const IntRect& outer, int32_t width, int32_t height) {
    // The clamp also rejects an outer width below 1 and keeps the difference below from being
    // negative. An odd remainder goes to the far side: width 3 in 10 leaves 3 before and 4 after.
    const int32_t w = ClampChecked(width, 1, outer.Width);
    const int32_t h = ClampChecked(height, 1, outer.Height);
    return IntRect(outer.X + (outer.Width - w) / 2, outer.Y + (outer.Height - h) / 2, w, h);
}

int32_t LayoutMath::ClampChecked(int32_t value, int32_t min, int32_t max) {
    if (min > max) ThrowBoundsReversed(fmt::format("{}", min), fmt::format("{}", max));
    return std::clamp(value, min, max);
}

float LayoutMath::ClampChecked(float value, float min, float max) {
    if (min > max) ThrowBoundsReversed(fmt::format("{}", min), fmt::format("{}", max));
    // Both comparisons are false for a NaN value, which therefore reaches the last return.
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

} // namespace Veltor::Common
