#pragma once

// What web workers that update a map cache's entries hold instead of the
// cache: the cache while it lives. Every update a worker makes runs under
// the guard's lock, and the cache's disposal cuts itself off under the same
// lock before it releases its entries, so disposal waits for an update in
// flight and no update touches an entry afterwards (it does nothing then).
// Entries are found by uid each time; a worker never keeps one.

#include "Veltor.Game/Web/MapDownload.h"
#include "Veltor.Game/Web/RemoteDetailsQuery.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace Veltor {

class MapCache;
class MapEntry;

class MapCacheWorkerGuard final : public RemoteMapEntries, public std::enable_shared_from_this<MapCacheWorkerGuard> {
public:
    explicit MapCacheWorkerGuard(MapCache& cache);
    ~MapCacheWorkerGuard() override;
    MapCacheWorkerGuard(const MapCacheWorkerGuard&) = delete;
    MapCacheWorkerGuard& operator=(const MapCacheWorkerGuard&) = delete;

    // Cuts the cache off; returns once no update runs.
    void Release();
    bool Alive() const;

    // Runs the action with the uid's map entry under the guard's lock; false
    // (the action not run) once the cache is gone or without such an entry.
    bool WithMapEntry(std::string_view uid, const std::function<void(MapEntry& entry)>& action);

    // RemoteMapEntries: a stand-in of the uid's entry that forwards to it
    // while the cache lives; null when the cache, still alive, has no entry
    // of the uid.
    RemoteMapEntry* FindEntry(std::string_view mapId) override;

    // The download side of a map entry's download: progress and status go
    // to the uid's entry while the cache lives, and a written file is
    // installed by the cache on its owner thread.
    std::shared_ptr<MapDownloadEntry> DownloadEntry(std::string uid);

private:
    class RemoteHandle;
    class DownloadHandle;

    mutable std::mutex lock_;
    MapCache* cache_;
    std::map<std::string, std::unique_ptr<RemoteHandle>, std::less<>> handles_;
};

} // namespace Veltor
