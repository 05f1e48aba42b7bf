#pragma once

// What the game host needs to know of the loaded content and the selected
// map, given by whoever starts the host (the content context lives above
// the host, so the host sees only this).

#include "Veltor.Game/Content/StorageKey.h"
#include "Veltor.Game/Hosting/PlayerOutcome.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class LobbyMapRules;
class MapStatusChecks;
class MtRandom;
class SessionClient;
class SessionInfo;
class TypeRegistry;

struct HostContent {
    std::optional<std::string> ContentId;
    std::optional<std::string> ContentVersion;
    StorageKey ContentKey = StorageKey::Default();
    // Where the host announces its games (the content's advertising
    // section); empty: ServerAdvertisingSection::DefaultAddress.
    std::string AdvertiseAddress;
    // Type names of the host extensions, created through Types.
    std::vector<std::string> ServerExtensionNames;
    const TypeRegistry* Types = nullptr;
    // Where saved games go (below a folder of the content's key).
    std::filesystem::path SupportDirectory;
    // Whether the selected map's player definition of that name is
    // playable; none when the map does not define it.
    std::function<std::optional<bool>(std::string_view playerName)> IsPlayerPlayable;
    // The chosen game speed: simulation frames per network frame, and the
    // frames by which a network host moves client orders.
    int32_t SpeedInterval = 3;
    // The rules' record of each player at game start, drawing from a
    // generator seeded with the setup's random seed; none: no records.
    std::function<void(const SessionInfo& setup, std::vector<PlayerOutcome>& outcomes, MtRandom& random)>
        CreatePlayerRecords;
    int32_t OrderLatency = 1;
    // Whether the selected map's playable player definitions call for the
    // map notice to a joining client (the rules' lobby code decides); none:
    // never.
    std::function<bool()> MapCallsForNotice;
    // The status of a map id in the content's map cache (0 available, 3 on
    // offer for download); none for a map the cache does not know. Called
    // on the host thread. None: no map is known.
    std::function<std::optional<int32_t>(std::string_view mapId)> MapStatusOf;
    // Gives a client that takes the slot of that key the defaults of the
    // selected map's player definition the slot stands for (the rules'
    // lobby code); none: the client keeps its values.
    std::function<void(std::string_view slotKey, SessionClient& client)> ApplySlotDefaults;
    // The title of a map of the content; none: the map id stands for it.
    std::function<std::optional<std::string>(std::string_view mapId)> MapTitleOf;
    // The content's checks of the maps the lobby looks at; null: every map
    // is usable.
    std::shared_ptr<MapStatusChecks> MapChecks;
    // What the lobby's commands read of a map's rules (spawn points, player
    // definitions, factions, colours, options); null for a map whose rules
    // cannot be built. Called on the host thread. None: no map has rules.
    std::function<std::shared_ptr<const LobbyMapRules>(std::string_view mapId)> LobbyRulesOf;
    // The maps of the content's map cache that are available here and have
    // every bit of the flag set in their flag word, in the cache's order.
    // Called on the host thread. None: no map.
    std::function<std::vector<std::string>(int32_t flag)> AvailableMapsWithFlag;
    // Starts the remote lookup of the details of the maps (the map cache
    // runs it on its own thread; their status is 2 while it runs). None:
    // maps are never looked up.
    std::function<void(std::vector<std::string> mapIds)> QueryMapDetails;
    // Starts the remote lookup of one map for a lobby map change (the map
    // cache answers on its own thread): found with the uid of the entry
    // once the map can be selected, failed when the lookup failed (which
    // may come more than once). None: the lobby never looks maps up.
    std::function<void(std::string mapId, std::function<void(std::string uid)> found, std::function<void()> failed)>
        LookUpMap;
    // The map cache's choice of a first map when the configured one cannot
    // be used. None: no choice.
    std::function<std::optional<std::string>(std::optional<std::string_view> configured)> ChooseInitialMap;
    // The text of the map's briefing; none when the map has none.
    std::function<std::optional<std::string>(std::string_view mapId)> MapBriefingOf;
};

} // namespace Veltor
