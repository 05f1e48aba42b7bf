#pragma once

// A lease on a guarded resource, turned into access once. The slot holds
// the lease until it is used or released; using it needs the lease's
// issuer, open and at the lease's generation, and the lease's taken flag
// moving from 0 to 1, so of racing users exactly one succeeds. A refused
// use leaves the slot as it was and answers the lease conflict (kind 31,
// code 18) instead of raising.

#include "Veltor.Mods.Yarv2/StorageAccess/Reading/LeaseClosure.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Checks/RecordChecks.h"
#include "Veltor.Mods.Yarv2/StorageValues/Records/ObjectRef.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {

class GuardedResource;
class ItemResource;
class SizedEntryRecord;
struct AllowedItems;

class LeaseSlot {
public:
    // ArgumentNullError without a lease; the leased resource may be absent,
    // and then Current raises.
    explicit LeaseSlot(std::shared_ptr<LeaseClosure> lease, std::shared_ptr<GuardedResource> leased = nullptr);
    LeaseSlot(const LeaseSlot&) = delete;
    LeaseSlot& operator=(const LeaseSlot&) = delete;

    // Success empties the slot (when it still holds this lease).
    ValueOutcome<std::shared_ptr<const LeaseToken>> TryUse(const std::shared_ptr<LeaseOwner>& issuer,
                                                           int64_t generation);
    // Empties the slot and marks its lease used, so it can never be used.
    void Release();
    bool IsSet() const noexcept { return held_.load() != nullptr; }
    std::shared_ptr<LeaseClosure> Lease() const noexcept;

    // The leased resource; ObjectDisposedError once the slot is empty or
    // when it leases none. The accessors read through it and answer copies.
    std::shared_ptr<GuardedResource> Current() const;
    std::string SourceText() const;
    int32_t Number() const;
    std::string FirstPartText() const;
    std::vector<ObjectRef> AllowedItemList() const;
    std::shared_ptr<const SizedEntryRecord> Placement() const;
    std::shared_ptr<const AllowedItems> Allowed() const;
    std::shared_ptr<ItemResource> Resource() const;

private:
    struct Held {
        std::shared_ptr<LeaseClosure> Lease;
        std::shared_ptr<GuardedResource> Leased;
    };
    std::atomic<std::shared_ptr<const Held>> held_;
};

} // namespace Veltor::Yarv2
