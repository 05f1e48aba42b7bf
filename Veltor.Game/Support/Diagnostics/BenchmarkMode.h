#pragma once

// Set while a benchmark run measures the game. Diagnostics that would disturb
// the measurement (the frame-loop watchdog) stay silent meanwhile.

#include <atomic>

namespace Veltor {

class BenchmarkMode {
public:
    static bool IsSet() noexcept { return Flag().load(std::memory_order_acquire); }
    static void Set(bool on) noexcept { Flag().store(on, std::memory_order_release); }

private:
    static std::atomic<bool>& Flag() noexcept {
        static std::atomic<bool> flag{false};
        return flag;
    }
};

} // namespace Veltor
