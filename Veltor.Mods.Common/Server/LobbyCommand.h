#pragma once

// The lobby's text commands: a command word, one blank, then the
// arguments separated by single blanks (client indices and numbers in
// invariant decimal digits). The host's LobbyRequestHandlers run them; the
// words are LobbyCommandNames', which the lobby panels send.
// Each handler runs under the lobby lock and answers whether the command
// was handled; a refusal is answered with a message, a log line or nothing,
// and leaves the lobby as it was.

#include "Veltor.Game/Network/Commands/LobbyCommandNames.h"

#include <cstdint>
#include <string_view>

namespace Veltor {
class Server;
class ServerConnection;
class SessionClient;
}

namespace Veltor::Common {

class LobbyRequestHandlers;

class LobbyCommand {
public:
    static constexpr std::string_view SetReadyStateWord = LobbyCommandNames::SetReadyState;
    // A client's map status: "MapStatus <map id> <kind> <percent>", the
    // text form of ProgressStatus.
    static constexpr std::string_view StatusReportWord = LobbyCommandNames::StatusReport;
    static constexpr std::string_view StartGameWord = LobbyCommandNames::StartGame;
    static constexpr std::string_view StartGameForMapWord = LobbyCommandNames::StartGameForMap;
    static constexpr std::string_view TakeSlotWord = LobbyCommandNames::TakeSlot;
    static constexpr std::string_view CloseSlotWord = LobbyCommandNames::CloseSlot;
    static constexpr std::string_view OpenSlotWord = LobbyCommandNames::OpenSlot;
    static constexpr std::string_view PutBotInSlotWord = LobbyCommandNames::PutBotInSlot;
    static constexpr std::string_view ChangeMapWord = LobbyCommandNames::ChangeMap;
    static constexpr std::string_view SetOptionWord = LobbyCommandNames::SetOption;
    static constexpr std::string_view ResetOptionsWord = LobbyCommandNames::ResetOptions;
    static constexpr std::string_view AssignTeamsWord = LobbyCommandNames::AssignTeams;
    static constexpr std::string_view KickWord = LobbyCommandNames::Kick;
    static constexpr std::string_view VoteKickWord = LobbyCommandNames::VoteKick;
    static constexpr std::string_view TransferAdminWord = LobbyCommandNames::TransferAdmin;
    static constexpr std::string_view RenameWord = LobbyCommandNames::Rename;
    static constexpr std::string_view SetFactionWord = LobbyCommandNames::SetFaction;
    static constexpr std::string_view SetTeamWord = LobbyCommandNames::SetTeam;
    static constexpr std::string_view SetHandicapWord = LobbyCommandNames::SetHandicap;
    static constexpr std::string_view ClearSpawnPointWord = LobbyCommandNames::ClearSpawnPoint;
    static constexpr std::string_view SetSpawnPointWord = LobbyCommandNames::SetSpawnPoint;
    static constexpr std::string_view SetColourWord = LobbyCommandNames::SetColour;
    static constexpr std::string_view ReplaceSessionWord = LobbyCommandNames::ReplaceSession;
    static constexpr std::string_view AllowSpectatorsWord = LobbyCommandNames::AllowSpectators;
    static constexpr std::string_view MoveToSpectatorsWord = LobbyCommandNames::MoveToSpectators;

    // (handlers, server, connection, sender, argument text) -> handled.
    using Handler = bool (*)(LobbyRequestHandlers& handlers, Server& server, ServerConnection& connection,
                             SessionClient& client, std::string_view text);

    // Ready state and game start.
    static bool SetReadyState(LobbyRequestHandlers& handlers, Server& server, ServerConnection& connection,
                              SessionClient& client, std::string_view text);
    static bool StatusReport(LobbyRequestHandlers& handlers, Server& server, ServerConnection& connection,
                             SessionClient& client, std::string_view text);
    static bool StartGame(LobbyRequestHandlers& handlers, Server& server, ServerConnection& connection,
                          SessionClient& client, std::string_view text);
    static bool StartGameForMap(LobbyRequestHandlers& handlers, Server& server, ServerConnection& connection,
                                SessionClient& client, std::string_view text);

    // Slots and bots.
    static bool TakeSlot(LobbyRequestHandlers& handlers, Server& server, ServerConnection& connection,
                         SessionClient& client, std::string_view text);
    static bool CloseSlot(LobbyRequestHandlers& handlers, Server& server, ServerConnection& connection,
                          SessionClient& client, std::string_view text);
    static bool OpenSlot(LobbyRequestHandlers& handlers, Server& server, ServerConnection& connection,
                         SessionClient& client, std::string_view text);
    static bool PutBotInSlot(LobbyRequestHandlers& handlers, Server& server, ServerConnection& connection,
                             SessionClient& client, std::string_view text);

    // The map.
    static bool ChangeMap(LobbyRequestHandlers& handlers, Server& server, ServerConnection& connection,
                          SessionClient& client, std::string_view text);

    // The admin's commands on the lobby as a whole and on other clients
    // (the vote is anyone's). Every path answers true.
    static bool AssignTeams(LobbyRequestHandlers& handlers, Server& server, ServerConnection& connection,
                            SessionClient& client, std::string_view text);
    static bool Kick(LobbyRequestHandlers& handlers, Server& server, ServerConnection& connection,
                     SessionClient& client, std::string_view text);
    static bool VoteKick(LobbyRequestHandlers& handlers, Server& server, ServerConnection& connection,
                         SessionClient& client, std::string_view text);
    static bool TransferAdmin(LobbyRequestHandlers& handlers, Server& server, ServerConnection& connection,
                              SessionClient& client, std::string_view text);
    static bool ReplaceSession(LobbyRequestHandlers& handlers, Server& server, ServerConnection& connection,
                               SessionClient& client, std::string_view text);
    // Whether clients without a slot may join: "true" or "false" (any
    // letter case). Clients already without a slot stay.
    static bool AllowSpectators(LobbyRequestHandlers& handlers, Server& server, ServerConnection& connection,
                                SessionClient& client, std::string_view text);
    // A human client by index leaves its slot and watches, while
    // spectators are allowed.
    static bool MoveToSpectators(LobbyRequestHandlers& handlers, Server& server, ServerConnection& connection,
                                 SessionClient& client, std::string_view text);

    // Options.
    static bool SetOption(LobbyRequestHandlers& handlers, Server& server, ServerConnection& connection,
                          SessionClient& client, std::string_view text);
    static bool ResetOptions(LobbyRequestHandlers& handlers, Server& server, ServerConnection& connection,
                             SessionClient& client, std::string_view text);

    // A client's own settings; the admin may change those of others.
    static bool Rename(LobbyRequestHandlers& handlers, Server& server, ServerConnection& connection,
                       SessionClient& client, std::string_view text);
    static bool SetFaction(LobbyRequestHandlers& handlers, Server& server, ServerConnection& connection,
                           SessionClient& client, std::string_view text);
    static bool SetTeam(LobbyRequestHandlers& handlers, Server& server, ServerConnection& connection,
                        SessionClient& client, std::string_view text);
    static bool SetHandicap(LobbyRequestHandlers& handlers, Server& server, ServerConnection& connection,
                            SessionClient& client, std::string_view text);
    static bool ClearSpawnPoint(LobbyRequestHandlers& handlers, Server& server, ServerConnection& connection,
                                SessionClient& client, std::string_view text);
    static bool SetSpawnPoint(LobbyRequestHandlers& handlers, Server& server, ServerConnection& connection,
                              SessionClient& client, std::string_view text);
    static bool SetColour(LobbyRequestHandlers& handlers, Server& server, ServerConnection& connection,
                          SessionClient& client, std::string_view text);
};

} // namespace Veltor::Common
