#pragma once

// The command words of the lobby's text commands: a word, one blank, then
// the arguments separated by single blanks (client indices and numbers in
// invariant decimal digits). The lobby panels of every client send them and
// the host's lobby request handlers run them, so both ends take them from
// here. The prefixes are a word and its blank, as the panels put them in
// front of the arguments.

#include <string_view>

namespace Veltor {

struct LobbyCommandNames {
    static constexpr std::string_view SetReadyState = "state";
    static constexpr std::string_view StatusReport = "MapStatus";
    static constexpr std::string_view StartGame = "startgame";
    static constexpr std::string_view StartGameForMap = "startgame_map";
    static constexpr std::string_view TakeSlot = "slot";
    static constexpr std::string_view CloseSlot = "slot_close";
    static constexpr std::string_view OpenSlot = "slot_open";
    static constexpr std::string_view PutBotInSlot = "slot_bot";
    static constexpr std::string_view ChangeMap = "map";
    static constexpr std::string_view SetOption = "option";
    static constexpr std::string_view ResetOptions = "reset_options";
    static constexpr std::string_view AssignTeams = "assignteams";
    static constexpr std::string_view Kick = "kick";
    static constexpr std::string_view VoteKick = "vote_kick";
    static constexpr std::string_view TransferAdmin = "make_admin";
    static constexpr std::string_view Rename = "name";
    static constexpr std::string_view SetFaction = "faction";
    static constexpr std::string_view SetTeam = "team";
    static constexpr std::string_view SetHandicap = "handicap";
    static constexpr std::string_view ClearSpawnPoint = "clear_spawn";
    static constexpr std::string_view SetSpawnPoint = "spawn";
    static constexpr std::string_view SetColour = "colour";
    static constexpr std::string_view ReplaceSession = "sync_lobby";
    static constexpr std::string_view AllowSpectators = "allow_spectators";
    static constexpr std::string_view MoveToSpectators = "move_to_spectators";

    // The two prefixes the host accepts in every state of the session.
    static constexpr std::string_view KickPrefix = "kick ";
    static constexpr std::string_view VoteKickPrefix = "vote_kick ";
    static constexpr std::string_view SetOptionPrefix = "option ";
    // Followed directly by the client state's name ("state Ready").
    static constexpr std::string_view SetReadyStatePrefix = "state ";
    static constexpr std::string_view RenamePrefix = "name ";
    static constexpr std::string_view SetFactionPrefix = "faction ";
    static constexpr std::string_view SetTeamPrefix = "team ";
    static constexpr std::string_view SetHandicapPrefix = "handicap ";
    static constexpr std::string_view SetSpawnPointPrefix = "spawn ";
    static constexpr std::string_view ClearSpawnPointPrefix = "clear_spawn ";
    // Followed directly by the new value as boolean text.
    static constexpr std::string_view AllowSpectatorsPrefix = "allow_spectators ";
};

} // namespace Veltor
