#pragma once

// The map preview panel's services over the map cache: its placeholder is
// the cache's entry of the empty id, details go through the cache's own
// details query, and a download is the map entry's own install (which
// starts only when the cache allows downloads).

#include "Veltor.Mods.Common/UI/Maps/MapPreviewServices.h"

namespace Veltor {
class MapCache;
}

namespace Veltor::Common {

class MapCachePreviewServices final : public MapPreviewServices {
public:
    // The cache must outlive the services.
    explicit MapCachePreviewServices(MapCache& cache) : cache_(cache) {}

    const MapCacheEntry& Placeholder() override;
    // The map's own id while the cache knows it, none otherwise: the cache
    // keeps no record of a map replaced by a newer one.
    std::optional<std::string> UpdatedMapId(const std::string& uid) override;
    void QueryDetails(const std::string& uid) override;
    void Download(MapCacheEntry& entry) override;

private:
    MapCache& cache_;
};

} // namespace Veltor::Common
