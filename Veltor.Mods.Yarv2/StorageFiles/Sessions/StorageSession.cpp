#include "Veltor.Mods.Yarv2/StorageFiles/Sessions/StorageSession.h"

#include "Veltor.Mods.Yarv2/StorageFiles/Root/ProgressReporter.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/StorageRoot.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Sessions/SessionOwner.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

StorageSession::StorageSession(std::shared_ptr<StorageRoot> root, std::shared_ptr<SessionOwner> owner, ObjectRef third,
                               std::shared_ptr<const ProgressReporter> reporter, const ObjectRef& fifth)
    : firstCapability_(NewMarker()), secondCapability_(NewMarker()), root_(std::move(root)), owner_(std::move(owner)),
      third_(std::move(third)), reporter_(std::move(reporter)) {
    if (!root_) throw ArgumentNullError("root", "A session needs its storage root.");
    if (!owner_) throw ArgumentNullError("owner", "A session needs its owner record.");
    if (!third_) throw ArgumentNullError("third", "A session needs its third value.");
    if (!reporter_) throw ArgumentNullError("reporter", "A session needs its progress reporter.");
    if (!fifth) throw ArgumentNullError("fifth", "A session is opened with a fifth argument.");
    if (!owner_->Names(root_.get()) || owner_->Released())
        throw ArgumentError("The owner record does not hold this storage root.", "owner");
}

const ObjectRef& StorageSession::FirstCapability() const {
    if (disposed_.load()) throw ObjectDisposedError("StorageSession");
    return firstCapability_;
}

const ObjectRef& StorageSession::SecondCapability() const {
    if (disposed_.load()) throw ObjectDisposedError("StorageSession");
    return secondCapability_;
}

bool StorageSession::IsValid() const noexcept {
    return !disposed_.load() && owner_->Names(root_.get()) && !owner_->Released();
}

void StorageSession::EnsureValid() const {
    if (!IsValid()) throw ObjectDisposedError("StorageSession");
}

ValueOutcome<std::shared_ptr<SessionLeaseHolder>>
StorageSession::BeginLease(const std::shared_ptr<EntryHandle>& lease) const {
    EnsureValid();
    if (!lease || !root_->OwnsRecord(lease.get()))
        return ValueOutcome<std::shared_ptr<SessionLeaseHolder>>::Failure(StorageResult::Kind31Code18());
    auto holder = std::make_shared<SessionLeaseHolder>();
    holder->Lease = std::make_shared<SessionLease>(this, root_, lease, reporter_);
    return ValueOutcome<std::shared_ptr<SessionLeaseHolder>>::Success(std::move(holder));
}

void StorageSession::Dispose() {
    if (disposed_.exchange(true)) return;
    owner_->Release();
    root_->Dispose();
}

} // namespace Veltor::Yarv2
