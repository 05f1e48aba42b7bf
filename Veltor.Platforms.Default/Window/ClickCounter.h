#pragma once

// Counts double and triple clicks of mouse buttons and double presses of
// keys, each button and each (key, modifiers) with its own history. Used
// on the thread that pumps the window only.

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Platforms.Default/Window/ClickHistory.h"

#include <cstdint>

namespace Veltor::Platforms {

class ClickCounter {
public:
    static int32_t MouseDown(uint8_t button, Int2Pair position);
    static int32_t MouseUp(uint8_t button);
    static void ResetButton(uint8_t button);
    static int32_t KeyDown(int32_t keycode, int32_t modifiers);
    static int32_t KeyUp(int32_t keycode, int32_t modifiers);

    // Forgets every button's and key's history, as at the start of the
    // process (tests).
    static void ResetForTesting();

    // The wall clock in 100 ns ticks.
    static int64_t Now();

private:
    static ClickHistory& ButtonHistory(uint8_t button);
    static ClickHistory& KeyHistory(int32_t keycode, int32_t modifiers);
};

} // namespace Veltor::Platforms
