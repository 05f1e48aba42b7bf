/*
 * Holds the installed switch in one atomic pointer, without owning it.
 */
#include "Veltor.Mods.Common/Helpers/CompactLayoutSwitch.h"

#include <atomic>

namespace Veltor::Common {

namespace {
std::atomic<const CompactLayoutSwitch*> installed{nullptr};
} // namespace

bool CompactLayoutSwitch::InUse() {
    // Loaded once, so the null test and the call see the same switch; acquire pairs with the
    // release in Install.
    const CompactLayoutSwitch* layoutSwitch = installed.load(std::memory_order_acquire);
    return layoutSwitch != nullptr && layoutSwitch->CompactLayoutInUse();
}

void CompactLayoutSwitch::Install(const CompactLayoutSwitch* layoutSwitch) noexcept {
    installed.store(layoutSwitch, std::memory_order_release);
}

} // namespace Veltor::Common
