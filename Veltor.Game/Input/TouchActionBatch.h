#pragma once

// What the touch gesture recogniser answers each finger event with: up to
// three pointer-like actions, which the platform's event pump turns into
// PointerInput records.

#include "Veltor.Game/Primitives/Int2Pair.h"

#include <array>
#include <cstdint>

namespace Veltor {

enum class TouchAction : int32_t {
    None = 0,
    Press = 1,        // a press that counts taps
    Drag = 2,         // the pressed pointer moves
    Release = 3,      // ends a Press, counting taps
    Cancel = 4,       // the press ends without a release
    AltPress = 5,     // a press that counts no taps (held finger)
    AltRelease = 6,   // ends an AltPress
    SecondPress = 7,  // the second finger's press
    SecondDrag = 8,
    SecondRelease = 9,
    Scroll = 10,      // a two-finger pan: the delta is the scroll amount
};

struct TouchActionEntry {
    TouchAction Action = TouchAction::None;
    Int2Pair Location;
    Int2Pair Delta;

    friend constexpr bool operator==(const TouchActionEntry&, const TouchActionEntry&) = default;
};

struct TouchActionBatch {
    static constexpr int32_t Capacity = 3;

    std::array<TouchActionEntry, Capacity> Entries{};
    int32_t Count = 0;

    // Entries beyond the capacity are dropped.
    void Add(TouchAction action, Int2Pair location, Int2Pair delta = {}) {
        if (Count < Capacity) Entries[static_cast<std::size_t>(Count++)] = {action, location, delta};
    }
};

} // namespace Veltor
