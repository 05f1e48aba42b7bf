#pragma once

// The record through which a caller keeps its session: it names the root
// the session belongs to and says whether it was released. A session is
// valid only while its owner still names its root and is not released.

#include "Veltor.Mods.Yarv2/StorageValues/Records/ObjectRef.h"
#include "Veltor.Mods.Yarv2/StorageValues/ValueOutcome.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace Veltor::Yarv2 {

class StorageRoot;

// What the owner reports of the state it keeps: a value, or why it has
// none. Closed by the session once it has read it.
class OwnerState {
public:
    virtual ~OwnerState() = default;
    virtual const ValueOutcome<ObjectRef>& Outcome() const = 0;
    virtual void Dispose() {}
};

class SessionOwner {
public:
    explicit SessionOwner(const StorageRoot* root) noexcept : root_(root) {}
    virtual ~SessionOwner() = default;
    SessionOwner(const SessionOwner&) = delete;
    SessionOwner& operator=(const SessionOwner&) = delete;

    bool Names(const StorageRoot* root) const noexcept { return root && root_.load() == root; }
    void Rebind(const StorageRoot* root) noexcept { root_.store(root); }
    bool Released() const noexcept { return released_.load(); }
    // Sets the released flag; the count says how often it was asked.
    void Release() noexcept {
        releases_.fetch_add(1);
        released_.store(true);
    }
    int32_t Releases() const noexcept { return releases_.load(); }

    // The owner's current state; the owner's own business (none here).
    virtual std::shared_ptr<OwnerState> CurrentState() { return nullptr; }

private:
    std::atomic<const StorageRoot*> root_;
    std::atomic<bool> released_{false};
    std::atomic<int32_t> releases_{0};
};

} // namespace Veltor::Yarv2
