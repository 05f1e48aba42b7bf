// The admin's map change: the request is checked against the pool and the
// content's map cache, looked up remotely when the cache does not have the
// map yet, and applied to the lobby on the host thread.

#include "Veltor.Mods.Common/Server/LobbyRequestHandlers.h"

#include "Veltor.Game/DataTree/MessageArgument.h"
#include "Veltor.Game/Hosting/LobbyMapRules.h"
#include "Veltor.Game/Hosting/MapStatusCache.h"
#include "Veltor.Game/Hosting/Server.h"
#include "Veltor.Game/Hosting/ServerConnection.h"
#include "Veltor.Game/Services/ProgressStatus.h"
#include "Veltor.Mods.Common/Server/LobbyCommandText.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace Veltor::Common {

// The map cache answers on its own thread, possibly after the host has
// stopped: answers are posted to the host while the link holds it.
struct LobbyRequestHandlers::HostLink {
    // Guards Host, which the map cache's thread reads in Post and OnHostShutdown clears.
    std::mutex Lock;
    Server* Host = nullptr;

    // The lock is held through the hand-over, so Host cannot be cleared between the test and
    // PostAction. Once Host is null, the action is dropped without notice.
    void Post(std::function<void(Server&)> action) {
        std::lock_guard lock(Lock);
        if (Host != nullptr) Host->PostAction(std::move(action));
    }
};

namespace {

// Status 0 (available) and 3 (on offer) can be selected at once.
bool IsSelectableStatus(std::optional<int32_t> status) noexcept { return status == 0 || status == 3; }

// A map id that a client's map status can name (others would leave the
// lobby half changed when the statuses are reset).
bool IsNameableMapId(std::string_view mapId) { return ProgressStatus::IsValidId(mapId); }

// The pointer does not keep the connection alive, so callers store the id and look it up again
// whenever time may have passed.
ServerConnection* OpenConnectionWithId(Server& server, int32_t id) {
    for (const std::shared_ptr<ServerConnection>& open : server.Connections())
        if (open->Id == id) return open.get();
    return nullptr;
}

} // namespace

bool LobbyCommand::ChangeMap(LobbyRequestHandlers& handlers, Server& server, ServerConnection& connection,
                             SessionClient& client, std::string_view text) {
    std::lock_guard lock(server.LobbyLock());
    if (!client.IsAdmin) {
        server.SendMessageTo(connection, LobbyRequestHandlers::MapAdminOnlyKey);
        return true;
    }
    // The request holds ids and copies, not references: a remote answer can arrive after this call
    // has returned, when the client and its connection may be gone. OldMapId records which map the
    // change was asked on.
    LobbyRequestHandlers::MapChangeRequest request;
    request.ConnectionId = connection.Id;
    request.ClientIndex = client.Index;
    request.ClientName = client.Name.value_or(std::string());
    request.OldMapId = server.LobbyInfo().GlobalSettings.MapId;
    const std::string uid(text);
    const std::optional<std::set<std::string>>& pool = server.AllowedMaps();
    // Without a pool each nameable map is allowed; a pool that is present but empty allows none.
    if ((pool && !pool->contains(uid)) || !IsNameableMapId(uid)) {
        LobbyRequestHandlers::NotifyMapUnavailable(server, request);
        return true;
    }
    const auto& statusOf = server.Content().MapStatusOf;
    // With no status function the status is empty, which is not selectable, so the request goes on
    // to the remote lookup.
    if (IsSelectableStatus(statusOf ? statusOf(uid) : std::nullopt)) {
        handlers.ApplyMapChange(server, request, uid);
        return true;
    }
    const auto& lookUp = server.Content().LookUpMap;
    if (!server.Settings().AllowRemoteMapLookups || !lookUp) {
        LobbyRequestHandlers::NotifyMapUnavailable(server, request);
        return true;
    }
    server.SendMessageTo(connection, LobbyRequestHandlers::MapSearchingKey);
    // One link serves all lookups for the same running server. After a shutdown its Host is null,
    // so the next lookup makes a new link, and answers that still hold the old one go nowhere.
    if (!handlers.hostLink_ || handlers.hostLink_->Host != &server) {
        handlers.hostLink_ = std::make_shared<LobbyRequestHandlers::HostLink>();
        handlers.hostLink_->Host = &server;
    }
    // The answers change the lobby and the connections the host thread
    // owns, so both go there; a failure is told once.
    const std::shared_ptr<LobbyRequestHandlers::HostLink> link = handlers.hostLink_;
    // Shared by the copies of the failure callback: exchange returns the previous value, so just
    // the first call sees false and posts the notice.
    const auto reported = std::make_shared<std::atomic<bool>>(false);
    LobbyRequestHandlers* owner = &handlers;
    lookUp(
        uid,
        [link, owner, request](std::string found) {
            // The link is kept alive by the capture, but owner is a plain pointer: the handlers
            // object must still exist when the host runs the action.
            link->Post([owner, request, found](Server& host) { owner->ApplyMapChange(host, request, found); });
        },
        [link, request, reported] {
            if (reported->exchange(true)) return;
            link->Post([request](Server& host) { LobbyRequestHandlers::NotifyMapUnavailable(host, request); });
        });
    return true;
}

// Waits for a Post in progress, then stops later ones. The comparison leaves the link alone if it
// belongs to another server.
void LobbyRequestHandlers::OnHostShutdown(Server& server) {
    if (!hostLink_) return;
    std::lock_guard lock(hostLink_->Lock);
    if (hostLink_->Host == &server) hostLink_->Host = nullptr;
}

// Sends nothing if the requester has left.
void LobbyRequestHandlers::NotifyMapUnavailable(Server& server, const MapChangeRequest& request) {
    if (ServerConnection* connection = OpenConnectionWithId(server, request.ConnectionId))
        server.SendMessageTo(*connection, MapUnavailableKey);
}

// Moves the lobby to the new map in a fixed order: slots and options, then occupants, spectators,
// colours, the sync and at last the messages. ChangeMap calls it with the lobby lock already held,
// so that lock must be recursive.
void LobbyRequestHandlers::ApplyMapChange(Server& server, const MapChangeRequest& request, std::string_view mapId) {
    std::lock_guard lock(server.LobbyLock());
    SessionInfo& lobby = server.LobbyInfo();
    SessionGlobalSettings& global = lobby.GlobalSettings;
    // A change applied in the meantime wins: its answer came first.
    if (global.MapId != request.OldMapId) return;
    // Tested again because the id a lookup found need not be the one ChangeMap tested.
    if (!IsNameableMapId(mapId)) {
        NotifyMapUnavailable(server, request);
        return;
    }
    // False when the current map is chosen again: slots and options are still rebuilt, but bot
    // states stay and no spectator is dropped.
    const bool changed = request.OldMapId != mapId;
    global.MapId = std::string(mapId);
    // Copied before BuildSlots, because the occupants are found below by the keys they held on the
    // old map.
    std::vector<std::string> oldKeys;
    for (const auto& [key, slot] : lobby.Slots) oldKeys.push_back(key);
    global.StateFlags = server.MapStatuses().GetStatus(mapId);
    BuildSlots(server);
    // Must follow the assignment of global.MapId, since MapRulesOf looks the rules up by the
    // lobby's current map id.
    const std::shared_ptr<const LobbyMapRules> rules = MapRulesOf(server);
    ApplyMapOptions(server, global, rules.get());

    std::vector<std::string> factions;
    std::vector<std::string> botTypes;
    if (rules) {
        for (const MapFaction& faction : rules->Factions())
            if (faction.Selectable) factions.push_back(faction.Key);
        for (const MapBot& bot : rules->Bots()) botTypes.push_back(bot.Type);
    }
    if (RefreshMapStatusForAll(lobby.Clients, request.OldMapId.value_or(std::string()), mapId)) clientRecords_.Clear();
    for (SessionClient& client : lobby.Clients) {
        client.ChoiceText = FactionOrDefault(client.ChoiceText.value_or(std::string()), factions);
        if (changed && client.IsBot()) client.State = static_cast<ClientState>(1);
    }

    // The occupants of every old slot are taken before any moves, so that
    // a new map repeating old keys in another order moves each one once.
    std::vector<int32_t> occupants;
    // Say X sits in P1 and Y in P2, and the new map lists P2 before P1. X moves to P2 and Y to P1;
    // a search by key during the moves would find X a second time in P2.
    for (const std::string& key : oldKeys)
        if (const SessionClient* occupant = lobby.FindClient(key)) occupants.push_back(occupant->Index);
    std::vector<std::string> newKeys;
    for (const auto& [key, slot] : lobby.Slots) newKeys.push_back(key);
    std::size_t next = 0;
    // Erasing can shift the remaining clients in memory, so the loop below keeps indices and looks
    // each client up afresh.
    const auto removeClient = [&lobby](int32_t index) {
        std::erase_if(lobby.Clients, [index](const SessionClient& c) { return c.Index == index; });
    };
    // Occupants fill the new slots in order. With three occupants and two slots, the first two are
    // placed; the third is removed if it is a bot, and otherwise stays without a slot.
    for (const int32_t index : occupants) {
        SessionClient* client = lobby.ClientWithIndex(index);
        if (client == nullptr) continue;
        client->SlotValueA = 0;
        // The slot is used up even if the bot placed in it is removed below; it then stays empty
        // and the next occupant gets the following one.
        if (next < newKeys.size())
            client->Slot = newKeys[next++];
        else
            client->Slot.reset();
        if (!client->Slot) {
            if (client->IsBot())
                removeClient(index);
            else
                client->AssignedValue = static_cast<int32_t>(0xFFFFFFFFu);
            continue;
        }
        const SessionSlot* slot = lobby.Slots.Find(*client->Slot);
        // A bot stays only where the slot allows bots and the map lists its type. Without rules
        // botTypes is empty, so no bot passes.
        if (client->IsBot() &&
            (!slot->AllowsBots || std::find(botTypes.begin(), botTypes.end(), *client->Bot) == botTypes.end())) {
            removeClient(index);
            continue;
        }
        ApplyPlayerDefinition(server, *client->Slot, *client);
    }

    if (changed) {
        // Computed after the moves, so that it reflects the new slots. Its entries are compared
        // with connection ids, which relies on a client's Index being the Id of its connection.
        const std::vector<int32_t> spectators = SpectatorIndices(lobby.Clients, true);
        // A separate list of shared pointers, so that dropping a client neither disturbs the loop
        // nor frees the connection in use.
        const std::vector<std::shared_ptr<ServerConnection>> connections = server.Connections();
        for (const std::shared_ptr<ServerConnection>& open : connections) {
            if (std::find(spectators.begin(), spectators.end(), open->Id) == spectators.end()) continue;
            // The order and its reason have to go out before DropClient ends the connection.
            server.SendCommandTo(*open, RemovalOrder, MapChangedText);
            clientRecords_.Remove(open->Id);
            server.DropClient(*open);
        }
    }
    // The requester may have left meanwhile, or just now.
    ServerConnection* requester = OpenConnectionWithId(server, request.ConnectionId);
    for (SessionClient& client : lobby.Clients) {
        const SessionSlot* slot = client.Slot ? lobby.Slots.Find(*client.Slot) : nullptr;
        if (slot == nullptr || slot->LockColour) continue;
        // The colour is stored as the signed form of its 32 ARGB bits: 0xFFFF0000 is held as
        // -65536, and the casts restore the same bits.
        const ArgbColor colour =
            SanitizeColour(server, ArgbColor(static_cast<uint32_t>(client.AssignedValue)), client.Index, requester);
        client.AssignedValue = client.PreferredValue = static_cast<int32_t>(colour.ToArgb());
    }
    lobby.IntegerSet.clear();
    // Sent before the messages below, so that clients are given the new lobby state ahead of the
    // text about it.
    server.SyncLobbyInfo();

    const SessionClient* asker = lobby.ClientWithIndex(request.ClientIndex);
    // The name saved in the request is used if the asker is no longer in the lobby, for instance
    // when dropped as a spectator just above.
    const std::string name = asker != nullptr ? asker->Name.value_or(std::string()) : request.ClientName;
    const auto& titleOf = server.Content().MapTitleOf;
    // The map id stands in for the title when there is no title function or it knows none.
    const std::string title = (titleOf ? titleOf(mapId) : std::nullopt).value_or(std::string(mapId));
    const MessageArgument arguments[] = {PlayerArgument, name, MapArgument, title};
    server.BroadcastMessage(MapChangedKey, arguments);
    if ((global.StateFlags & Server::LobbyNoticeFlag) != 0) server.BroadcastMessage(Server::LobbyNoticeKey);
    // At most one of these two notices is sent. The second needs a playable definition that does
    // not allow bots.
    if (!global.AllowsSinglePlayer) {
        server.BroadcastMessage(Server::TwoHumansRequiredKey);
    } else if (rules && std::any_of(rules->PlayerDefinitions().begin(), rules->PlayerDefinitions().end(),
                                    [](const PlayerReference& d) { return d.Playable && !d.AllowBots; })) {
        server.BroadcastMessage(Server::MapNoticeKey);
    }
    if (const std::optional<std::string> briefing = MapBriefingText(server)) server.BroadcastText(*briefing);
}

} // namespace Veltor::Common
