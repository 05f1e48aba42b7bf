#pragma once

// The lobby's text commands: a command word, one blank, then the
// arguments separated by single blanks (client indices and numbers in
// invariant decimal digits). The lobby panels send these words and the
// host's LobbyRequestHandlers run them, so both ends take them from here.
// Each handler runs under the lobby lock and answers whether the command
// was handled; a refusal is answered with a message, a log line or nothing,
// and leaves the lobby as it was.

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
    static constexpr std::string_view SetReadyStateWord = "state";
    // A client's map status: "MapStatus <map id> <kind> <percent>", the
    // text form of ProgressStatus.
    static constexpr std::string_view StatusReportWord = "MapStatus";
    static constexpr std::string_view StartGameWord = "startgame";
    static constexpr std::string_view StartGameForMapWord = "startgame_map";
    static constexpr std::string_view TakeSlotWord = "slot";
    static constexpr std::string_view CloseSlotWord = "slot_close";
    static constexpr std::string_view OpenSlotWord = "slot_open";
    static constexpr std::string_view PutBotInSlotWord = "slot_bot";
    static constexpr std::string_view ChangeMapWord = "map";
    static constexpr std::string_view SetOptionWord = "option";
    static constexpr std::string_view ResetOptionsWord = "reset_options";
    static constexpr std::string_view AssignTeamsWord = "assignteams";
    static constexpr std::string_view KickWord = "kick";
    static constexpr std::string_view VoteKickWord = "vote_kick";
    static constexpr std::string_view TransferAdminWord = "make_admin";
    static constexpr std::string_view RenameWord = "name";
    static constexpr std::string_view SetFactionWord = "faction";
    static constexpr std::string_view SetTeamWord = "team";
    static constexpr std::string_view SetHandicapWord = "handicap";
    static constexpr std::string_view ClearSpawnPointWord = "clear_spawn";
    static constexpr std::string_view SetSpawnPointWord = "spawn";
    static constexpr std::string_view SetColourWord = "colour";
    static constexpr std::string_view ReplaceSessionWord = "sync_lobby";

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
