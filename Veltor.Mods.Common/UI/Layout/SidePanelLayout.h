#pragma once

// The rectangles of the tabbed settings window on the screen: a frame
// inside the screen's inset bounds, a header, the tab strip (a row of five
// tabs when compact, a column of five beside the body otherwise), the body
// with its title, middle and bottom parts, and a footer with a button at
// each end; with the scaled units the settings pages are laid out with.
//
// Not responsive, only the inset bounds (the whole window) and the frame
// are set; the other rectangles are empty and the units take their sizes
// at a scale of 1. Immutable.

#include "Veltor.Game/Primitives/IntRect.h"

#include <cstdint>

namespace Veltor {
class DisplayMetrics;
class SafeAreaInsets;
struct Int2Pair;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class SidePanelLayout {
public:
    static constexpr int32_t TabCount = 5;

    static SidePanelLayout Create(bool responsive, const DisplayMetrics& geometry);
    // A 1180 x 720 screen, pixels equal to points, no insets.
    static SidePanelLayout Create(bool responsive);
    // A screen of that pixel size, pixels equal to points, no insets.
    static SidePanelLayout Create(bool responsive, int32_t width, int32_t height);
    static SidePanelLayout Create(bool responsive, Int2Pair pixelSize, Int2Pair pointSize,
                                  const SafeAreaInsets& insets);

    bool Responsive() const noexcept { return responsive_; }
    // Only ever true when responsive.
    bool Compact() const noexcept { return compact_; }
    bool ResponsiveCompact() const noexcept { return responsive_ && compact_; }
    bool NotCompact() const noexcept { return !compact_; }
    double Scale() const noexcept { return scale_; }
    const IntRect& InsetBounds() const noexcept { return insetBounds_; }
    const IntRect& Frame() const noexcept { return frame_; }
    const IntRect& Header() const noexcept { return header_; }
    const IntRect& TabStrip() const noexcept { return tabStrip_; }
    const IntRect& Body() const noexcept { return body_; }
    const IntRect& Footer() const noexcept { return footer_; }
    const IntRect& FooterLeft() const noexcept { return footerLeft_; }
    const IntRect& FooterRight() const noexcept { return footerRight_; }
    const IntRect& BodyTitle() const noexcept { return bodyTitle_; }
    const IntRect& BodyMiddle() const noexcept { return bodyMiddle_; }
    const IntRect& BodyBottom() const noexcept { return bodyBottom_; }
    int32_t Unit48() const noexcept { return unit48_; }
    int32_t Unit32() const noexcept { return unit32_; }
    int32_t OuterPad() const noexcept { return outerPad_; }
    int32_t TabHeight() const noexcept { return tabHeight_; }
    int32_t TabGap() const noexcept { return tabGap_; }

    // 1 when compact, else 2.
    int32_t TabStripColumns() const noexcept { return compact_ ? 1 : 2; }
    int32_t Unit48UnlessCompact() const noexcept { return compact_ ? 0 : unit48_; }
    int32_t TabStripWidthUnlessCompact() const noexcept { return compact_ ? 0 : tabStrip_.Width; }
    int32_t FooterLeftHeight() const noexcept { return footerLeft_.Height; }
    int32_t FrameX() const noexcept { return frame_.X; }
    int32_t FrameY() const noexcept { return frame_.Y; }
    int32_t FrameWidth() const noexcept { return frame_.Width; }
    int32_t FrameHeight() const noexcept { return frame_.Height; }

    // The tab button of that index (0..4), in screen pixels. ArgumentOutOfRangeError
    // for any other index. Compact, the strip's width less the gaps is shared
    // out, the first tabs one pixel wider for the remainder.
    IntRect TabRect(int32_t index) const;
    // max(1, ceil(Scale * v)) when responsive, else v.
    int32_t ScaleIfResponsive(int32_t v) const noexcept;
    // The width of one option item when `width` holds one column (compact)
    // or two with the gap and a touch control's width kept free; at least
    // Unit48.
    int32_t ItemWidth(int32_t width) const noexcept;
    // max(1, min(u / max(1, n), Unit48 / m)) with u = Unit32 when small, else
    // Unit48; the second ratio only when m > 0.
    double FitFactor(int32_t n, int32_t m, bool small) const noexcept;

private:
    SidePanelLayout() = default;
    void LayOutResponsive();

    bool responsive_ = false;
    bool compact_ = false;
    double scale_ = 1.0;
    IntRect insetBounds_;
    IntRect frame_;
    IntRect header_;
    IntRect tabStrip_;
    IntRect body_;
    IntRect footer_;
    IntRect footerLeft_;
    IntRect footerRight_;
    IntRect bodyTitle_;
    IntRect bodyMiddle_;
    IntRect bodyBottom_;
    int32_t unit48_ = 0;
    int32_t unit32_ = 0;
    int32_t outerPad_ = 0;
    int32_t tabHeight_ = 0;
    int32_t tabGap_ = 0;
};

// An option row and an item laid out as the settings pages' rows: the row
// as wide as the body's columns, the item one column wide, each split into
// its label and control. Nothing while the responsive layout is off.
// NullReferenceError for a missing row or item.
void ApplySidePanelLayout(WidgetNode* row, WidgetNode* item);

} // namespace Veltor::Common
