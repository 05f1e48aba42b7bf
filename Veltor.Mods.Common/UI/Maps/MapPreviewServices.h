#pragma once

// What the map preview panel asks of the map cache: the placeholder of no
// map, the id a map is found under now, a search for a map's details and
// the download of a map. MapCachePreviewServices serves it from the map
// cache, whose own addresses and download switch decide what is fetched.

#include <optional>
#include <string>

namespace Veltor {
class MapCacheEntry;
}

namespace Veltor::Common {

class MapPreviewServices {
public:
    virtual ~MapPreviewServices() = default;

    // The shared entry shown while no map is chosen.
    virtual const MapCacheEntry& Placeholder() = 0;
    // The id to look the map up by now; none when it is gone.
    virtual std::optional<std::string> UpdatedMapId(const std::string& uid) = 0;
    // Starts looking for the map's details at the map source.
    virtual void QueryDetails(const std::string& uid) = 0;
    // Starts the download of the map (nothing when it cannot start).
    virtual void Download(MapCacheEntry& entry) = 0;

protected:
    MapPreviewServices() = default;
    MapPreviewServices(const MapPreviewServices&) = default;
    MapPreviewServices& operator=(const MapPreviewServices&) = default;
};

} // namespace Veltor::Common
