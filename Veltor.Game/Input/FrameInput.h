#pragma once

// The frame loop's input step: the window's pending events go to the normal
// handler, or, while the window reports itself suspended, to a fresh
// SuspendedInputHandler, so that nothing but pointer cancels reaches the
// interface while the application is in the background.
//
// Any window with `bool IsSuspended()` and `void PumpInput(InputSink&)`.

#include "Veltor.Game/Input/InputSink.h"
#include "Veltor.Game/Input/SuspendedInputHandler.h"

namespace Veltor {

template <class Window>
void PumpFrameInput(Window& window, InputSink& normal, WidgetRootInput& root) {
    if (window.IsSuspended()) {
        SuspendedInputHandler suspended(root);
        window.PumpInput(suspended);
    } else {
        window.PumpInput(normal);
    }
}

} // namespace Veltor
