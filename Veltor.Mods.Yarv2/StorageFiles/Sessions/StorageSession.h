#pragma once

// Binds one open storage root to its caller for as long as the caller
// keeps its owner record. Every use checks that the binding still holds
// (not disposed, the owner still names this root and is not released);
// nothing locks, the checks read the owner's atomics. The session hands
// out leases of the root's records and guarded resources, and runs the
// root operations of its callers (journal writes, prepare and apply, typed
// reads).

#include "Veltor.Mods.Yarv2/StorageFiles/Sessions/SessionLease.h"
#include "Veltor.Mods.Yarv2/StorageValues/Records/ObjectRef.h"
#include "Veltor.Mods.Yarv2/StorageValues/ValueOutcome.h"

#include <atomic>
#include <memory>

namespace Veltor::Yarv2 {

class EntryHandle;
class ProgressReporter;
class SessionOwner;
class StorageRoot;

class StorageSession {
public:
    // The two capability objects are made first; then, in order,
    // ArgumentNullError for a missing root, owner, third value, reporter or
    // fifth argument (which is not kept); then ArgumentError (naming
    // "owner") unless the owner names this root and is not released.
    StorageSession(std::shared_ptr<StorageRoot> root, std::shared_ptr<SessionOwner> owner, ObjectRef third,
                   std::shared_ptr<const ProgressReporter> reporter, const ObjectRef& fifth);
    StorageSession(const StorageSession&) = delete;
    StorageSession& operator=(const StorageSession&) = delete;

    // Two distinct objects for the callers to tell the session's grants by;
    // ObjectDisposedError once the session is disposed (they still answer
    // after the owner was released).
    const ObjectRef& FirstCapability() const;
    const ObjectRef& SecondCapability() const;

    // ObjectDisposedError unless the session is valid.
    void EnsureValid() const;
    bool IsValid() const noexcept;
    // EnsureValid; a holder of a new session lease when the lease is the
    // root's current one, else the lease conflict (kind 31, code 18).
    ValueOutcome<std::shared_ptr<SessionLeaseHolder>> BeginLease(const std::shared_ptr<EntryHandle>& lease) const;
    // Once: marks the session disposed, releases the owner, then disposes
    // the root. Later calls do nothing.
    void Dispose();

    const std::shared_ptr<StorageRoot>& Root() const noexcept { return root_; }
    const std::shared_ptr<SessionOwner>& Owner() const noexcept { return owner_; }
    const ObjectRef& Third() const noexcept { return third_; }
    const std::shared_ptr<const ProgressReporter>& Reporter() const noexcept { return reporter_; }
    bool Disposed() const noexcept { return disposed_.load(); }

private:
    ObjectRef firstCapability_;
    ObjectRef secondCapability_;
    std::shared_ptr<StorageRoot> root_;
    std::shared_ptr<SessionOwner> owner_;
    ObjectRef third_;
    std::shared_ptr<const ProgressReporter> reporter_;
    std::atomic<bool> disposed_{false};
};

} // namespace Veltor::Yarv2
