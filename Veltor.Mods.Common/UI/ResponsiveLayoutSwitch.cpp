/*
 * Keeps one process-wide switch whose flag is atomic, so it can be read on one thread while Use
 * sets it on another.
 */
#include "Veltor.Mods.Common/UI/ResponsiveLayoutSwitch.h"

namespace Veltor::Common {

bool ResponsiveLayoutSwitch::CompactLayoutInUse() const { return enabled_.load(std::memory_order_acquire); }

void ResponsiveLayoutSwitch::Use(bool enabled) noexcept {
    ResponsiveLayoutSwitch& shared = Shared();
    // Stored before the install, so the switch already holds the chosen value when it becomes the
    // installed one.
    shared.enabled_.store(enabled, std::memory_order_release);
    Install(&shared);
}

ResponsiveLayoutSwitch& ResponsiveLayoutSwitch::Shared() noexcept {
    static ResponsiveLayoutSwitch shared;
    return shared;
}

} // namespace Veltor::Common
