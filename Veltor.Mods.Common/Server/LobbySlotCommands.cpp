// The slot commands: a client takes a free slot, the admin closes and
// opens slots and puts bots into them. Closing a slot or opening it again
// removes a bot in it; a human in a closed slot is sent away.

#include "Veltor.Mods.Common/Server/LobbyRequestHandlers.h"

#include "Veltor.Game/Hosting/LobbyMapRules.h"
#include "Veltor.Game/Hosting/Server.h"
#include "Veltor.Game/Hosting/ServerConnection.h"
#include "Veltor.Mods.Common/Server/LobbyCommandText.h"

#include <algorithm>
#include <mutex>

namespace Veltor::Common {

namespace {

// Erasing shifts the later clients down, so a pointer or reference into lobby.Clients taken before
// the call must not be used after it. The index is passed by value, which lets a caller hand over
// the Index of the very client that is going. An index nobody has leaves the list as it is.
void EraseLobbyClient(SessionInfo& lobby, int32_t index) {
    std::erase_if(lobby.Clients, [index](const SessionClient& c) { return c.Index == index; });
}

// A fresh bot client of the rules' bot in the slot, driven by the
// controller's machine, with a colour none of the lobby's uses.
SessionClient MakeBotClient(Server& server, const LobbyMapRules& rules, const MapBot& bot, std::string_view slotKey,
                            int32_t controller) {
    SessionClient created;
    created.Index = server.TakeConnectionId();
    created.Name = bot.Name;
    created.Bot = bot.Type;
    created.Slot = std::string(slotKey);
    created.ChoiceText = std::string(LobbyRequestHandlers::RandomFactionKey);
    created.SlotValueA = created.SlotValueB = created.SlotValueC = 0;
    created.State = static_cast<ClientState>(0);
    created.StatusB = -1;
    created.BotControllerIndex = controller;
    // Both the colours of the clients in the lobby and those fixed by the map's player definitions
    // count as used. The new bot is not in Clients yet, so its own unset colour does not get into
    // the list.
    std::vector<ArgbColor> used;
    for (const SessionClient& other : server.LobbyInfo().Clients)
        used.push_back(ArgbColor(static_cast<uint32_t>(other.AssignedValue)));
    for (const PlayerReference& definition : rules.PlayerDefinitions())
        if (definition.Colour) used.push_back(*definition.Colour);
    // Colours are kept in the client as signed 32-bit numbers with the same bits: 0xFFFF0000 is
    // stored as -65536 and gives the same colour when cast back.
    const ArgbColor colour = rules.RandomColour(server.Random(), rules.ForbiddenColours(), used);
    created.AssignedValue = created.PreferredValue = static_cast<int32_t>(colour.ToArgb());
    return created;
}

} // namespace

// Returns false and leaves the client unchanged when the slot is unknown, closed or occupied. The
// asking client counts as an occupant too, so asking for the slot it already holds is refused.
bool LobbyCommand::TakeSlot(LobbyRequestHandlers&, Server& server, ServerConnection& connection, SessionClient& client,
                            std::string_view text) {
    std::lock_guard lock(server.LobbyLock());
    SessionInfo& lobby = server.LobbyInfo();
    const SessionSlot* slot = lobby.Slots.Find(text);
    if (slot == nullptr) {
        LobbyCommandText::LogPeerText("A client asked for a slot that does not exist: ", text);
        return false;
    }
    if (slot->Closed || lobby.FindClient(slot->Key) != nullptr) return false;
    // The old slot has to be looked up before client.Slot is overwritten. A spawn point held in a
    // slot with LockSpawn belongs to that slot, so it goes back to 0 (none) and is not carried
    // into the new one.
    const SessionSlot* left = client.Slot ? lobby.Slots.Find(*client.Slot) : nullptr;
    if (left != nullptr && left->LockSpawn) client.SlotValueA = 0;
    client.Slot = slot->Key;
    // The slot's defaults go in before the colour is looked at: in a slot with LockColour the
    // colour they leave stands, in others it is checked against the lobby.
    LobbyRequestHandlers::ApplyPlayerDefinition(server, slot->Key, client);
    if (!slot->LockColour) {
        const ArgbColor colour = LobbyRequestHandlers::SanitizeColour(
            server, ArgbColor(static_cast<uint32_t>(client.AssignedValue)), client.Index, &connection);
        client.AssignedValue = client.PreferredValue = static_cast<int32_t>(colour.ToArgb());
    }
    server.SyncLobbyClients();
    // The client may have been ready before it had a slot, so this move can be what completes the
    // start conditions. The call takes LobbyLock again on the same thread, so that mutex has to be
    // a recursive one.
    LobbyRequestHandlers::StartWhenAllReady(server);
    return true;
}

// The slot's occupant is dealt with first and the slot is marked closed last. A true answer from
// ValidateSlotRequest is the precondition for dereferencing the result of Find further down.
bool LobbyCommand::CloseSlot(LobbyRequestHandlers& handlers, Server& server, ServerConnection& connection,
                             SessionClient& client, std::string_view text) {
    std::lock_guard lock(server.LobbyLock());
    if (!handlers.ValidateSlotRequest(server, connection, client, text, true)) return false;
    SessionInfo& lobby = server.LobbyInfo();
    const std::string key(text);
    if (const SessionClient* occupant = lobby.FindClient(key)) {
        if (occupant->IsBot()) {
            EraseLobbyClient(lobby, occupant->Index);
            server.SyncLobbyClients();
        } else {
            // A human who has no connection any more stays in the closed slot.
            const int32_t index = occupant->Index;
            // A human client's Index equals the Id of its connection, so the connection to drop is
            // found by that number.
            const auto& connections = server.Connections();
            const auto found = std::find_if(connections.begin(), connections.end(),
                                            [index](const auto& open) { return open->Id == index; });
            if (found != connections.end())
                LobbyRequestHandlers::RemoveFromLobby(server, **found, LobbyRequestHandlers::SlotClosedText);
        }
    }
    lobby.Slots.Find(key)->Closed = true;
    server.SyncLobbySlots();
    return true;
}

// Opening does more than clear the flag: a bot in the slot is removed even if the slot was open
// already, so the command also serves to take a bot out. A human in the slot stays.
bool LobbyCommand::OpenSlot(LobbyRequestHandlers& handlers, Server& server, ServerConnection& connection,
                            SessionClient& client, std::string_view text) {
    std::lock_guard lock(server.LobbyLock());
    if (!handlers.ValidateSlotRequest(server, connection, client, text, true)) return false;
    SessionInfo& lobby = server.LobbyInfo();
    lobby.Slots.Find(text)->Closed = false;
    server.SyncLobbySlots();
    const SessionClient* occupant = lobby.FindClient(text);
    if (occupant != nullptr && occupant->IsBot()) EraseLobbyClient(lobby, occupant->Index);
    server.SyncLobbyClients();
    return true;
}

// The text is slot key, controller index and bot type, parted by blanks, as in "Multi1 0 easy";
// further parts are ignored. The usage, occupied slot and unknown bot cases have sent the
// requester a reply and return true, while a failed validation or an unreadable controller number
// returns false.
bool LobbyCommand::PutBotInSlot(LobbyRequestHandlers& handlers, Server& server, ServerConnection& connection,
                                SessionClient& client, std::string_view text) {
    std::lock_guard lock(server.LobbyLock());
    const std::vector<std::string_view> parts = LobbyCommandText::SplitAtBlanks(text);
    if (parts.size() < 3) {
        LobbyCommandText::SendUsage(server, connection, PutBotInSlotWord);
        return true;
    }
    if (!handlers.ValidateSlotRequest(server, connection, client, parts[0], true)) return false;
    const std::optional<int32_t> controller = LobbyCommandText::ParseInt32(parts[1]);
    if (!controller) {
        LobbyCommandText::LogPeerText("A bot command named no controlling client: ", parts[1]);
        return false;
    }
    SessionInfo& lobby = server.LobbyInfo();
    SessionClient* occupant = lobby.FindClient(parts[0]);
    if (occupant != nullptr && !occupant->IsBot()) {
        server.SendMessageTo(connection, LobbyRequestHandlers::SlotOccupiedKey);
        return true;
    }
    // Without rules there are no bots to choose from, so the search finds nothing and the
    // requester gets the unknown bot reply. The type must match exactly, and the first match wins.
    const std::shared_ptr<const LobbyMapRules> rules = LobbyRequestHandlers::MapRulesOf(server);
    std::optional<MapBot> bot;
    if (rules)
        for (MapBot& offered : rules->Bots())
            if (!bot && offered.Type == parts[2]) bot = std::move(offered);
    if (!bot) {
        server.SendMessageTo(connection, LobbyRequestHandlers::UnknownBotKey);
        return true;
    }
    SessionSlot& slot = *lobby.Slots.Find(parts[0]);
    // A closed slot is opened by putting a bot in it. This comes after the last refusal, so a
    // refused command leaves the slot closed.
    slot.Closed = false;
    // push_back may move the whole client list, so occupant is taken anew from its end. A bot
    // already in the slot only changes name and type here; it keeps its index and its controller,
    // and the number in the command is used for a new bot only.
    if (occupant == nullptr) {
        lobby.Clients.push_back(MakeBotClient(server, *rules, *bot, slot.Key, *controller));
        occupant = &lobby.Clients.back();
    } else {
        occupant->Name = bot->Name;
        occupant->Bot = bot->Type;
    }
    LobbyRequestHandlers::ApplyPlayerDefinition(server, slot.Key, *occupant);
    server.SyncLobbyClients();
    server.SyncLobbySlots();
    return true;
}

// ApplySlotDefaults is an optional hook of the content; when it is not set, the client keeps its
// values.
void LobbyRequestHandlers::ApplyPlayerDefinition(Server& server, std::string_view slotKey, SessionClient& client) {
    if (server.Content().ApplySlotDefaults) server.Content().ApplySlotDefaults(slotKey, client);
}

ServerConnection* LobbyRequestHandlers::ConnectionOfClient(Server& server, int32_t index) {
    for (const std::shared_ptr<ServerConnection>& open : server.Connections()) {
        const SessionClient* client = server.ClientOf(open.get());
        if (client != nullptr && client->Index == index) return open.get();
    }
    return nullptr;
}

// The reason is sent while the connection still has its client; dropping comes second.
void LobbyRequestHandlers::RemoveFromLobby(Server& server, ServerConnection& connection, std::string_view text) {
    server.SendCommandTo(connection, RemovalOrder, text);
    server.DropClient(connection);
}

} // namespace Veltor::Common
