#pragma once

// What the frame-loop status held when the watchdog decided the loop or the
// simulation had stalled (or when a report was asked for).

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor {

struct StallReport {
    std::string Stage;
    std::string Reason;
    int64_t ElapsedMs = 0;
    int64_t SinceUpdateMs = 0;
    int64_t SinceProgressMs = 0;
    int32_t LocalFrame = 0;
    int32_t RenderFrameCount = 0;
    int32_t NetworkFrame = 0;
    std::string ConnectionState;
    std::string WaitReason;
    int32_t WaitingClients = 0;
    int32_t FirstWaitedClient = 0;
    // "<time>|<stage>", oldest first.
    std::vector<std::string> RecentStages;
};

} // namespace Veltor
