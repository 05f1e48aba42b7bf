#pragma once

// A handle on one entry of a session. It stays valid only while it is the
// session's current entry: the file layer asks IsCurrentFor before each use
// instead of locking, and closing either side ends it.

#include "Veltor.Mods.Yarv2/StorageAccess/Handles/HandleEntryState.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace Veltor::Yarv2 {

class SessionHandle;
class StoreRequest;

class EntryHandle {
public:
    // ArgumentNullError for a missing owner, state or lock.
    EntryHandle(std::shared_ptr<SessionHandle> owner, std::shared_ptr<const HandleEntryState> state,
                std::shared_ptr<std::mutex> lock);
    EntryHandle(const EntryHandle&) = delete;
    EntryHandle& operator=(const EntryHandle&) = delete;

    const std::shared_ptr<SessionHandle>& Owner() const noexcept { return owner_; }
    const std::shared_ptr<const HandleEntryState>& State() const noexcept { return state_; }
    // ObjectDisposedError once the handle is closed.
    const std::shared_ptr<std::mutex>& Lock() const;
    bool Closed() const noexcept { return closed_.load(std::memory_order_acquire); }
    void Close() noexcept { closed_.store(true, std::memory_order_release); }

    bool IsLockedBy(const std::mutex* lock) const noexcept;
    bool IsFor(const SessionHandle* owner, const HandleEntryState* state) const noexcept;
    // Open, its session is of this store and open, and the session's current
    // entry is this handle's.
    bool IsCurrentFor(const StoreRequest* store) const noexcept;

private:
    std::shared_ptr<SessionHandle> owner_;
    std::shared_ptr<const HandleEntryState> state_;
    std::shared_ptr<std::mutex> lock_;
    std::atomic<bool> closed_{false};
};

// A handle over a fresh lock and a fresh entry state holding (value, lock,
// extra).
std::shared_ptr<EntryHandle> NewEntryHandle(std::shared_ptr<SessionHandle> owner, std::shared_ptr<const void> value,
                                            std::shared_ptr<const void> extra);

} // namespace Veltor::Yarv2
