#include "Veltor.Mods.Yarv2/StorageFiles/Sessions/SessionLease.h"

#include "Veltor.Mods.Yarv2/StorageAccess/Handles/EntryHandle.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Handles/SessionHandle.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

SessionLease::SessionLease(const StorageSession* session, std::shared_ptr<StorageRoot> root,
                           std::shared_ptr<EntryHandle> lease, std::shared_ptr<const ProgressReporter> reporter)
    : session_(session), root_(std::move(root)), lease_(std::move(lease)), reporter_(std::move(reporter)) {
    if (!session_) throw ArgumentNullError("session");
    if (!root_) throw ArgumentNullError("root");
    if (!lease_) throw ArgumentNullError("lease");
    if (!reporter_) throw ArgumentNullError("reporter");
    if (lease_->Closed()) throw ObjectDisposedError("EntryHandle");
    generation_ = lease_->Owner()->Current();
}

bool SessionLease::IsCurrent() const noexcept {
    return !lease_->Closed() && generation_ && lease_->Owner()->Current() == generation_;
}

} // namespace Veltor::Yarv2
