#pragma once

#include "Veltor.Platforms.Default/Window/SdlInputPump.h"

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
};

} // namespace Veltor::Platforms
