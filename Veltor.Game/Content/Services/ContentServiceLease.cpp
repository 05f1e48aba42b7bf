/*
 * Lends out a service set and gives the owner's share back once the lease is disposed and no use
 * is under way. Enter counts a use and Exit uncounts it, under the same lock that Dispose takes.
 * Whichever of Dispose and the last Exit comes later releases the share.
 */
#include "Veltor.Game/Content/Services/ContentServiceLease.h"

#include "Veltor.Game/Content/HostOptions/ContentContextOptions.h"
#include "Veltor.Game/Content/Services/ContentServiceSet.h"
#include "Veltor.Game/Support/DestructorGuard.h"
#include "Veltor.Game/Support/Errors.h"

#include <limits>

namespace Veltor {

ContentServiceLease::Use::~Use() {
    if (services_ != nullptr) RunInDestructor("a use of a content service lease", [this] { End(); });
}

void ContentServiceLease::Use::End() {
    if (services_ == nullptr) return;
    // Dropped before Exit, which may release the owner's share; a second End then finds null and
    // does not count down twice.
    services_.reset();
    lease_.Exit();
}

ContentServiceLease::ContentServiceLease(std::shared_ptr<ContentContextOptions> owner,
                                         std::shared_ptr<ContentServiceSet> services)
    : owner_(std::move(owner)), services_(std::move(services)) {}

ContentServiceLease::~ContentServiceLease() {
    RunInDestructor("a content service lease", [this] { Dispose(); });
}

std::shared_ptr<ContentServiceSet> ContentServiceLease::Enter() const {
    std::lock_guard guard(lock_);
    // Null means that nothing was counted, so no Exit may follow.
    if (disposed_ || services_ == nullptr) return nullptr;
    if (activeUses_ == std::numeric_limits<int32_t>::max())
        throw OverflowError("Too many lookups through one content service lease are under way.");
    ++activeUses_;
    return services_;
}

void ContentServiceLease::Exit() const {
    std::shared_ptr<ContentContextOptions> detached;
    {
        std::lock_guard guard(lock_);
        if (activeUses_ < 1) return;
        --activeUses_;
        // With two uses under way at Dispose, the first Exit leaves 1 and releases nothing; the
        // second reaches 0 and detaches the owner.
        if (disposed_ && activeUses_ == 0) {
            detached = std::move(owner_);
            services_.reset();
        }
    }
    // Runs after the lock is given up, so the release may come back to this lease without
    // deadlock.
    if (detached != nullptr) detached->ReleaseShare();
}

TypedServiceList ContentServiceLease::Items() const {
    Use use(*this);
    TypedServiceList items = use.Services() != nullptr ? use.Services()->Items() : EmptyItems();
    // Ended here so that an error from the release can reach the caller, which the destructor
    // could not allow.
    use.End();
    return items;
}

bool ContentServiceLease::TryGet(const TypeInfo& type, std::shared_ptr<Object>& instance) const {
    instance.reset();
    Use use(*this);
    bool found = use.Services() != nullptr && use.Services()->TryGet(type, instance);
    use.End();
    return found;
}

void ContentServiceLease::Dispose() {
    std::shared_ptr<ContentContextOptions> detached;
    {
        std::lock_guard guard(lock_);
        // A repeated call returns here, so the share is not released twice.
        if (disposed_) return;
        disposed_ = true;
        if (activeUses_ == 0) {
            detached = std::move(owner_);
            services_.reset();
        }
    }
    if (detached != nullptr) detached->ReleaseShare();
}

} // namespace Veltor
