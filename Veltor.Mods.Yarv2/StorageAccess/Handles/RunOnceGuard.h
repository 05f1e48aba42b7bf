#pragma once

// Runs a clean-up action once. It is not synchronised: once-only holds for
// one caller at a time, which is how the file layer uses it.

#include <functional>

namespace Veltor::Yarv2 {

class RunOnceGuard {
public:
    // ArgumentNullError without an action.
    explicit RunOnceGuard(std::function<void(RunOnceGuard&)> action);

    // Runs the action unless it has run; an action that throws has not run,
    // so the next call tries again.
    void Invoke();
    bool Done() const noexcept { return done_; }

private:
    std::function<void(RunOnceGuard&)> action_;
    bool done_ = false;
};

} // namespace Veltor::Yarv2
