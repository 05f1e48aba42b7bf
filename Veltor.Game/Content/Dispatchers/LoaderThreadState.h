#pragma once

// The owner-thread dispatcher of content loaded on a loader thread: a work
// queue that the owner thread drains itself (RunPending), and two events the
// owner waits for, together with an outside handle (WaitAny): the work event
// (auto-reset, set when work is queued) and the closed event (set once by
// Close, never reset).
//
// Post may be called from any thread; RunPending, AcquireLease and WaitAny
// only from the owner thread, the one that created the state. Queue, flags
// and the lease count change under one lock; posted work runs outside it, on
// the owner thread, in posting order.
//
// Life: open (accepts work) -> closed (Post, RunPending and AcquireLease
// raise ObjectDisposedError) -> events disposed, once closed and no lease is
// alive. Close is refused while work is queued. A lease keeps the events
// usable after Close, so that a waiter sees the closed event rather than a
// disposed handle; without one, a wait after the events were disposed raises
// ObjectDisposedError.

#include "Veltor.Game/Content/Dispatchers/OwnerThreadDispatcher.h"
#include "Veltor.Game/Support/Threading/WaitHandle.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace Veltor {

class LoaderThreadLease;

class LoaderThreadState final : public OwnerThreadDispatcher, public std::enable_shared_from_this<LoaderThreadState> {
    struct Token {};

public:
    // WaitAny's answers.
    static constexpr int32_t WorkSignalled = 0;
    static constexpr int32_t ClosedSignalled = 1;
    static constexpr int32_t HandleSignalled = 2;

    // A state owned by the calling thread. Leases keep it alive, so it
    // always lives in a shared_ptr.
    static std::shared_ptr<LoaderThreadState> Create();
    explicit LoaderThreadState(Token);
    LoaderThreadState(const LoaderThreadState&) = delete;
    LoaderThreadState& operator=(const LoaderThreadState&) = delete;

    std::thread::id OwnerThreadId() const noexcept { return ownerThreadId_; }
    bool IsOwnerThread() const override { return std::this_thread::get_id() == ownerThreadId_; }

    bool IsQueueEmpty() const;
    bool IsClosed() const;

    // Queues the work and sets the work event. ArgumentNullError for empty
    // work; ObjectDisposedError once closed.
    void Post(std::function<void()> work) override;

    // Runs up to maxCount queued items, first queued first, and returns how
    // many ran. When items remain afterwards the work event is set again so
    // that the next wait wakes for them; so it is when an item raises an
    // error, which ends the call (the items still queued stay queued).
    // ArgumentOutOfRangeError for maxCount < 1, InvalidOperationError off
    // the owner thread, ObjectDisposedError once closed.
    int32_t RunPending(int32_t maxCount);

    // On the owner thread while open: runs the items queued at the call (as
    // RunPending, so an item's error reaches the caller) and answers whether
    // any ran. Elsewhere, or once closed, false.
    bool TryRunPending() override;

    // A lease that keeps the events alive until it is disposed, and waits
    // with the given outside handle. ArgumentNullError for a null source,
    // InvalidOperationError off the owner thread, ObjectDisposedError once
    // closed.
    std::unique_ptr<LoaderThreadLease> AcquireLease(std::shared_ptr<WaitHandleSource> source);

    // Waits until the work event, the closed event or the source's handle is
    // set and answers WorkSignalled, ClosedSignalled or HandleSignalled (the
    // lowest when several are). InvalidOperationError off the owner thread;
    // ObjectDisposedError when the events are disposed, before or during
    // the wait.
    int32_t WaitAny(WaitHandleSource& source);

    // Called by a lease when it is disposed: the last one after Close
    // disposes the events. InvalidOperationError when no lease is counted.
    void ReleaseLease();

    // Stops accepting work: sets the closed event and, when no lease is
    // alive, disposes both events (the work event first). Nothing when
    // already closed. InvalidOperationError while work is queued (the state
    // stays open).
    void Close();

    // The events, for observers; waiting goes through WaitAny.
    const WaitHandle& WorkEvent() const noexcept { return workEvent_; }
    const WaitHandle& ClosedEvent() const noexcept { return closedEvent_; }

private:
    void CheckOwnerThread(const char* operation) const;
    // Under the lock.
    void ThrowIfClosed() const;
    void DisposeEvents();

    mutable std::mutex lock_;
    std::deque<std::function<void()>> queue_;
    WaitHandle workEvent_{EventResetMode::Auto};
    WaitHandle closedEvent_{EventResetMode::Manual};
    const std::thread::id ownerThreadId_;
    bool closed_ = false;
    bool eventsDisposed_ = false;
    int32_t leases_ = 0;
};

} // namespace Veltor
