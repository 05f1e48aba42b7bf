#pragma once

// The main page of the main menu when the responsive layout lays it out: a
// panel near the left edge of the content area, centred vertically, with its
// buttons stacked in one column in the middle of it. Button rectangles are
// relative to the panel. Everything is integer arithmetic on the metrics'
// units (ControlSize is the button height, Spacing the gap).

#include "Veltor.Game/Primitives/IntRect.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Veltor::Common {

class UiMetrics;

class MainMenuLayout {
public:
    // The column never narrows below this (nor the panel below its minimum)
    // unless the content area itself is narrower.
    static constexpr int32_t ColumnWidth = 264;
    static constexpr int32_t MinimumPanelWidth = 320;
    static constexpr int32_t MinimumPanelHeight = 420;
    // The panel's preferred distance from the content area's left edge.
    static constexpr int32_t PreferredLeft = 72;
    // The smallest margin above and below the buttons, in points.
    static constexpr int32_t MarginPoints = 12;

    MainMenuLayout(IntRect panelBounds, std::vector<IntRect> buttonBounds)
        : panelBounds_(panelBounds), buttonBounds_(std::move(buttonBounds)) {}

    const IntRect& PanelBounds() const noexcept { return panelBounds_; }
    const std::vector<IntRect>& ButtonBounds() const noexcept { return buttonBounds_; }

    // A negative count lays out no buttons.
    static MainMenuLayout Compute(const UiMetrics& metrics, int32_t buttonCount);
    // The panel rectangles are equal and every saved button rectangle is the
    // current one at its index (the same count on both sides); false when
    // either list is missing.
    static bool Matches(const IntRect& savedPanel, const IntRect& currentPanel,
                        const std::vector<IntRect>* savedButtonBounds, const std::vector<IntRect>* buttonBounds);
    static bool SameOrigin(int32_t ax, int32_t ay, int32_t bx, int32_t by) noexcept { return ax == bx && ay == by; }

private:
    IntRect panelBounds_;
    std::vector<IntRect> buttonBounds_;
};

} // namespace Veltor::Common
