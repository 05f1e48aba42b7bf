#pragma once

// A resource with its release guard, a payload and an identifier, waiting
// for the one caller that holds the owner key. The taker claims the whole
// handoff first, by one compare-and-exchange of the owner key with empty:
// of racing takers with the right key exactly one wins and gets
// everything, and a loser changes nothing. A handoff that lost a part to
// Abandon under way is cleaned up, never half handed out.

#include "Veltor.Mods.Yarv2/StorageAccess/Handles/RunOnceGuard.h"
#include "Veltor.Mods.Yarv2/StorageValues/Records/ObjectRef.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageId.h"

#include "Veltor.Game/Support/Disposable.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace Veltor::Yarv2 {

class PendingHandoff {
public:
    // ArgumentNullError for a missing guard, resource, owner key or
    // payload; ArgumentOutOfRangeError for the zero identifier.
    PendingHandoff(std::shared_ptr<RunOnceGuard> guard, std::shared_ptr<Disposable> resource, ObjectRef ownerKey,
                   ObjectRef payload, const StorageId& identifier);
    PendingHandoff(const PendingHandoff&) = delete;
    PendingHandoff& operator=(const PendingHandoff&) = delete;

    // True, with every part handed out, for the first caller with the owner
    // key object; false, with every out value empty, for anyone else and
    // after Abandon.
    bool TryTake(const ObjectRef& ownerKey, std::shared_ptr<RunOnceGuard>& guard, std::shared_ptr<Disposable>& resource,
                 StorageId& identifier, ObjectRef& payload);
    // Lets go of everything not yet taken: runs the guard, disposes the
    // resource.
    void Abandon();

    bool IsPending() const noexcept { return ownerKey_.load() != nullptr; }

private:
    std::atomic<std::shared_ptr<RunOnceGuard>> guard_;
    std::atomic<std::shared_ptr<Disposable>> resource_;
    std::atomic<ObjectRef> ownerKey_;
    std::atomic<ObjectRef> payload_;
    // Sixteen bytes are not one atomic word.
    mutable std::mutex identifierLock_;
    StorageId identifier_;
};

} // namespace Veltor::Yarv2
