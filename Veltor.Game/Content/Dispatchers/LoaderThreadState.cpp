#include "Veltor.Game/Content/Dispatchers/LoaderThreadState.h"

#include "Veltor.Game/Content/Dispatchers/LoaderThreadLease.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <array>
#include <limits>

namespace Veltor {

namespace {
constexpr const char* ObjectName = "LoaderThreadState";
}

std::shared_ptr<LoaderThreadState> LoaderThreadState::Create() { return std::make_shared<LoaderThreadState>(Token{}); }

LoaderThreadState::LoaderThreadState(Token) : ownerThreadId_(std::this_thread::get_id()) {}

void LoaderThreadState::CheckOwnerThread(const char* operation) const {
    if (!IsOwnerThread())
        throw InvalidOperationError(
            fmt::format("LoaderThreadState.{} may only be called on the thread that owns the loader.", operation));
}

void LoaderThreadState::ThrowIfClosed() const {
    if (closed_) throw ObjectDisposedError(ObjectName);
}

bool LoaderThreadState::IsQueueEmpty() const {
    std::lock_guard guard(lock_);
    return queue_.empty();
}

bool LoaderThreadState::IsClosed() const {
    std::lock_guard guard(lock_);
    return closed_;
}

void LoaderThreadState::Post(std::function<void()> work) {
    if (!work) throw ArgumentNullError("work");
    std::lock_guard guard(lock_);
    ThrowIfClosed();
    queue_.push_back(std::move(work));
    workEvent_.Set();
}

int32_t LoaderThreadState::RunPending(int32_t maxCount) {
    if (maxCount < 1)
        throw ArgumentOutOfRangeError("maxCount",
                                      fmt::format("At least one item must be allowed to run, not {}.", maxCount));
    CheckOwnerThread("RunPending");
    int32_t count = 0;
    while (count < maxCount) {
        std::function<void()> item;
        {
            std::lock_guard guard(lock_);
            ThrowIfClosed();
            if (queue_.empty()) break;
            item = std::move(queue_.front());
            queue_.pop_front();
        }
        try {
            item();
        } catch (...) {
            // The remaining items must not wait for a signal that a waiter
            // already consumed.
            std::lock_guard guard(lock_);
            if (!closed_ && !queue_.empty()) workEvent_.Set();
            throw;
        }
        ++count;
    }
    std::lock_guard guard(lock_);
    ThrowIfClosed();
    if (!queue_.empty()) workEvent_.Set();
    return count;
}

bool LoaderThreadState::TryRunPending() {
    if (!IsOwnerThread()) return false;
    std::size_t queued;
    {
        std::lock_guard guard(lock_);
        if (closed_) return false;
        queued = queue_.size();
    }
    // Close is refused while items are queued and only this thread drains
    // them, so the state stays open until they have run. Work posted by the
    // items themselves waits for the next call.
    if (queued == 0) return false;
    constexpr std::size_t most = std::numeric_limits<int32_t>::max();
    return RunPending(static_cast<int32_t>(queued < most ? queued : most)) > 0;
}

std::unique_ptr<LoaderThreadLease> LoaderThreadState::AcquireLease(std::shared_ptr<WaitHandleSource> source) {
    if (source == nullptr) throw ArgumentNullError("source");
    CheckOwnerThread("AcquireLease");
    {
        std::lock_guard guard(lock_);
        ThrowIfClosed();
        ++leases_;
    }
    return std::make_unique<LoaderThreadLease>(LoaderThreadLease::Token{}, shared_from_this(), std::move(source));
}

int32_t LoaderThreadState::WaitAny(WaitHandleSource& source) {
    CheckOwnerThread("WaitAny");
    WaitHandle& outside = source.GetWaitHandle();
    {
        // The events are members and outlive their disposal, so a disposed
        // event is reported rather than waited on.
        std::lock_guard guard(lock_);
        if (eventsDisposed_) throw ObjectDisposedError(ObjectName);
    }
    std::array<WaitHandle*, 3> handles{&workEvent_, &closedEvent_, &outside};
    return WaitHandle::WaitAny(handles);
}

void LoaderThreadState::ReleaseLease() {
    bool dispose = false;
    {
        std::lock_guard guard(lock_);
        if (leases_ <= 0) throw InvalidOperationError("A loader thread lease was released more often than acquired.");
        --leases_;
        if (closed_ && leases_ == 0 && !eventsDisposed_) {
            eventsDisposed_ = true;
            dispose = true;
        }
    }
    if (dispose) DisposeEvents();
}

void LoaderThreadState::Close() {
    bool dispose = false;
    {
        std::lock_guard guard(lock_);
        if (closed_) return;
        if (!queue_.empty())
            throw InvalidOperationError(
                fmt::format("The loader thread cannot close while {} work items are queued.", queue_.size()));
        closed_ = true;
        // No work is queued or can come any more: a signal left from earlier
        // posts would only make the next wait report work instead of the
        // closing.
        workEvent_.Reset();
        closedEvent_.Set();
        if (leases_ == 0) {
            eventsDisposed_ = true;
            dispose = true;
        }
    }
    if (dispose) DisposeEvents();
}

void LoaderThreadState::DisposeEvents() {
    workEvent_.Dispose();
    closedEvent_.Dispose();
}

} // namespace Veltor
