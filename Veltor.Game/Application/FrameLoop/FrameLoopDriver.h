#pragma once

// What the paced frame loop (RunFrameLoop) asks of the engine around it: the
// clock and the sleep, the two steps it interleaves, the window's suspended
// state and its do-nothing input pump, and the state of the shown world and
// the current match that sets its deadlines. The application core drives
// the real engine through one; tests drive the loop on a fake clock.

#include <cstdint>
#include <string_view>

namespace Veltor {

class GraphicsSettings;

// The stages the loop publishes to the frame-loop status; the logic step
// publishes its begin and end itself.
enum class FrameLoopStage : int32_t {
    LoopStart = 1,
    Pass = 2,
    LogicBegin = 3,
    LogicEnd = 4,
};

// The stage's text in stall reports.
constexpr std::string_view FrameLoopStageText(FrameLoopStage stage) noexcept {
    switch (stage) {
    case FrameLoopStage::LoopStart: return "loop start";
    case FrameLoopStage::Pass: return "loop pass";
    case FrameLoopStage::LogicBegin: return "logic begin";
    case FrameLoopStage::LogicEnd: return "logic end";
    }
    return "loop";
}

class FrameLoopDriver {
public:
    virtual ~FrameLoopDriver() = default;

    virtual int64_t NowMilliseconds() = 0;
    virtual void Sleep(int32_t milliseconds) = 0;
    // The loop runs while this is false (the exit status is still running).
    virtual bool ExitRequested() = 0;
    // The graphics settings the deadlines follow; read once per pass.
    virtual const GraphicsSettings& Graphics() = 0;

    // The logic interval of this pass: 40 without a shown world (or for a
    // replay world without a replay timestep), the current manager's
    // timestep when it owns the shown world, else the shown world's.
    virtual int32_t LogicTimestep() = 0;
    // The current manager's world is being caught up: its manager's network
    // frame is at or below the catch-up target.
    virtual bool CatchingUp() = 0;
    // Normal play: the current manager has a world whose manager is past its
    // catch-up target and whose connection is not a replay. A logic step in
    // normal play owes the next pass a render.
    virtual bool InNormalPlay() = 0;

    virtual void LogicTick() = 0;
    virtual void RenderFrame() = 0;
    virtual bool WindowSuspended() = 0;
    // Pumps the window's events into a handler that drops them.
    virtual void PumpSuspendedInput() = 0;

    // The frame-loop status (the watchdog's); nothing by default.
    virtual void StatusInit(int64_t /*now*/) {}
    virtual void StatusUpdate(FrameLoopStage /*stage*/) {}

protected:
    FrameLoopDriver() = default;
    FrameLoopDriver(const FrameLoopDriver&) = default;
    FrameLoopDriver& operator=(const FrameLoopDriver&) = default;
};

} // namespace Veltor
