#include "Veltor.Mods.Common/UI/Layout/LobbyLayout.h"

#include "Veltor.Mods.Common/UI/UiMetrics.h"

#include <algorithm>

namespace Veltor::Common {

namespace {

// The sums are 64-bit: the units of a huge scale saturate at the int32
// range, and the rectangles are held to the window afterwards.
IntRect LobbyRect(int64_t x, int64_t y, int64_t width, int64_t height) {
    return {static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(std::max<int64_t>(0, width)),
            static_cast<int32_t>(std::max<int64_t>(0, height))};
}

// The share of each column in what the gaps leave of a row.
constexpr std::array<int64_t, LobbyLayout::ColumnCount> LobbyColumnWeights = {6, 2, 5, 2, 2, 2, 1};

} // namespace

LobbyLayout LobbyLayout::Create(int32_t contentWidth, int32_t contentHeight, const UiMetrics& metrics, bool skirmish) {
    const int64_t w = std::max(1, contentWidth);
    const int64_t h = std::max(1, contentHeight);
    const int64_t c = metrics.ControlSize();
    const int64_t g = metrics.Spacing();
    const int64_t s = metrics.SmallSpacing();
    LobbyLayout layout;

    // The right column: the server's name, the map and its buttons, and
    // the leave and start buttons at the bottom.
    const int64_t rightW = std::min(w / 2, std::max(w * 3 / 10, 4 * c));
    const int64_t rightX = w - rightW;
    const int64_t barH = std::min(c, h);
    layout.serverName_ = LobbyRect(rightX, 0, rightW, barH);
    const int64_t bottomY = std::max<int64_t>(0, h - c);
    const int64_t leaveW = std::max<int64_t>(0, (rightW - g) / 2);
    layout.leaveButton_ = LobbyRect(rightX, bottomY, leaveW, barH);
    const int64_t startX = std::min(w, rightX + leaveW + g);
    layout.startButton_ = LobbyRect(startX, bottomY, w - startX, barH);
    const int64_t mapY = std::min(h, barH + g);
    // Below the map: the change-map and slot-menu buttons, and a gap above
    // the bottom row.
    const int64_t mapH = std::max<int64_t>(0, std::min(rightW, bottomY - mapY - 2 * (c + g) - g));
    layout.mapArea_ = LobbyRect(rightX, mapY, rightW, mapH);
    const int64_t changeY = std::min(h, mapY + mapH + g);
    layout.changeMapButton_ = LobbyRect(rightX, changeY, rightW, std::min(c, h - changeY));
    const int64_t slotMenuY = std::min(h, changeY + c + g);
    layout.slotMenuButton_ = LobbyRect(rightX, slotMenuY, rightW, std::min(c, h - slotMenuY));

    // The left column: the page buttons, the pages and the chat.
    const int64_t leftW = std::max<int64_t>(0, rightX - g);
    layout.pageBar_ = LobbyRect(0, 0, leftW, barH);
    const int64_t pagesY = std::min(h, barH + g);
    const int64_t below = h - pagesY;
    const int64_t chatH = metrics.Compact() ? std::min(below / 2, 2 * c + g)
                                            : std::min(below / 2, std::max(below * 3 / 10, 3 * c + 2 * g));
    const int64_t chatY = h - chatH;
    layout.chatArea_ = LobbyRect(0, chatY, leftW, chatH);
    const int64_t chatRowH = std::min(c, chatH);
    layout.chatRow_ = LobbyRect(0, chatH - chatRowH, leftW, chatRowH);
    layout.chatList_ = LobbyRect(0, 0, leftW, chatH - chatRowH - g);
    layout.otherPages_ = LobbyRect(0, pagesY, leftW, chatY - g - pagesY);
    layout.serverPage_ = LobbyRect(0, pagesY, w, bottomY - g - pagesY);
    layout.pageContainer_ = LobbyRect(0, pagesY, w, std::max(layout.otherPages_.Height, layout.serverPage_.Height));

    // The slot page: the header, the list under it, and rows that leave
    // the scroll bar's strip free.
    const int64_t pageH = layout.otherPages_.Height;
    layout.headerHeight_ = static_cast<int32_t>(std::min<int64_t>(metrics.LineHeight(), pageH));
    layout.listX_ = 0;
    layout.listY_ = static_cast<int32_t>(std::min(pageH, layout.headerHeight_ + s));
    layout.listHeight_ = static_cast<int32_t>(pageH - layout.listY_);
    layout.rowX_ = 0;
    layout.rowWidth_ = static_cast<int32_t>(std::max<int64_t>(0, leftW - (metrics.Compact() ? 0 : c)));
    layout.rowHeight_ = static_cast<int32_t>(c);

    // The columns share the row by weight, with a small gap between the
    // shown ones (none when the row is too narrow for the gaps).
    std::array<int64_t, ColumnCount> weights = LobbyColumnWeights;
    if (skirmish) weights[HandicapColumn] = weights[ReadinessColumn] = 0;
    int64_t shown = 0, total = 0;
    for (const int64_t weight : weights) {
        total += weight;
        if (weight > 0) ++shown;
    }
    const int64_t rowW = layout.rowWidth_;
    const int64_t gap = rowW >= (shown - 1) * s ? s : 0;
    const int64_t share = rowW - (shown - 1) * gap;
    int64_t before = 0, x = 0, end = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] == 0) {
            layout.columns_[i] = LobbyRect(end, 0, 0, c);
            continue;
        }
        const int64_t width = share * (before + weights[i]) / total - share * before / total;
        layout.columns_[i] = LobbyRect(x, 0, width, c);
        before += weights[i];
        end = x + width;
        x = end + gap;
    }
    return layout;
}

IntRect LobbyLayout::FactionFlag(const UiMetrics& metrics, int32_t cellWidth, int32_t cellHeight) {
    // Held as min(max(x, 1), size): a cell narrower than 1 gives an empty
    // flag rather than a size above the cell.
    const int32_t width = std::max(0, std::min(metrics.ScaleUnit(FlagWidthPoints), cellWidth));
    const int32_t height = std::max(0, std::min(metrics.ScaleUnit(FlagHeightPoints), cellHeight));
    return {0, std::max(0, cellHeight - height) / 2, width, height};
}

} // namespace Veltor::Common
