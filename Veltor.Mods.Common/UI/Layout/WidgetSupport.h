#pragma once

// Placing a popup (a tooltip) beside the pointer inside the screen's safe
// area, centring rectangles, and two small list tests the controls share.
// Pixels throughout.

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/IntRect.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace Veltor {
class DisplayMetrics;
}

namespace Veltor::Common {

class WidgetSupport {
public:
    WidgetSupport() = delete;

    // Where a popup whose content starts at contentOffset from its position
    // goes: pointer + f × pointerOffset (f = factor, at least 1), above the
    // pointer (f × aboveGap from it, less the popup's height) when it would
    // pass the safe area's bottom, then held inside the safe area; where the
    // popup is larger than the area its top-left edge wins.
    static Int2Pair ClampPopupToScreen(Int2Pair pointer, Int2Pair contentOffset, Int2Pair popupSize,
                                       const DisplayMetrics& geometry, Int2Pair pointerOffset, int32_t aboveGap,
                                       int32_t factor);
    // The safe area less 16 points in each dimension (once, not per side),
    // at least 1 × 1.
    static Int2Pair MaxPopupSize(const DisplayMetrics& geometry);
    // inner centred in (origin, outer); negative offsets where inner is
    // larger; halves truncate toward zero.
    static IntRect CenteredRect(Int2Pair origin, Int2Pair outerSize, Int2Pair innerSize);
    // A child of childSize kept at the offset it had from referencePoint,
    // now from the centred rectangle's corner.
    static IntRect CenteredChildRect(Int2Pair origin, Int2Pair outerSize, Int2Pair innerSize, Int2Pair referencePoint,
                                     Int2Pair point, Int2Pair childSize);

    // result = getter(count); true only when it holds exactly count
    // elements, otherwise (also without a getter) the result is emptied.
    template <class T>
    static bool TryGetViaDelegate(int32_t count, const std::function<std::vector<T>(int32_t)>& getter,
                                  std::vector<T>& result) {
        if (getter) result = getter(count);
        if (getter && count >= 0 && result.size() == static_cast<std::size_t>(count)) return true;
        result.clear();
        return false;
    }

    // Whether an element of the list equals value, from the first; false
    // without a list.
    template <class T, class V>
    static bool ListContainsValue(const std::vector<T>* list, const V& value) {
        if (list == nullptr) return false;
        for (const T& element : *list)
            if (element == value) return true;
        return false;
    }
};

} // namespace Veltor::Common
