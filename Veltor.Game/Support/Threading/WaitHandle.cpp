#include "Veltor.Game/Support/Threading/WaitHandle.h"

#include "Veltor.Game/Support/Errors.h"

#include <algorithm>
#include <condition_variable>

namespace Veltor {

namespace {
constexpr const char* WaitHandleObjectName = "WaitHandle";
}

// One blocked WaitAny call. It is registered with every handle it waits for;
// a handle that changes wakes it, and it then looks at all of them again.
struct WaitHandle::Waiter {
    std::mutex lock;
    std::condition_variable wake;
    bool woken = false;
};

// Withdraws a waiter from the handles it was registered with, on every way
// out of a wait. A handle only touches a waiter under its own lock, so once
// this has run no handle can reach the waiter any more.
class WaitHandle::Registration {
public:
    Registration(std::span<WaitHandle* const> handles, Waiter& waiter) : handles_(handles), waiter_(waiter) {}
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
    ~Registration() {
        for (std::size_t i = 0; i < count_; ++i) {
            WaitHandle& handle = *handles_[i];
            std::lock_guard guard(handle.lock_);
            std::erase(handle.waiters_, &waiter_);
        }
    }
    void Registered(std::size_t count) noexcept { count_ = count; }

private:
    std::span<WaitHandle* const> handles_;
    Waiter& waiter_;
    std::size_t count_ = 0;
};

void WaitHandle::ThrowIfDisposed() const {
    if (disposed_) throw ObjectDisposedError(WaitHandleObjectName);
}

void WaitHandle::WakeWaiters() {
    for (Waiter* waiter : waiters_) {
        std::lock_guard guard(waiter->lock);
        waiter->woken = true;
        waiter->wake.notify_one();
    }
}

void WaitHandle::Set() {
    std::lock_guard guard(lock_);
    ThrowIfDisposed();
    set_ = true;
    WakeWaiters();
}

void WaitHandle::Reset() {
    std::lock_guard guard(lock_);
    ThrowIfDisposed();
    set_ = false;
}

bool WaitHandle::IsSet() const {
    std::lock_guard guard(lock_);
    ThrowIfDisposed();
    return set_;
}

void WaitHandle::WaitOne() {
    WaitHandle* self = this;
    WaitAnyUntil({&self, 1}, std::nullopt);
}

bool WaitHandle::WaitOne(std::chrono::milliseconds timeout) {
    WaitHandle* self = this;
    return WaitAny({&self, 1}, timeout) == 0;
}

int32_t WaitHandle::WaitAny(std::span<WaitHandle* const> handles) { return WaitAnyUntil(handles, std::nullopt); }

int32_t WaitHandle::WaitAny(std::span<WaitHandle* const> handles, std::chrono::milliseconds timeout) {
    return WaitAnyUntil(handles, std::chrono::steady_clock::now() + std::max(timeout, std::chrono::milliseconds(0)));
}

int32_t WaitHandle::WaitAnyUntil(std::span<WaitHandle* const> handles,
                                 std::optional<std::chrono::steady_clock::time_point> deadline) {
    if (handles.empty()) throw ArgumentError("At least one handle is needed to wait for.", "handles");
    for (WaitHandle* handle : handles)
        if (handle == nullptr) throw ArgumentNullError("handles");
    Waiter waiter;
    for (;;) {
        {
            // Each handle is looked at and joined under its own lock, so a
            // Set that comes after the look always finds the waiter.
            Registration registration(handles, waiter);
            for (std::size_t i = 0; i < handles.size(); ++i) {
                WaitHandle& handle = *handles[i];
                std::lock_guard guard(handle.lock_);
                handle.ThrowIfDisposed();
                if (handle.set_) {
                    if (handle.mode_ == EventResetMode::Auto) handle.set_ = false;
                    return static_cast<int32_t>(i);
                }
                handle.waiters_.push_back(&waiter);
                registration.Registered(i + 1);
            }
            std::unique_lock sleep(waiter.lock);
            auto woken = [&] { return waiter.woken; };
            if (deadline) {
                if (!waiter.wake.wait_until(sleep, *deadline, woken)) return WaitTimeout;
            } else {
                waiter.wake.wait(sleep, woken);
            }
            waiter.woken = false;
        }
    }
}

void WaitHandle::Dispose() {
    std::lock_guard guard(lock_);
    if (disposed_) return;
    disposed_ = true;
    set_ = false;
    WakeWaiters();
}

bool WaitHandle::IsDisposed() const {
    std::lock_guard guard(lock_);
    return disposed_;
}

} // namespace Veltor
