/*
 * Sizes a menu panel from the metrics and the button count, then places the buttons inside it; a
 * separate test compares a saved arrangement with the current one. Widths and the button stack are
 * settled before any position, because the left clamp and the centring both need the final sizes.
 */
#include "Veltor.Mods.Common/UI/Layout/MainMenuLayout.h"

#include "Veltor.Mods.Common/UI/UiMetrics.h"

#include <algorithm>

namespace Veltor::Common {

namespace {

// Half the spare room, or nothing when fewer than two pixels are spare.
int32_t MainMenuLayoutCentredOffset(int32_t spare) { return spare >= 2 ? spare / 2 : 0; }

} // namespace

MainMenuLayout MainMenuLayout::Compute(const UiMetrics& metrics, int32_t buttonCount) {
    const int32_t n = std::max(buttonCount, 0);
    const int32_t base = metrics.ControlSize();
    const int32_t gap = metrics.Spacing();
    const IntRect& content = metrics.ContentBounds();

    int32_t column = ColumnWidth;
    int32_t minimumWidth = MinimumPanelWidth;
    if (metrics.Compact()) {
        // Large units widen both minimums together, so the column keeps a gap on each side: a
        // control size of 80 and a gap of 8 give a 320 column and a 336 panel.
        column = std::max(4 * base, ColumnWidth);
        minimumWidth = std::max(column + 2 * gap, MinimumPanelWidth);
    }
    const int32_t pad = 2 * gap;

    const int32_t width = std::min(content.Width, std::max(base, minimumWidth));
    const int32_t buttonWidth = std::min(std::max(width - pad, 1), column);
    const int32_t stack = base * n + (n >= 2 ? gap * (n - 1) : 0);
    const int32_t margin = std::max(metrics.ScaleUnit(MarginPoints), gap);
    const int32_t height = std::min(content.Height, std::max(stack + 2 * margin, MinimumPanelHeight));

    // The clamp range is never empty: the panel is never wider than the content.
    const int32_t x = std::clamp(PreferredLeft, content.X, content.X + content.Width - width);
    const int32_t y = content.Y + MainMenuLayoutCentredOffset(content.Height - height);

    const int32_t bx = MainMenuLayoutCentredOffset(width - buttonWidth);
    // Four buttons of 48 with gaps of 8 stack to 216, so a panel 420 high starts them at 102. A
    // stack taller than the panel starts at 0.
    const int32_t by = MainMenuLayoutCentredOffset(height - stack);
    std::vector<IntRect> buttons;
    buttons.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; i++) buttons.emplace_back(bx, by + (base + gap) * i, buttonWidth, base);
    return MainMenuLayout(IntRect(x, y, width, height), std::move(buttons));
}

bool MainMenuLayout::Matches(const IntRect& savedPanel, const IntRect& currentPanel,
                             const std::vector<IntRect>* savedButtonBounds, const std::vector<IntRect>* buttonBounds) {
    if (savedButtonBounds == nullptr || buttonBounds == nullptr) return false;
    return savedPanel == currentPanel && *savedButtonBounds == *buttonBounds;
}

} // namespace Veltor::Common
