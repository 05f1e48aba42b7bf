#pragma once

// The replay browser's services from the running engine: the content's
// storage key, its replay folder below the support folder, its map cache
// (no cache: every map is the unavailable placeholder), the factions of
// its default rules, the playback check with its notices, the presence
// service and the replay start.

#include "Veltor.Mods.Common/UI/Browsers/ReplayBrowserServices.h"

#include <memory>

namespace Veltor {
class ContentContext;
class MapCache;
} // namespace Veltor

namespace Veltor::Common {

class EngineReplayBrowserServices final : public ReplayBrowserServices {
public:
    // The content must outlive the services.
    explicit EngineReplayBrowserServices(ContentContext& content);
    ~EngineReplayBrowserServices() override;

    StorageKey Source() override;
    std::optional<std::filesystem::path> ReplayFolder() override;
    MapCacheEntry& Placeholder() override;
    MapCacheEntry& MapEntry(const std::string& mapId) override;
    bool RemoteQueryAllowed() override;
    // A cache without a map source logs that the search cannot start.
    void QueryRemoteDetails(const std::string& mapId) override;
    MapPreviewServices& PreviewServices() override;
    std::vector<std::string> FactionIds() override;
    bool CheckPlayable(const ReplayInfoBlock& block) override;
    void ReportWatching() override;
    void StartReplay(const std::filesystem::path& path) override;

private:
    ContentContext& content_;
    MapCache* cache_;
    std::unique_ptr<MapPreviewServices> preview_;
};

} // namespace Veltor::Common
