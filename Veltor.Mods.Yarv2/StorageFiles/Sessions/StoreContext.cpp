#include "Veltor.Mods.Yarv2/StorageFiles/Sessions/StoreContext.h"

#include "Veltor.Mods.Yarv2/StorageFiles/Sessions/SessionLease.h"

namespace Veltor::Yarv2 {

StoreContext::StoreContext(const StorageSession* session, std::shared_ptr<const JournalHead> version,
                           std::shared_ptr<const SizedEntryRecord> head,
                           std::shared_ptr<const ValidatedEntryRecord> manifest,
                           std::shared_ptr<SessionLeaseHolder> lease, ObjectRef lockObject)
    : session_(session), version_(std::move(version)), head_(std::move(head)), manifest_(std::move(manifest)),
      lease_(std::move(lease)), lockObject_(std::move(lockObject)) {}

std::shared_ptr<SessionLeaseHolder> StoreContext::Lease() const {
    std::lock_guard hold(leaseLock_);
    return lease_;
}

void StoreContext::Close() {
    if (closed_.exchange(true)) return;
    std::lock_guard hold(leaseLock_);
    lease_.reset();
}

} // namespace Veltor::Yarv2
