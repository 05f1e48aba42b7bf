#pragma once

// Which pointer button a touch action stands for. The state is the
// caller's and survives between actions (reset to 0 when touches are
// cancelled); the two flags are the input settings' touch options:
// swapButtons makes the one-finger press the right button, and
// secondFingerRight makes the second finger's press the right button.

#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Input/TouchActionBatch.h"

#include <cstdint>

namespace Veltor {

inline PointerButtons TouchButtonFor(int32_t& state, TouchAction action, bool swapButtons, bool secondFingerRight) {
    const PointerButtons primary = swapButtons ? PointerButtons::Right : PointerButtons::Left;
    switch (action) {
    case TouchAction::Press:
    case TouchAction::AltPress:
        state = static_cast<int32_t>(primary);
        return primary;
    case TouchAction::SecondPress:
    case TouchAction::SecondDrag:
    case TouchAction::SecondRelease:
        return secondFingerRight ? PointerButtons::Right : PointerButtons::Left;
    case TouchAction::Scroll:
        return PointerButtons::None;
    default:
        // Drags, releases and cancels belong to the button that pressed.
        return state != 0 ? static_cast<PointerButtons>(state) : primary;
    }
}

} // namespace Veltor
