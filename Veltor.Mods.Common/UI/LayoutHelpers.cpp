/*
 * Holds the arithmetic behind attached panels, popups, scroll bars and stepped values, together
 * with the replaceable hook that lays dialogs out. The calculations depend on their arguments
 * alone; the hook is the one piece of shared state, kept in a function-local static that is set up
 * on first use.
 */
#include "Veltor.Mods.Common/UI/LayoutHelpers.h"

#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Helpers/CompactLayoutSwitch.h"
#include "Veltor.Mods.Common/UI/Layout/ControlGeometry.h"
#include "Veltor.Mods.Common/UI/Layout/DialogLayoutWatcher.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Veltor::Common {

namespace {

// The responsive dialog layout until something else is installed.
std::function<void(WidgetNode&)>& DialogLayoutHookSlot() {
    static std::function<void(WidgetNode&)> hook = LayoutDialogForScreen;
    return hook;
}

// The number with two decimals at most, trailing zeros dropped.
std::string ShortDecimalText(float value) {
    std::string text = fmt::format("{:.2f}", value);
    // Infinity and NaN print without a point and are returned as they are.
    if (text.find('.') == std::string::npos) return text;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    // A small negative such as -0.001 prints as "-0.00" and is trimmed to "-0".
    if (text == "-0") text = "0";
    return text;
}

} // namespace

IntRect ClampAttachedPanelRect(const IntRect& anchor, int32_t x, int32_t width, int32_t height, const IntRect& screen) {
    if (screen.Width < 1 || screen.Height < 1)
        throw ArgumentOutOfRangeError(
            "screen", fmt::format("A panel cannot be held inside a screen of {} x {}.", screen.Width, screen.Height));
    // Capping the size to the screen keeps each upper limit in the final clamps from falling below
    // its lower one, which std::clamp requires.
    const int32_t w = std::min(std::max(width, 1), screen.Width);
    const int32_t h = std::min(std::max(height, 1), screen.Height);
    int32_t y = anchor.Bottom();
    // Flips above the anchor when there is no room below: an anchor from 500 to 540 and a height
    // of 100 on a screen ending at 600 give y = 400. The sum is 64-bit so that it cannot overflow.
    if (int64_t{anchor.Bottom()} + h > screen.Bottom()) y = anchor.Y - h;
    return {std::clamp(x, screen.X, screen.Right() - w), std::clamp(y, screen.Y, screen.Bottom() - h), w, h};
}

Int2Pair ClampPopupToScreen(Int2Pair pointer, const IntRect& popup, const IntRect& screen, Int2Pair offset, int32_t gap,
                            int32_t scale) {
    const int32_t s = scale < 2 ? 1 : scale;
    int32_t x = pointer.X + offset.X * s;
    int32_t y = pointer.Y + offset.Y * s;
    if (x + popup.Right() > screen.Right()) x = screen.Right() - popup.Right();
    // Only the vertical overflow moves the popup to the pointer's other side; the horizontal one
    // just shifts it left.
    if (y + popup.Bottom() > screen.Bottom()) y = pointer.Y + gap * s - popup.Height;
    // The top-left edge wins over the bottom-right one for a popup larger
    // than the screen.
    x = std::max(std::min(x, screen.Right() - popup.Right()), screen.X - popup.X);
    y = std::max(std::min(y, screen.Bottom() - popup.Bottom()), screen.Y - popup.Y);
    return {x, y};
}

ScrollBarParts ComputeScrollBarParts(int32_t width, int32_t height, int32_t buttonSize, int32_t contentHeight,
                                     int32_t minimumThumb) {
    const int32_t length = std::max(height, 0);
    // Half the length at most, so the two buttons never overlap: a length of 30 with width and
    // button size 40 gives buttons of 15 and no track.
    const int32_t button = std::min({std::max(buttonSize, 0), std::max(width, 0), length / 2});
    int32_t track = length - 2 * button;
    if (track < 1) track = 0;
    int32_t thumb = 0;
    if (length < contentHeight && track > 0) {
        // The thumb takes the visible share of the track: 160 * 200 / 800 = 40, raised to the
        // minimum but never beyond the track. Content that fits leaves it at 0.
        const int64_t share = int64_t{track} * length / std::max(contentHeight, 1);
        thumb = static_cast<int32_t>(std::clamp<int64_t>(std::max<int64_t>(share, minimumThumb), 0, track));
    }
    return {button, track, thumb};
}

std::string FormatPercentText(float value, float minimum, float maximum) {
    // A range of exactly 0 to 1 is read as a fraction, so 0.125 shows as "12.5%"; other ranges get
    // no percent sign.
    if (minimum == 0.0f && maximum == 1.0f) return ShortDecimalText(value * 100.0f) + "%";
    if (ControlGeometry::IsWholeNumber(minimum) && ControlGeometry::IsWholeNumber(maximum)) {
        // Whole bounds show whole values, halves rounded away from zero.
        std::string text = fmt::format("{:.0f}", std::round(static_cast<double>(value)));
        return text == "-0" ? "0" : text;
    }
    return ShortDecimalText(value);
}

// Zone 1 returns the value untouched, even outside the bounds; zone 2 steps up and any other zone
// down, whatever the step's sign. The bounds may come in either order: 95 plus 10 within 100 and 0
// gives 100.
float StepValueByZone(int32_t zone, float value, float boundA, float boundB, float step) {
    if (zone == 1) return value;
    const float v = zone == 2 ? value + std::fabs(step) : value - std::fabs(step);
    // NaN bounds hold nothing; of -0 and +0 the lower bound is -0.
    if (std::isnan(boundA) || std::isnan(boundB)) return v;
    const bool aFirst = boundA < boundB || (boundA == boundB && std::signbit(boundA));
    const float low = aFirst ? boundA : boundB, high = aFirst ? boundB : boundA;
    if (v < low) return low;
    if (v > high) return high;
    return v;
}

bool AnyRectContains(std::span<const IntRect> rects, Int2Pair point) {
    return std::any_of(rects.begin(), rects.end(), [point](const IntRect& r) { return r.Contains(point); });
}

void ApplyDialogLayout(WidgetNode& window) {
    if (!CompactLayoutSwitch::InUse()) return;
    // An empty hook leaves the window as it is.
    if (const std::function<void(WidgetNode&)>& hook = DialogLayoutHookSlot()) hook(window);
}

// Affects later ApplyDialogLayout calls only; windows already laid out are not revisited.
void SetDialogLayoutHook(std::function<void(WidgetNode&)> hook) { DialogLayoutHookSlot() = std::move(hook); }

} // namespace Veltor::Common
