#include "Veltor.Mods.Common/UI/Browsers/EngineReplayBrowserServices.h"

#include "Veltor.Game/Application/Matches/MatchStarts.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/ReplayFolderPath.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Network/Replays/ReplayInfoBlock.h"
#include "Veltor.Game/Services/MapCache.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/FactionInfo.h"
#include "Veltor.Game/Simulation/Participants/FactionSource.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Mods.Common/UI/Maps/MapCachePreviewServices.h"
#include "Veltor.Mods.Common/UI/Browsers/ReplayCompatibility.h"
#include "Veltor.Mods.Common/UI/RichPresenceService.h"

#include <fmt/format.h>

#include <utility>

namespace Veltor::Common {

namespace EngineReplayBrowserServicesDetail {

// Built with an empty id at the first call and shared by the whole program. The reference is not
// const, so a change made through it shows up for whoever else holds the entry.
MapCacheEntry& NoMap() {
    static MapCacheEntry entry{std::string()};
    return entry;
}

// Content without a map cache: nothing is found, searched or downloaded.
class NoMapPreviewServices final : public MapPreviewServices {
public:
    const MapCacheEntry& Placeholder() override { return NoMap(); }
    // With no cache to ask, an id counts as current: "abc" comes back as "abc", and only an empty
    // id gives none.
    std::optional<std::string> UpdatedMapId(const std::string& uid) override {
        return uid.empty() ? std::nullopt : std::optional(uid);
    }
    void QueryDetails(const std::string&) override {}
    void Download(MapCacheEntry&) override {}
};

} // namespace EngineReplayBrowserServicesDetail

// The cast gives null when the content has no cache and also when its cache is of another type;
// both cases get the stub. The cache is not owned here, so it must outlive this object.
EngineReplayBrowserServices::EngineReplayBrowserServices(ContentContext& content)
    : content_(content), cache_(dynamic_cast<MapCache*>(content.MapCache())) {
    if (cache_ != nullptr)
        preview_ = std::make_unique<MapCachePreviewServices>(*cache_);
    else
        preview_ = std::make_unique<EngineReplayBrowserServicesDetail::NoMapPreviewServices>();
}

EngineReplayBrowserServices::~EngineReplayBrowserServices() = default;

StorageKey EngineReplayBrowserServices::Source() { return content_.Storage(); }

std::optional<std::filesystem::path> EngineReplayBrowserServices::ReplayFolder() {
    const ContentManifest* manifest = content_.Manifest();
    // The manifest's id and version are parts of the path, so without a manifest there is no
    // folder to name.
    if (manifest == nullptr) return std::nullopt;
    return ReplayFolderPath(PlatformPaths::DefaultSupportDirectory(), manifest->Id(), manifest->Metadata().Version(),
                            content_.Storage());
}

MapCacheEntry& EngineReplayBrowserServices::Placeholder() {
    return cache_ != nullptr ? cache_->GetEntry("") : EngineReplayBrowserServicesDetail::NoMap();
}

MapCacheEntry& EngineReplayBrowserServices::MapEntry(const std::string& mapId) {
    return cache_ != nullptr ? cache_->GetEntry(mapId) : EngineReplayBrowserServicesDetail::NoMap();
}

bool EngineReplayBrowserServices::RemoteQueryAllowed() { return CurrentSettings().Game.AllowDownloading; }

void EngineReplayBrowserServices::QueryRemoteDetails(const std::string& mapId) {
    if (cache_ == nullptr || mapId.empty()) return;
    // Only NotSupportedError ends as a log line; other exceptions reach the caller.
    try {
        cache_->QueryDetails(std::vector<std::string>{mapId});
    } catch (const NotSupportedError& error) {
        WriteLogLine(MapCache::LogChannel,
                     fmt::format("The details of map {} cannot be searched: {}", mapId, error.what()));
    }
}

MapPreviewServices& EngineReplayBrowserServices::PreviewServices() { return *preview_; }

// Reads the factions from the world descriptor, in the order of its faction sources. The local
// shared pointer keeps the rules alive while the raw pointers taken from them are in use. Missing
// rules, descriptors or world descriptor each lead to an empty list.
std::vector<std::string> EngineReplayBrowserServices::FactionIds() {
    const std::shared_ptr<const MapRules> rules = content_.LazyValueA();
    const ReadOnlyLookup* descriptors = rules != nullptr ? rules->EntityDescriptors() : nullptr;
    const EntityDescriptor* world =
        descriptors != nullptr ? descriptors->TryGetValue(std::string(GridMap::WorldDescriptorName)) : nullptr;
    std::vector<std::string> ids;
    if (world == nullptr) return ids;
    for (const FactionSource* source : world->ConfigsOfType<FactionSource>())
        ids.push_back(source->Faction().InternalName);
    return ids;
}

bool EngineReplayBrowserServices::CheckPlayable(const ReplayInfoBlock& block) {
    return ReplayCompatibility::PromptForMissingContent(&block, &content_, {});
}

void EngineReplayBrowserServices::ReportWatching() { RichPresenceService::SetState(PresenceState::WatchingReplay, {}); }

void EngineReplayBrowserServices::StartReplay(const std::filesystem::path& path) { StartReplayFile(path); }

} // namespace Veltor::Common
