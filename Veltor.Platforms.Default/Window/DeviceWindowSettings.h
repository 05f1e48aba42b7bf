#pragma once

namespace Veltor::Platforms {

// The settings a new window reads besides its creation arguments.
struct DeviceWindowSettings {
    // The input settings' lock-mouse-to-window flag: the pointer is
    // confined to the window.
    bool LockMouseToWindow = false;
    // The graphics settings' vertical sync flag.
    bool VerticalSync = true;
};

} // namespace Veltor::Platforms
