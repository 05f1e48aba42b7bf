#pragma once

// What the map chooser reads and asks of the map cache: its entries in the
// cache's order, an entry by id, the first choice of a map, the facts of an
// entry the cache's details lack, the remote search of a pool's details,
// the deletion of a map and the loading of its preview, and the delay of
// the remote tab's re-check. MapCacheChooserSource serves it from the map
// cache.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Veltor {
class MapCacheEntry;
class MtRandom;
} // namespace Veltor

namespace Veltor::Common {

struct MapChoiceFacts {
    std::string Author;
    int32_t PlayerCount = 0;
    // Seconds since the epoch; 0 when unknown.
    int64_t ModifiedTime = 0;
};

class MapChooserSource {
public:
    virtual ~MapChooserSource() = default;

    virtual std::vector<MapCacheEntry*> Entries() = 0;
    // The shared placeholder for an unknown id.
    virtual MapCacheEntry& Get(const std::string& uid) = 0;
    // The map when it is available, else another available map chosen with
    // the generator; none when there is none.
    virtual std::optional<std::string> ChooseInitialMap(const std::optional<std::string>& uid, MtRandom& random) = 0;
    virtual MapChoiceFacts FactsOf(const MapCacheEntry& entry) = 0;
    // Whether the remote pool's details may be asked for.
    virtual bool RemoteSearchAllowed() = 0;
    virtual void QueryRemoteDetails(const std::vector<std::string>& uids) = 0;
    // Deletes the map's package; an error when it cannot.
    virtual void Delete(MapCacheEntry& entry) = 0;
    virtual void LoadPreview(MapCacheEntry& entry) = 0;
    // Runs the action on the game thread after the delay.
    virtual void RunAfterDelay(int32_t milliseconds, std::function<void()> action) = 0;
    // The names of the maps that were found but could not be read (none by
    // default).
    virtual std::vector<std::string> UnreadableMaps() { return {}; }

protected:
    MapChooserSource() = default;
    MapChooserSource(const MapChooserSource&) = default;
    MapChooserSource& operator=(const MapChooserSource&) = default;
};

} // namespace Veltor::Common
