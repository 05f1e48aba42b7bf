#include "Veltor.Game/Application/HostedContent.h"

#include "Veltor.Game/Content/ContentMapCache.h"
#include "Veltor.Game/Content/ContentRuntime.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Context/ContentMapStatusChecks.h"
#include "Veltor.Game/Hosting/LobbyMapRules.h"
#include "Veltor.Game/Hosting/Server.h"
#include "Veltor.Game/Hosting/ServerAdvertisingSection.h"
#include "Veltor.Game/Hosting/ServerExtensionsSection.h"
#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Map/MapMetadata.h"
#include "Veltor.Game/Services/MapCache.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Threading/CompletionTask.h"

#include <fmt/format.h>

#include <mutex>
#include <string>
#include <vector>

namespace Veltor {

namespace {

// What a server hosted by this device is given of the loaded content.
// The host's calls into the content's map cache, which belongs to the game
// thread: each runs there (the host thread waits), and a lookup's answer
// comes from there too once its query has finished.
void AddHostedMapCalls(HostContent& content, const std::shared_ptr<ContentMapStatusChecks>& checks) {
    const auto cacheOf = [](ContentContext& loaded) -> MapCache& {
        auto* cache = dynamic_cast<MapCache*>(loaded.MapCache());
        if (cache == nullptr) throw InvalidOperationError("The content has no map cache.");
        return *cache;
    };
    content.AvailableMapsWithFlag = [checks, cacheOf](int32_t flag) {
        std::vector<std::string> uids;
        checks->RunOnOwner([&](ContentContext& loaded) {
            for (MapCacheEntry* entry : cacheOf(loaded).Entries()) {
                const MapEntry* map = entry->MapObject();
                if (map != nullptr && map->Status() == MapEntryStatus::Available && (map->Flags() & flag) == flag)
                    uids.push_back(map->Uid());
            }
        });
        return uids;
    };
    content.ChooseInitialMap = [checks, cacheOf](std::optional<std::string_view> configured) {
        std::optional<std::string> chosen;
        checks->RunOnOwner([&](ContentContext& loaded) { chosen = cacheOf(loaded).ChooseInitialMap(configured); });
        return chosen;
    };
    // A pool the repository cannot be asked about is left as it is.
    content.QueryMapDetails = [checks, cacheOf](std::vector<std::string> mapIds) {
        try {
            checks->RunOnOwner([&](ContentContext& loaded) { cacheOf(loaded).QueryDetails(mapIds); });
        } catch (const std::exception& error) {
            WriteLogLine(Server::LogChannel, fmt::format("The maps could not be looked up: {}", error.what()));
        }
    };
    content.LookUpMap = [checks, cacheOf](std::string mapId, std::function<void(std::string)> found,
                                          std::function<void()> failed) {
        try {
            checks->RunOnOwner([&](ContentContext& loaded) {
                std::shared_ptr<CompletionTask> task = cacheOf(loaded).QueryDetails({mapId});
                checks->WhenFinished(task, [cacheOf, mapId, found, failed](ContentContext& answered) {
                    const std::optional<int32_t> status = cacheOf(answered).StatusSnapshot(mapId);
                    if (status == static_cast<int32_t>(MapEntryStatus::Available) ||
                        status == static_cast<int32_t>(MapEntryStatus::DownloadAvailable))
                        found(mapId);
                    else
                        failed();
                });
            });
        } catch (const std::exception& error) {
            WriteLogLine(Server::LogChannel, fmt::format("The map {} could not be looked up: {}", mapId, error.what()));
            failed();
        }
    };
}

// The lobby's rules of a map, made on the game thread with the rules
// hook. The lobby asks for them on nearly every command, so the last one
// made is kept while its map's record stays the same.
void AddHostedLobbyRules(HostContent& content, const std::shared_ptr<ContentMapStatusChecks>& checks, MapCache& cache,
                         const LobbyRulesMaker& make) {
    if (!make) return;
    struct Remembered {
        std::mutex lock;
        std::string uid;
        std::shared_ptr<const MapMetadata> record;
        std::shared_ptr<const LobbyMapRules> rules;
    };
    auto remembered = std::make_shared<Remembered>();
    content.LobbyRulesOf = [checks, &cache, make,
                            remembered](std::string_view mapId) -> std::shared_ptr<const LobbyMapRules> {
        MapCacheEntry* entry = cache.FindEntryForWorker(mapId);
        MapEntry* map = entry != nullptr ? entry->MapObject() : nullptr;
        if (map == nullptr || map->Status() != MapEntryStatus::Available) return nullptr;
        const std::shared_ptr<const MapMetadata> record = map->Metadata();
        {
            std::lock_guard guard(remembered->lock);
            if (remembered->record == record && remembered->uid == mapId) return remembered->rules;
        }
        std::shared_ptr<const LobbyMapRules> rules;
        try {
            checks->RunOnOwner([&](ContentContext&) { rules = make(*map, map->CreateFullRules()); });
        } catch (const std::exception& error) {
            WriteLogLine(Server::LogChannel,
                         fmt::format("The rules of map {} could not be built: {}", mapId, error.what()));
            return nullptr;
        }
        std::lock_guard guard(remembered->lock);
        remembered->uid = std::string(mapId);
        remembered->record = record;
        remembered->rules = rules;
        return rules;
    };
    content.MapBriefingOf = [rulesOf = content.LobbyRulesOf](std::string_view mapId) -> std::optional<std::string> {
        const std::shared_ptr<const LobbyMapRules> rules = rulesOf(mapId);
        return rules ? rules->Briefing() : std::nullopt;
    };
}

} // namespace

HostedContent MakeHostedContent(ContentContext* loaded, const LobbyRulesMaker& lobbyRules) {
    HostedContent hosted;
    HostContent& content = hosted.Content;
    if (loaded != nullptr && loaded->Manifest() != nullptr) {
        content.ContentId = loaded->PackageId();
        // The same identity the joining client compares with its own, and
        // the one the saved-game screens find the host's saved games by.
        content.ContentVersion = loaded->Manifest()->Metadata().Version();
        content.ContentKey = loaded->Storage();
        content.Types = &loaded->Runtime().Types();
        content.ServerExtensionNames = ServerExtensionsSection::NamesOf(*loaded->Manifest());
        content.AdvertiseAddress = ServerAdvertisingSection::AddressOf(*loaded->Manifest());
        // The server stops before the content is torn down, so the cache
        // outlives every call; the snapshot is safe on the host thread.
        if (ContentMapCache* maps = loaded->MapCache())
            content.MapStatusOf = [maps](std::string_view mapId) { return maps->StatusSnapshot(mapId); };
        if (auto* cache = dynamic_cast<MapCache*>(loaded->MapCache())) {
            // A map entry's record is safe to read from the host thread.
            content.MapTitleOf = [cache](std::string_view mapId) -> std::optional<std::string> {
                MapCacheEntry* entry = cache->FindEntryForWorker(mapId);
                const MapEntry* map = entry != nullptr ? entry->MapObject() : nullptr;
                if (map == nullptr || map->Status() != MapEntryStatus::Available) return std::nullopt;
                return map->Title();
            };
            hosted.Checks = std::make_shared<ContentMapStatusChecks>(*loaded);
            content.MapChecks = hosted.Checks;
            AddHostedMapCalls(content, hosted.Checks);
            AddHostedLobbyRules(content, hosted.Checks, *cache, lobbyRules);
        }
    }
    content.SupportDirectory = PlatformPaths::DefaultSupportDirectory();
    return hosted;
}

} // namespace Veltor
