#pragma once

// The paced frame loop of the game thread. It interleaves logic steps and
// renders with three deadlines (next logic step, next paced render, forced
// render), sleeps while nothing is due, drops a logic backlog of more than
// BacklogLimit ms instead of working it off, forces a render at least every
// max(render interval, ForcedRenderInterval) ms, and alternates logic and
// render one to one in normal play. While a match is caught up (and in
// replays) several logic steps may run between renders. Errors of the steps
// are not caught: they leave the loop.

#include <cstdint>

namespace Veltor {

class FrameLoopDriver;
class GraphicsSettings;

struct FrameLoopPacing {
    static constexpr int32_t NoWorldTimestep = 40;
    static constexpr int32_t UncappedRenderInterval = 1;
    static constexpr int32_t CatchUpRenderInterval = 200;
    static constexpr int32_t CatchUpTimestep = 1;
    static constexpr int64_t BacklogLimit = 250;
    static constexpr int32_t ForcedRenderInterval = 100;

    // The render interval of a pass before the catch-up rule.
    static int32_t RenderInterval(const GraphicsSettings& graphics, int32_t timestep) noexcept;
};

// Runs passes until the driver reports an exit request. Allocates nothing
// per pass (the driver's suspended pump aside).
void RunFrameLoop(FrameLoopDriver& driver);

} // namespace Veltor
