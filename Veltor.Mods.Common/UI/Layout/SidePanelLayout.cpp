/*
 * Computes the settings window's rectangles from the display's size, scale and insets, and derives
 * tab, option and row sizes from them. The Create overloads all end in the one taking
 * DisplayMetrics, which fixes the units first and then, for a responsive layout only, has
 * LayOutResponsive divide the frame. TabRect, ItemWidth and the other queries read the stored
 * values and change nothing. ApplySidePanelLayout builds a fresh layout for the current screen and
 * sizes a single heading row and option row with it.
 */
#include "Veltor.Mods.Common/UI/Layout/SidePanelLayout.h"

#include "Veltor.Game/Application/Display/DisplayMetrics.h"
#include "Veltor.Game/Application/Display/SafeAreaInsets.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Helpers/CompactLayoutSwitch.h"
#include "Veltor.Mods.Common/UI/Layout/CurrentScreen.h"
#include "Veltor.Mods.Common/UI/Layout/SettingsSpecialPage.h"
#include "Veltor.Mods.Common/UI/LayoutMath.h"

#include <algorithm>

namespace Veltor::Common {

namespace {

// A rectangle from its top-left to its bottom-right corner, unclamped.
IntRect SidePanelSpan(int32_t left, int32_t top, int32_t right, int32_t bottom) noexcept {
    // A right or bottom edge that lies before its opposite gives a negative size, which is passed
    // on as it is.
    return {left, top, right - left, bottom - top};
}

} // namespace

SidePanelLayout SidePanelLayout::Create(bool responsive, const DisplayMetrics& geometry) {
    SidePanelLayout l;
    l.responsive_ = responsive;
    l.compact_ = responsive && geometry.IsCompact();
    l.scale_ = responsive ? geometry.Scale() : 1.0;
    l.insetBounds_ =
        responsive ? geometry.SafePixelRect() : IntRect(0, 0, geometry.PixelWidth(), geometry.PixelHeight());
    const double s = l.scale_;
    const bool c = l.compact_;
    l.unit48_ = LayoutMath::ScaledSize(s, 48);
    l.unit32_ = LayoutMath::ScaledSize(s, 32);
    l.outerPad_ = LayoutMath::ScaledSize(s, c ? 4 : 12);
    l.tabHeight_ = LayoutMath::ScaledSize(s, c ? 48 : 52);
    l.tabGap_ = LayoutMath::ScaledSize(s, c ? 4 : 8);
    // Without the responsive layout only the units, the inset bounds and the frame are set. The
    // header, footer, tab strip and body rectangles keep their initial values, so callers must not
    // place widgets by them.
    if (!responsive) {
        l.frame_ = l.insetBounds_;
        return l;
    }
    l.frame_ = LayoutMath::Inset(l.insetBounds_, LayoutMath::ScaledSize(s, 6));
    // Must come last: it reads the frame, the padding, the 48 unit and the tab sizes set above.
    l.LayOutResponsive();
    return l;
}

SidePanelLayout SidePanelLayout::Create(bool responsive) { return Create(responsive, 1180, 720); }

// Pixel and point size are the same here and the insets are zero, so the result depends on width
// and height alone.
SidePanelLayout SidePanelLayout::Create(bool responsive, int32_t width, int32_t height) {
    const Int2Pair size(width, height);
    return Create(responsive, DisplayMetrics(size, size, SafeAreaInsets::Zero));
}

SidePanelLayout SidePanelLayout::Create(bool responsive, Int2Pair pixelSize, Int2Pair pointSize,
                                        const SafeAreaInsets& insets) {
    return Create(responsive, DisplayMetrics(pixelSize, pointSize, insets));
}

// Header and footer are cut from the content first, and the body gets what remains. For example,
// in the wide form at unscaled sizes, content of 976 by 676 at (12, 12) puts the header at y 12 to
// 64 and the footer at 632 to 688. The side strip is 260 wide, so the body spans x 280 to 988 and
// y 72 to 624.
void SidePanelLayout::LayOutResponsive() {
    const double s = scale_;
    const bool c = compact_;
    const IntRect content = LayoutMath::Inset(frame_, outerPad_);
    const int32_t gap = LayoutMath::ScaledSize(s, c ? 4 : 8);
    const int32_t headH = LayoutMath::ScaledSize(s, c ? 32 : 52);
    const int32_t footH = LayoutMath::ScaledSize(s, c ? 48 : 56);

    header_ = {content.X, content.Y, content.Width, headH};
    footer_ = {content.X, content.Bottom() - footH, content.Width, footH};
    if (c) {
        tabStrip_ = {content.X, header_.Bottom() + gap, content.Width, tabHeight_};
        body_ = SidePanelSpan(content.X, tabStrip_.Bottom() + gap, content.Right(), footer_.Y - gap);
        footerLeft_ = {footer_.X, footer_.Y, (footer_.Width - tabGap_) / 2, footer_.Height};
        // Spanning to the footer's right edge gives the odd pixel to the right half: a width of
        // 301 with gap 4 splits into 148 and 149.
        footerRight_ = SidePanelSpan(footerLeft_.Right() + tabGap_, footer_.Y, footer_.Right(), footer_.Bottom());
    } else {
        // A third of the content width, held between one 48 unit and 260 scaled. The lower footer
        // part on the left reuses this width to line up with the tabs.
        const int32_t sideW = std::min(LayoutMath::ScaledSize(s, 260), std::max(unit48_, content.Width / 3));
        tabStrip_ = {content.X, header_.Bottom() + gap, sideW, TabCount * tabHeight_ + (TabCount - 1) * tabGap_};
        body_ = SidePanelSpan(tabStrip_.Right() + gap, header_.Bottom() + gap, content.Right(), footer_.Y - gap);
        footerLeft_ = {footer_.X, footer_.Y, sideW, footer_.Height};
        const int32_t w = std::min(LayoutMath::ScaledSize(s, 220), std::max(unit48_, footer_.Width / 3));
        footerRight_ = {footer_.Right() - w, footer_.Y, w, footer_.Height};
    }
    const int32_t g2 = LayoutMath::ScaledSize(s, c ? 4 : 8);
    const int32_t bottomH = LayoutMath::ScaledSize(s, 72);
    bodyTitle_ = {body_.X, body_.Y, body_.Width, unit48_};
    bodyBottom_ = {body_.X, body_.Bottom() - bottomH, body_.Width, bottomH};
    // The middle takes the height left between the title row and the bottom strip; in the example
    // above, y 128 to 544.
    bodyMiddle_ = SidePanelSpan(body_.X, bodyTitle_.Bottom() + g2, body_.Right(), bodyBottom_.Y - g2);
}

IntRect SidePanelLayout::TabRect(int32_t index) const {
    // The cast to unsigned turns a negative index into a very large number, so one comparison
    // rejects both ends.
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(TabCount))
        throw ArgumentOutOfRangeError("index", "A settings window has five tabs, numbered 0 to 4.");
    if (compact_) {
        const int32_t avail = tabStrip_.Width - (TabCount - 1) * tabGap_;
        const int32_t each = avail / TabCount;
        // The pixels left by the division go one each to the first tabs, and min(rem, index)
        // shifts later tabs by those already given out. For a strip of 324 with gap 4, each is 61
        // and rem 3: tabs 0 to 2 are 62 wide, tab 3 starts at 198, and tab 4 ends exactly at 324.
        const int32_t rem = avail - TabCount * each;
        return {tabStrip_.X + index * (each + tabGap_) + std::min(rem, index), tabStrip_.Y,
                each + (index < rem ? 1 : 0), tabStrip_.Height};
    }
    return {tabStrip_.X, tabStrip_.Y + index * (tabHeight_ + tabGap_), tabStrip_.Width, tabHeight_};
}

int32_t SidePanelLayout::ScaleIfResponsive(int32_t v) const noexcept {
    return responsive_ ? LayoutMath::ScaledSize(scale_, v) : v;
}

int32_t SidePanelLayout::ItemWidth(int32_t width) const noexcept {
    const int32_t m = ScaleIfResponsive(6);
    const int32_t columns = TabStripColumns();
    const int32_t reserve = Unit48UnlessCompact();
    // The margin and reserve come off first, then the gaps between columns. With width 708, m 6,
    // reserve 48 and two columns, 654 remains and each column gets (654 - 6) / 2 = 324. Both
    // floors keep narrow or zero widths at one 48 unit.
    return std::max(unit48_, (std::max(unit48_, width - m - reserve) - (columns - 1) * m) / columns);
}

// The result enlarges or leaves alone, but never shrinks. With a 48 unit and small false, n 20 and
// m 32 give min(2.4, 1.5) = 1.5, while n 64 gives 0.75, raised to 1. An m of zero or less sets no
// limit, and an n below 1 counts as 1.
double SidePanelLayout::FitFactor(int32_t n, int32_t m, bool small) const noexcept {
    const double u = small ? unit32_ : unit48_;
    double factor = u / std::max(1, n);
    if (m > 0) factor = std::min(factor, static_cast<double>(unit48_) / m);
    return std::max(1.0, factor);
}

void ApplySidePanelLayout(WidgetNode* row, WidgetNode* item) {
    // Tested before the pointers, so null arguments throw only while the compact layout switch is
    // in use.
    if (!CompactLayoutSwitch::InUse()) return;
    if (row == nullptr || item == nullptr) throw NullReferenceError("A settings row needs its row and its item.");
    const SidePanelLayout l = SidePanelLayout::Create(true, CurrentScreen::Read().Geometry);
    const int32_t w = l.ItemWidth(l.Body().Width);
    // The same sum as rowW in LayoutOptionGrid, so both must change together for headings to keep
    // matching the grid.
    const int32_t total = (l.Compact() ? 0 : l.ScaleIfResponsive(6)) + l.TabStripColumns() * w;
    row->Bounds = {0, 0, total, l.Unit32()};
    item->Bounds = {0, 0, w, l.Unit48()};
    StretchRowTo(*row, total, l.Unit32());
    SplitRowLabelControl(*item, w, l.Unit48(), l);
}

} // namespace Veltor::Common
