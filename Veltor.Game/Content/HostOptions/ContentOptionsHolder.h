#pragma once

// The options a host prepares for a content context it will open: the
// service set, the loader filter, the settings snapshot and the two modes.
// Handed out once, as a ContentContextOptions (TakeData); a holder disposed
// before that disposes its service set. Its fields change under its own
// lock; the set is disposed after the lock is released.

#include "Veltor.Game/Content/HostOptions/ContentLoaderFilter.h"
#include "Veltor.Game/Content/HostOptions/ContentModes.h"

#include <memory>
#include <mutex>

namespace Veltor {

class ContentContextOptions;
class ContentServiceSet;
class ContentSettingsSnapshot;

class ContentOptionsHolder {
public:
    // ArgumentNullError for a null set, filter or settings.
    ContentOptionsHolder(std::shared_ptr<ContentServiceSet> services, ContentLoaderFilter loaderFilter,
                         std::shared_ptr<const ContentSettingsSnapshot> settings, ContentContextMode mode,
                         MapCacheKind mapCacheMode);
    // Disposes the holder when nobody did (errors are logged).
    ~ContentOptionsHolder();
    ContentOptionsHolder(const ContentOptionsHolder&) = delete;
    ContentOptionsHolder& operator=(const ContentOptionsHolder&) = delete;

    static std::shared_ptr<ContentOptionsHolder> Create(std::shared_ptr<ContentServiceSet> services,
                                                        ContentLoaderFilter loaderFilter,
                                                        std::shared_ptr<const ContentSettingsSnapshot> settings,
                                                        ContentContextMode mode, MapCacheKind mapCacheMode);
    // A holder with no services, the identity loader filter and the standard
    // modes (Standard, Previews).
    static std::shared_ptr<ContentOptionsHolder> CreateDefault(std::shared_ptr<const ContentSettingsSnapshot> settings);

    // Whether the options are still here to take, for these modes.
    bool IsReadyFor(ContentContextMode mode, MapCacheKind mapCacheMode) const;

    // Hands the options over; the holder keeps nothing. InvalidOperationError
    // when they were taken already or the holder is disposed.
    std::shared_ptr<ContentContextOptions> TakeData();

    // The first call clears the holder and disposes the service set unless it
    // was taken; later calls do nothing.
    void Dispose();

private:
    mutable std::mutex lock_;
    std::shared_ptr<ContentServiceSet> services_;
    ContentLoaderFilter loaderFilter_;
    std::shared_ptr<const ContentSettingsSnapshot> settings_;
    const ContentContextMode mode_;
    const MapCacheKind mapCacheMode_;
    bool taken_ = false;
    bool disposed_ = false;
};

} // namespace Veltor
