/*
 * Stateless arithmetic for controls, where each result depends on the arguments alone. Most
 * integer functions first raise negative sizes to 0 or 1, and products or differences that could
 * overflow are formed in 64 bits before being narrowed. Functions given a DisplayMetrics read just
 * its scale or its inset rectangle.
 */
#include "Veltor.Mods.Common/UI/Layout/ControlGeometry.h"

#include "Veltor.Game/Application/Display/DisplayMetrics.h"
#include "Veltor.Mods.Common/UI/LayoutMath.h"
#include "Veltor.Mods.Common/UI/OptionPanelStyle.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Veltor::Common {

int32_t ControlGeometry::ThirdIndex(int32_t position, int32_t length) noexcept {
    if (length < 1) return 1;
    // For length 90, position 60 gives 2; position 90 would give 3 and is held to 2, and a point
    // left of the control gives 0 at the least.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{3} * position / length, 0, 2));
}

IntRect ControlGeometry::ThirdRect(const IntRect& rect, int32_t i) noexcept {
    // Adding 2 before dividing by 3 rounds the edges up, and neighbours share an edge: width 100
    // has edges 0, 34, 67 and 100.
    const int64_t left = (2 + int64_t{i} * rect.Width) / 3;
    const int64_t right = (2 + (int64_t{i} + 1) * rect.Width) / 3;
    return {static_cast<int32_t>(rect.X + left), rect.Y, static_cast<int32_t>(std::max<int64_t>(right - left, 0)),
            rect.Height};
}

float ControlGeometry::TickStep(int32_t ticks, float a, float b) noexcept {
    // Eleven ticks enclose ten steps, so 0..1 gives 0.1.
    const int64_t d = int64_t{ticks} - 1;
    return std::fabs(b - a) / static_cast<float>(d < 1 ? 10 : d);
}

bool ControlGeometry::MovedBeyond(int32_t a, int32_t b, int32_t threshold) noexcept {
    // The comparison is inclusive, so a threshold of 0 or less is met without any movement.
    return std::llabs(int64_t{b} - a) >= std::max(threshold, 0);
}

float ControlGeometry::ClampScrollOffset(int32_t view, int32_t content, float offset) noexcept {
    // A view of 100 over content of 250 allows -150..0; content that fits pins the offset to 0.
    const auto lower = static_cast<float>(std::min<int64_t>(int64_t{view} - content, 0));
    if (offset < lower) return lower;
    return std::isnan(offset) ? offset : std::min(offset, 0.0f);
}

int32_t ControlGeometry::SmallGap(double scale) noexcept { return LayoutMath::ScaledSize(scale, 8); }

Int2Pair ControlGeometry::CenterOffset(Int2Pair origin, Int2Pair outer, Int2Pair inner, int32_t inset) noexcept {
    // The inset shifts the result but does not shrink the outer size: origin 10, outer 100, inner
    // 40 and inset 4 give 44.
    const int32_t in = std::max(inset, 0);
    return {origin.X + in + std::max(outer.X - inner.X, 0) / 2, origin.Y + in + std::max(outer.Y - inner.Y, 0) / 2};
}

int32_t ControlGeometry::TouchSize(int32_t v, const DisplayMetrics& geometry) noexcept {
    return std::max(1, std::max(v, LayoutMath::Ceiling(geometry.Scale() * 48)));
}

int32_t ControlGeometry::LimitToUsableHeight(int32_t v, const DisplayMetrics& geometry) noexcept {
    return std::min(std::max(v, 0), geometry.SafePixelRect().Height);
}

int32_t ControlGeometry::AtLeastUnits(int32_t v, int32_t unit, int32_t limit, int32_t k) noexcept {
    const int32_t l = std::max(limit, 1);
    // The limit wins over the units: with unit 40, k 3 and limit 100, the floor is 100, not 120.
    const int64_t lo = std::min<int64_t>(l, int64_t{std::max(k, 1)} * std::max(unit, 1));
    return static_cast<int32_t>(std::min<int64_t>(l, std::max<int64_t>(1, std::max<int64_t>(v, lo))));
}

int32_t ControlGeometry::AtLeastThreeUnits(int32_t v, int32_t unit, int32_t limit) noexcept {
    return AtLeastUnits(v, unit, limit, 3);
}

int32_t ControlGeometry::AtLeastTwoUnits(int32_t v, int32_t limit, int32_t unit) noexcept {
    return AtLeastUnits(v, unit, limit, 2);
}

int32_t ControlGeometry::ListHeight(int32_t fallback, int32_t rowHeight, int32_t available, int32_t rows) noexcept {
    if (rows < 1) return std::min(std::max(fallback, 0), std::max(available, 0));
    return static_cast<int32_t>(std::min<int64_t>(std::max(available, 0), int64_t{std::max(rowHeight, 1)} * rows));
}

bool ControlGeometry::ShouldOpenOptions(int32_t count, bool responsive, const OptionPanelStyle& style) noexcept {
    // Only a count of exactly 1 can be held back; a count of 0 still answers true.
    return !(responsive && style.CompactGroups && count == 1);
}

IntRect ControlGeometry::CenteredSpan(int32_t total, int32_t used, int32_t margin) noexcept {
    const int64_t d = std::max<int64_t>(int64_t{std::max(total, 0)} - std::max(used, 0), 0);
    // Total 100 less used 30 leaves 70: margin 10 gives (10, 0, 50, 0), while margin 50 is cut to
    // 35 and leaves width 0.
    const int64_t m = std::min<int64_t>(std::max(margin, 0), d / 2);
    return {static_cast<int32_t>(m), 0, static_cast<int32_t>(std::max<int64_t>(d - 2 * m, 0)), 0};
}

IntRect ControlGeometry::Translate(const IntRect& rect, Int2Pair point) noexcept {
    // The point is subtracted, which turns the rectangle into coordinates relative to it.
    return {rect.X - point.X, rect.Y - point.Y, rect.Width, rect.Height};
}

int32_t ControlGeometry::ScaleUnitBy(int32_t v, double scale) noexcept {
    return std::max(1, LayoutMath::Ceiling(v * scale));
}

bool ControlGeometry::IsWholeNumber(float f) noexcept { return std::fabs(f - std::nearbyint(f)) < 0.0001f; }

} // namespace Veltor::Common
