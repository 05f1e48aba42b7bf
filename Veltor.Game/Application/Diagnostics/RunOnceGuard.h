#pragma once

// Lets an action succeed at most once: TryRun runs the action only while no
// other call is running it and none has succeeded. An action that returns
// false (or raises) leaves the guard ready for another try. Any thread.

#include <atomic>
#include <cstdint>
#include <functional>

namespace Veltor {

class RunOnceGuard {
public:
    static constexpr int32_t Idle = 0;
    static constexpr int32_t Running = 1;
    static constexpr int32_t Done = 2;

    // ArgumentNullError for an empty action. False without running the
    // action while it runs elsewhere or after it succeeded; otherwise the
    // action's result. The action's error reaches the caller.
    bool TryRun(const std::function<bool()>& action);

    int32_t State() const noexcept { return state_.load(std::memory_order_acquire); }

private:
    std::atomic<int32_t> state_{Idle};
};

} // namespace Veltor
