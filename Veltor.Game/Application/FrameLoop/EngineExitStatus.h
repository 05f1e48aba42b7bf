#pragma once

// The engine's exit status: Running while the frame loop should go on;
// anything else is the process exit code the loop ends with. Written by
// whatever asks the engine to quit (the window's quit event, the loss of
// the display), read by the frame loop.

#include <atomic>
#include <cstdint>
#include <limits>

namespace Veltor {

class EngineExitStatus {
public:
    static constexpr int32_t Running = std::numeric_limits<int32_t>::max();
    // The connection to the display broke: the run ends as after closing
    // the window, with this status.
    static constexpr int32_t DisplayLost = 3;

    static int32_t Current() noexcept { return Value().load(); }
    static void Set(int32_t status) noexcept { Value().store(status); }
    static bool IsRunning() noexcept { return Current() == Running; }

private:
    static std::atomic<int32_t>& Value() noexcept {
        static std::atomic<int32_t> value{Running};
        return value;
    }
};

} // namespace Veltor
