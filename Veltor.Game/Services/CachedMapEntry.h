#pragma once

// A map cache entry that keeps the map's MapEntry: the entry's record is
// what the map is, and the cache entry's details are a copy of it made
// whenever the cache reads the map (SyncDetails), so the cache's choices
// work on either kind of entry alike. Marking the entry unknown (a map that
// went away) invalidates the map entry too. Disposing disposes the map
// entry, which then no longer counts as the entry's map.

#include "Veltor.Game/Services/MapCacheEntry.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace Veltor {

class MapEntryCache;
class MapEntryContent;

class CachedMapEntry final : public MapCacheEntry {
public:
    // A placeholder map entry (Unavailable) of that grid type.
    CachedMapEntry(std::string uid, int32_t gridType, const MapEntryContent* content, MapEntryCache* cache);
    ~CachedMapEntry() override;

    MapEntry* MapObject() noexcept override;
    // ObjectDisposedError after Dispose.
    MapEntry& Map();

    // Details that mirror the map entry's current record: its status,
    // classification, flags, texts, players' playable flags, the bounds as
    // the size, its package and decoded preview.
    void SyncDetails();
    static MapEntryDetails DetailsOf(MapEntry& map);

    void SetStatus(int32_t status) override;
    void Dispose() override;

private:
    std::unique_ptr<MapEntry> map_;
    std::atomic<bool> disposed_{false};
};

} // namespace Veltor
