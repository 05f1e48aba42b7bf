#pragma once

// What the platform window delivers its input to, in event order, on the
// thread that pumps the window. The engine core gives the window a
// QueuedInputHandler, and a SuspendedInputHandler while it is suspended.

#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Input/ModifierKeys.h"
#include "Veltor.Game/Input/PointerInput.h"

#include <string_view>

namespace Veltor {

class InputSink {
public:
    virtual ~InputSink() = default;
    virtual void OnModifiersChanged(ModifierKeys modifiers) = 0;
    virtual void OnKeyInput(const KeyboardInput& input) = 0;
    virtual void OnTextInput(std::string_view text) = 0;
    virtual void OnMouseInput(const PointerInput& input) = 0;
};

} // namespace Veltor
