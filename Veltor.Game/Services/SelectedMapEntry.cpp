/*
 * Looks through the cache for the selected map and reports whether it is available.
 */
#include "Veltor.Game/Services/SelectedMapEntry.h"

#include "Veltor.Game/Services/MapCache.h"
#include "Veltor.Game/Services/MapCacheEntry.h"

namespace Veltor {

bool IsSelectedMapEntry(std::string_view selectedMap, const MapCacheEntry& entry) noexcept {
    return entry.Uid() == selectedMap;
}

bool IsSelectedMapAvailable(MapCache& cache, std::string_view selectedMap) {
    for (const MapCacheEntry* entry : cache.Entries()) {
        if (!IsSelectedMapEntry(selectedMap, *entry)) continue;
        std::shared_ptr<const MapEntryDetails> details = entry->Details();
        // The first match decides: later entries with the same uid are not looked at, and null
        // details count as not available.
        return details != nullptr && details->Status == MapEntryDetails::AvailableStatus;
    }
    return false;
}

} // namespace Veltor
