#pragma once

// The input entries of the user-interface root: where the input handlers hand
// the window's events, on the game thread. Each answers whether a widget
// took the event.

#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Input/PointerInput.h"

#include <string_view>

namespace Veltor {

class WidgetRootInput {
public:
    virtual ~WidgetRootInput() = default;
    virtual bool HandleMouseInput(const PointerInput& input) = 0;
    virtual bool HandleKeyInput(const KeyboardInput& input) = 0;
    virtual bool HandleTextInput(std::string_view text) = 0;
};

} // namespace Veltor
