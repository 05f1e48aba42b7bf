#pragma once

// Notices that the connection to the display is gone and turns it into the
// engine's ordinary end: the exit status becomes EngineExitStatus::DisplayLost,
// so the frame loop ends and the engine shuts down as after closing the
// window (the match is disposed, which finishes its replay; the settings are
// saved), and the log says why, once.
//
// On X11, Xlib's own answer to a broken connection is to print a line and
// call exit() from whichever thread met it while every other thread runs on:
// static objects are then destroyed under those threads, which crashes the
// process or leaves it hanging with its threads spinning on the dead
// connection. The watch takes that answer over: the thread that meets the
// loss (mostly the render thread, in its swap) only records it and returns.
// Xlib leaves the display's locks taken then, so a later call on the
// display may wait for ever: once the loss is recorded the window and its
// cursors make no more calls, the render thread no more swaps, and the
// program ends without the libraries' exit code. Xlib is loaded at run
// time, as SDL itself does, so nothing links to it.
//
// Every entry point may be called from any thread.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string_view>

struct SDL_Window;

namespace Veltor::Platforms {

class DisplayLossWatch {
public:
    static constexpr const char* LogChannel = "graphics";
    // The line the log gets, followed by ": " and the way the loss showed.
    static constexpr std::string_view LostText = "The display was lost";
    static constexpr std::string_view X11Reason = "the connection to the X server broke";
    static constexpr std::string_view SwapReason = "frames can no longer be shown";
    // Swaps in a row that may fail before the display counts as lost.
    static constexpr int32_t FailedSwapLimit = 3;

    // Takes over Xlib's answer to a broken connection, for the display of an
    // X11 window (nothing for other drivers or without Xlib), and watches
    // its socket for the server's hang-up on a thread of its own, so that a
    // loss is noticed even while no thread calls into Xlib. Idempotent.
    static void Watch(SDL_Window* window);
    // Stops watching the socket, before the connection is closed in order.
    static void Unwatch() noexcept;

    // Records the loss: the first report logs it (with the reason) and sets
    // the exit status; later ones do nothing.
    static void Report(std::string_view reason) noexcept;
    static bool Lost() noexcept { return LostFlag().load(); }

    // Counts a swap that failed (true) or succeeded; the FailedSwapLimit-th
    // failure in a row reports the loss. The render thread's only.
    static void NoteSwap(bool failed) noexcept;

    // The longest the orderly end may take after a loss before the process
    // ends anyway: a thread that was already waiting inside Xlib when the
    // connection broke never returns, and nothing else would end the run.
    static constexpr std::chrono::milliseconds ExitGuardDelay{1500};
    // How long the guard then waits for the logs to be written out.
    static constexpr std::chrono::milliseconds LogFlushDelay{150};
    // Arms that last resort for this process: after a loss is reported, a
    // guard thread ends the process with EngineExitStatus::DisplayLost once
    // ExitGuardDelay has passed (the logs written out first, as far as they
    // get within LogFlushDelay). The program's own; tests that report losses
    // leave it off.
    static void EnableExitGuard() noexcept;

    // Forgets a recorded loss (for tests that lose several displays).
    static void ResetForTests() noexcept;

private:
    static std::atomic<bool>& LostFlag() noexcept;
};

} // namespace Veltor::Platforms
