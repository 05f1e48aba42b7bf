#pragma once

// A signal that threads wait for: set by one thread, waited for by others,
// alone or together with other handles (WaitAny). An auto-reset handle lets
// exactly one successful wait through per Set and unsets itself then; a
// manual-reset handle stays set until Reset.
//
// Dispose ends the handle's use: waiters blocked on it wake and raise
// ObjectDisposedError, as does every later Set, Reset, IsSet or wait. The
// object itself must outlive every call on it, including the waits it
// woke. Each handle has its own lock; no lock is held while a waiter sleeps.

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

namespace Veltor {

class WaitHandle;

// Something that can be waited for through a handle of its own (a task's
// completion, a stop request ...).
class WaitHandleSource {
public:
    virtual ~WaitHandleSource() = default;
    // The handle; it lives as long as the source.
    virtual WaitHandle& GetWaitHandle() = 0;
};

enum class EventResetMode : uint8_t {
    Auto,
    Manual,
};

class WaitHandle final : public WaitHandleSource {
public:
    // WaitAny's result when the timeout passed first.
    static constexpr int32_t WaitTimeout = -1;

    explicit WaitHandle(EventResetMode mode, bool initiallySet = false) : mode_(mode), set_(initiallySet) {}
    WaitHandle(const WaitHandle&) = delete;
    WaitHandle& operator=(const WaitHandle&) = delete;

    EventResetMode Mode() const noexcept { return mode_; }

    void Set();
    void Reset();
    // Whether the handle is set, without consuming the signal.
    bool IsSet() const;

    // Waits until the handle is set (consuming the signal of an auto-reset
    // handle); with a timeout, false when it passed first.
    void WaitOne();
    bool WaitOne(std::chrono::milliseconds timeout);

    // Waits until one of the handles is set and returns its index; when
    // several are set, the lowest index wins and only its signal is
    // consumed. With a timeout, WaitTimeout when it passed first.
    // ArgumentError for an empty list, ArgumentNullError for a null entry.
    static int32_t WaitAny(std::span<WaitHandle* const> handles);
    static int32_t WaitAny(std::span<WaitHandle* const> handles, std::chrono::milliseconds timeout);

    // The first call marks the handle disposed and wakes its waiters; later
    // calls do nothing.
    void Dispose();
    bool IsDisposed() const;

    WaitHandle& GetWaitHandle() override { return *this; }

private:
    struct Waiter;
    class Registration;

    static int32_t WaitAnyUntil(std::span<WaitHandle* const> handles,
                                std::optional<std::chrono::steady_clock::time_point> deadline);
    void ThrowIfDisposed() const;
    void WakeWaiters();

    const EventResetMode mode_;
    mutable std::mutex lock_;
    bool set_;
    bool disposed_ = false;
    std::vector<Waiter*> waiters_;
};

} // namespace Veltor
