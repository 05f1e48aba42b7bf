#include "Veltor.Mods.Yarv2/StorageFiles/Capabilities/GuardedResource.h"

#include "Veltor.Mods.Yarv2/StorageFiles/Capabilities/EntryFacts.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Sessions/StorageSession.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

GuardedResource::GuardedResource(std::shared_ptr<const ValidatedEntryRecord> entry,
                                 std::shared_ptr<const SizedEntryRecord> placement,
                                 std::shared_ptr<const AllowedItems> allowed, TakeOnceSlot<ItemResource>* slot,
                                 ObjectRef extra)
    : entry_(std::move(entry)), placement_(std::move(placement)), allowed_(std::move(allowed)),
      extra_(std::move(extra)) {
    if (!entry_) throw ArgumentNullError("entry", "A guarded resource needs its entry.");
    if (!placement_) throw ArgumentNullError("placement", "A guarded resource needs its placement.");
    if (!allowed_) throw ArgumentNullError("allowed", "A guarded resource needs the items it may be used for.");
    RequireSameEntry(*entry_, *placement_, "placement");
    if (!slot) throw ArgumentNullError("slot", "A guarded resource is taken from a slot.");
    resource_.store(slot->Take());
    if (!extra_) throw ArgumentNullError("extra", "A guarded resource needs its extra value.");
}

std::shared_ptr<GuardedResource> GuardedResource::Create(const StorageSession* session,
                                                         std::shared_ptr<const ValidatedEntryRecord> entry,
                                                         std::shared_ptr<const SizedEntryRecord> placement,
                                                         std::shared_ptr<const AllowedItems> allowed,
                                                         TakeOnceSlot<ItemResource>* slot, ObjectRef extra) {
    if (!session) throw ArgumentNullError("session", "A guarded resource is made for a session.");
    session->EnsureValid();
    return std::make_shared<GuardedResource>(std::move(entry), std::move(placement), std::move(allowed), slot,
                                             std::move(extra));
}

ObjectRef GuardedResource::Use(const ObjectRef& item) const {
    std::shared_ptr<ItemResource> resource = resource_.load();
    if (!resource) throw ObjectDisposedError("GuardedResource");
    if (!allowed_->Holds(item)) throw ArgumentError("The item is not one this resource may be used for.", "item");
    return resource->Use(item);
}

void GuardedResource::Dispose() {
    if (std::shared_ptr<ItemResource> resource = resource_.exchange(nullptr)) resource->Dispose();
}

} // namespace Veltor::Yarv2
