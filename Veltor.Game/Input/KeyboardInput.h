#pragma once

// One key press or release, as the platform layer reports it.

#include "Veltor.Game/Input/Keycode.h"
#include "Veltor.Game/Input/ModifierKeys.h"

#include <cstdint>

namespace Veltor {

enum class KeyInputKind : int32_t {
    Down = 0,
    Up = 1,
};

struct KeyboardInput {
    KeyInputKind Kind = KeyInputKind::Down;
    Keycode KeyCode = Keycode::Unknown;
    ModifierKeys Modifiers = ModifierKeys::None;
    // 1 for a single press, 2 for a double press ...
    int32_t TapCount = 0;
    // The low 16 bits of the key code.
    char16_t Character = u'\0';
    // Sent by the keyboard's auto-repeat while the key is held.
    bool Repeated = false;

    friend constexpr bool operator==(const KeyboardInput&, const KeyboardInput&) = default;
};

} // namespace Veltor
