/*
 * Keeps the services in an immutable list behind an atomic pointer, so lookups scan a snapshot
 * without a lock. Dispose raises the flag that TryGet tests, then swaps the list out and disposes
 * what it held. A lookup that already has its snapshot can still hand out an instance whose
 * disposal has begun.
 */
#include "Veltor.Game/Content/Services/ContentServiceSet.h"

#include "Veltor.Game/Support/DestructorGuard.h"

namespace Veltor {

ContentServiceSet::ContentServiceSet(std::vector<TypedService> entries)
    : entries_(entries.empty() ? EmptyItems() : std::make_shared<const std::vector<TypedService>>(std::move(entries))) {
}

ContentServiceSet::~ContentServiceSet() {
    RunInDestructor("a content service set", [this] { Dispose(); });
}

TypedServiceList ContentServiceSet::Items() const { return entries_.load(std::memory_order_acquire); }

bool ContentServiceSet::TryGet(const TypeInfo& type, std::shared_ptr<Object>& instance) const {
    instance.reset();
    if (IsDisposed()) return false;
    TypedServiceList entries = Items();
    for (const TypedService& entry : *entries) {
        if (entry.Type == &type) {
            instance = entry.Instance;
            return true;
        }
    }
    return false;
}

void ContentServiceSet::Dispose() {
    if (disposed_.exchange(true, std::memory_order_acq_rel)) return;
    // Readers dereference the list unchecked, so an empty one goes in, not null.
    TypedServiceList entries = entries_.exchange(EmptyItems(), std::memory_order_acq_rel);
    DisposeServices(*entries);
}

} // namespace Veltor
