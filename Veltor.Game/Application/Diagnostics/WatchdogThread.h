#pragma once

// The frame-loop watchdog. The loop publishes its status through
// FrameLoopStatusInit/FrameLoopStatusUpdate; a background thread wakes once a
// second and, when the loop stopped updating or a running simulation stopped
// advancing for longer than the limit, writes a stall report. It only
// observes: it never interrupts, restarts or ends the game. All of it is
// active only on the mobile platform kind and silent in benchmark mode.

#include "Veltor.Game/Application/FrameLoop/FrameLoopStatus.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor {

class FrameCommandManager;
class MillisecondClock;

// Called once at the start of the frame loop.
void FrameLoopStatusInit();
// Called by the frame loop and the logic step with their own stage texts;
// the manager is the current command manager (or none).
void FrameLoopStatusUpdate(std::string_view stage, const FrameCommandManager* manager, int32_t renderFrameCount);
// The values FrameLoopStatusUpdate publishes for a manager (or none).
FrameLoopSample DescribeFrameLoop(const FrameCommandManager* manager, int32_t renderFrameCount);
// 30000 ms while a long operation runs, otherwise 8000 ms.
int32_t WatchdogTimeoutMs(bool longOperationOpen);

class WatchdogThread {
public:
    // Code wrapping a long operation opens a trace scope of this name.
    static constexpr std::string_view LongOperationScopeName = "LongOperation";
    static constexpr std::string_view StallKind = "stall";
    static constexpr std::string_view ThreadName = "Watchdog";
    static constexpr int64_t RepeatIntervalMs = 30000;
    static constexpr int64_t WakeIntervalMs = 1000;
    static constexpr int64_t StopWaitMs = 2000;

    // Starts the thread once; an empty directory means the support directory.
    static void Start(const std::string& directory);
    static void Stop();
    static bool IsRunning();
    static void SuppressReports();
    // Writes an on-demand report on a background thread.
    static void RequestReport(const std::string& kind);
    // One wake-up of the thread body: asks the trace ring for a long
    // operation, checks for a stall and writes the report. True when a
    // report was written. Exceptions reach the caller.
    static bool CheckOnce();

    static FrameLoopStatus& Status();
    // Milliseconds since the watchdog's clock was (re)started.
    static int64_t Now();
    // Replaces the clock (tests); nullptr goes back to the steady clock.
    // Now() counts from 0 again, and the status forgets its last report.
    static void SetClock(const MillisecondClock* clock);
};

} // namespace Veltor
