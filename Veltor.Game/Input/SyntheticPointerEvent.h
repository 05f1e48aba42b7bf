#pragma once

// One pointer event that the touch gesture recogniser makes out of finger
// contacts. The platform's event pump turns each into PointerInput records;
// the kind's number is what the pump and the button latch switch on.

#include "Veltor.Game/Primitives/Int2Pair.h"

#include <cstdint>

namespace Veltor {

enum class TouchAction : int32_t {
    None = 0,
    PrimaryPress = 1,     // at the press point
    PrimaryDrag = 2,      // at the current point, delta = the movement
    PrimaryRelease = 3,   // at the release point
    PrimaryCancel = 4,    // ends a drag without a click, at the last finger position
    SecondaryPress = 5,   // at the click point
    SecondaryRelease = 6, // at the click point
    PanStart = 7,         // at the pan centre
    PanMove = 8,          // at the new centre, delta = new centre - previous centre
    PanEnd = 9,           // at the last pan centre
    ZoomStep = 10,        // at the fingers' midpoint, delta = (0, signed step)
};

struct SyntheticPointerEvent {
    TouchAction Kind = TouchAction::None;
    // Window pixels.
    Int2Pair Position;
    Int2Pair Delta;

    friend constexpr bool operator==(const SyntheticPointerEvent&, const SyntheticPointerEvent&) = default;
};

} // namespace Veltor
