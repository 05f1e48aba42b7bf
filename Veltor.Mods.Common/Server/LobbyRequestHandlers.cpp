/*
 * Turns a client's command text into a call of the matching LobbyCommand handler. The constructor
 * fills the table of words; InterpretCommand takes the lobby lock, asks CheckCommandAllowed, cuts
 * off the first word and passes the rest to the handler. The lock is taken again in the checks and
 * in handlers such as ChangeMap, so it must be recursive. The remaining functions are helpers for
 * slot checks, map rules and elapsed time.
 */
#include "Veltor.Mods.Common/Server/LobbyRequestHandlers.h"

#include "Veltor.Game/DataTree/MessageArgument.h"
#include "Veltor.Game/Hosting/LobbyMapRules.h"
#include "Veltor.Game/Hosting/Server.h"
#include "Veltor.Game/Hosting/ServerConnection.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Server/LobbyCommandText.h"

#include <mutex>

namespace Veltor::Common {

LobbyRequestHandlers::LobbyRequestHandlers() {
    using C = LobbyCommand;
    // A command needs a row here to be reachable; InterpretCommand returns false for words that
    // are not in the table.
    const std::pair<std::string_view, LobbyCommand::Handler> commands[] = {
        {C::SetReadyStateWord, &C::SetReadyState},
        {C::StatusReportWord, &C::StatusReport},
        {C::StartGameWord, &C::StartGame},
        {C::StartGameForMapWord, &C::StartGameForMap},
        {C::TakeSlotWord, &C::TakeSlot},
        {C::CloseSlotWord, &C::CloseSlot},
        {C::OpenSlotWord, &C::OpenSlot},
        {C::PutBotInSlotWord, &C::PutBotInSlot},
        {C::ChangeMapWord, &C::ChangeMap},
        {C::SetOptionWord, &C::SetOption},
        {C::ResetOptionsWord, &C::ResetOptions},
        {C::AssignTeamsWord, &C::AssignTeams},
        {C::KickWord, &C::Kick},
        {C::VoteKickWord, &C::VoteKick},
        {C::TransferAdminWord, &C::TransferAdmin},
        {C::RenameWord, &C::Rename},
        {C::SetFactionWord, &C::SetFaction},
        {C::SetTeamWord, &C::SetTeam},
        {C::SetHandicapWord, &C::SetHandicap},
        {C::ClearSpawnPointWord, &C::ClearSpawnPoint},
        {C::SetSpawnPointWord, &C::SetSpawnPoint},
        {C::SetColourWord, &C::SetColour},
        {C::ReplaceSessionWord, &C::ReplaceSession},
        {C::AllowSpectatorsWord, &C::AllowSpectators},
        {C::MoveToSpectatorsWord, &C::MoveToSpectators},
    };
    for (const auto& [word, handler] : commands) commandTable_.Add(std::string(word), handler);
}

// False means that the text was not handled: connection or client is null, the command is not
// allowed now, or the word is unknown. Otherwise the handler's own result is returned.
bool LobbyRequestHandlers::InterpretCommand(Server& server, ServerConnection* connection, SessionClient* client,
                                            std::string_view text) {
    if (connection == nullptr || client == nullptr) return false;
    std::lock_guard lock(server.LobbyLock());
    // Called for its side effect: the first call fixes clockStart_, from which later times are
    // measured.
    ElapsedMilliseconds(server);
    // Runs before the word is looked up, so during a game or while ready even an unknown command
    // gets the refusal message.
    if (!CheckCommandAllowed(server, *connection, *client, text)) return false;
    const std::size_t blank = text.find(' ');
    const std::string_view word = text.substr(0, blank);
    // Only the first blank is cut: "word a b" gives the arguments "a b". A text without a blank is
    // all word and has empty arguments.
    const std::string_view arguments = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
    const LobbyCommand::Handler* handler = commandTable_.Find(word);
    if (handler == nullptr) return false;
    return (*handler)(*this, server, *connection, *client, arguments);
}

bool LobbyRequestHandlers::CheckCommandAllowed(Server& server, ServerConnection& connection,
                                               const SessionClient& client, std::string_view text) {
    std::lock_guard lock(server.LobbyLock());
    // Must come first: kick and vote kick stay usable during a game and by a ready client, both of
    // which the tests below refuse.
    if (text.starts_with(KickPrefix) || text.starts_with(VoteKickPrefix)) return true;
    if (server.State() == Server::PlayingState) {
        const MessageArgument arguments[] = {CommandArgument, text};
        server.SendMessageTo(connection, UnavailableInGameKey, arguments);
        return false;
    }
    if (client.IsReady() && !IsAllowedWhileReady(FirstWord(text))) {
        server.SendMessageTo(connection, NotWhileReadyKey);
        return false;
    }
    return true;
}

// An unknown slot is only logged and the sender gets no message, while a missing admin right is
// answered. The slot is tested first, so a non-admin who names an unknown slot gets no answer
// either.
bool LobbyRequestHandlers::ValidateSlotRequest(Server& server, ServerConnection& connection,
                                               const SessionClient& client, std::string_view slotKey,
                                               bool adminRequired) {
    std::lock_guard lock(server.LobbyLock());
    if (!server.LobbyInfo().Slots.Contains(slotKey)) {
        LobbyCommandText::LogPeerText("A lobby command named no slot: ", slotKey);
        return false;
    }
    if (adminRequired && !client.IsAdmin) {
        server.SendMessageTo(connection, SlotAdminOnlyKey);
        return false;
    }
    return true;
}

// Without a blank, find gives npos and substr returns the whole text.
std::string_view LobbyRequestHandlers::FirstWord(std::string_view text) noexcept {
    return text.substr(0, text.find(' '));
}

// The ready-state command has to be among these, or a ready client could not use it to change that
// state again.
bool LobbyRequestHandlers::IsAllowedWhileReady(std::string_view word) noexcept {
    return word == LobbyCommand::SetReadyStateWord || word == LobbyCommand::StartGameWord ||
           word == LobbyCommand::StartGameForMapWord || word == LobbyCommand::StatusReportWord;
}

// Null if no map is selected or the content has no rules function, and the function's own result
// may be null too, so callers test it before use.
std::shared_ptr<const LobbyMapRules> LobbyRequestHandlers::MapRulesOf(Server& server) {
    const std::optional<std::string>& mapId = server.LobbyInfo().GlobalSettings.MapId;
    if (!mapId || !server.Content().LobbyRulesOf) return nullptr;
    return server.Content().LobbyRulesOf(*mapId);
}

// The first call returns 0. If the clock then read 5000, a call at 7500 returns 2500.
int64_t LobbyRequestHandlers::ElapsedMilliseconds(const Server& server) {
    const int64_t now = server.Clock().NowMilliseconds();
    if (!clockStart_) clockStart_ = now;
    return now - *clockStart_;
}

const TypeInfo& LobbyRequestHandlers::StaticType() {
    // Built once, on the first call, and shared by later ones; the language makes this
    // initialization thread-safe.
    static const TypeInfo& info = TypeInfo::Describe<LobbyRequestHandlers>("LobbyRequestHandlers")
                                      .Interface<LobbyCommandHook>()
                                      .Interface<HostTickHook>()
                                      .Interface<HostStartedHook>()
                                      .Interface<ClientJoinedHook>()
                                      .Interface<HostEmptiedHook>()
                                      .Interface<HostShutdownHook>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
