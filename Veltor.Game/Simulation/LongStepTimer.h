#pragma once

// The long-step timer that the simulation reports to. The application's
// performance timers install their functions at start-up; until then (and in
// tests) nothing is measured and the calls below cost one atomic load.

#include <atomic>
#include <cstdint>
#include <string_view>

namespace Veltor {

class Object;

struct LongStepTimerHooks {
    // A start timestamp, or 0 when long-step reporting is off.
    int64_t (*StartIfEnabled)() = nullptr;
    // Reports the element when the step since `start` took longer than the
    // configured threshold; returns the timestamp to measure the next step from.
    int64_t (*ReportIfLong)(int64_t start, std::string_view operation, const Object& element) = nullptr;
};

class LongStepTimer {
public:
    // Installs the hooks for the whole process (null uninstalls). The hooks
    // object must outlive every simulation step.
    static void Install(const LongStepTimerHooks* hooks) noexcept { hooks_.store(hooks, std::memory_order_release); }

    static int64_t Start() noexcept {
        const LongStepTimerHooks* h = hooks_.load(std::memory_order_acquire);
        return h != nullptr && h->StartIfEnabled != nullptr ? h->StartIfEnabled() : 0;
    }

    // Nothing happens for a start of 0 (reporting was off when it was taken).
    static int64_t ReportIfLong(int64_t start, std::string_view operation, const Object& element) {
        if (start == 0) return 0;
        const LongStepTimerHooks* h = hooks_.load(std::memory_order_acquire);
        return h != nullptr && h->ReportIfLong != nullptr ? h->ReportIfLong(start, operation, element) : start;
    }

private:
    static inline std::atomic<const LongStepTimerHooks*> hooks_{nullptr};
};

} // namespace Veltor
