#include "Veltor.Platforms.Default/DisplayLossWatch.h"

#include "Veltor.Game/Application/FrameLoop/EngineExitStatus.h"
#include "Veltor.Game/Support/Logging/Logging.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <fmt/format.h>

#include <cstdio>
#include <mutex>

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
    static std::mutex lock;
    static Display* watched = nullptr;
    std::lock_guard guard(lock);
    if (watched == info.info.x11.display) return;
    watched = info.info.x11.display;
    x.SetIoErrorHandler(&OnXlibIoError);
    if (x.SetIoErrorExitHandler != nullptr) x.SetIoErrorExitHandler(watched, &KeepRunningAfterIoError, nullptr);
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
}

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
