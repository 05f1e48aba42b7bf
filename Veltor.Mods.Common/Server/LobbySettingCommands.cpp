// The commands that change one client's own settings (name, faction,
// team, handicap, spawn point, colour), the colour check and the faction
// fallback. The admin may address any client; a slot's lock flags keep
// the matching setting as the map fixes it.

#include "Veltor.Mods.Common/Server/LobbyRequestHandlers.h"

#include "Veltor.Game/DataTree/MessageArgument.h"
#include "Veltor.Game/Hosting/LobbyMapRules.h"
#include "Veltor.Game/Hosting/Server.h"
#include "Veltor.Game/Hosting/ServerConnection.h"
#include "Veltor.Game/Settings/PlayerSettings.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Mods.Common/Server/LobbyCommandText.h"

#include <fmt/format.h>

#include <algorithm>
#include <mutex>

namespace Veltor::Common {

namespace {

// Step and limit together leave 20 valid handicaps: 0, 5, 10 and so on up to 95.
constexpr int32_t HandicapStep = 5;
constexpr int32_t HandicapLimit = 95;

// The client a setting command addresses ("<client index> <value> ..."),
// or null when the command stops here: a malformed or unknown index is
// answered with the usage message; a sender that may not change that
// client, and a client whose slot locks the setting (lockFlag), silently.
SessionClient* SettingTargetOf(Server& server, ServerConnection& connection, const SessionClient& sender,
                               std::span<const std::string_view> parts, std::string_view word,
                               bool SessionSlot::*lockFlag) {
    SessionInfo& lobby = server.LobbyInfo();
    const std::optional<int32_t> index = LobbyCommandText::ParseInt32(parts[0]);
    SessionClient* target = index ? lobby.ClientWithIndex(*index) : nullptr;
    if (target == nullptr) {
        LobbyCommandText::SendUsage(server, connection, word);
        return nullptr;
    }
    // Client 3 may name index 3 without being admin, but index 4 only as admin.
    if (target->Index != sender.Index && !sender.IsAdmin) return nullptr;
    const SessionSlot* slot = target->Slot ? lobby.Slots.Find(*target->Slot) : nullptr;
    // A client without a slot, or with a slot key the lobby no longer has, stops the command
    // silently too, even when no lock flag is asked for.
    if (slot == nullptr) return nullptr;
    // The flag is a pointer to a member of the slot, so each command names the lock that concerns
    // it; null skips the lock check.
    if (lockFlag != nullptr && slot->*lockFlag) return nullptr;
    return target;
}

// A missing value becomes empty text, so the callers can pass it on to their own check without
// testing the number of parts.
std::string_view SecondPart(std::span<const std::string_view> parts) {
    return parts.size() >= 2 ? parts[1] : std::string_view();
}

} // namespace

// The whole text is the name, so it is not split at blanks, and the command changes the sender
// only. The comparison uses the sanitized name: a request that differs only in what sanitizing
// removes counts as no change and is not announced.
bool LobbyCommand::Rename(LobbyRequestHandlers&, Server& server, ServerConnection& connection, SessionClient& client,
                          std::string_view text) {
    std::lock_guard lock(server.LobbyLock());
    const std::string name = PlayerSettings::SanitizeName(text);
    if (client.Name == name) return true;
    LobbyCommandText::LogPeerText(fmt::format("The client at {} is now called '", connection.EndPoint.ToString()), name,
                                  "'.");
    // The arguments are filled while the client still has its old name, and the broadcast goes out
    // before the assignment below. Assigning first would announce the new name twice. A client
    // without a name is announced with an empty one.
    const MessageArgument arguments[] = {LobbyRequestHandlers::PlayerArgument, client.Name.value_or(std::string()),
                                         RenameWord, name};
    server.BroadcastMessage(LobbyRequestHandlers::RenamedKey, arguments);
    client.Name = name;
    server.SyncLobbyClients();
    return true;
}

// Accepts only a faction that the map's rules both list and mark as selectable, compared exactly.
// Without rules nothing is offered, so each request ends in the unknown-faction message. That
// answer still returns true, since the command itself was handled.
bool LobbyCommand::SetFaction(LobbyRequestHandlers&, Server& server, ServerConnection& connection,
                              SessionClient& client, std::string_view text) {
    std::lock_guard lock(server.LobbyLock());
    const std::vector<std::string_view> parts = LobbyCommandText::SplitAtBlanks(text);
    SessionClient* target =
        SettingTargetOf(server, connection, client, parts, SetFactionWord, &SessionSlot::LockFaction);
    if (target == nullptr) return true;
    const std::string_view faction = SecondPart(parts);
    const std::shared_ptr<const LobbyMapRules> rules = LobbyRequestHandlers::MapRulesOf(server);
    bool offered = false;
    if (rules)
        for (const MapFaction& definition : rules->Factions())
            offered = offered || (definition.Selectable && definition.Key == faction);
    if (!offered) {
        const MessageArgument arguments[] = {SetFactionWord, faction};
        server.SendMessageTo(connection, LobbyRequestHandlers::UnknownFactionKey, arguments);
        return true;
    }
    target->ChoiceText = std::string(faction);
    server.SyncLobbyClients();
    return true;
}

// A team that does not parse is logged and returns false, unlike a refused target, which returns
// true. The locked or foreign client is checked first, so its request never reaches the parser.
bool LobbyCommand::SetTeam(LobbyRequestHandlers&, Server& server, ServerConnection& connection, SessionClient& client,
                           std::string_view text) {
    std::lock_guard lock(server.LobbyLock());
    const std::vector<std::string_view> parts = LobbyCommandText::SplitAtBlanks(text);
    SessionClient* target = SettingTargetOf(server, connection, client, parts, SetTeamWord, &SessionSlot::LockTeam);
    if (target == nullptr) return true;
    const std::optional<int32_t> team = LobbyCommandText::ParseInt32(SecondPart(parts));
    if (!team) {
        LobbyCommandText::LogPeerText("A team command was refused: ", text);
        return false;
    }
    target->SlotValueB = *team;
    server.SyncLobbyClients();
    return true;
}

// Takes only multiples of the step from 0 to the limit: 35 is stored, 37 is refused because 37 % 5
// is 2, and 100 is refused as too high. A refused value is logged, leaves the client unchanged and
// returns false.
bool LobbyCommand::SetHandicap(LobbyRequestHandlers&, Server& server, ServerConnection& connection,
                               SessionClient& client, std::string_view text) {
    std::lock_guard lock(server.LobbyLock());
    const std::vector<std::string_view> parts = LobbyCommandText::SplitAtBlanks(text);
    SessionClient* target =
        SettingTargetOf(server, connection, client, parts, SetHandicapWord, &SessionSlot::LockHandicap);
    if (target == nullptr) return true;
    const std::optional<int32_t> handicap = LobbyCommandText::ParseInt32(SecondPart(parts));
    // The empty case is tested first, because the later conditions dereference the value.
    if (!handicap || *handicap < 0 || *handicap > HandicapLimit || *handicap % HandicapStep != 0) {
        LobbyCommandText::LogPeerText("A handicap command was refused: ", text);
        return false;
    }
    target->SlotValueC = *handicap;
    server.SyncLobbyClients();
    return true;
}

// The number names a spawn point, not a client. If a client holds it, that client loses it; if
// nobody does, an admin's command switches the number's membership in the lobby's set.
bool LobbyCommand::ClearSpawnPoint(LobbyRequestHandlers&, Server& server, ServerConnection& connection,
                                   SessionClient& client, std::string_view text) {
    std::lock_guard lock(server.LobbyLock());
    const std::optional<int32_t> spawn = LobbyCommandText::ParseInt32(text);
    if (!spawn) {
        LobbyCommandText::SendUsage(server, connection, ClearSpawnPointWord);
        return true;
    }
    // Clients without a spawn point carry 0, so searching for 0 would find one of them as the
    // holder.
    if (*spawn == 0) return true;
    SessionInfo& lobby = server.LobbyInfo();
    // Two clients on one spawn point (an admin's doing): the first is
    // cleared.
    const auto held = std::find_if(lobby.Clients.begin(), lobby.Clients.end(),
                                   [&](const SessionClient& c) { return c.SlotValueA == *spawn; });
    SessionClient* holder = held != lobby.Clients.end() ? &*held : nullptr;
    // A client that is not admin may clear only the point it holds itself. A free point has no
    // holder, so it is refused to such a client as well, and the branch below is reached by admins
    // only.
    if ((holder == nullptr || holder->Index != client.Index) && !client.IsAdmin) {
        server.SendMessageTo(connection, LobbyRequestHandlers::SpawnNotAllowedKey);
        return true;
    }
    if (holder == nullptr) {
        // The erase tells whether the number was in the set. For a free point 3, the first command
        // inserts 3 and the next one takes it out again. This changes the lobby's own data and not
        // a client, hence the sync of the lobby info.
        if (!lobby.IntegerSet.erase(*spawn)) lobby.IntegerSet.insert(*spawn);
        server.SyncLobbyInfo();
        return true;
    }
    const SessionSlot* slot = holder->Slot ? lobby.Slots.Find(*holder->Slot) : nullptr;
    // A spawn point fixed by the slot stays, even for an admin, and no answer is sent.
    if (slot != nullptr && slot->LockSpawn) return true;
    holder->SlotValueA = 0;
    // A ready holder goes back to the prepared state, so it has to confirm again after losing its
    // point.
    if (holder->IsReady()) holder->State = ClientState::Prepared;
    server.SyncLobbyClients();
    return true;
}

// The request passes three checks in turn: the number lies within the map's range, no other client
// holds it, and no slot has it fixed. Each refusal returns true and leaves the client's spawn
// point as it was.
bool LobbyCommand::SetSpawnPoint(LobbyRequestHandlers&, Server& server, ServerConnection& connection,
                                 SessionClient& client, std::string_view text) {
    std::lock_guard lock(server.LobbyLock());
    const std::vector<std::string_view> parts = LobbyCommandText::SplitAtBlanks(text);
    SessionClient* target =
        SettingTargetOf(server, connection, client, parts, SetSpawnPointWord, &SessionSlot::LockSpawn);
    if (target == nullptr) return true;
    const std::shared_ptr<const LobbyMapRules> rules = LobbyRequestHandlers::MapRulesOf(server);
    // Without rules the count is 0, so only 0 passes the range check below. On a map with 4 spawn
    // points, 0 to 4 pass and 5 is refused.
    const int32_t count = rules ? rules->SpawnPointCount() : 0;
    const std::optional<int32_t> spawn = LobbyCommandText::ParseInt32(SecondPart(parts));
    if (!spawn || *spawn < 0 || *spawn > count) {
        LobbyCommandText::LogPeerText("A spawn point command was refused: ", SecondPart(parts));
        return true;
    }
    SessionInfo& lobby = server.LobbyInfo();
    // Any number of clients may have 0, which stands for no chosen point. The target itself is
    // left out, so asking again for the point it already holds is not refused.
    const bool taken =
        *spawn != 0 && std::any_of(lobby.Clients.begin(), lobby.Clients.end(), [&](const SessionClient& c) {
            return c.Index != target->Index && c.SlotValueA == *spawn;
        });
    if (taken) {
        server.SendMessageTo(connection, LobbyRequestHandlers::SpawnTakenKey);
        return true;
    }
    // A number above 0 got past the range check only because the rules exist, so they can be
    // dereferenced in the loop without another test.
    if (*spawn > 0) {
        for (const auto& [key, slot] : lobby.Slots) {
            // A slot with a locked spawn reserves the point of its definition even while nobody
            // sits in it. The target's own slot is not locked, as SettingTargetOf has checked, so
            // a match belongs to another slot.
            const PlayerReference* definition = slot.LockSpawn ? rules->PlayerDefinitionNamed(key) : nullptr;
            if (definition != nullptr && definition->Spawn == *spawn) {
                server.SendMessageTo(connection, LobbyRequestHandlers::SpawnReservedKey);
                return true;
            }
        }
    }
    target->SlotValueA = *spawn;
    server.SyncLobbyClients();
    return true;
}

// The stored colour may differ from the requested one, since SanitizeColour can replace it. The
// check is given the target's index and not the sender's, so that an admin changing another client
// compares against the right set of used colours; the messages still go to the sender.
bool LobbyCommand::SetColour(LobbyRequestHandlers&, Server& server, ServerConnection& connection, SessionClient& client,
                             std::string_view text) {
    std::lock_guard lock(server.LobbyLock());
    const std::vector<std::string_view> parts = LobbyCommandText::SplitAtBlanks(text);
    SessionClient* target = SettingTargetOf(server, connection, client, parts, SetColourWord, &SessionSlot::LockColour);
    if (target == nullptr) return true;
    ArgbColor requested;
    if (!ArgbColor::TryParse(SecondPart(parts), requested)) {
        LobbyCommandText::SendUsage(server, connection, SetColourWord);
        return true;
    }
    const ArgbColor valid = LobbyRequestHandlers::SanitizeColour(server, requested, target->Index, &connection);
    target->AssignedValue = static_cast<int32_t>(valid.ToArgb());
    // A colour the manager had to change does not become the preferred one.
    if (valid == requested) target->PreferredValue = static_cast<int32_t>(requested.ToArgb());
    server.SyncLobbyClients();
    return true;
}

// Collects what the colour must be compared with and leaves the decision to the rules. It takes
// the lobby lock itself, and callers that already hold it, such as SetColour and OnClientJoined,
// enter it a second time on the same thread.
ArgbColor LobbyRequestHandlers::SanitizeColour(Server& server, ArgbColor colour, int32_t clientIndex,
                                               ServerConnection* connection) {
    std::lock_guard lock(server.LobbyLock());
    const std::shared_ptr<const LobbyMapRules> rules = MapRulesOf(server);
    // Without rules there is no colour manager to object.
    if (!rules) return colour;
    const std::vector<ArgbColor> forbidden = rules->ForbiddenColours();
    std::vector<ArgbColor> used;
    // The client's own colour is left out, otherwise keeping its present colour would count as a
    // clash with itself.
    for (const SessionClient& other : server.LobbyInfo().Clients)
        if (other.Index != clientIndex) used.push_back(ArgbColor(static_cast<uint32_t>(other.AssignedValue)));
    // Colours that the map gives its players count as used whether or not a client sits in the
    // slot.
    for (const PlayerReference& definition : rules->PlayerDefinitions())
        if (definition.Colour) used.push_back(*definition.Colour);
    // Without a connection the messages are dropped and only the resulting colour matters, as when
    // a client joins.
    const auto message = [&](std::string_view key) {
        if (connection != nullptr && !key.empty()) server.SendMessageTo(*connection, key);
    };
    return rules->ValidColour(colour, server.Random(), forbidden, used, message);
}

// The match is exact, so a different letter case falls back to the random key, and so does
// anything checked against an empty list.
std::string LobbyRequestHandlers::FactionOrDefault(std::string_view faction, std::span<const std::string> allowed) {
    if (std::find(allowed.begin(), allowed.end(), faction) != allowed.end()) return std::string(faction);
    return std::string(RandomFactionKey);
}

} // namespace Veltor::Common
