#pragma once

// Small layout computations the controls share: where an attached panel and
// a popup go on the screen, the parts of a scroll bar, a slider's value text
// and tap step, and a few list helpers. The dialog layout of the responsive
// screens is a hook the layout code installs.

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/IntRect.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace Veltor {
class WidgetNode;
}

namespace Veltor::Common {

// A panel of (width, height) attached to the anchor: below it, or above it
// when it would pass the bottom of the screen, at the wanted X, then held
// inside the screen; its size is at least 1 and at most the screen's.
// ArgumentOutOfRangeError "screen" for a screen narrower or lower than 1.
IntRect ClampAttachedPanelRect(const IntRect& anchor, int32_t x, int32_t width, int32_t height, const IntRect& screen);

// Where a popup whose bounds (relative to the returned point) are `popup`
// goes beside the pointer: offset × scale from it, moved left to end at the
// screen's right edge and above the pointer (by gap × scale, less its
// height) when it would pass the bottom, then held inside the screen (its
// top-left edge wins where it is larger than the screen). A scale below 2
// counts as 1.
Int2Pair ClampPopupToScreen(Int2Pair pointer, const IntRect& popup, const IntRect& screen, Int2Pair offset, int32_t gap,
                            int32_t scale);

// A vertical scroll bar of (width, height) over content of contentHeight:
// its end buttons, the track between them and the thumb (0: none).
struct ScrollBarParts {
    int32_t ButtonLength = 0;
    int32_t TrackLength = 0;
    int32_t ThumbLength = 0;
    friend constexpr bool operator==(const ScrollBarParts&, const ScrollBarParts&) = default;
};
ScrollBarParts ComputeScrollBarParts(int32_t width, int32_t height, int32_t buttonSize, int32_t contentHeight,
                                     int32_t minimumThumb);

// For the range 0 to 1 the value × 100 as a percentage; for whole bounds the
// value rounded to a whole number (halves away from zero); otherwise the
// value. Numbers have at most two decimals, without trailing zeros.
std::string FormatPercentText(float value, float minimum, float maximum);

// A tap on a slider's zone: 1 keeps the value, 2 adds |step|, any other
// subtracts it; the result is held between the smaller and the larger bound
// (a NaN value stays NaN, and NaN bounds hold nothing).
float StepValueByZone(int32_t zone, float value, float boundA, float boundB, float step);

// list = getter(count); true only when it has exactly count elements,
// otherwise the list is emptied (also without a getter).
template <class T>
bool TryGetViaDelegate(int32_t count, const std::function<std::vector<T>(int32_t)>& getter, std::vector<T>& list) {
    if (getter) list = getter(count);
    if (getter && count >= 0 && list.size() == static_cast<std::size_t>(count)) return true;
    list.clear();
    return false;
}

bool AnyRectContains(std::span<const IntRect> rects, Int2Pair point);

// Lays out a message or text-input dialog for the screen when the compact
// layout is in use, through the installed hook; otherwise nothing.
void ApplyDialogLayout(WidgetNode& window);
// The responsive dialog layout (LayoutDialogForScreen) until another is
// installed; empty removes it.
void SetDialogLayoutHook(std::function<void(WidgetNode&)> hook);

} // namespace Veltor::Common
