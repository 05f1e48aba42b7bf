#pragma once

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Platforms.Default/Window/SdlInputPump.h"

#include <functional>

struct SDL_Window;

namespace Veltor::Platforms {

// The settings a new window reads besides its creation arguments.
struct DeviceWindowSettings {
    // The input settings' lock-mouse-to-window flag: the pointer is
    // confined to the window.
    bool LockMouseToWindow = false;
    // The graphics settings' vertical sync flag.
    bool VerticalSync = true;
    // The mobile build: the window is always marked fullscreen, its sizes
    // are measured from SDL once it exists, SDL's pointer positions are
    // window points, and touches are translated. On for the shipped game.
    bool MobileBuild = true;
    // The input settings' touch options.
    TouchInputSettings Touch;

    // How the window asks SDL for its size in points and its drawable size
    // in pixels; none: SDL_GetWindowSize and SDL_GL_GetDrawableSize. For
    // displays the machine does not have (tests).
    std::function<Int2Pair(SDL_Window*)> QueryWindowSize;
    std::function<Int2Pair(SDL_Window*)> QueryDrawableSize;
};

} // namespace Veltor::Platforms
