#pragma once

// A handle built from two actions: OnDispose runs on the first Dispose, and
// OnFinalize runs when the handle is destroyed without a completed Dispose
// (never disposed, or its OnDispose failed). No locking: Dispose is called
// from one thread at a time; OnFinalize runs on the destroying thread.

#include <functional>

namespace Veltor {

class DisposableCallbacks {
public:
    // Stores both actions as they are (either may be empty).
    DisposableCallbacks(std::function<void()> onDispose, std::function<void()> onFinalize)
        : OnDispose(std::move(onDispose)), OnFinalize(std::move(onFinalize)) {}
    // Runs OnFinalize unless a Dispose completed. A destructor cannot pass an
    // error on, so one raised by OnFinalize is logged instead.
    ~DisposableCallbacks();
    DisposableCallbacks(const DisposableCallbacks&) = delete;
    DisposableCallbacks& operator=(const DisposableCallbacks&) = delete;

    // The first call marks the handle disposed (so a Dispose from inside the
    // action does nothing), runs OnDispose and then withdraws OnFinalize.
    // An error of OnDispose reaches the caller and leaves OnFinalize in
    // place; an empty OnDispose is a NullReferenceError. Later calls do
    // nothing.
    void Dispose();

    bool IsDisposed() const noexcept { return disposed_; }

    const std::function<void()> OnDispose;
    const std::function<void()> OnFinalize;

private:
    bool disposed_ = false;
    bool finalizeWithdrawn_ = false;
};

} // namespace Veltor
