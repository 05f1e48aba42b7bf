/*
 * Serves the preview panel from the map cache, passing the placeholder and the details query on to
 * it and leaving a download to the map record itself. An entry without a record is not downloaded.
 */
#include "Veltor.Mods.Common/UI/Maps/MapCachePreviewServices.h"

#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Services/MapCache.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"

#include <fmt/format.h>

#include <vector>

namespace Veltor::Common {

const MapCacheEntry& MapCachePreviewServices::Placeholder() { return cache_.GetEntry(""); }

std::optional<std::string> MapCachePreviewServices::UpdatedMapId(const std::string& uid) {
    // The id comes back unchanged, with no look-up in the cache; only an empty one gives no
    // result.
    if (uid.empty()) return std::nullopt;
    return uid;
}

void MapCachePreviewServices::QueryDetails(const std::string& uid) {
    try {
        // Only NotSupportedError is turned into a log line; other exceptions reach the caller.
        cache_.QueryDetails(std::vector<std::string>{uid});
    } catch (const NotSupportedError& error) {
        // A cache without a map source: the map stays unavailable.
        WriteLogLine(MapCache::LogChannel,
                     fmt::format("The details of map {} cannot be searched: {}", uid, error.what()));
    }
}

void MapCachePreviewServices::Download(MapCacheEntry& entry) {
    // The cache's repository decides the address and the folder.
    if (MapEntry* map = entry.MapObject()) map->Install(std::string(), std::string());
}

} // namespace Veltor::Common
