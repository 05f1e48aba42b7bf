/*
 * Publishes each status change as a whole new details object and passes preview requests on to the
 * map entry.
 */
#include "Veltor.Game/Services/MapCacheEntry.h"

#include "Veltor.Game/Map/MapEntry.h"

namespace Veltor {

MapCacheEntry::MapCacheEntry(std::string uid)
    : uid_(std::move(uid)), details_(std::make_shared<const MapEntryDetails>()) {}

void MapCacheEntry::SetStatus(int32_t status) {
    std::shared_ptr<const MapEntryDetails> current = Details();
    // Readers may still hold the published details, so the status goes into a copy, or into
    // default details when there are none.
    auto next = std::make_shared<MapEntryDetails>(current != nullptr ? *current : MapEntryDetails());
    next->Status = status;
    SetDetails(std::move(next));
}

void MapCacheEntry::RequestPreview() const {
    if (!LacksPreview()) return;
    // The map entry remembers that it asked, so this asks the cache once.
    if (MapEntry* map = const_cast<MapCacheEntry*>(this)->MapObject()) (void)map->Preview();
}

void MapCacheEntry::Dispose() {
    SetDetails(nullptr);
    preview_.reset();
}

} // namespace Veltor
