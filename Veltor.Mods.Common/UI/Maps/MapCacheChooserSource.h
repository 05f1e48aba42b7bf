#pragma once

// The map chooser's source over the map cache. Deleting is confined to the
// user's map folders: the map's package must lie inside one of the cache's
// writable folders of the user's class, and a deletion that fails leaves
// the map as it was (still available, still listed).

#include "Veltor.Mods.Common/UI/Maps/MapChooserSource.h"

namespace Veltor {
class GameSettings;
class MapCache;
} // namespace Veltor

namespace Veltor::Common {

class MapCacheChooserSource final : public MapChooserSource {
public:
    // The class of the user's own map folders.
    static constexpr int32_t UserClassification = 2;

    // Both must outlive the source; the settings' download switch allows
    // the remote search.
    MapCacheChooserSource(MapCache& cache, const GameSettings& settings) : cache_(cache), settings_(settings) {}

    std::vector<MapCacheEntry*> Entries() override;
    MapCacheEntry& Get(const std::string& uid) override;
    std::optional<std::string> ChooseInitialMap(const std::optional<std::string>& uid, MtRandom& random) override;
    // Author and playable players of the map record, the package file's
    // modification time.
    MapChoiceFacts FactsOf(const MapCacheEntry& entry) override;
    bool RemoteSearchAllowed() override;
    void QueryRemoteDetails(const std::vector<std::string>& uids) override;
    // InvalidOperationError for a map outside the user's folders or
    // without a record; the folder's I/O error when the file stays.
    void Delete(MapCacheEntry& entry) override;
    void LoadPreview(MapCacheEntry& entry) override;
    void RunAfterDelay(int32_t milliseconds, std::function<void()> action) override;
    // The cache's last scan's.
    std::vector<std::string> UnreadableMaps() override;

private:
    MapCache& cache_;
    const GameSettings& settings_;
};

} // namespace Veltor::Common
