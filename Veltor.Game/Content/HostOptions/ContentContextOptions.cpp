/*
 * Tracks who must dispose the service set with two fields: holdsSet_ says whether the options
 * still hold it, shares_ counts the leases. TakeServices clears the flag and moves the pointer
 * out, while Dispose clears the flag but leaves the pointer in place as long as leases are
 * counted. Whichever of Dispose and ReleaseShare reaches "not held, no shares" moves the pointer
 * into a local under the lock and disposes the set after unlocking.
 */
#include "Veltor.Game/Content/HostOptions/ContentContextOptions.h"

#include "Veltor.Game/Content/Services/ContentServiceLease.h"
#include "Veltor.Game/Content/Services/ContentServiceSet.h"
#include "Veltor.Game/Support/DestructorGuard.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <limits>

namespace Veltor {

std::shared_ptr<ContentContextOptions>
ContentContextOptions::Create(std::shared_ptr<ContentServiceSet> services, ContentLoaderFilter loaderFilter,
                              std::shared_ptr<const ContentSettingsSnapshot> settings, ContentContextMode mode,
                              MapCacheKind mapCacheMode) {
    return std::make_shared<ContentContextOptions>(Token{}, std::move(services), std::move(loaderFilter),
                                                   std::move(settings), mode, mapCacheMode);
}

ContentContextOptions::ContentContextOptions(Token, std::shared_ptr<ContentServiceSet> services,
                                             ContentLoaderFilter loaderFilter,
                                             std::shared_ptr<const ContentSettingsSnapshot> settings,
                                             ContentContextMode mode, MapCacheKind mapCacheMode)
    : services_(std::move(services)), loaderFilter_(std::move(loaderFilter)), settings_(std::move(settings)),
      mode_(mode), mapCacheMode_(mapCacheMode) {}

ContentContextOptions::~ContentContextOptions() {
    RunInDestructor("content context options", [this] { Dispose(); });
}

std::shared_ptr<ContentServiceSet> ContentContextOptions::CurrentServices() const {
    std::lock_guard guard(lock_);
    // After Dispose with leases alive, services_ is still filled, so the flag decides the answer
    // and not the pointer.
    return holdsSet_ ? services_ : nullptr;
}

std::shared_ptr<ContentServiceSet> ContentContextOptions::TakeServices() {
    std::lock_guard guard(lock_);
    // Create does not check for a null set, so one that is held but null is refused here as well.
    if (!holdsSet_ || services_ == nullptr)
        throw InvalidOperationError("The content services were already taken or disposed.");
    if (shares_ != 0)
        throw InvalidOperationError(
            fmt::format("The content services cannot be taken while {} leases on them are alive.", shares_));
    // From here on Dispose returns early, which leaves disposal of the set to the caller.
    holdsSet_ = false;
    return std::move(services_);
}

std::shared_ptr<ContentServiceLease> ContentContextOptions::ShareServices() {
    std::shared_ptr<ContentServiceSet> services;
    {
        std::lock_guard guard(lock_);
        if (!holdsSet_ || services_ == nullptr)
            throw InvalidOperationError("The content services were already taken or disposed.");
        if (shares_ == std::numeric_limits<int32_t>::max())
            throw OverflowError("Too many leases on the content services are alive.");
        // Counted under the same lock as the check, so a Dispose that comes before the lease is
        // built sees the share and leaves the set alone.
        ++shares_;
        services = services_;
    }
    return std::make_shared<ContentServiceLease>(shared_from_this(), std::move(services));
}

void ContentContextOptions::ReleaseShare() {
    std::shared_ptr<ContentServiceSet> detached;
    {
        std::lock_guard guard(lock_);
        if (shares_ < 1) return;
        --shares_;
        // With two leases at Dispose, the first release takes shares_ from 2 to 1 and does nothing
        // more; the second reaches 0 and detaches the set.
        if (shares_ == 0 && !holdsSet_) detached = std::move(services_);
    }
    if (detached != nullptr) detached->Dispose();
}

void ContentContextOptions::Dispose() {
    std::shared_ptr<ContentServiceSet> detached;
    {
        std::lock_guard guard(lock_);
        if (!holdsSet_) return;
        holdsSet_ = false;
        if (shares_ == 0) detached = std::move(services_);
    }
    if (detached != nullptr) detached->Dispose();
}

} // namespace Veltor
