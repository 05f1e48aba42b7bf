#pragma once

// The small pure functions of the touch-friendly controls' geometry and
// values: which third of a control a point lies in, steps of sliders, scroll
// offsets, touch sizes, list heights and centred spans. Controls compare
// the results with stored values, so each is exact. The scroll bar's parts,
// the attached panel's rectangle, the slider's value text and its tap step
// are the free functions of LayoutHelpers.h.

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/IntRect.h"

#include <cstdint>
#include <string>
#include <utility>

namespace Veltor {
class DisplayMetrics;
}

namespace Veltor::Common {

struct OptionPanelStyle;

class ControlGeometry {
public:
    ControlGeometry() = delete;

    // 1 for a length below 1, else 3 × position / length held to 0..2.
    static int32_t ThirdIndex(int32_t position, int32_t length) noexcept;
    // Third i of the rectangle's width, the extra pixels to the first.
    static IntRect ThirdRect(const IntRect& rect, int32_t i) noexcept;
    // |b − a| / (ticks − 1), or / 10 for fewer than two ticks.
    static float TickStep(int32_t ticks, float a, float b) noexcept;
    // |b − a| ≥ max(threshold, 0).
    static bool MovedBeyond(int32_t a, int32_t b, int32_t threshold) noexcept;
    // The offset held to min(view − content, 0)..0; a NaN stays.
    static float ClampScrollOffset(int32_t view, int32_t content, float offset) noexcept;
    // max(1, ceil(scale × 8)).
    static int32_t SmallGap(double scale) noexcept;
    // Per axis: origin + max(inset, 0) + max(outer − inner, 0) / 2.
    static Int2Pair CenterOffset(Int2Pair origin, Int2Pair outer, Int2Pair inner, int32_t inset) noexcept;
    // At least v and a touch control's size on this screen.
    static int32_t TouchSize(int32_t v, const DisplayMetrics& geometry) noexcept;
    // v held to 0..the height of the screen's inset area.
    static int32_t LimitToUsableHeight(int32_t v, const DisplayMetrics& geometry) noexcept;
    // v, raised to k units, never above the limit (at least 1).
    static int32_t AtLeastUnits(int32_t v, int32_t unit, int32_t limit, int32_t k) noexcept;
    static int32_t AtLeastThreeUnits(int32_t v, int32_t unit, int32_t limit) noexcept;
    // Note the order: the limit comes before the unit.
    static int32_t AtLeastTwoUnits(int32_t v, int32_t limit, int32_t unit) noexcept;
    // rows rows of rowHeight within the available height; the fallback
    // (within it) for no rows.
    static int32_t ListHeight(int32_t fallback, int32_t rowHeight, int32_t available, int32_t rows) noexcept;
    // Whether a choice opens its option list: not for a single option of a
    // touch style in the responsive layout (the style's compact groups).
    static bool ShouldOpenOptions(int32_t count, bool responsive, const OptionPanelStyle& style) noexcept;
    // What is left of total after used, less a margin at each end:
    // (m, 0, width, 0).
    static IntRect CenteredSpan(int32_t total, int32_t used, int32_t margin) noexcept;
    static IntRect Translate(const IntRect& rect, Int2Pair point) noexcept;
    // max(1, ceil(v × scale)).
    static int32_t ScaleUnitBy(int32_t v, double scale) noexcept;
    // Within 0.0001 of the nearest whole number.
    static bool IsWholeNumber(float f) noexcept;
};

// A yes/no with two texts, as some panels answer.
class FlaggedTextPair {
public:
    FlaggedTextPair(bool flag, std::string first, std::string second)
        : flag_(flag), first_(std::move(first)), second_(std::move(second)) {}

    bool Flag() const noexcept { return flag_; }
    bool NotFlag() const noexcept { return !flag_; }
    const std::string& First() const noexcept { return first_; }
    const std::string& Second() const noexcept { return second_; }

private:
    bool flag_;
    std::string first_;
    std::string second_;
};

} // namespace Veltor::Common
