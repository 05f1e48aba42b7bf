#include "Veltor.Game/Application/Display/DisplayMetrics.h"

#include "Veltor.Game/Support/Text/CheckedMath.h"

#include <algorithm>
#include <cmath>

namespace Veltor {

namespace {

constexpr int32_t AtLeastOne(int32_t value) noexcept { return value < 2 ? 1 : value; }

// The ceiling as an int32: saturating beyond the range, 0 for a NaN.
int32_t CeilingToInt(double value) noexcept { return SaturatingCast<int32_t>(std::ceil(value)); }

} // namespace

DisplayMetrics::DisplayMetrics(Int2Pair pixelSize, Int2Pair pointSize, SafeAreaInsets insets)
    : pixelWidth_(AtLeastOne(pixelSize.X)), pixelHeight_(AtLeastOne(pixelSize.Y)), pointWidth_(AtLeastOne(pointSize.X)),
      pointHeight_(AtLeastOne(pointSize.Y)), insets_(insets) {}

double DisplayMetrics::Scale() const noexcept {
    const double horizontal = static_cast<double>(pixelWidth_) / static_cast<double>(pointWidth_);
    const double vertical = static_cast<double>(pixelHeight_) / static_cast<double>(pointHeight_);
    return std::max(horizontal, vertical);
}

int32_t DisplayMetrics::ToPixels(double length) const noexcept {
    // A NaN length passes the comparison and gives 0 in the conversion.
    return CeilingToInt((length < 0.0 ? 0.0 : length) * Scale());
}

int32_t DisplayMetrics::ToPixelsClamped(int32_t limit, double length) const noexcept {
    return std::min(limit, CeilingToInt(Scale() * length));
}

bool DisplayMetrics::IsCompact() const noexcept { return std::min(pointWidth_, pointHeight_) < CompactPointLimit; }

IntRect DisplayMetrics::SafePixelRect() const noexcept {
    const double s = Scale();
    // Insets are never negative, so x and r stay within 0 .. pixelWidth_ and
    // the subtractions below cannot wrap.
    const int32_t x = std::min(CeilingToInt(insets_.Left() * s), pixelWidth_);
    const int32_t y = std::min(CeilingToInt(insets_.Top() * s), pixelHeight_);
    const int32_t r = std::min(CeilingToInt(insets_.Right() * s), pixelWidth_ - x);
    const int32_t b = std::min(CeilingToInt(insets_.Bottom() * s), pixelHeight_ - y);
    return IntRect(x, y, std::max(pixelWidth_ - x - r, 1), std::max(pixelHeight_ - y - b, 1));
}

} // namespace Veltor
