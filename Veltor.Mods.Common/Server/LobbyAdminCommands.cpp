// The admin's commands on the lobby as a whole and on other clients:
// teams spread over the slotted players, a kick with an optional ban until
// the lobby resets, the vote to remove a client (anyone's), the hand-over
// of the admin role, the replacement of the whole lobby, whether clients
// may join without a slot and a client's move to the spectators.

#include "Veltor.Mods.Common/Server/LobbyRequestHandlers.h"

#include "Veltor.Game/DataTree/MessageArgument.h"
#include "Veltor.Game/Hosting/KickPoll.h"
#include "Veltor.Game/Hosting/Server.h"
#include "Veltor.Game/Hosting/ServerConnection.h"
#include "Veltor.Game/Support/Text/BooleanText.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Mods.Common/Server/LobbyCommandText.h"

#include <fmt/format.h>

#include <algorithm>
#include <mutex>

namespace Veltor::Common {

namespace {

// The connection and lobby client an index argument names, or none.
std::pair<ServerConnection*, SessionClient*> AddressedClient(Server& server, std::string_view text) {
    const std::optional<int32_t> index = LobbyCommandText::ParseInt32(text);
    ServerConnection* target = index ? LobbyRequestHandlers::ConnectionOfClient(server, *index) : nullptr;
    if (target == nullptr) return {nullptr, nullptr};
    return {target, server.ClientOf(target)};
}

} // namespace

bool LobbyCommand::AssignTeams(LobbyRequestHandlers&, Server& server, ServerConnection& connection,
                               SessionClient& client, std::string_view text) {
    std::lock_guard lock(server.LobbyLock());
    if (!client.IsAdmin) {
        server.SendMessageTo(connection, LobbyRequestHandlers::TeamsAdminOnlyKey);
        return true;
    }
    const std::optional<int32_t> requested = LobbyCommandText::ParseInt32(text);
    if (!requested) {
        const MessageArgument arguments[] = {LobbyRequestHandlers::CountArgument, text};
        server.SendMessageTo(connection, LobbyRequestHandlers::InvalidTeamCountKey, arguments);
        return true;
    }
    SessionInfo& lobby = server.LobbyInfo();
    const auto slotted = static_cast<int32_t>(
        std::count_if(lobby.Clients.begin(), lobby.Clients.end(), [](const SessionClient& c) { return c.Slot; }));
    const int32_t teams = std::clamp(*requested, 0, (slotted + 1) / 2);
    std::vector<SessionClient*> players;
    for (const auto& [key, slot] : lobby.Slots)
        if (SessionClient* occupant = lobby.FindClient(key); occupant != nullptr && !slot.LockTeam)
            players.push_back(occupant);
    const auto count = static_cast<int32_t>(players.size());
    for (int32_t i = 0; i < count; ++i) {
        SessionClient& player = *players[static_cast<std::size_t>(i)];
        if (teams == 0)
            player.SlotValueB = 0;
        else if (teams == 1)
            player.SlotValueB = player.IsBot() ? 2 : 1;
        else
            player.SlotValueB = i * teams / count + 1;
    }
    server.SyncLobbyClients();
    return true;
}

bool LobbyCommand::Kick(LobbyRequestHandlers&, Server& server, ServerConnection& connection, SessionClient& client,
                        std::string_view text) {
    std::lock_guard lock(server.LobbyLock());
    if (!client.IsAdmin) {
        server.SendMessageTo(connection, LobbyRequestHandlers::KickAdminOnlyKey);
        return true;
    }
    const std::vector<std::string_view> parts = LobbyCommandText::SplitAtBlanks(text);
    if (parts.size() < 2) {
        LobbyCommandText::SendUsage(server, connection, KickWord);
        return true;
    }
    const auto [target, kickee] = AddressedClient(server, parts[0]);
    if (kickee == nullptr) {
        server.SendMessageTo(connection, LobbyRequestHandlers::NoSuchClientKey);
        return true;
    }
    if (kickee->Index == client.Index) {
        server.SendMessageTo(connection, LobbyRequestHandlers::KickSelfKey);
        return true;
    }
    if (server.State() == Server::PlayingState && kickee->Slot && !server.IsOutOfGame(*kickee)) {
        server.SendMessageTo(connection, LobbyRequestHandlers::KickInGameKey);
        return true;
    }
    // Dropping the connection removes its client (and may move the
    // sender's record): what the messages need is copied first.
    const int32_t index = kickee->Index;
    const std::string kickeeName = kickee->Name.value_or(std::string());
    const std::string address = kickee->Address.value_or(std::string());
    const std::string adminName = client.Name.value_or(std::string());
    WriteLogLine(Server::LogChannel, fmt::format("The admin removes client {} from the lobby.", index));
    const MessageArgument arguments[] = {LobbyRequestHandlers::AdminArgument, adminName,
                                         LobbyRequestHandlers::PlayerArgument, kickeeName};
    server.BroadcastMessage(LobbyRequestHandlers::KickedKey, arguments);
    LobbyRequestHandlers::RemoveFromLobby(server, *target, LobbyRequestHandlers::KickedText);
    if (ParseBooleanText(parts[1]).value_or(false)) {
        WriteLogLine(Server::LogChannel,
                     fmt::format("Client {} is banned until the lobby resets (address {}).", index, address));
        server.BroadcastMessage(LobbyRequestHandlers::BannedKey, arguments);
        server.TempBans().push_back(address);
    }
    server.SyncLobbyClients();
    server.SyncLobbySlots();
    return true;
}

bool LobbyCommand::VoteKick(LobbyRequestHandlers&, Server& server, ServerConnection& connection, SessionClient& client,
                            std::string_view text) {
    std::lock_guard lock(server.LobbyLock());
    const std::vector<std::string_view> parts = LobbyCommandText::SplitAtBlanks(text);
    if (parts.size() != 2) {
        LobbyCommandText::SendUsage(server, connection, VoteKickWord);
        return true;
    }
    if (!server.Settings().EnableVoteKick) {
        server.SendMessageTo(connection, LobbyRequestHandlers::VoteKickDisabledKey);
        return true;
    }
    const auto [target, targetClient] = AddressedClient(server, parts[0]);
    if (targetClient == nullptr) {
        server.SendMessageTo(connection, LobbyRequestHandlers::NoSuchClientKey);
        return true;
    }
    if (targetClient->Index == client.Index) {
        server.SendMessageTo(connection, LobbyRequestHandlers::KickSelfKey);
        return true;
    }
    const std::optional<bool> vote = ParseBooleanText(parts[1]);
    if (!vote) {
        LobbyCommandText::SendUsage(server, connection, VoteKickWord);
        return true;
    }
    const int32_t index = targetClient->Index;
    if (!server.Poll().CastVote(connection, client, *target, *targetClient, index, *vote)) return true;
    const std::string name = targetClient->Name.value_or(std::string());
    WriteLogLine(Server::LogChannel, fmt::format("The lobby voted client {} out.", index));
    const MessageArgument arguments[] = {LobbyRequestHandlers::PlayerArgument, name};
    server.BroadcastMessage(LobbyRequestHandlers::VotedOutKey, arguments);
    LobbyRequestHandlers::RemoveFromLobby(server, *target, LobbyRequestHandlers::KickedText);
    server.SyncLobbyClients();
    server.SyncLobbySlots();
    return true;
}

bool LobbyCommand::TransferAdmin(LobbyRequestHandlers&, Server& server, ServerConnection& connection,
                                 SessionClient& client, std::string_view text) {
    std::lock_guard lock(server.LobbyLock());
    if (!client.IsAdmin) {
        server.SendMessageTo(connection, LobbyRequestHandlers::AdminTransferAdminOnlyKey);
        return true;
    }
    const auto [target, newAdmin] = AddressedClient(server, text);
    if (newAdmin == nullptr) {
        server.SendMessageTo(connection, LobbyRequestHandlers::NoSuchAdminClientKey);
        return true;
    }
    client.IsAdmin = false;
    newAdmin->IsAdmin = true;
    SessionInfo& lobby = server.LobbyInfo();
    for (const auto& [key, slot] : lobby.Slots)
        if (SessionClient* occupant = lobby.FindClient(key); occupant != nullptr && occupant->IsBot())
            occupant->BotControllerIndex = newAdmin->Index;
    const std::string name = newAdmin->Name.value_or(std::string());
    const MessageArgument arguments[] = {LobbyRequestHandlers::PlayerArgument, name};
    server.BroadcastMessage(LobbyRequestHandlers::NewAdminKey, arguments);
    LobbyCommandText::LogPeerText("", name, " is now the admin of the lobby.");
    server.SyncLobbyClients();
    return true;
}

bool LobbyCommand::ReplaceSession(LobbyRequestHandlers&, Server& server, ServerConnection& connection,
                                  SessionClient& client, std::string_view text) {
    std::lock_guard lock(server.LobbyLock());
    if (server.Type() >= Server::NetworkType) {
        server.SendMessageTo(connection, LobbyRequestHandlers::ReplaceNotHereKey);
        return true;
    }
    if (!client.IsAdmin) {
        server.SendMessageTo(connection, LobbyRequestHandlers::ReplaceAdminOnlyKey);
        return true;
    }
    // The lobby's contents are replaced under the lock that guards them; a
    // text that does not parse keeps the lobby as it is.
    try {
        server.LobbyInfo() = SessionInfo::Deserialize(text, LobbyRequestHandlers::ReplacedLobbySource);
    } catch (const Error& error) {
        LobbyCommandText::LogPeerText("A lobby replacement was refused: ", error.what());
        server.SendMessageTo(connection, LobbyRequestHandlers::ReplaceRefusedKey);
        return true;
    }
    server.SyncLobbyInfo();
    return true;
}

bool LobbyCommand::AllowSpectators(LobbyRequestHandlers&, Server& server, ServerConnection& connection,
                                   SessionClient& client, std::string_view text) {
    std::lock_guard lock(server.LobbyLock());
    if (!client.IsAdmin) {
        server.SendMessageTo(connection, LobbyRequestHandlers::SpectatorsAdminOnlyKey);
        return true;
    }
    const std::optional<bool> allowed = ParseBooleanText(text);
    if (!allowed) {
        LobbyCommandText::SendUsage(server, connection, AllowSpectatorsWord);
        return true;
    }
    SessionGlobalSettings& settings = server.LobbyInfo().GlobalSettings;
    if (settings.AllowsSpectators == *allowed) return true;
    settings.AllowsSpectators = *allowed;
    server.SyncLobbyGlobalSettings();
    return true;
}

bool LobbyCommand::MoveToSpectators(LobbyRequestHandlers&, Server& server, ServerConnection& connection,
                                    SessionClient& client, std::string_view text) {
    std::lock_guard lock(server.LobbyLock());
    if (!client.IsAdmin) {
        server.SendMessageTo(connection, LobbyRequestHandlers::MoveAdminOnlyKey);
        return true;
    }
    if (!server.LobbyInfo().GlobalSettings.AllowsSpectators) {
        server.SendMessageTo(connection, LobbyRequestHandlers::NoSpectatorsKey);
        return true;
    }
    const auto [target, targetClient] = AddressedClient(server, text);
    if (target == nullptr || targetClient == nullptr) {
        const MessageArgument arguments[] = {LobbyRequestHandlers::PlayerArgument, text};
        server.SendMessageTo(connection, LobbyRequestHandlers::NoSuchClientKey, arguments);
        return true;
    }
    if (!targetClient->Slot) return true;
    // A spectator holds no spawn point and no team.
    targetClient->Slot.reset();
    targetClient->SlotValueA = 0;
    targetClient->SlotValueB = 0;
    targetClient->State = ClientState::NotReady;
    server.SyncLobbyClients();
    LobbyRequestHandlers::StartWhenAllReady(server);
    return true;
}

} // namespace Veltor::Common
