/*
 * Divides the list-browser panel into rectangles by arithmetic on the metrics alone, without
 * touching a widget. Create fixes the header and footer first, gives the body what lies between
 * them, and then splits the body into main area and side column. Later rectangles are derived from
 * earlier ones, so the order of the steps matters.
 */
#include "Veltor.Mods.Common/UI/Layout/ListBrowserLayout.h"

#include "Veltor.Mods.Common/UI/UiMetrics.h"

#include <algorithm>

namespace Veltor::Common {

std::vector<IntRect> FitSpans(int32_t length, std::span<const int32_t> widths) {
    const int64_t total = std::max(0, length);
    int64_t sum = 0;
    for (int32_t width : widths) sum += std::max(0, width);
    std::vector<IntRect> spans;
    spans.reserve(widths.size());
    int64_t cum = 0;
    int64_t left = 0;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        const int64_t width = std::max(0, widths[i]);
        cum += width;
        int64_t right = 0;
        if (i + 1 == widths.size()) {
            right = total;
        } else if (sum > total) {
            // Edges come from the running sum, so rounding does not pile up: length 100 with
            // widths 100, 100, 100 gives edges 33, 66, 100 and spans 33, 33, 34. The sum exceeds a
            // total of at least 0 here, so it is never a zero divisor.
            right = cum * total / sum;
        } else {
            right = std::min(total, left + width);
        }
        spans.emplace_back(static_cast<int32_t>(left), 0, static_cast<int32_t>(std::max<int64_t>(0, right - left)), 1);
        left = right;
    }
    return spans;
}

IntRect BelowWithin(const IntRect& previous, const IntRect& area, int32_t height, int32_t gap) {
    // With an area bottom of 100, a previous bottom of 90 and a gap of 20, y stops at 100 and the
    // height becomes 0.
    const int32_t y = std::min(area.Bottom(), previous.Bottom() + gap);
    return {area.X, y, area.Width, std::min(area.Bottom() - y, height)};
}

ListBrowserLayout ListBrowserLayout::Create(const UiMetrics& metrics) {
    const int32_t w = std::max(1, metrics.ContentBounds().Width);
    const int32_t h = std::max(1, metrics.ContentBounds().Height);
    const int32_t c = metrics.ControlSize();
    const int32_t g = metrics.Spacing();

    ListBrowserLayout layout;
    layout.spacing_ = g;
    layout.bounds_ = {0, 0, w, h};
    layout.header_ = {0, 0, w, std::min(h, metrics.HeaderHeight())};
    // The header wins when space is short: height 50, header 40, footer 30 and gap 8 put the
    // footer at 48 with a height of 2.
    const int32_t fy = std::max(layout.header_.Bottom() + g, h - std::min(metrics.FooterHeight(), h));
    layout.footer_ = {0, fy, w, std::max(0, h - fy)};

    const int32_t top = std::min(fy, layout.header_.Bottom() + g);
    const int32_t bottom = std::max(top, fy - g);
    const int32_t bodyH = bottom - top;
    // A quarter of the width, at least two controls, but at most a third: with a control size of
    // 48, width 600 gives 150 and width 240 gives 80.
    const int32_t sideW = std::min(w / 3, std::max(2 * c, w / 4));
    layout.main_ = {0, top, std::max(0, w - g - sideW), bodyH};

    const int32_t bh = std::min(c, bodyH);
    const int32_t x = layout.main_.Right() + g;
    layout.sideTop_ = {x, top, sideW, std::max(0, bodyH - bh - (bh > 0 ? g : 0))};
    layout.sideButton_ = {x, layout.sideTop_.Bottom() + (bh >= 1 ? g : 0), sideW, bh};

    const IntRect& main = layout.main_;
    if (metrics.Compact()) {
        const int32_t cellH = std::min(g + metrics.LineHeight() + c, bodyH);
        const int32_t avail = std::max(0, main.Width - 2 * g);
        const int32_t third = avail / 3;
        // The last cell takes the rounding remainder: 100 available pixels become 33, 33 and 34.
        const int32_t rest = std::max(0, avail - 2 * third);
        layout.fieldCells_[0] = {main.X, main.Y, third, cellH};
        layout.fieldCells_[1] = {layout.fieldCells_[0].Right() + g, main.Y, third, cellH};
        layout.fieldCells_[2] = {layout.fieldCells_[1].Right() + g, main.Y, rest, cellH};
    } else {
        const int32_t cellH = std::min(c, bodyH);
        layout.fieldCells_[0] = {main.X, main.Y, main.Width, cellH};
        for (std::size_t i = 1; i < layout.fieldCells_.size(); ++i) {
            const int32_t y = std::min(main.Bottom(), layout.fieldCells_[i - 1].Bottom() + g);
            layout.fieldCells_[i] = {main.X, y, main.Width, std::min(main.Bottom() - y, cellH)};
        }
    }

    // The detail area takes what the cells leave, down to a height of 0.
    const int32_t dy = std::min(main.Bottom(), layout.fieldCells_[2].Bottom() + g);
    layout.detailArea_ = {main.X, dy, main.Width, std::max(0, main.Bottom() - dy)};
    const IntRect& detail = layout.detailArea_;
    layout.detailTitle_ = {detail.X, detail.Y, detail.Width, std::min(metrics.LineHeight(), detail.Height)};
    layout.detailBody_ = {detail.X, layout.detailTitle_.Bottom(), detail.Width,
                          std::max(0, detail.Bottom() - layout.detailTitle_.Bottom())};

    const IntRect& footer = layout.footer_;
    const int32_t half = footer.Width - g >= 2 ? (footer.Width - g) / 2 : 0;
    layout.footerLeft_ = {footer.X, footer.Y, half, footer.Height};
    // The right half starts from the left one's edge and so takes an odd pixel: width 101 with gap
    // 8 gives 46 and 47.
    const int32_t rightX = layout.footerLeft_.Right() + g;
    layout.footerRight_ = {rightX, footer.Y, std::max(0, footer.Right() - rightX), footer.Height};
    return layout;
}

} // namespace Veltor::Common
