#pragma once

// The module's start-up hook: an action that runs at most once, now or,
// when the moment is not right yet, later through the callback the hook
// keeps for that.

#include <functional>

namespace Veltor::Tesk {

class StartupHook;

// Runs the hook's action unless it has run already; an action that fails
// counts as run, so a failing hook never runs twice.
void RunOnceHookAction(StartupHook& hook);

// Runs the hook it captured once it is called.
struct DeferredHookCallback {
    StartupHook* Hook;

    void operator()() const { RunOnceHookAction(*Hook); }
};

class StartupHook {
public:
    explicit StartupHook(std::function<void()> action) : action_(std::move(action)) {}

    bool HasRun() const noexcept { return ran_; }
    // Keeps a callback that runs this hook; whoever decides the moment calls
    // Deferred().
    void Defer() { deferred_ = DeferredHookCallback{this}; }
    const std::function<void()>& Deferred() const noexcept { return deferred_; }

private:
    friend void RunOnceHookAction(StartupHook& hook);

    std::function<void()> action_;
    std::function<void()> deferred_;
    bool ran_ = false;
};

} // namespace Veltor::Tesk
