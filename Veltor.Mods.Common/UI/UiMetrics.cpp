/*
 * Computes the pixel sizes and rectangles the user interface is laid out with. A factory fills one
 * set of sizes, either fixed or scaled from the display, and the other methods derive rows, cells
 * and labels from that set without changing it. The row height, cell and label rectangles share
 * one formula for the label band, so a change to one must be made in the others. Two static
 * helpers, for stepping a value and picking a font, use no sizes at all.
 */
#include "Veltor.Mods.Common/UI/UiMetrics.h"

#include "Veltor.Game/Application/Display/DisplayMetrics.h"
#include "Veltor.Game/Application/Display/SafeAreaInsets.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Mods.Common/UI/LayoutMath.h"

#include <algorithm>

namespace Veltor::Common {

UiMetrics UiMetrics::Create(bool responsive, const DisplayMetrics& geometry) {
    UiMetrics m;
    m.responsive_ = responsive;
    // The fixed layout takes the whole screen as content and leaves out the safe area and margins.
    if (!responsive) {
        m.controlSize_ = 48;
        m.spacing_ = 12;
        m.headerHeight_ = 56;
        m.footerHeight_ = 60;
        m.lineHeight_ = 24;
        m.smallSpacing_ = 8;
        m.contentBounds_ = IntRect(0, 0, geometry.PixelWidth(), geometry.PixelHeight());
        return m;
    }

    const double s = geometry.Scale();
    m.scale_ = s;
    m.compact_ = geometry.IsCompact();
    m.controlSize_ = LayoutMath::ScaledSize(s, 48);
    m.spacing_ = LayoutMath::ScaledSize(s, m.compact_ ? 8 : 12);
    // Both bars are at least as tall as a control, so a control placed in one always fits.
    m.headerHeight_ = std::max(m.controlSize_, LayoutMath::Ceiling(s * (m.compact_ ? 48 : 56)));
    m.footerHeight_ = std::max(m.controlSize_, LayoutMath::Ceiling(s * (m.compact_ ? 52 : 60)));
    m.lineHeight_ = LayoutMath::ScaledSize(s, 24);
    m.smallSpacing_ = LayoutMath::ScaledSize(s, 8);

    // The margins stop at the middle of the safe area, so that a narrow one
    // leaves an empty (or one pixel wide) content rectangle, never a
    // negative one.
    const IntRect safe = geometry.SafePixelRect();
    const int32_t mx = std::min(LayoutMath::ScaledSize(s, 16), safe.Width / 2);
    const int32_t my = std::min(LayoutMath::ScaledSize(s, 12), safe.Height / 2);
    m.contentBounds_ =
        IntRect(safe.X + mx, safe.Y + my, std::max(0, safe.Width - 2 * mx), std::max(0, safe.Height - 2 * my));
    return m;
}

UiMetrics UiMetrics::CreateForSize(bool responsive, int32_t width, int32_t height) {
    // Sizes below 1 are raised to 1, so a window with no area yet still gives usable metrics.
    const Int2Pair size(std::max(width, 1), std::max(height, 1));
    return Create(responsive, DisplayMetrics(size, size, SafeAreaInsets::Zero));
}

int32_t UiMetrics::FieldColumns() const noexcept { return compact_ ? 1 : 3; }

int32_t UiMetrics::LabelHeight() const noexcept { return ScaleUnit(22); }

int32_t UiMetrics::ScaleUnit(int32_t v) const noexcept { return LayoutMath::ScaledSize(scale_, v); }

// The field row's sums and products are 64-bit and saturate: the units of a
// huge scale saturate themselves, and the row's width is the caller's.
int32_t UiMetrics::FieldRowHeight(bool withLabels) const noexcept {
    const int64_t g = spacing_;
    // With a control of 48, a gap of 12 and a label of 22, a labelled cell is 48 + 12 + 22 = 82
    // high.
    const int64_t cell = int64_t{controlSize_} + (withLabels ? g + LabelHeight() : 0);
    // The compact layout stacks three cells with two gaps: with a gap of 8, a labelled cell is 78
    // and the row 3 * 78 + 2 * 8 = 250.
    return SaturatingCast<int32_t>(compact_ ? 3 * cell + 2 * g : cell);
}

IntRect UiMetrics::FieldCellRect(int32_t index, int32_t width, bool withLabels) const noexcept {
    // An index outside 0 to 2 gives the nearest cell instead of a rectangle outside the row.
    const int64_t i = std::clamp(index, 0, 2);
    const int64_t g = spacing_;
    const int64_t label = LabelHeight();
    const int64_t labelBand = withLabels ? label + g : 0;
    if (compact_) {
        const int64_t cell = int64_t{controlSize_} + labelBand;
        return IntRect(0, SaturatingCast<int32_t>(i * (cell + g) + labelBand), std::max(controlSize_, width),
                       controlSize_);
    }
    // The three widths add up to avail; the remainder of the division goes
    // to the later cells.
    const int64_t avail = std::max<int64_t>(0, int64_t{width} - 2 * g);
    // Each edge is divided from the total, so rounding never adds up: a width of 124 with gaps of
    // 12 leaves 100, the starts are 0, 33 and 66, and the widths 33, 33 and 34.
    const int64_t start = avail * i / 3;
    const int64_t cellWidth = avail * (i + 1) / 3 - start;
    return IntRect(SaturatingCast<int32_t>(i * g + start), SaturatingCast<int32_t>(labelBand),
                   std::max(controlSize_, SaturatingCast<int32_t>(cellWidth)), controlSize_);
}

IntRect UiMetrics::FieldLabelRect(int32_t index, int32_t width) const noexcept {
    const IntRect cell = FieldCellRect(index, width, true);
    const int32_t label = LabelHeight();
    // Takes back the gap and label height that the labelled cell added above itself, which puts
    // the first label at 0.
    return IntRect(cell.X, SaturatingCast<int32_t>(int64_t{cell.Y} - spacing_ - label), cell.Width, label);
}

// Grows a small rectangle to the right and downwards; its top left corner stays in place.
IntRect UiMetrics::EnsureTouchSize(const IntRect& rect) const noexcept {
    if (!responsive_) return rect;
    return IntRect(rect.X, rect.Y, std::max(controlSize_, rect.Width), std::max(controlSize_, rect.Height));
}

float UiMetrics::StepClamped(bool forward, float value, float min, float max, float step) {
    // The step itself cannot fail, so the bounds are still checked first.
    return LayoutMath::ClampChecked(forward ? value + step : value - step, min, max);
}

// A heading wins over emphasis. A current font whose name holds the marker stays emphasised even
// when the flag is not set.
std::string_view UiMetrics::ChooseLabelFont(std::optional<std::string_view> currentFont, bool heading,
                                            bool emphasised) noexcept {
    if (heading) return HeadingFontName;
    if (emphasised || (currentFont && currentFont->find(EmphasisMarker) != std::string_view::npos))
        return EmphasisedFontName;
    return RegularFontName;
}

} // namespace Veltor::Common
