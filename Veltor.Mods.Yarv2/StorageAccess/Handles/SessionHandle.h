#pragma once

// One open session on a store: its lock, the store, the store's answer to
// the opening request and the entry that is current. The checks read
// atomics and never lock, so any thread may ask them; whoever publishes a
// new current entry or closes the session does so before acting on it.

#include "Veltor.Mods.Yarv2/StorageAccess/Handles/HandleEntryState.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Requests/StoreRequest.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace Veltor::Yarv2 {

class EntryHandle;

class SessionHandle {
public:
    // ArgumentNullError without a store or an answer.
    SessionHandle(std::shared_ptr<StoreRequest> store, std::shared_ptr<const StoreReply> answer);
    SessionHandle(const SessionHandle&) = delete;
    SessionHandle& operator=(const SessionHandle&) = delete;

    const std::shared_ptr<std::mutex>& Lock() const noexcept { return lock_; }
    const std::shared_ptr<StoreRequest>& Store() const noexcept { return store_; }
    const std::shared_ptr<const StoreReply>& Answer() const noexcept { return answer_; }
    std::shared_ptr<const HandleEntryState> Current() const noexcept {
        return current_.load(std::memory_order_acquire);
    }
    void SetCurrent(std::shared_ptr<const HandleEntryState> state) noexcept {
        current_.store(std::move(state), std::memory_order_release);
    }
    bool Closed() const noexcept { return closed_.load(std::memory_order_acquire); }
    void Close() noexcept { closed_.store(true, std::memory_order_release); }

    // The session is of this store and still open.
    bool IsOpenFor(const StoreRequest* store) const noexcept;
    // The session is open, has a current entry, and the handle is open, of
    // this session and on that entry.
    bool IsHandleCurrent(const EntryHandle* handle) const noexcept;

private:
    std::shared_ptr<std::mutex> lock_;
    std::shared_ptr<StoreRequest> store_;
    std::shared_ptr<const StoreReply> answer_;
    std::atomic<std::shared_ptr<const HandleEntryState>> current_;
    std::atomic<bool> closed_{false};
};

} // namespace Veltor::Yarv2
