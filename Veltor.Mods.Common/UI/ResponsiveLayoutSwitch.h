#pragma once

// The compact-layout switch of the running program: on, the interface lays
// itself out responsively for a touch screen (scaled units, the compact form
// on small screens) and the touch-device behaviours apply. The application
// turns it on with the platform's mobile-build setting at launch; tests turn
// it on and off the same way.

#include "Veltor.Mods.Common/Helpers/CompactLayoutSwitch.h"

#include <atomic>

namespace Veltor::Common {

class ResponsiveLayoutSwitch final : public CompactLayoutSwitch {
public:
    bool CompactLayoutInUse() const override;

    // Sets the shared switch, which lives as long as the process, and
    // installs it as the process's switch.
    static void Use(bool enabled) noexcept;

private:
    ResponsiveLayoutSwitch() = default;
    static ResponsiveLayoutSwitch& Shared() noexcept;

    std::atomic<bool> enabled_{false};
};

} // namespace Veltor::Common
