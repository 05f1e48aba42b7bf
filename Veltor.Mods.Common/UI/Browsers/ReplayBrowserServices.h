#pragma once

// What the replay browser reads and asks of the engine: the running
// content's storage key and replay folder, the map cache's entries of the
// replays' maps and the remote search of one, the map preview's services,
// the content's factions, the playback check, the presence report and the
// start of a replay. EngineReplayBrowserServices serves it from the running
// engine.

#include "Veltor.Game/Content/StorageKey.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Veltor {
class MapCacheEntry;
class ReplayInfoBlock;
} // namespace Veltor

namespace Veltor::Common {

class MapPreviewServices;

class ReplayBrowserServices {
public:
    virtual ~ReplayBrowserServices() = default;

    // The key that a listed replay's record must name.
    virtual StorageKey Source() = 0;
    // The content's replay folder; none when the content cannot name one.
    virtual std::optional<std::filesystem::path> ReplayFolder() = 0;
    // The shared entry of no map.
    virtual MapCacheEntry& Placeholder() = 0;
    // The cache's entry of a map id (the placeholder's kind for a map the
    // cache does not have).
    virtual MapCacheEntry& MapEntry(const std::string& mapId) = 0;
    // Whether the user lets the details of maps that are not here be
    // searched for.
    virtual bool RemoteQueryAllowed() = 0;
    // Starts searching the map source for the map's details.
    virtual void QueryRemoteDetails(const std::string& mapId) = 0;
    virtual MapPreviewServices& PreviewServices() = 0;
    // The internal names of the factions of the content's default rules.
    virtual std::vector<std::string> FactionIds() = 0;
    // The playback check of the replay; false once it has shown its notice.
    virtual bool CheckPlayable(const ReplayInfoBlock& block) = 0;
    // Tells the presence service that a replay is being watched.
    virtual void ReportWatching() = 0;
    // Starts playing the replay file.
    virtual void StartReplay(const std::filesystem::path& path) = 0;

protected:
    ReplayBrowserServices() = default;
    ReplayBrowserServices(const ReplayBrowserServices&) = default;
    ReplayBrowserServices& operator=(const ReplayBrowserServices&) = default;
};

} // namespace Veltor::Common
