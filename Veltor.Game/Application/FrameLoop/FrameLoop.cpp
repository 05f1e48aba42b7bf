/*
 * Runs the game thread pass by pass: each pass reads its intervals, sleeps if neither deadline has
 * come, and otherwise does at most one logic step and one render. renderOwed carries the
 * alternation between passes: a logic step in normal play sets it, and no further step runs until
 * it is cleared.
 */
#include "Veltor.Game/Application/FrameLoop/FrameLoop.h"

#include "Veltor.Game/Application/FrameLoop/FrameLoopDriver.h"
#include "Veltor.Game/Application/FrameLoop/FrameLoopEntry.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"

#include <algorithm>
#include <limits>

namespace Veltor {

int32_t FrameLoopPacing::RenderInterval(const GraphicsSettings& graphics, int32_t timestep) noexcept {
    // Following the logic wins over the cap. The division drops the remainder: a cap of 60 gives
    // 16 ms.
    if (graphics.RenderFollowsLogic) return timestep;
    if (graphics.CapFramerate) return 1000 / graphics.CappedFramerate();
    return UncappedRenderInterval;
}

namespace {

int32_t ClampToInt32(int64_t value) noexcept {
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max()));
}

} // namespace

void RunFrameLoop(FrameLoopDriver& driver) {
    int64_t nextLogic = driver.NowMilliseconds();
    int64_t nextRender = driver.NowMilliseconds();
    int64_t forcedRender = driver.NowMilliseconds();
    driver.StatusInit(driver.NowMilliseconds());
    driver.StatusUpdate(FrameLoopStage::LoopStart);
    FrameLoopEntry::MarkEntered();
    if (driver.ExitRequested()) return;
    bool renderOwed = false;

    do {
        driver.StatusUpdate(FrameLoopStage::Pass);
        int32_t timestep = driver.LogicTimestep();
        int32_t renderInterval = FrameLoopPacing::RenderInterval(driver.Graphics(), timestep);
        if (driver.CatchingUp()) {
            renderInterval = FrameLoopPacing::CatchUpRenderInterval;
            timestep = FrameLoopPacing::CatchUpTimestep;
        }

        int64_t now = driver.NowMilliseconds();
        // With nextLogic at 1000 and now at 1300, the 300 ms backlog is dropped; at 1250 it is
        // kept and worked off one step per pass.
        if (now - nextLogic > FrameLoopPacing::BacklogLimit) nextLogic = now;

        int64_t due = std::min(nextLogic, nextRender);
        if (due > now) {
            driver.Sleep(ClampToInt32(due - now));
            // In a do-while loop this jumps to the condition, so an exit request is still seen
            // after each sleep.
            continue;
        }

        bool forceRender = renderOwed || now >= forcedRender;
        if (now >= nextLogic && !renderOwed) {
            driver.LogicTick();
            // Counted from the deadline, not from now: a 40 ms step due at 1000 but run at 1010 is
            // followed by one due at 1040.
            nextLogic += timestep;
            renderOwed = driver.InNormalPlay();
        }

        bool suspended = driver.WindowSuspended();
        // Taken before the render moves nextRender, so a window that becomes suspended during
        // RenderFrame still has its input pumped in this pass.
        int64_t renderDeadline = nextRender;
        bool renderDue = forceRender || (now >= nextRender && now < nextLogic);
        if (!suspended && renderDue) {
            nextRender = now + renderInterval;
            forcedRender = now + std::max(renderInterval, FrameLoopPacing::ForcedRenderInterval);
            driver.RenderFrame();
            renderOwed = false;
        }

        if (driver.WindowSuspended()) {
            if (now >= renderDeadline) {
                driver.PumpSuspendedInput();
                nextRender = now + renderInterval;
            }
            // Nothing is drawn while suspended, so no render is owed: an owed
            // render would hold back the due logic step and the loop would
            // spin until the render deadline instead of sleeping.
            renderOwed = false;
        }
    } while (!driver.ExitRequested());
}

} // namespace Veltor
