#pragma once

// Which pointer button a synthetic touch event stands for. A pan keeps the
// button it started with until its end, even when the caller's two selector
// values change in between: equal selectors pan with the middle button,
// different ones with the secondary button.

#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Input/SyntheticPointerEvent.h"

#include <cstdint>

namespace Veltor {

class GestureButtonLatch {
public:
    // Pan kinds: Middle when a equals b, else Right. Secondary press and
    // release: Right. None and zoom steps: None. Every other value,
    // unknown ones included: Left.
    static PointerButtons ButtonFor(TouchAction kind, uint8_t selectorA, uint8_t selectorB);

    // A pan start latches ButtonFor; pan motion and end answer the latched
    // button (latching ButtonFor when none is), and the end clears it.
    // Other kinds answer ButtonFor and leave the latch alone.
    PointerButtons Resolve(TouchAction kind, uint8_t selectorA, uint8_t selectorB);

    PointerButtons ValueOr(PointerButtons fallback) const {
        return latched_ != 0 ? static_cast<PointerButtons>(latched_) : fallback;
    }
    void Set(PointerButtons button) { latched_ = static_cast<int32_t>(button); }
    void Reset() { latched_ = 0; }
    void Clear() { latched_ = 0; }

    int32_t Value() const { return latched_; }

private:
    int32_t latched_ = 0;
};

} // namespace Veltor
