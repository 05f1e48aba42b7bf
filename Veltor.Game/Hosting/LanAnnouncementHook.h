#pragma once

// What the platform does with a hosted game's LAN announcement (its own
// local-network advertisement beside the LAN beacon): started with the
// advertisement's LAN text and the game's port, updated with new text,
// stopped. The platform installs its implementation once; without one the
// announcement goes only to the beacon. Calls come from the host thread.

#include <cstdint>
#include <memory>
#include <string_view>

namespace Veltor {

class LanAnnouncementHook {
public:
    virtual ~LanAnnouncementHook() = default;

    virtual void Start(std::string_view lanText, int32_t gamePort) = 0;
    virtual void Update(std::string_view lanText) = 0;
    virtual void Stop() = 0;

    // The installed hook, or null. Any thread.
    static std::shared_ptr<LanAnnouncementHook> Current();
    static void Install(std::shared_ptr<LanAnnouncementHook> hook);

protected:
    LanAnnouncementHook() = default;
    LanAnnouncementHook(const LanAnnouncementHook&) = default;
    LanAnnouncementHook& operator=(const LanAnnouncementHook&) = default;
};

} // namespace Veltor
