#pragma once

// A resource taken out of its single-use slot together with the entry it
// belongs to, its placement and the items it may be used for. Use answers
// only for an allowed item object itself (never an equal copy), and only
// until the resource is disposed; disposal takes the resource out first, so
// it runs once however many threads dispose.

#include "Veltor.Mods.Yarv2/StorageFiles/Capabilities/AllowedItems.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Capabilities/ItemResource.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Capabilities/TakeOnceSlot.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Checks/RecordChecks.h"

#include <atomic>
#include <memory>

namespace Veltor::Yarv2 {

class SizedEntryRecord;
class StorageSession;

class GuardedResource {
public:
    // In order: ArgumentNullError for a missing entry, placement or allowed
    // items; ArgumentError when entry and placement differ in number or
    // first part text; ArgumentNullError without a slot; the slot's take
    // (InvalidOperationError when it was taken); ArgumentNullError without
    // extra.
    GuardedResource(std::shared_ptr<const ValidatedEntryRecord> entry,
                    std::shared_ptr<const SizedEntryRecord> placement, std::shared_ptr<const AllowedItems> allowed,
                    TakeOnceSlot<ItemResource>* slot, ObjectRef extra);
    GuardedResource(const GuardedResource&) = delete;
    GuardedResource& operator=(const GuardedResource&) = delete;

    // The constructor for a session that is still valid: ArgumentNullError
    // without a session, its EnsureValid, then the constructor. The session
    // is not kept.
    static std::shared_ptr<GuardedResource> Create(const StorageSession* session,
                                                   std::shared_ptr<const ValidatedEntryRecord> entry,
                                                   std::shared_ptr<const SizedEntryRecord> placement,
                                                   std::shared_ptr<const AllowedItems> allowed,
                                                   TakeOnceSlot<ItemResource>* slot, ObjectRef extra);

    // ObjectDisposedError once disposed; ArgumentError (naming "item") for
    // an item that is not one of the allowed objects.
    ObjectRef Use(const ObjectRef& item) const;
    void Dispose();

    std::shared_ptr<ItemResource> Resource() const noexcept { return resource_.load(); }
    const std::shared_ptr<const ValidatedEntryRecord>& Entry() const noexcept { return entry_; }
    const std::shared_ptr<const SizedEntryRecord>& Placement() const noexcept { return placement_; }
    const std::shared_ptr<const AllowedItems>& Allowed() const noexcept { return allowed_; }
    const ObjectRef& Extra() const noexcept { return extra_; }

private:
    std::atomic<std::shared_ptr<ItemResource>> resource_;
    std::shared_ptr<const ValidatedEntryRecord> entry_;
    std::shared_ptr<const SizedEntryRecord> placement_;
    std::shared_ptr<const AllowedItems> allowed_;
    ObjectRef extra_;
};

} // namespace Veltor::Yarv2
