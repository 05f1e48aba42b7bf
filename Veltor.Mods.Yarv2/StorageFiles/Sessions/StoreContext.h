#pragma once

// What a version operation hands its caller once the version is loaded and
// checked: the version, its head and manifest records, the lease it holds
// on the store and a lock object of its own. Closing it lets the lease go;
// the operation closes every context it does not hand on in its result.

#include "Veltor.Mods.Yarv2/StorageRecords/Checks/RecordChecks.h"
#include "Veltor.Mods.Yarv2/StorageValues/Records/ObjectRef.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace Veltor::Yarv2 {

class JournalHead;
class SizedEntryRecord;
class StorageSession;
struct SessionLeaseHolder;

class StoreContext {
public:
    StoreContext(const StorageSession* session, std::shared_ptr<const JournalHead> version,
                 std::shared_ptr<const SizedEntryRecord> head, std::shared_ptr<const ValidatedEntryRecord> manifest,
                 std::shared_ptr<SessionLeaseHolder> lease, ObjectRef lockObject);
    StoreContext(const StoreContext&) = delete;
    StoreContext& operator=(const StoreContext&) = delete;

    const StorageSession* Session() const noexcept { return session_; }
    const std::shared_ptr<const JournalHead>& Version() const noexcept { return version_; }
    const std::shared_ptr<const SizedEntryRecord>& Head() const noexcept { return head_; }
    const std::shared_ptr<const ValidatedEntryRecord>& Manifest() const noexcept { return manifest_; }
    // The lease holder while the context is open; none once it is closed.
    std::shared_ptr<SessionLeaseHolder> Lease() const;
    const ObjectRef& LockObject() const noexcept { return lockObject_; }

    // Lets the lease go; later calls do nothing.
    void Close();
    bool Closed() const noexcept { return closed_.load(); }

private:
    const StorageSession* session_;
    std::shared_ptr<const JournalHead> version_;
    std::shared_ptr<const SizedEntryRecord> head_;
    std::shared_ptr<const ValidatedEntryRecord> manifest_;
    mutable std::mutex leaseLock_;
    std::shared_ptr<SessionLeaseHolder> lease_;
    ObjectRef lockObject_;
    std::atomic<bool> closed_{false};
};

} // namespace Veltor::Yarv2
