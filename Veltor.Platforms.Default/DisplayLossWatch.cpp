#include "Veltor.Platforms.Default/DisplayLossWatch.h"

#include "Veltor.Game/Application/FrameLoop/EngineExitStatus.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Threading/ThreadName.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <fmt/format.h>

#include <cerrno>
#include <condition_variable>
#include <memory>
#include <cstdio>
#include <mutex>
#include <stop_token>
#include <thread>

#include <poll.h>
#include <unistd.h>

namespace Veltor::Platforms {

namespace {

using IoErrorHandler = int (*)(Display*);
using IoErrorExitHandler = void (*)(Display*, void*);

// The two Xlib calls the watch needs, looked up in the library SDL's X11
// driver has loaded already. The exit handler came with libX11 1.7; without
// it Xlib still ends the process after a loss, but the log says why first.
struct XlibErrorCalls {
    IoErrorHandler (*SetIoErrorHandler)(IoErrorHandler) = nullptr;
    void (*SetIoErrorExitHandler)(Display*, IoErrorExitHandler, void*) = nullptr;
    // Reads the display's socket without taking its lock.
    int (*SocketOf)(Display*) = nullptr;
};

const XlibErrorCalls& XlibCalls() {
    static const XlibErrorCalls calls = [] {
        XlibErrorCalls c;
        void* library = SDL_LoadObject("libX11.so.6"); // kept for the process's life
        if (library == nullptr) return c;
        c.SetIoErrorHandler =
            reinterpret_cast<decltype(c.SetIoErrorHandler)>(SDL_LoadFunction(library, "XSetIOErrorHandler"));
        c.SetIoErrorExitHandler =
            reinterpret_cast<decltype(c.SetIoErrorExitHandler)>(SDL_LoadFunction(library, "XSetIOErrorExitHandler"));
        c.SocketOf = reinterpret_cast<decltype(c.SocketOf)>(SDL_LoadFunction(library, "XConnectionNumber"));
        return c;
    }();
    return calls;
}

// Runs on the thread whose Xlib call found the connection broken, with the
// display's lock held: it must not call Xlib.
int OnXlibIoError(Display*) {
    DisplayLossWatch::Report(DisplayLossWatch::X11Reason);
    return 0;
}

// Returning, instead of exiting, leaves the connection marked as closed.
void KeepRunningAfterIoError(Display*, void*) {}

std::atomic<int32_t>& FailedSwapsInARow() {
    static std::atomic<int32_t> count{0};
    return count;
}

// The display whose errors the watch has taken over.
std::mutex& WatchedLock() {
    static std::mutex lock;
    return lock;
}
Display*& WatchedDisplay() {
    static Display* watched = nullptr;
    return watched;
}

// Waits on the display's socket for the server's end. Xlib notices a broken
// connection only when a thread reads from it, which the game thread may not
// do for seconds while it loads; the peer's hang-up wakes this thread at
// once. It asks for the hang-up alone, so it never reads or consumes what
// the server sends.
class ConnectionWatcher {
public:
    static ConnectionWatcher& Instance() {
        static ConnectionWatcher watcher;
        return watcher;
    }

    void Start(int fd) {
        std::lock_guard guard(lock_);
        StopLocked();
        thread_ = std::jthread([fd](std::stop_token stop) { Run(fd, stop); });
    }

    void Stop() {
        std::lock_guard guard(lock_);
        StopLocked();
    }

private:
    // How long a wait lasts before the thread looks whether it should stop.
    static constexpr int PollMilliseconds = 100;

    void StopLocked() {
        if (!thread_.joinable()) return;
        thread_.request_stop();
        thread_.join();
    }

    static void Run(int fd, const std::stop_token& stop) {
        SetCurrentThreadName("display-watch");
        while (!stop.stop_requested() && !DisplayLossWatch::Lost()) {
            pollfd connection{fd, POLLRDHUP, 0};
            const int ready = poll(&connection, 1, PollMilliseconds);
            if (ready < 0 && errno != EINTR) return;
            if (ready <= 0) continue;
            // A socket closed under the watch is not a loss of the display.
            if ((connection.revents & POLLNVAL) != 0) return;
            if ((connection.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0) {
                DisplayLossWatch::Report(DisplayLossWatch::X11Reason);
                return;
            }
        }
    }

    std::mutex lock_;
    std::jthread thread_;
};

// Ends the process a while after a loss when the orderly end has not. Owned
// by a function-local static: a process that ends in order stops and joins
// it on the way out.
class DisplayLossExitGuard {
public:
    static DisplayLossExitGuard& Instance() {
        static DisplayLossExitGuard guard;
        return guard;
    }

    std::atomic<bool> Enabled{false};

    void Arm() {
        std::lock_guard guard(lock_);
        if (thread_.joinable()) return;
        thread_ = std::jthread([this](std::stop_token stop) { Run(stop); });
    }

private:
    void Run(std::stop_token stop) {
        SetCurrentThreadName("display-loss");
        std::unique_lock hold(lock_);
        wake_.wait_for(hold, stop, DisplayLossWatch::ExitGuardDelay, [] { return false; });
        if (stop.stop_requested()) return;
        // The log's writer takes no lock that Xlib holds, but the thread that
        // would have finished the logs may be the one that is stuck: write
        // them out from a thread of its own, and wait for that only briefly.
        hold.unlock();
        auto flushed = std::make_shared<std::atomic<bool>>(false);
        try {
            std::thread([flushed] {
                ShutdownLogging();
                flushed->store(true);
            }).detach();
        } catch (...) {
            // No thread to be had: the console line below is all there is.
        }
        const auto giveUp = std::chrono::steady_clock::now() + DisplayLossWatch::LogFlushDelay;
        while (!flushed->load() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::fputs("veltor: the run did not end in order after the display was lost; ending it now.\n", stderr);
        std::fflush(nullptr);
        _exit(EngineExitStatus::DisplayLost);
    }

    std::mutex lock_;
    std::condition_variable_any wake_;
    std::jthread thread_;
};

} // namespace

std::atomic<bool>& DisplayLossWatch::LostFlag() noexcept {
    static std::atomic<bool> lost{false};
    return lost;
}

void DisplayLossWatch::Watch(SDL_Window* window) {
    if (window == nullptr) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11 ||
        info.info.x11.display == nullptr)
        return;
    const XlibErrorCalls& x = XlibCalls();
    if (x.SetIoErrorHandler == nullptr) return;
    std::lock_guard guard(WatchedLock());
    Display*& watched = WatchedDisplay();
    if (watched == info.info.x11.display) return;
    watched = info.info.x11.display;
    x.SetIoErrorHandler(&OnXlibIoError);
    if (x.SetIoErrorExitHandler != nullptr) x.SetIoErrorExitHandler(watched, &KeepRunningAfterIoError, nullptr);
    if (x.SocketOf != nullptr) {
        const int fd = x.SocketOf(watched);
        if (fd >= 0) ConnectionWatcher::Instance().Start(fd);
    }
}

void DisplayLossWatch::Unwatch() noexcept {
    try {
        std::lock_guard guard(WatchedLock());
        WatchedDisplay() = nullptr;
        ConnectionWatcher::Instance().Stop();
    } catch (...) {
        // A thread that cannot be joined is left to the process's end.
    }
}

void DisplayLossWatch::Report(std::string_view reason) noexcept {
    if (LostFlag().exchange(true)) return;
    // Set before anything that could fail: the frame loop ends either way.
    EngineExitStatus::Set(EngineExitStatus::DisplayLost);
    try {
        const std::string line = fmt::format("{}: {}.", LostText, reason);
        std::fprintf(stderr, "veltor: %s\n", line.c_str());
        std::fflush(stderr);
        WriteLogLine(LogChannel, line);
    } catch (...) {
        // Without a log sink the console line is all there is.
    }
    try {
        DisplayLossExitGuard& guard = DisplayLossExitGuard::Instance();
        if (guard.Enabled.load()) guard.Arm();
    } catch (...) {
        // No thread to be had: the orderly end is all there is.
    }
}

void DisplayLossWatch::EnableExitGuard() noexcept { DisplayLossExitGuard::Instance().Enabled.store(true); }

void DisplayLossWatch::NoteSwap(bool failed) noexcept {
    if (!failed) {
        FailedSwapsInARow().store(0);
        return;
    }
    if (FailedSwapsInARow().fetch_add(1) + 1 >= FailedSwapLimit) Report(SwapReason);
}

void DisplayLossWatch::ResetForTests() noexcept {
    LostFlag().store(false);
    FailedSwapsInARow().store(0);
}

} // namespace Veltor::Platforms
