#pragma once

// Runs a clean-up action once, and carries the generation of what it
// guards: whoever hands out a value under the guard records the generation,
// and a value recorded under an older one is stale. The flag and the
// generation are atomic so that any thread may test them; the run itself is
// not synchronised: once-only holds for one caller at a time, which is how
// the file layer uses it (racing holders take the guard by exchange first).

#include <atomic>
#include <cstdint>
#include <functional>

namespace Veltor::Yarv2 {

class RunOnceGuard {
public:
    // ArgumentNullError without an action.
    explicit RunOnceGuard(std::function<void(RunOnceGuard&)> action, int64_t generation = 0);
    RunOnceGuard(const RunOnceGuard&) = delete;
    RunOnceGuard& operator=(const RunOnceGuard&) = delete;

    // Runs the action unless it has run; an action that throws has not run,
    // so the next call tries again.
    void Invoke();
    bool Done() const noexcept { return done_.load(); }

    int64_t Generation() const noexcept { return generation_.load(); }
    // Moves to the next generation (what the guard stands for changed) and
    // answers it.
    int64_t NextGeneration() noexcept { return generation_.fetch_add(1) + 1; }

private:
    std::function<void(RunOnceGuard&)> action_;
    std::atomic<bool> done_{false};
    std::atomic<int64_t> generation_;
};

} // namespace Veltor::Yarv2
