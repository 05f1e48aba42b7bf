/*
 * Keeps one process-wide hook behind a mutex: Install swaps it under the lock, and Current hands
 * out its own shared reference, so a caller's hook stays alive even when another is installed
 * meanwhile.
 */
#include "Veltor.Game/Hosting/LanAnnouncementHook.h"

#include <mutex>
#include <utility>

namespace Veltor {

namespace {

struct InstalledLanHook {
    std::mutex Lock;
    std::shared_ptr<LanAnnouncementHook> Hook;
};

InstalledLanHook& InstalledHook() {
    // Built on the first call, which C++ makes thread-safe, so the lock exists before anyone can
    // take it.
    static InstalledLanHook installed;
    return installed;
}

} // namespace

std::shared_ptr<LanAnnouncementHook> LanAnnouncementHook::Current() {
    InstalledLanHook& installed = InstalledHook();
    std::lock_guard lock(installed.Lock);
    return installed.Hook;
}

void LanAnnouncementHook::Install(std::shared_ptr<LanAnnouncementHook> hook) {
    InstalledLanHook& installed = InstalledHook();
    std::lock_guard lock(installed.Lock);
    installed.Hook = std::move(hook);
}

} // namespace Veltor
