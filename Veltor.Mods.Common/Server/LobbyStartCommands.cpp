// The ready state and the three ways a lobby game starts: the start
// command, an admin's start of a named map, and the start that follows the
// last client becoming ready.

#include "Veltor.Mods.Common/Server/LobbyRequestHandlers.h"

#include "Veltor.Game/Hosting/LobbyMapRules.h"
#include "Veltor.Game/Hosting/Server.h"
#include "Veltor.Game/Hosting/ServerConnection.h"
#include "Veltor.Game/Network/StartCheck/RequestKey.h"
#include "Veltor.Game/Network/StartCheck/StartCheckCode.h"
#include "Veltor.Game/Network/StartCheck/StartCheckInput.h"
#include "Veltor.Game/Network/StartCheck/StartCheckReport.h"
#include "Veltor.Game/Session/UnusedSlotNumberSource.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Mods.Common/Server/LobbyCommandText.h"

#include <fmt/format.h>

#include <mutex>

namespace Veltor::Common {

namespace {

// The state of exactly that member name: no numbers, no other letter case.
std::optional<ClientState> ReadyStateNamed(std::string_view name) {
    // A name that no member has gives nullopt, which SetReadyState answers with its usage text.
    for (const EnumMember& member : EnumMembers(ClientState{}))
        if (member.Name == name) return static_cast<ClientState>(static_cast<int32_t>(member.Bits));
    return std::nullopt;
}

void SendStartReply(Server& server, ServerConnection& connection, const StartCheckReport& report) {
    server.SendCommandTo(connection, LobbyRequestHandlers::StartReplyOrder, report.Serialize());
}

} // namespace

// Collects what the evaluation needs under one lock, so that the lobby and the spare slot number
// belong to the same moment. The trigger tells who asks: 0 for StartGameForMap, 1 for StartGame, 2
// for StartWhenAllReady. allow says whether the asker may start the game. A map without rules
// counts as having no spawn points.
StartCheckResult LobbyRequestHandlers::CheckStartConditions(Server& server, int32_t trigger, bool allow) {
    std::lock_guard lock(server.LobbyLock());
    const std::shared_ptr<const LobbyMapRules> rules = MapRulesOf(server);
    const SessionInfo& lobby = server.LobbyInfo();
    const bool spare = HasUnusedSlotNumberFor(rules ? rules->SpawnPointCount() : 0, lobby);
    return StartCheckResult::Evaluate(StartCheckInput(lobby, trigger, allow, server.IsNetworkHost(), spare));
}

// Meant for a status that is not OK, since a code without a case of its own gets the general
// refusal. The empty lobby is the one case sent as a command with a fixed text; the others are
// sent as message keys.
void LobbyRequestHandlers::ReportStartRefusal(Server& server, ServerConnection& connection,
                                              const StartCheckResult& status) {
    switch (static_cast<StartCheckCode>(status.Code)) {
    case StartCheckCode::NotAllowed: server.SendMessageTo(connection, StartNotAllowedKey); break;
    case StartCheckCode::RequiredSlotEmpty: server.SendMessageTo(connection, RequiredSlotEmptyKey); break;
    case StartCheckCode::NoPlayers: server.SendCommandTo(connection, NoPlayersOrder, NoPlayersText); break;
    case StartCheckCode::TooFewPlayers: server.SendMessageTo(connection, TooFewPlayersKey); break;
    case StartCheckCode::Blocked: server.SendMessageTo(connection, StartBlockedKey); break;
    default: server.SendMessageTo(connection, StartRefusedKey); break;
    }
}

// Nobody asked for this start, so allow is true and a refusal is dropped without a message. The
// lock is held from the check to StartGame, so no other thread can change the lobby in between.
// Callers change and sync the client first, then call this.
void LobbyRequestHandlers::StartWhenAllReady(Server& server) {
    std::lock_guard lock(server.LobbyLock());
    if (CheckStartConditions(server, 2, true).IsOk()) server.StartGame();
}

bool LobbyCommand::SetReadyState(LobbyRequestHandlers& handlers, Server& server, ServerConnection& connection,
                                 SessionClient& client, std::string_view text) {
    std::lock_guard lock(server.LobbyLock());
    const std::optional<ClientState> state = ReadyStateNamed(text);
    // The state is dereferenced only behind the test that it exists. A name that is a real state
    // can still be unusable: CanSetReadyState takes just the values 0 and 2, and on a network host
    // it also wants the client to have the lobby's map. Each of these cases ends in the usage
    // reply.
    const bool usable = state && LobbyRequestHandlers::CanSetReadyState(server.IsNetworkHost(), &client,
                                                                        server.LobbyInfo().GlobalSettings.MapId,
                                                                        static_cast<int32_t>(*state));
    if (!usable) {
        LobbyCommandText::SendUsage(server, connection, SetReadyStateWord);
        return true;
    }
    client.State = *state;
    // Queues the client's record for a later Tick; the sync below sends the client list at once.
    // The start check comes last, so the new state has been synced before a game can start.
    handlers.RememberClient(client);
    WriteLogLine(Server::LogChannel, fmt::format("The client at {} is now {}.", connection.EndPoint.ToString(), text));
    server.SyncLobbyClients();
    LobbyRequestHandlers::StartWhenAllReady(server);
    return true;
}

// A client that is not admin is not turned away here: its missing right goes into the check as
// allow, and the status that comes back decides which refusal it is sent.
bool LobbyCommand::StartGame(LobbyRequestHandlers&, Server& server, ServerConnection& connection, SessionClient& client,
                             std::string_view) {
    std::lock_guard lock(server.LobbyLock());
    const StartCheckResult status = LobbyRequestHandlers::CheckStartConditions(server, 1, client.IsAdmin);
    if (status.IsOk())
        server.StartGame();
    else
        LobbyRequestHandlers::ReportStartRefusal(server, connection, status);
    return true;
}

// The tests run in a fixed order: readable request, admin, same map, start conditions. The first
// that fails decides the reply. Refusals after parsing repeat the request's name and number, so
// the asker can match them to its request. A successful start sends no reply from here.
bool LobbyCommand::StartGameForMap(LobbyRequestHandlers&, Server& server, ServerConnection& connection,
                                   SessionClient& client, std::string_view text) {
    std::lock_guard lock(server.LobbyLock());
    const std::optional<RequestKey> request = RequestKey::TryParse(text);
    if (!request) {
        LobbyCommandText::SendUsage(server, connection, StartGameForMapWord);
        return true;
    }
    if (!client.IsAdmin) {
        SendStartReply(server, connection, StartCheckReport(1, -1, 0, -1, request->Name(), request->Number()));
        return true;
    }
    // MapId is optional, and an unset one equals no name, so a lobby without a map gives the wrong
    // map reply as well.
    if (request->Name() != server.LobbyInfo().GlobalSettings.MapId) {
        SendStartReply(server, connection,
                       StartCheckReport(static_cast<int32_t>(StartCheckCode::WrongMap), -1, 0, -1, request->Name(),
                                        request->Number()));
        return true;
    }
    const StartCheckResult status = LobbyRequestHandlers::CheckStartConditions(server, 0, true);
    if (status.IsOk()) {
        server.StartGame();
        return true;
    }
    // Both the try block and the handler fill the report, so it holds a value when it is sent. An
    // exception other than ArgumentError leaves the method without a reply.
    std::optional<StartCheckReport> report;
    try {
        report = status.ToReport(request->Name(), request->Number());
    } catch (const ArgumentError&) {
        // The client's status does not go with the code (a client that has
        // the map but is not ready): the reply names no client.
        report = StartCheckReport(status.Code, -1, 0, -1, request->Name(), request->Number());
    }
    SendStartReply(server, connection, *report);
    return true;
}

} // namespace Veltor::Common
