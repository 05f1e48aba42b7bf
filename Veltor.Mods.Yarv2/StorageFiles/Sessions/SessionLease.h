#pragma once

// A lease of the session's root records, begun by StorageSession::
// BeginLease. It remembers the session entry that was current when it
// began, so a later use can tell that the session has moved on.

#include <memory>

namespace Veltor::Yarv2 {

class EntryHandle;
class ProgressReporter;
class StorageRoot;
class StorageSession;
struct HandleEntryState;

class SessionLease {
public:
    // ArgumentNullError for a missing part; ObjectDisposedError for a lease
    // that is closed already.
    SessionLease(const StorageSession* session, std::shared_ptr<StorageRoot> root, std::shared_ptr<EntryHandle> lease,
                 std::shared_ptr<const ProgressReporter> reporter);

    const StorageSession* Session() const noexcept { return session_; }
    const std::shared_ptr<StorageRoot>& Root() const noexcept { return root_; }
    const std::shared_ptr<EntryHandle>& Lease() const noexcept { return lease_; }
    const std::shared_ptr<const HandleEntryState>& Generation() const noexcept { return generation_; }
    const std::shared_ptr<const ProgressReporter>& Reporter() const noexcept { return reporter_; }
    // The lease is open and its session's current entry is still the one
    // it began on.
    bool IsCurrent() const noexcept;

private:
    const StorageSession* session_;
    std::shared_ptr<StorageRoot> root_;
    std::shared_ptr<EntryHandle> lease_;
    std::shared_ptr<const HandleEntryState> generation_;
    std::shared_ptr<const ProgressReporter> reporter_;
};

// The one-field holder BeginLease answers.
struct SessionLeaseHolder {
    std::shared_ptr<SessionLease> Lease;
};

} // namespace Veltor::Yarv2
