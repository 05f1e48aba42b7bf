// The request handlers' part in the host's life: the lobby's set-up when the
// host starts (map pool, first map, slots, option states), a joining
// client's greeting, and the reset when the host empties.

#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Game/Hosting/LobbyMapRules.h"
#include "Veltor.Game/Hosting/MapStatusCache.h"
#include "Veltor.Game/Hosting/Server.h"
#include "Veltor.Game/Network/Commands/EngineCommandNames.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Mods.Common/Server/LobbyQueries.h"
#include "Veltor.Mods.Common/Server/LobbyRequestHandlers.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <chrono>
#include <mutex>
#include <thread>

namespace Veltor::Common {

namespace {

// A map entry's status while its remote lookup runs.
constexpr int32_t PoolLookupStatus = 2;

// Lists the allowed maps whose unavailability matches the argument, in the sorted order of the
// set. The allowed maps must be set before the call, because the optional is dereferenced here;
// LoadMapPool sets them on both paths that lead to it.
std::vector<std::string> PoolMapsWhere(const Server& server, bool unavailable) {
    std::vector<std::string> found;
    for (const std::string& uid : *server.AllowedMaps())
        if (server.IsMapUnavailable(uid) == unavailable) found.push_back(uid);
    return found;
}

// One map still under lookup is enough to keep LoadMapPool waiting. Without a status callback the
// answer is false, so the wait ends before its first sleep. Like PoolMapsWhere, it needs the
// allowed maps to be set.
bool AnyPoolMapUnderLookup(const Server& server) {
    const auto& statusOf = server.Content().MapStatusOf;
    if (!statusOf) return false;
    for (const std::string& uid : *server.AllowedMaps())
        if (statusOf(uid) == PoolLookupStatus) return true;
    return false;
}

} // namespace

// The order matters: the pool decides which maps ChooseInitialMap may pick, and the map id must
// stand in the global settings before BuildSlots and ApplyMapOptions ask for the selected map's
// rules. BuildSlots takes the lobby lock again on the same thread, so that lock has to be
// recursive.
void LobbyRequestHandlers::OnHostStarted(Server& server) {
    std::lock_guard lock(server.LobbyLock());
    LoadMapPool(server);
    const std::optional<std::string> uid = ChooseInitialMap(server);
    if (!uid || uid->empty()) throw InvalidOperationError(std::string(NoInitialMapText));
    server.SetConfiguredMap(*uid);
    SessionGlobalSettings& global = server.LobbyInfo().GlobalSettings;
    global.MapId = *uid;
    global.StateFlags = server.MapStatuses().GetStatus(*uid);
    BuildSlots(server);
    // The temporary shared pointer lives until the call returns, so the raw rules pointer stays
    // valid throughout it. It is null when the map has no rules.
    ApplyMapOptions(server, global, MapRulesOf(server).get());
}

// Settles the allowed maps first and then deals with those the host lacks. A configured pool wins;
// without one, a host that allows remote lookups keeps its allowed maps as they are, and any other
// host takes its local maps that carry the default flag.
void LobbyRequestHandlers::LoadMapPool(Server& server) {
    if (server.Type() != Server::DedicatedType) return;
    const ServerSettingsSection& settings = server.Settings();
    if (!settings.MapPool.empty()) {
        // The set drops duplicate ids from the settings, so a map listed twice is looked up and
        // offered once.
        server.SetAllowedMaps(std::set<std::string>(settings.MapPool.begin(), settings.MapPool.end()));
    } else if (settings.AllowRemoteMapLookups) {
        return;
    } else {
        const auto& local = server.Content().AvailableMapsWithFlag;
        // Without the callback the pool becomes an empty set, which is not the same as no pool:
        // ChooseInitialMap then looks for a candidate in the set and does not turn to the
        // content's chooser.
        std::vector<std::string> uids = local ? local(DefaultPoolFlag) : std::vector<std::string>();
        server.SetAllowedMaps(std::set<std::string>(uids.begin(), uids.end()));
    }
    std::vector<std::string> absent = PoolMapsWhere(server, true);
    if (absent.empty()) return;
    if (settings.AllowRemoteMapLookups) {
        WriteLogLine(Server::LogChannel, fmt::format(fmt::runtime(PoolLookupText), absent.size()));
        if (server.Content().QueryMapDetails) server.Content().QueryMapDetails(absent);
        const int64_t started = server.Clock().NowMilliseconds();
        // The limit is measured on the server's clock, not by counting sleeps, so a replaced sleep
        // must let that clock or the map statuses move on. With a limit of 10000 ms and steps of
        // 100 ms there are about 100 rounds at most.
        while (AnyPoolMapUnderLookup(server) && server.Clock().NowMilliseconds() - started < PoolWaitLimitMs) {
            if (sleep_)
                sleep_(PoolWaitStepMs);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(PoolWaitStepMs));
        }
    }
    // Asked afresh, because the lookup may have made some of the absent maps available. What is
    // still missing is only logged and stays in the allowed set; ChooseInitialMap filters with
    // IsMapAllowed.
    const std::vector<std::string> missing = PoolMapsWhere(server, true);
    if (!missing.empty())
        WriteLogLine(Server::LogChannel,
                     fmt::format("{}{}", PoolMissingText, fmt::join(missing, PoolMissingSeparator)));
}

// Tries the configured map, then a random allowed map from the pool, and the content's own choice
// only when no pool is set. A pool without a usable map gives none, which makes OnHostStarted
// throw.
std::optional<std::string> LobbyRequestHandlers::ChooseInitialMap(Server& server) {
    const std::optional<std::string>& configured = server.Settings().Map;
    if (configured && server.IsMapAllowed(*configured)) return configured;
    if (server.AllowedMaps()) {
        std::vector<std::string> usable;
        for (const std::string& uid : *server.AllowedMaps())
            if (server.IsMapAllowed(uid)) usable.push_back(uid);
        if (usable.empty()) return std::nullopt;
        MtRandom random;
        // The list is not empty here, so the bound passed to Next is at least 1.
        return usable[static_cast<std::size_t>(random.Next(static_cast<int32_t>(usable.size())))];
    }
    if (!server.Content().ChooseInitialMap) return std::nullopt;
    std::optional<std::string_view> wanted;
    if (configured) wanted = *configured;
    return server.Content().ChooseInitialMap(wanted);
}

// Builds the new table aside and swaps it in whole, so slot changes made in the lobby are lost. A
// map without rules leaves the lobby with no slots.
void LobbyRequestHandlers::BuildSlots(Server& server) {
    std::lock_guard lock(server.LobbyLock());
    const std::shared_ptr<const LobbyMapRules> rules = MapRulesOf(server);
    OrderedMap<std::string, SessionSlot> slots;
    if (rules)
        for (const PlayerReference& definition : rules->PlayerDefinitions())
            if (std::optional<SessionSlot> slot = LobbyQueries::CaptureFlagsRecord(definition)) {
                std::string key = slot->Key;
                // When two definitions give the same key, the first one keeps the slot and the
                // later one is skipped.
                if (!slots.Contains(key)) slots.Add(std::move(key), std::move(*slot));
            }
    server.LobbyInfo().Slots = std::move(slots);
}

void LobbyRequestHandlers::OnClientJoined(Server& server, ServerConnection& connection) {
    std::lock_guard lock(server.LobbyLock());
    if (const std::optional<std::set<std::string>>& pool = server.AllowedMaps()) {
        const std::vector<std::string> uids(pool->begin(), pool->end());
        server.SendCommandTo(connection, MapPoolOrder, TypedObjectSaver::FormatValueAsText(uids));
    }
    SessionClient* client = server.ClientOf(&connection);
    if (client == nullptr) return;
    // A record kept under this index from before the join must not be taken for the newcomer's.
    clientRecords_.Remove(client->Index);
    const std::optional<std::string>& mapId = server.LobbyInfo().GlobalSettings.MapId;
    if (!client->IsBot() && mapId) RefreshMapStatus(client, *mapId);
    if (client->Slot) {
        const SessionSlot* slot = server.LobbyInfo().Slots.Find(*client->Slot);
        if (slot != nullptr && !slot->LockColour) {
            // The colour is stored as the bits of a signed integer, so it is cast both ways:
            // 0xFFFF0000 is held as -65536. The null connection keeps the colour check from
            // sending its complaints to the newcomer.
            const ArgbColor colour(static_cast<uint32_t>(client->AssignedValue));
            client->AssignedValue =
                static_cast<int32_t>(SanitizeColour(server, colour, client->Index, nullptr).ToArgb());
        }
    }
    if (const std::optional<std::string> briefing = MapBriefingText(server))
        server.SendCommandTo(connection, EngineCommandNames::HostText, *briefing);
}

// The selected map stays; what goes is the state gathered from the clients, temporary bans
// included.
void LobbyRequestHandlers::OnHostEmptied(Server& server) {
    std::lock_guard lock(server.LobbyLock());
    clientRecords_.Clear();
    rejectedReports_ = 0;
    server.TempBans().clear();
    server.LobbyInfo().GlobalSettings.ResetFlag = false;
    BuildSlots(server);
}

std::optional<std::string> LobbyRequestHandlers::MapBriefingText(Server& server) {
    const std::optional<std::string>& mapId = server.LobbyInfo().GlobalSettings.MapId;
    if (!mapId || !server.Content().MapBriefingOf) return std::nullopt;
    const std::optional<std::string> text = server.Content().MapBriefingOf(*mapId);
    if (!text || text->empty()) return std::nullopt;
    // A text of "Hold the bridge" is sent as "Briefing: Hold the bridge (end of briefing)".
    return fmt::format("{}{}{}", BriefingOpening, *text, BriefingClosing);
}

std::optional<PlayerReference> LobbyRequestHandlers::PlayerDefinitionOfSlot(Server& server, const SessionSlot* slot) {
    if (slot == nullptr) return std::nullopt;
    const std::shared_ptr<const LobbyMapRules> rules = MapRulesOf(server);
    const PlayerReference* definition = rules ? rules->PlayerDefinitionNamed(slot->Key) : nullptr;
    if (definition == nullptr) return std::nullopt;
    // Returned as a copy, because the definition belongs to the rules and this function's hold on
    // them ends here.
    return *definition;
}

} // namespace Veltor::Common
