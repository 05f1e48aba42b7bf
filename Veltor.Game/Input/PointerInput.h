#pragma once

// One pointer (mouse or touch) event, as the platform layer reports it.

#include "Veltor.Game/Input/ModifierKeys.h"
#include "Veltor.Game/Primitives/Int2Pair.h"

#include <cstdint>

namespace Veltor {

enum class PointerEventKind : int32_t {
    Down = 0,
    Move = 1,
    Up = 2,
    Scroll = 3,
    // The platform took the pointer away (a system gesture, the window lost
    // it): whatever the pointer was doing ends without its Up.
    Cancel = 4,
};

enum class PointerButtons : int32_t {
    None = 0,
    Left = 1,
    Right = 2,
    Middle = 4,
};

struct PointerInput {
    PointerEventKind Kind = PointerEventKind::Down;
    PointerButtons Buttons = PointerButtons::None;
    // In logical window units.
    Int2Pair Position;
    // The movement or scroll amount.
    Int2Pair Offset{};
    ModifierKeys Modifiers = ModifierKeys::None;
    int32_t TapCount = 0;

    friend constexpr bool operator==(const PointerInput&, const PointerInput&) = default;
};

} // namespace Veltor
