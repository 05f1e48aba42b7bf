#pragma once

// The options a hosted content context is built with: the loader filter, the
// settings snapshot, the two modes, and the service set, which the context
// either takes for itself (TakeServices) or shares with other contexts
// through leases (ShareServices). The set is disposed by the last of its
// holders: the options' own disposal or the release of the last lease; never
// here once it was taken. State changes under the options' own lock; the set
// is disposed after it is released.

#include "Veltor.Game/Content/HostOptions/ContentLoaderFilter.h"
#include "Veltor.Game/Content/HostOptions/ContentModes.h"

#include <cstdint>
#include <memory>
#include <mutex>

namespace Veltor {

class ContentServiceLease;
class ContentServiceSet;
class ContentSettingsSnapshot;

class ContentContextOptions : public std::enable_shared_from_this<ContentContextOptions> {
    struct Token {};

public:
    // Leases keep their options alive, so options live in a shared_ptr.
    static std::shared_ptr<ContentContextOptions> Create(std::shared_ptr<ContentServiceSet> services,
                                                         ContentLoaderFilter loaderFilter,
                                                         std::shared_ptr<const ContentSettingsSnapshot> settings,
                                                         ContentContextMode mode, MapCacheKind mapCacheMode);
    ContentContextOptions(Token, std::shared_ptr<ContentServiceSet> services, ContentLoaderFilter loaderFilter,
                          std::shared_ptr<const ContentSettingsSnapshot> settings, ContentContextMode mode,
                          MapCacheKind mapCacheMode);
    // Disposes the options when nobody did (errors are logged).
    ~ContentContextOptions();
    ContentContextOptions(const ContentContextOptions&) = delete;
    ContentContextOptions& operator=(const ContentContextOptions&) = delete;

    const ContentLoaderFilter& LoaderFilter() const noexcept { return loaderFilter_; }
    const std::shared_ptr<const ContentSettingsSnapshot>& Settings() const noexcept { return settings_; }
    ContentContextMode Mode() const noexcept { return mode_; }
    MapCacheKind MapCacheMode() const noexcept { return mapCacheMode_; }

    // The set while the options hold it, else null.
    std::shared_ptr<ContentServiceSet> CurrentServices() const;

    // Hands the set over; the caller owns it from now on.
    // InvalidOperationError when the set is no longer held, or while a lease
    // is alive.
    std::shared_ptr<ContentServiceSet> TakeServices();

    // A new lease on the set. InvalidOperationError when the set is no longer
    // held; OverflowError when int32 max leases are alive.
    std::shared_ptr<ContentServiceLease> ShareServices();

    // Called by a lease when it ends: the last one after the options'
    // disposal disposes the set. Nothing when no lease is counted.
    void ReleaseShare();

    // The first call stops holding the set and disposes it unless a lease is
    // alive; later calls do nothing.
    void Dispose();

private:
    mutable std::mutex lock_;
    std::shared_ptr<ContentServiceSet> services_;
    const ContentLoaderFilter loaderFilter_;
    const std::shared_ptr<const ContentSettingsSnapshot> settings_;
    int32_t shares_ = 0;
    bool holdsSet_ = true;
    const ContentContextMode mode_;
    const MapCacheKind mapCacheMode_;
};

} // namespace Veltor
