/*
 * Watches the frame loop from a background thread and has a report written when its published
 * status exceeds a time limit. The loop side describes the command manager and stores the sample
 * in a shared status; the thread side wakes, asks the trace ring about a long operation and then
 * checks that status. Clock, status, threads and locks live in one process-wide record. Start
 * prepares the report files before it creates the thread, and Stop waits for a limited time, then
 * sets aside a thread that has not finished. Requested reports run on a thread of their own.
 */
#include "Veltor.Game/Application/Diagnostics/WatchdogThread.h"

#include "Veltor.Game/Application/Diagnostics/WatchdogReport.h"
#include "Veltor.Game/Network/ConnectionState.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/NetworkConnection.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Game/Support/Diagnostics/BenchmarkMode.h"
#include "Veltor.Game/Support/Types/FieldValueType.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Game/Support/Threading/ThreadName.h"
#include "Veltor.Game/Support/Diagnostics/TraceEventRing.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace Veltor {

namespace {

constexpr std::string_view WatchdogLogChannel = "watchdog";

std::string ConnectionStateName(ConnectionState state) {
    switch (state) {
    case ConnectionState::NotConnected: return "NotConnected";
    case ConnectionState::Connecting: return "Connecting";
    case ConnectionState::Connected: return "Connected";
    }
    return std::to_string(static_cast<int32_t>(state));
}

struct WatchdogStatics {
    // Not owned: a clock passed to SetClock must live until it is replaced and no longer read.
    std::atomic<const MillisecondClock*> clock{&MillisecondClock::Steady()};
    std::atomic<int64_t> clockStart{0};
    FrameLoopStatus status{64};
    // Set by a check that found benchmark mode on: the loop publishes nothing
    // meanwhile, so the first check after it starts the count afresh.
    std::atomic<bool> quietForBenchmark{false};

    std::mutex lock; // starting and stopping
    std::condition_variable_any finishedSignal;
    // Set by the thread body when it returns, so Stop can wait with a limit.
    std::shared_ptr<std::atomic<bool>> finished;
    std::mutex requestLock;
    // The threads come last so that they are joined before what they use goes.
    std::jthread thread;
    // Threads that outlived Stop's wait; still owned, joined when the process ends.
    std::vector<std::jthread> lingering;
    std::jthread requestThread;

    WatchdogStatics() { clockStart = clock.load()->NowMilliseconds(); }
    // The watchdog threads are all asked to stop before the member destructors join them one by
    // one, so their last waits overlap instead of adding up.
    ~WatchdogStatics() {
        if (thread.joinable()) thread.request_stop();
        for (std::jthread& t : lingering) t.request_stop();
    }
};

WatchdogStatics& Statics() {
    static WatchdogStatics statics;
    return statics;
}

// Gates Start, the status updates and requested reports. CheckOnce does not ask it.
bool WatchdogActive() { return PlatformPaths::IsPlatformKind4(); }

// Waits before it checks, so the first check comes one interval after the start. The wait gives
// true on a stop request, which also cuts it short, and false on a timeout, which leads to a
// check.
void RunWatchdog(std::stop_token token, std::shared_ptr<std::atomic<bool>> finished) {
    SetCurrentThreadName(WatchdogThread::ThreadName);
    std::mutex waitLock;
    std::condition_variable_any wake;
    for (;;) {
        {
            std::unique_lock lock(waitLock);
            if (wake.wait_for(lock, token, std::chrono::milliseconds(WatchdogThread::WakeIntervalMs),
                              [&] { return token.stop_requested(); }))
                break;
        }
        // A failed report is logged and the loop goes on; an exception leaving the thread function
        // would end the process.
        try {
            WatchdogThread::CheckOnce();
        } catch (const std::exception& error) {
            WriteLogLine(WatchdogLogChannel, std::string("Watchdog check failed: ") + error.what());
        }
    }
    WatchdogStatics& s = Statics();
    {
        // Stop tests the flag under this lock, so the store cannot fall between its test and its
        // sleep. The thread does not take the lock again afterwards, which lets Stop join it while
        // holding the lock.
        std::lock_guard lock(s.lock);
        finished->store(true, std::memory_order_release);
    }
    s.finishedSignal.notify_all();
}

} // namespace

FrameLoopSample DescribeFrameLoop(const FrameCommandManager* manager, int32_t renderFrameCount) {
    FrameLoopSample sample;
    sample.RenderFrameCount = renderFrameCount;
    sample.ConnectionState = FrameLoopStatus::DefaultText;
    sample.WaitReason = FrameCommandManager::InitialWaitingReason;
    // Without a manager the sample carries just the render frame count and the two default texts.
    if (manager == nullptr) return sample;

    const FrameConnection& connection = manager->Connection();
    // A match whose host is gone cannot advance: that is the end of the
    // game, which its window tells, not a stalled loop.
    bool disconnected = false;
    if (const auto* network = dynamic_cast<const NetworkConnection*>(&connection)) {
        sample.ConnectionState = ConnectionStateName(network->State());
        disconnected = network->State() == ConnectionState::NotConnected;
    } else {
        std::string name = Detail::DemangledName(typeid(connection));
        if (!name.empty()) sample.ConnectionState = std::move(name);
    }

    const SimulationWorld* world = manager->World();
    bool running = !disconnected && manager->NetworkFrame() != 0 && world != nullptr &&
                   world->Kind() == WorldKind::Match && !world->Paused();
    if (running) {
        // The world must also be past its catch-up target: with a target of 120, frame 120 does
        // not count as running and 121 does. Nor does a replay whose timestep is 0.
        const WorldCommandManager* own = world->CommandManager();
        running = own != nullptr && own->NetworkFrame() > own->CatchUpTargetFrame() &&
                  (!own->IsReplay() || world->ReplayTimestep() != 0);
    }
    sample.Running = running;
    sample.WaitReason = manager->WaitingReason();
    sample.LocalFrame = manager->LocalFrame();
    sample.NetworkFrame = manager->NetworkFrame();
    sample.WaitingClients = manager->WaitingCount();
    sample.FirstWaitedClient = manager->WaitingForClient();
    return sample;
}

void FrameLoopStatusInit() { WatchdogThread::Status().Reset(WatchdogThread::Now()); }

void FrameLoopStatusUpdate(std::string_view stage, const FrameCommandManager* manager, int32_t renderFrameCount) {
    if (!WatchdogActive() || BenchmarkMode::IsSet()) return;
    const FrameLoopSample sample = DescribeFrameLoop(manager, renderFrameCount);
    WatchdogThread::Status().Update(stage, WatchdogThread::Now(), sample);
}

int32_t WatchdogTimeoutMs(bool longOperationOpen) { return longOperationOpen ? 30000 : 8000; }

FrameLoopStatus& WatchdogThread::Status() { return Statics().status; }

int64_t WatchdogThread::Now() {
    WatchdogStatics& s = Statics();
    return s.clock.load()->NowMilliseconds() - s.clockStart.load();
}

void WatchdogThread::SetClock(const MillisecondClock* clock) {
    WatchdogStatics& s = Statics();
    s.clock = clock != nullptr ? clock : &MillisecondClock::Steady();
    s.clockStart = s.clock.load()->NowMilliseconds();
    // The last report's time was measured on the old clock and cannot be compared with the new
    // count.
    s.status.ForgetLastReport();
}

bool WatchdogThread::CheckOnce() {
    // A benchmark run publishes no status: the time since the last update
    // says nothing about the loop then, however fast it runs.
    WatchdogStatics& s = Statics();
    if (BenchmarkMode::IsSet()) {
        s.quietForBenchmark = true;
        return false;
    }
    // The exchange clears the flag as it reads it, so one check after the benchmark restarts the
    // count and reports nothing itself.
    if (s.quietForBenchmark.exchange(false)) {
        Status().Resume(Now());
        return false;
    }
    // Asked before the status lock is taken: the two locks are never held together.
    bool open = false;
    const bool answered = TraceEventRing::IsScopeOpen(LongOperationScopeName, open);
    // A ring that gave no answer is treated like an open long operation: the limit is then 30000
    // ms, not 8000.
    const int32_t limit = WatchdogTimeoutMs(open || !answered);
    std::optional<StallReport> report = Status().CheckStall(Now(), limit, RepeatIntervalMs);
    if (!report) return false;
    WatchdogReport::WriteStallReport(*report, StallKind);
    return true;
}

void WatchdogThread::Start(const std::string& directory) {
    if (!WatchdogActive()) return;
    WatchdogStatics& s = Statics();
    std::lock_guard lock(s.lock);
    // A second Start changes nothing, even when it names another directory.
    if (s.thread.joinable()) return;
    try {
        WatchdogReport::Prepare(directory);
    } catch (const std::exception& error) {
        WriteLogLine(WatchdogLogChannel, std::string("Watchdog not started: ") + error.what());
        return;
    }
    s.clockStart = s.clock.load()->NowMilliseconds();
    // Each thread gets its own flag, so one that outlives Stop cannot mark a later thread as
    // finished.
    s.finished = std::make_shared<std::atomic<bool>>(false);
    s.thread = std::jthread(RunWatchdog, s.finished);
}

void WatchdogThread::Stop() {
    WatchdogStatics& s = Statics();
    {
        std::lock_guard requestLock(s.requestLock);
        // A requested report is waited for without a limit; StopWaitMs applies to the watchdog
        // thread alone.
        if (s.requestThread.joinable()) s.requestThread.join();
    }
    std::unique_lock lock(s.lock);
    if (!s.thread.joinable()) return;
    s.thread.request_stop();
    std::shared_ptr<std::atomic<bool>> finished = s.finished;
    // The wait releases the lock, which the thread needs to set its flag.
    s.finishedSignal.wait_for(lock, std::chrono::milliseconds(StopWaitMs),
                              [&] { return finished->load(std::memory_order_acquire); });
    if (finished->load(std::memory_order_acquire))
        s.thread.join();
    else
        s.lingering.push_back(std::move(s.thread)); // still owned; joined when the process ends
    s.thread = std::jthread();
    s.finished.reset();
}

bool WatchdogThread::IsRunning() {
    WatchdogStatics& s = Statics();
    std::lock_guard lock(s.lock);
    // Stays true while Stop is waiting for the thread.
    return s.thread.joinable();
}

void WatchdogThread::SuppressReports() { Status().SuppressReports(); }

void WatchdogThread::RequestReport(const std::string& kind) {
    if (!WatchdogActive()) return;
    WatchdogStatics& s = Statics();
    std::lock_guard lock(s.requestLock);
    // One requested report runs at a time; a further request blocks its caller until the previous
    // one is done.
    if (s.requestThread.joinable()) s.requestThread.join();
    // The kind is copied because the caller's string may be gone by the time it is used. The
    // status is captured when the thread runs, not at the request.
    s.requestThread = std::jthread([kind] {
        SetCurrentThreadName("WatchdogReport");
        try {
            WatchdogReport::WriteStallReport(Status().CaptureReport(Now()), kind);
        } catch (const std::exception& error) {
            WriteLogLine(WatchdogLogChannel, std::string("Requested watchdog report failed: ") + error.what());
        }
    });
}

} // namespace Veltor
