#include "Veltor.Mods.Yarv2/StorageFiles/Capabilities/LeaseSlot.h"

#include "Veltor.Mods.Yarv2/StorageFiles/Capabilities/EntryFacts.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Capabilities/GuardedResource.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

LeaseSlot::LeaseSlot(std::shared_ptr<LeaseClosure> lease, std::shared_ptr<GuardedResource> leased) {
    if (!lease) throw ArgumentNullError("lease", "A lease slot needs its lease.");
    held_.store(std::make_shared<const Held>(Held{std::move(lease), std::move(leased)}));
}

ValueOutcome<std::shared_ptr<const LeaseToken>> LeaseSlot::TryUse(const std::shared_ptr<LeaseOwner>& issuer,
                                                                  int64_t generation) {
    std::shared_ptr<const Held> held = held_.load();
    if (!held) return ValueOutcome<std::shared_ptr<const LeaseToken>>::Failure(StorageResult::Kind31Code18());
    auto result = held->Lease->TryAcquire(issuer, generation);
    if (result.Succeeded()) held_.compare_exchange_strong(held, nullptr);
    return result;
}

void LeaseSlot::Release() {
    if (std::shared_ptr<const Held> held = held_.exchange(nullptr)) held->Lease->MarkTaken();
}

std::shared_ptr<LeaseClosure> LeaseSlot::Lease() const noexcept {
    std::shared_ptr<const Held> held = held_.load();
    return held ? held->Lease : nullptr;
}

std::shared_ptr<GuardedResource> LeaseSlot::Current() const {
    std::shared_ptr<const Held> held = held_.load();
    if (!held || !held->Leased) throw ObjectDisposedError("LeaseSlot");
    return held->Leased;
}

// Copies, not references: the slot may be released while a caller holds
// what it read.
std::string LeaseSlot::SourceText() const { return EntrySourceText(*Current()->Entry()); }
int32_t LeaseSlot::Number() const { return EntryNumber(*Current()->Entry()); }
std::string LeaseSlot::FirstPartText() const { return EntryFirstPart(*Current()->Entry()); }
std::vector<ObjectRef> LeaseSlot::AllowedItemList() const { return Current()->Allowed()->Items; }
std::shared_ptr<const SizedEntryRecord> LeaseSlot::Placement() const { return Current()->Placement(); }
std::shared_ptr<const AllowedItems> LeaseSlot::Allowed() const { return Current()->Allowed(); }
std::shared_ptr<ItemResource> LeaseSlot::Resource() const { return Current()->Resource(); }

} // namespace Veltor::Yarv2
