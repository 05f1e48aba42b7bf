#pragma once

// The unit sizes every responsive layout of the interface is computed from:
// the size of a touch control, the gaps between controls, the heights of
// headers, footers and text lines, and the rectangle inside the screen's
// edges that content goes in. A layout never uses a fixed pixel size of its
// own; it asks these.
//
// Responsive, each unit is a size in points turned into pixels with the
// screen's scale and rounded up (at least 1), and the layout is compact when
// the smaller side of the screen is below 600 points. Not responsive, the
// units are fixed pixel sizes and the whole window holds content.
//
// Immutable: a layout builds a new one when the screen changes.

#include "Veltor.Game/Primitives/IntRect.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace Veltor {
class DisplayMetrics;
}

namespace Veltor::Common {

class UiMetrics {
public:
    // The fonts a restyled label takes; the sample content's font table
    // defines them. A font whose name holds the marker is an emphasised one.
    static constexpr std::string_view HeadingFontName = "Large";
    static constexpr std::string_view EmphasisedFontName = "Bold";
    static constexpr std::string_view RegularFontName = "Regular";
    static constexpr std::string_view EmphasisMarker = "Bold";

    static UiMetrics Create(bool responsive, const DisplayMetrics& geometry);
    // For a window of the given pixel size: points equal pixels (scale 1), no
    // insets, sizes below 1 raised to 1.
    static UiMetrics CreateForSize(bool responsive, int32_t width, int32_t height);

    bool Responsive() const noexcept { return responsive_; }
    bool Compact() const noexcept { return compact_; }
    bool IsCompact() const noexcept { return compact_; }
    // Pixels per point; 1 when not responsive.
    double Scale() const noexcept { return scale_; }
    int32_t ControlSize() const noexcept { return controlSize_; }
    int32_t Spacing() const noexcept { return spacing_; }
    // Never below ControlSize.
    int32_t HeaderHeight() const noexcept { return headerHeight_; }
    // Never below ControlSize.
    int32_t FooterHeight() const noexcept { return footerHeight_; }
    int32_t LineHeight() const noexcept { return lineHeight_; }
    int32_t SmallSpacing() const noexcept { return smallSpacing_; }
    // Pixels; width and height at least 0.
    const IntRect& ContentBounds() const noexcept { return contentBounds_; }

    // Input fields side by side in a row: 1 compact, else 3.
    int32_t FieldColumns() const noexcept;
    int32_t LabelHeight() const noexcept;
    // A length in points as pixels: max(1, ceil(Scale * v)).
    int32_t ScaleUnit(int32_t v) const noexcept;

    // A row of three input fields, each optionally under a label line: side
    // by side, or one under the other when compact. Indexes outside 0..2
    // answer as the nearer end; rectangles are relative to the row.
    int32_t FieldRowHeight(bool withLabels) const noexcept;
    IntRect FieldCellRect(int32_t index, int32_t width, bool withLabels) const noexcept;
    // The label line directly above the field of that index, one Spacing
    // between them.
    IntRect FieldLabelRect(int32_t index, int32_t width) const noexcept;

    // Responsive: the rectangle grown to at least ControlSize each way, its
    // position kept. Otherwise unchanged.
    IntRect EnsureTouchSize(const IntRect& rect) const noexcept;

    // A scroll or slider position moved one step and held to min..max (a NaN
    // passes through). ArgumentError when min is above max, before anything
    // else.
    static float StepClamped(bool forward, float value, float min, float max, float step);

    // The font of a label restyled for the compact or regular form: the
    // heading font, else the emphasised one when asked or when the label's
    // present font already is one, else the regular font.
    static std::string_view ChooseLabelFont(std::optional<std::string_view> currentFont, bool heading,
                                            bool emphasised) noexcept;

private:
    UiMetrics() = default;

    bool responsive_ = false;
    bool compact_ = false;
    double scale_ = 1.0;
    int32_t controlSize_ = 0;
    int32_t spacing_ = 0;
    int32_t headerHeight_ = 0;
    int32_t footerHeight_ = 0;
    int32_t lineHeight_ = 0;
    int32_t smallSpacing_ = 0;
    IntRect contentBounds_;
};

} // namespace Veltor::Common
