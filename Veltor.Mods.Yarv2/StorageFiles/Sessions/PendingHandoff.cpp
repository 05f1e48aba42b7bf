#include "Veltor.Mods.Yarv2/StorageFiles/Sessions/PendingHandoff.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

PendingHandoff::PendingHandoff(std::shared_ptr<RunOnceGuard> guard, std::shared_ptr<Disposable> resource,
                               ObjectRef ownerKey, ObjectRef payload, const StorageId& identifier) {
    if (!guard) throw ArgumentNullError("guard", "A handoff needs its release guard.");
    if (!resource) throw ArgumentNullError("resource", "A handoff needs its resource.");
    if (!ownerKey) throw ArgumentNullError("ownerKey", "A handoff needs its owner key.");
    if (!payload) throw ArgumentNullError("payload", "A handoff needs its payload.");
    if (identifier.IsZero()) throw ArgumentOutOfRangeError("identifier", "A handoff's identifier cannot be zero.");
    guard_.store(std::move(guard));
    resource_.store(std::move(resource));
    ownerKey_.store(std::move(ownerKey));
    payload_.store(std::move(payload));
    identifier_ = identifier;
}

bool PendingHandoff::TryTake(const ObjectRef& ownerKey, std::shared_ptr<RunOnceGuard>& guard,
                             std::shared_ptr<Disposable>& resource, StorageId& identifier, ObjectRef& payload) {
    guard = nullptr;
    resource = nullptr;
    identifier = StorageId();
    payload = nullptr;
    ObjectRef current = ownerKey_.load();
    if (!ownerKey || !current || current.get() != ownerKey.get()) return false;
    // The claim: only the caller that empties the key goes on.
    if (!ownerKey_.compare_exchange_strong(current, nullptr)) return false;

    std::shared_ptr<Disposable> takenResource = resource_.exchange(nullptr);
    std::shared_ptr<RunOnceGuard> takenGuard = guard_.exchange(nullptr);
    ObjectRef takenPayload = payload_.exchange(nullptr);
    StorageId takenIdentifier;
    {
        std::lock_guard lock(identifierLock_);
        takenIdentifier = std::exchange(identifier_, StorageId());
    }
    if (!takenResource || !takenGuard || !takenPayload || takenIdentifier.IsZero()) {
        // Abandon ran under way and took its parts; let go of the rest.
        if (takenGuard) takenGuard->Invoke();
        if (takenResource) takenResource->Dispose();
        return false;
    }
    guard = std::move(takenGuard);
    resource = std::move(takenResource);
    identifier = takenIdentifier;
    payload = std::move(takenPayload);
    return true;
}

void PendingHandoff::Abandon() {
    ownerKey_.store(nullptr);
    if (std::shared_ptr<RunOnceGuard> guard = guard_.exchange(nullptr)) guard->Invoke();
    if (std::shared_ptr<Disposable> resource = resource_.exchange(nullptr)) resource->Dispose();
    payload_.store(nullptr);
    std::lock_guard lock(identifierLock_);
    identifier_ = StorageId();
}

} // namespace Veltor::Yarv2
