/*
 * Computes every rectangle of the list panel in one pass, from the outside in: title, subtitle and
 * footer take their heights first, the middle gets what is left, and that is split into an upper
 * and lower left area and a right column. Later rectangles are built from the edges of earlier
 * ones, so the order of the steps matters. Differences are held at 0 or above, so a panel too
 * small for its parts yields empty rectangles instead of negative sizes. The list's columns come
 * last, because their width depends on the left column.
 */
#include "Veltor.Mods.Common/UI/Layout/ColumnListLayout.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/UiMetrics.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>

namespace Veltor::Common {

namespace {

// The 64-bit start value makes the whole sum run in 64 bits; a plain 0 would add up in int.
int64_t ColumnTableSum(std::span<const int32_t> table) {
    return std::accumulate(table.begin(), table.end(), int64_t{0});
}

int64_t DivideColumnShare(int64_t value, int64_t divisor, const char* table) {
    if (divisor == 0) throw DivideByZeroError(fmt::format("The column {} of a list layout add up to 0.", table));
    return value / divisor;
}

} // namespace

// Right edges come from running sums, not from adding rounded widths, so rounding errors do not
// pile up and each column starts where the previous one ends. With the seven-column tables, unit
// 10 and width 132, the minimums need 110 and leave 22 extra: column 0 ends at 30 + 22 * 4 / 11 =
// 38, column 1 at 40 + 22 * 5 / 11 = 50.
std::vector<IntRect> ColumnListLayout::ColumnSpans(int32_t width, int32_t unit, std::span<const int32_t> minimums,
                                                   std::span<const int32_t> shares) {
    if (minimums.size() != shares.size())
        throw ArgumentError(
            fmt::format("The column tables have {} minimums and {} shares.", minimums.size(), shares.size()), "shares");
    const int64_t m = ColumnTableSum(minimums);
    const int64_t f = ColumnTableSum(shares);
    const int64_t needed = m * unit;
    const int64_t extra = std::max<int64_t>(width - needed, 0);
    std::vector<IntRect> spans;
    spans.reserve(minimums.size());
    int64_t cm = 0;
    int64_t cf = 0;
    int64_t prev = 0;
    for (std::size_t i = 0; i < minimums.size(); ++i) {
        cm += minimums[i];
        cf += shares[i];
        int64_t right = width;
        // The last column skips the division and ends at the width, taking up the rounding
        // remainder. The others divide even when there is no extra width, so shares adding up to 0
        // throw as soon as there are two columns.
        if (i + 1 < minimums.size()) {
            // Too narrow, the minimums act as plain proportions: at width 55 and unit 10, column 0
            // ends at 55 * 3 / 11 = 15.
            right = needed > width ? DivideColumnShare(int64_t{width} * cm, m, "minimums")
                                   : cm * unit + DivideColumnShare(extra * cf, f, "shares");
            right = std::min<int64_t>(right, width);
        }
        spans.emplace_back(static_cast<int32_t>(prev), 0, static_cast<int32_t>(std::max<int64_t>(right - prev, 0)),
                           unit);
        prev = right;
    }
    return spans;
}

std::vector<IntRect> ColumnListLayout::ColumnSpans(int32_t width, int32_t unit, bool fiveColumns) {
    if (fiveColumns) return ColumnSpans(width, unit, FiveColumnWeights, FiveColumnWeights);
    return ColumnSpans(width, unit, SevenColumnMinimums, SevenColumnShares);
}

ColumnListLayout ColumnListLayout::CreateForSize(int32_t width, int32_t height) {
    return Create(width, height, UiMetrics::CreateForSize(true, width, height), false);
}

ColumnListLayout ColumnListLayout::Create(int32_t width, int32_t height, const UiMetrics& metrics, bool fiveColumns) {
    const int32_t w = std::max(1, width);
    const int32_t h = std::max(1, height);
    const int32_t c = metrics.ControlSize();
    const int32_t g = metrics.Spacing();
    const int32_t lh = metrics.LineHeight();
    const bool compact = metrics.Compact();

    ColumnListLayout layout;
    layout.spacing_ = g;
    layout.titleRect_ = {0, 0, w, std::min(h, metrics.HeaderHeight())};
    int32_t y = std::min(h, layout.titleRect_.Bottom() + g);
    layout.subtitleRect_ = {0, y, w, std::min(c, std::max(h - y, 0))};
    // The footer sits at the panel's bottom unless the subtitle reaches too far down; then it is
    // pushed below it and loses height. With h 100, header 40, gap 10, control 30 and footer 40,
    // the subtitle ends at 80, the footer gets 90..100 and the middle is 0 high.
    y = std::max(layout.subtitleRect_.Bottom() + g, h - std::min(metrics.FooterHeight(), h));
    layout.footerRect_ = {0, y, w, std::max(h - y, 0)};
    const int32_t top = std::min(layout.footerRect_.Y, layout.subtitleRect_.Bottom() + g);
    const int32_t bottom = std::max(top, layout.footerRect_.Y - g);
    layout.middleRect_ = {0, top, w, bottom - top};
    layout.contentRect_ = layout.middleRect_;
    const int32_t mh = layout.middleRect_.Height;

    const int32_t least = g + c + lh;
    const int32_t lowerH = std::min(mh, std::max(least, compact ? std::max(least, mh / 3) : 3 * c));
    // Kept unclamped because its sign is needed below: it is negative when the lower area fills
    // the whole middle.
    const int32_t upperRaw = mh - lowerH - (lowerH > 0 ? g : 0);
    const int32_t upperH = std::max(upperRaw, 0);

    int32_t leftW = 0;
    if (fiveColumns) {
        leftW = (2 * std::max(w - g, 0)) / 3;
    } else {
        // The right column wants a quarter of the width, but yields to keep ten controls for the
        // list, down to one control. With control 40 and gap 10, a width of 1000 gives 250, and a
        // width of 500 gives 80 instead of 125.
        const int32_t side = std::min(std::max(c, w - 2 * g - 10 * c), std::max(2 * c, w / 4));
        leftW = std::max(w - g - side, 0);
    }
    const int32_t rightW = std::max(w - g - leftW, 0);

    layout.upperLeftRect_ = {0, top, leftW, upperH};
    layout.listHeaderRect_ = {0, 0, leftW, std::min(compact ? lh : c, upperH)};
    y = std::min(upperH, layout.listHeaderRect_.Bottom() + g);
    layout.listBodyRect_ = {0, y, leftW, std::max(upperH - y, 0)};
    // Without an upper area there is no gap either, and the lower area starts at the top of the
    // middle.
    const int32_t lowerTop = upperRaw >= 1 ? layout.upperLeftRect_.Bottom() + g : top;
    layout.lowerLeftRect_ = {0, lowerTop, leftW, lowerH};

    const int32_t btnW = std::min(leftW, std::max(2 * c, w / 5));
    const int32_t btnH = std::min(c, lowerH);
    const int32_t cg = compact ? g : 0;
    const int32_t contentH = std::max(lowerH - cg - btnH, 0);
    layout.lowerContentRect_ = {0, 0, leftW, contentH};
    // This rectangle is relative to the panel, hence lowerTop in its Y; the content and side
    // rectangles are relative to the lower area and leave it out.
    layout.lowerButtonRect_ = {0, lowerTop + contentH + cg, btnW, btnH};
    const int32_t x = std::min(leftW, btnW + g);
    layout.lowerSideRect_ = {x, contentH + cg, std::max(leftW - x, 0), btnH};

    const IntRect& footer = layout.footerRect_;
    int32_t offset = 0;
    if (compact) {
        layout.rightRect_ = {leftW + g, top, rightW, mh};
        // The last part takes the rounding remainder: a footer of 321 with gap 10 splits into 100,
        // 100 and 101.
        const int32_t fw = std::max(footer.Width - 2 * g, 0);
        const int32_t a = fw / 3;
        const int32_t b = (2 * fw) / 3;
        layout.footerFirstRect_ = {footer.X, footer.Y, a, footer.Height};
        layout.extraButtonRect_ = {layout.footerFirstRect_.Right() + g, footer.Y, std::max(b - a, 0), footer.Height};
        const int32_t lastX = layout.extraButtonRect_.Right() + g;
        layout.footerLastRect_ = {lastX, footer.Y, std::max(footer.Right() - lastX, 0), footer.Height};
    } else {
        const int32_t bh = std::min(c, mh);
        const int32_t bg = bh > 0 ? g : 0;
        layout.rightRect_ = {leftW + g, top, rightW, std::max(mh - bh - bg, 0)};
        layout.extraButtonRect_ = {layout.rightRect_.X, layout.rightRect_.Bottom() + bg, rightW, bh};
        const int32_t d = footer.Width - g;
        layout.footerFirstRect_ = {footer.X, footer.Y, d < 2 ? 0 : d / 2, footer.Height};
        const int32_t lastX = layout.footerFirstRect_.Right() + g;
        layout.footerLastRect_ = {lastX, footer.Y, std::max(footer.Right() - lastX, 0), footer.Height};
        offset = c;
    }

    layout.columnHeaderRect_ = {0, 0, std::max(leftW - offset, 0), std::min(c, upperH)};
    const std::vector<IntRect> spans = ColumnSpans(layout.columnHeaderRect_.Width, c, fiveColumns);
    auto& columns = layout.columnRects_;
    // There are always seven slots. In the five-column form slots 4 and 6 are empty, and the fifth
    // span goes to slot 5, not 4.
    std::copy_n(spans.begin(), 4, columns.begin());
    if (fiveColumns) {
        columns[4] = {columns[3].Right(), 0, 0, c};
        columns[5] = spans[4];
        columns[6] = {columns[5].Right(), 0, 0, c};
    } else {
        std::copy_n(spans.begin() + 4, 3, columns.begin() + 4);
    }
    return layout;
}

} // namespace Veltor::Common
