/*
 * Lets workers reach cache entries by uid through two kinds of handle, one for remote details and
 * one for downloads. Calls that touch the cache take the guard's mutex, check that cache_ is still
 * set and look the entry up again. Changes go straight into the map entry, while refreshes and
 * downloaded files are posted to the cache.
 */
#include "Veltor.Game/Services/MapCacheWorkerGuard.h"

#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Services/MapCache.h"
#include "Veltor.Game/Services/MapCacheEntry.h"

#include <utility>

namespace Veltor {

// Forwards a details update to the uid's entry while the cache lives.
class MapCacheWorkerGuard::RemoteHandle final : public RemoteMapEntry {
public:
    RemoteHandle(MapCacheWorkerGuard& guard, std::string uid) : guard_(guard), uid_(std::move(uid)) {}

    int32_t DetailsStatus() const override {
        std::lock_guard lock(guard_.lock_);
        MapCacheEntry* entry = guard_.cache_ != nullptr ? guard_.cache_->FindEntryForWorker(uid_) : nullptr;
        if (entry == nullptr) return NotAvailable;
        if (MapEntry* map = entry->MapObject()) return map->DetailsStatus();
        std::shared_ptr<const MapEntryDetails> details = entry->Details();
        return details != nullptr ? details->Status : NotAvailable;
    }

    void UpdateFromRemote(int32_t status, const TextNode* details, const DetailsCallback& onDetails) override {
        std::lock_guard lock(guard_.lock_);
        MapCache* cache = guard_.cache_;
        MapCacheEntry* entry = cache != nullptr ? cache->FindEntryForWorker(uid_) : nullptr;
        if (entry == nullptr) return;
        if (MapEntry* map = entry->MapObject()) {
            map->UpdateFromRemote(status, details, onDetails);
            cache->PostDetailsRefresh(uid_);
            return;
        }
        // An entry without a map entry keeps only a status.
        entry->SetStatus(status);
    }

private:
    // A plain reference is enough because the guard owns this handle in handles_; a shared_ptr
    // would keep the guard alive through itself.
    MapCacheWorkerGuard& guard_;
    std::string uid_;
};

// Handed out as a shared_ptr that may outlive other holds on the guard, so it shares ownership of
// the guard and thus keeps its mutex alive.
class MapCacheWorkerGuard::DownloadHandle final : public MapDownloadEntry {
public:
    DownloadHandle(std::shared_ptr<MapCacheWorkerGuard> guard, std::string uid)
        : guard_(std::move(guard)), uid_(std::move(uid)) {}

    std::string MapId() const override { return uid_; }

    void SetDetailsStatus(int32_t status) override {
        const bool done = guard_->WithMapEntry(
            uid_, [&](MapEntry& entry) { entry.Metadata()->SetStatus(static_cast<MapEntryStatus>(status)); });
        // WithMapEntry has released the mutex by now, and the mutex is not recursive, so it is
        // taken anew here. The cache may have gone in between, hence the second null check.
        if (done) {
            std::lock_guard lock(guard_->lock_);
            if (guard_->cache_ != nullptr) guard_->cache_->PostDetailsRefresh(uid_);
        }
    }

    void SetProgress(int64_t downloadedBytes, int32_t percent) override {
        guard_->WithMapEntry(uid_, [&](MapEntry& entry) {
            entry.SetDownloadCount(downloadedBytes);
            entry.SetDownloadValue(percent);
        });
    }

    bool ReloadFromFile(const std::filesystem::path& file) override {
        std::lock_guard lock(guard_->lock_);
        if (guard_->cache_ == nullptr) return false;
        // The cache gets the file name without its directory: a.zip for maps/a.zip. True means the
        // file was posted, not that it is installed yet.
        guard_->cache_->PostDownloadedMap(uid_, file.filename().string());
        return true;
    }

private:
    std::shared_ptr<MapCacheWorkerGuard> guard_;
    std::string uid_;
};

MapCacheWorkerGuard::MapCacheWorkerGuard(MapCache& cache) : cache_(&cache) {}

MapCacheWorkerGuard::~MapCacheWorkerGuard() = default;

void MapCacheWorkerGuard::Release() {
    std::lock_guard lock(lock_);
    cache_ = nullptr;
}

bool MapCacheWorkerGuard::Alive() const {
    std::lock_guard lock(lock_);
    return cache_ != nullptr;
}

bool MapCacheWorkerGuard::WithMapEntry(std::string_view uid, const std::function<void(MapEntry& entry)>& action) {
    std::lock_guard lock(lock_);
    MapCacheEntry* entry = cache_ != nullptr ? cache_->FindEntryForWorker(uid) : nullptr;
    MapEntry* map = entry != nullptr ? entry->MapObject() : nullptr;
    if (map == nullptr) return false;
    // Runs with the mutex held, so the action must not call a guard method that locks it again.
    action(*map);
    return true;
}

RemoteMapEntry* MapCacheWorkerGuard::FindEntry(std::string_view mapId) {
    std::lock_guard lock(lock_);
    if (cache_ != nullptr && cache_->FindEntryForWorker(mapId) == nullptr) return nullptr;
    // Once the cache is gone the handle does nothing, so the query runs out
    // without touching anything.
    auto found = handles_.find(mapId);
    // A uid's handle is made on first request and stays until the guard goes, so the pointer
    // returned remains valid and later lookups give the same one.
    if (found == handles_.end())
        found = handles_.emplace(std::string(mapId), std::make_unique<RemoteHandle>(*this, std::string(mapId))).first;
    return found->second.get();
}

std::shared_ptr<MapDownloadEntry> MapCacheWorkerGuard::DownloadEntry(std::string uid) {
    // shared_from_this needs the guard to be owned by a shared_ptr already; otherwise it throws
    // bad_weak_ptr.
    return std::make_shared<DownloadHandle>(shared_from_this(), std::move(uid));
}

} // namespace Veltor
