/*
 * Ties a cache entry to a MapEntry that it owns, and copies the map's current record into the
 * details the cache reads. SyncDetails performs that copy, while SetStatus and Dispose carry state
 * changes over to the map. An atomic flag marks disposal, after which MapObject gives null and Map
 * throws.
 */
#include "Veltor.Game/Services/CachedMapEntry.h"

#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Map/MapPlayerSet.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor {

// The base is initialised before map_, so it reads uid before the string is moved into the
// MapEntry.
CachedMapEntry::CachedMapEntry(std::string uid, int32_t gridType, const MapEntryContent* content, MapEntryCache* cache)
    : MapCacheEntry(uid, gridType), map_(std::make_unique<MapEntry>(content, std::move(uid), gridType, cache)) {}

// Defined here because unique_ptr needs the complete MapEntry type to delete it.
CachedMapEntry::~CachedMapEntry() = default;

MapEntry* CachedMapEntry::MapObject() noexcept {
    return disposed_.load(std::memory_order_acquire) ? nullptr : map_.get();
}

MapEntry& CachedMapEntry::Map() {
    MapEntry* map = MapObject();
    if (map == nullptr) throw ObjectDisposedError("CachedMapEntry");
    return *map;
}

MapEntryDetails CachedMapEntry::DetailsOf(MapEntry& map) {
    // Holding the shared pointer keeps this one record alive throughout the copy, even if the map
    // takes on a new one meanwhile.
    const std::shared_ptr<const MapMetadata> record = map.Metadata();
    MapEntryDetails details;
    // The cache entry's statuses are the map entry's (2 is the cache's own
    // "searching", which a map entry never has).
    details.Status = static_cast<int32_t>(record->Status());
    details.Classification = record->Classification;
    details.Flags = static_cast<uint32_t>(record->Flags);
    details.Categories = record->Categories;
    // Without a player set the list stays as it was constructed. Otherwise it receives one flag
    // per player, in the set's iteration order and without the names.
    if (record->Players != nullptr)
        for (const auto& [name, player] : record->Players->Players())
            details.PlayablePlayers.push_back(player.Playable);
    details.Width = record->Bounds.Width;
    details.Height = record->Bounds.Height;
    details.Title = record->Title;
    details.Package = map.OpenedPackage();
    details.PreviewImage = record->PreviewImage;
    return details;
}

void CachedMapEntry::SyncDetails() { SetDetails(std::make_shared<const MapEntryDetails>(DetailsOf(Map()))); }

void CachedMapEntry::SetStatus(int32_t status) {
    // Only the unknown status reaches the map. After disposal MapObject gives null, so
    // invalidation is skipped, yet the base status is still set.
    if (status == MapEntryDetails::UnknownStatus)
        if (MapEntry* map = MapObject()) map->Invalidate();
    MapCacheEntry::SetStatus(status);
}

void CachedMapEntry::Dispose() {
    // The exchange lets only the first call through. The flag is set before the map is disposed,
    // so MapObject already answers null by then; map_ itself is freed with the entry.
    if (disposed_.exchange(true, std::memory_order_acq_rel)) return;
    MapCacheEntry::Dispose();
    map_->Dispose();
}

} // namespace Veltor
