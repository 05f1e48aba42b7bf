// The commands that clients address to the host: the handshake, lobby
// texts, chat, immediate texts, and the saving and loading of a game.

#include "Veltor.Game/Hosting/Server.h"

#include "Veltor.Game/Content/SourceReference.h"
#include "Veltor.Game/Content/StorageKey.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/MessageArgument.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Hosting/CommandStreamRecorder.h"
#include "Veltor.Game/Hosting/HostHooks.h"
#include "Veltor.Game/Hosting/ServerConnection.h"
#include "Veltor.Game/Network/Commands/CommandRecordWriter.h"
#include "Veltor.Game/Network/Commands/EngineCommandNames.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Crypto/RandomGuid.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/InvariantText.h"
#include "Veltor.Game/Support/Logging/LogText.h"
#include "Veltor.Game/Support/Logging/Logging.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <system_error>

namespace Veltor {

// Holds the lobby lock for the whole command, so the snapshot, the command and a possible rollback
// see no change from another thread. The lock is re-entrant, so the methods called from here may
// take it again.
void Server::InterpretClientCommand(ServerConnection& connection, const CommandRecord& command) {
    std::lock_guard lock(lobbyLock_);
    const std::string& name = command.Name();
    const std::string text = command.TargetText().value_or(std::string());
    // Until the handshake has validated the connection, the handshake response is the one command
    // it may send. Any other name costs it the connection, and nothing reaches the dispatch below.
    if (!connection.Validated) {
        if (name == EngineCommandNames::HandshakeResponse) {
            ValidateHandshake(connection, text, name);
        } else {
            WriteLogLine(LogChannel, fmt::format("{} sent {} before its handshake; dropped.",
                                                 connection.EndPoint.ToString(), name));
            DropClient(connection);
        }
        return;
    }
    // A peer's command never unwinds the host: one that fails is refused,
    // logged with its sender, and the lobby stays as it was before it.
    const SessionInfo before = lobbyInfo_;
    // Compared again after a failure: 4 connections before and 3 after keeps the lobby as the
    // command left it, while 4 and 4 lets the snapshot come back.
    const std::size_t openBefore = connections_.size();
    try {
        InterpretValidatedCommand(connection, command, text);
    } catch (const std::exception& error) {
        const SessionClient* client = lobbyInfo_.ClientWithIndex(connection.Id);
        WriteLogLine(LogChannel,
                     fmt::format("The command {} '{}' of {} (client {}{}) failed and was refused: {}", name,
                                 EscapeForLog(text), connection.EndPoint.ToString(), connection.Id,
                                 client != nullptr && client->Name ? fmt::format(", {}", *client->Name) : "",
                                 EscapeForLog(error.what())));
        // A command that dropped a connection before it failed changed the
        // lobby on purpose; otherwise what it changed is undone, and the
        // clients see the lobby as it stands.
        if (connections_.size() == openBefore && lobbyInfo_.Serialize() != before.Serialize()) {
            lobbyInfo_ = before;
            SyncLobbyInfo();
        }
    }
}

// Picks the action by command name. A name that matches no branch is ignored without a reply.
// Errors are left to escape on purpose, because InterpretClientCommand catches them, logs the
// sender and restores the lobby.
void Server::InterpretValidatedCommand(ServerConnection& connection, const CommandRecord& command,
                                       const std::string& text) {
    const std::string& name = command.Name();
    if (name == CommandRecord::LobbyCommandName) {
        if (!InterpretCommand(connection, text)) {
            WriteLogLine(LogChannel,
                         fmt::format("No extension understood the lobby command '{}'.", EscapeForLog(text)));
            const MessageArgument arguments[] = {"command", text};
            SendMessageTo(connection, UnknownCommandKey, arguments);
        }
    } else if (name == EngineCommandNames::Chat) {
        // This test comes before the relay and the console line, so a message over the limit
        // appears in neither. Hosts of other types are not limited.
        if (IsNetworkHost() && chatFloodLimiter_.IsAtLimit(connection)) return;
        DispatchFrameToClients(connection, 0, CommandRecordWriter::Write(command));
        if (type_ == DedicatedType) {
            const SessionClient* client = ClientOf(&connection);
            WriteConsoleLine(
                fmt::format("{}: {}", client != nullptr ? client->Name.value_or(std::string()) : "?", text));
        }
    } else if (name == ImmediateTextName) {
        // An immediate text only has a place in a running recording; without one it is dropped
        // silently.
        if (!gameSave_) return;
        const std::vector<TextEntry> entries = ParseTextString(text, SharedText(name), true);
        // The throw also guards the front() calls below, which are undefined on an empty vector.
        // Only the first entry is used: its key, read as an integer, is the index and its node the
        // data, so a key of 3 stores that node under 3.
        if (entries.empty()) throw FormatError("An immediate text without an entry was sent.");
        gameSave_->SetImmediateText(InvariantText::ParseInt32(entries.front().Key().View()), entries.front().Node());
    } else if (name == SaveGameName) {
        const SessionClient* client = ClientOf(&connection);
        if (!gameSave_ || client == nullptr || !client->IsAdmin) return;
        // The broadcast repeats the client's own text as the save name. That is sound only because
        // TrySaveGame raises for a name it does not accept, which ends the command before anything
        // is announced.
        if (TrySaveGame(SaveDirectory(), text, *gameSave_))
            BroadcastCommand(CommandRecord::CreateNamed(std::string(GameSavedName), true, text));
    } else if (name == LoadGameName) {
        const SessionClient* client = ClientOf(&connection);
        // Loading replaces the slots and clients, so it is limited to the lobby: state 1 passes,
        // while 2 (playing) and 3 (stopping) return here.
        if (type_ == DedicatedType || State() >= PlayingState || client == nullptr || !client->IsAdmin) return;
        std::unique_ptr<CommandStreamRecorder> save;
        int32_t code = 0;
        std::vector<SessionClient> merged;
        int32_t nextId = nextConnectionId_;
        // The save, the merged clients and the next index are built in locals first. A failed load
        // or merge therefore returns with the lobby, the current recording and the index counter
        // unchanged.
        if (!TryLoadGame(SaveDirectory(), text, content_.ContentKey, save, code)) return;
        if (!MergeLoadedClients(*save, lobbyInfo_.Clients, nextConnectionId_, merged, nextId)) return;
        lobbyInfo_.GlobalSettings = *save->GlobalSettings;
        lobbyInfo_.Slots = save->Slots;
        lobbyInfo_.Clients = std::move(merged);
        // The merged bots have used up indexes, so the counter must move past them, or the next
        // connection would share an index with a bot.
        nextConnectionId_ = nextId;
        gameSave_ = std::move(save);
        SyncLobbyInfo();
        SyncLobbyClients();
    }
}

bool Server::InterpretCommand(ServerConnection& connection, std::string_view text) {
    SessionClient* client = ClientOf(&connection);
    // Hooks are asked in turn and the first that returns true ends the search, so their order
    // decides when two know the same text. A hook must cope with a null client.
    for (LobbyCommandHook* hook : extensions_.All<LobbyCommandHook>())
        if (hook->InterpretLobbyCommand(*this, connection, client, text)) return true;
    return false;
}

std::filesystem::path Server::SaveDirectory() const {
    const auto view = [](const std::optional<std::string>& text) {
        return text ? std::optional<std::string_view>(*text) : std::nullopt;
    };
    return SaveDirectoryFor(content_.SupportDirectory, view(content_.ContentId), view(content_.ContentVersion),
                            content_.ContentKey);
}

std::filesystem::path Server::SaveDirectoryFor(const std::filesystem::path& supportDirectory,
                                               std::optional<std::string_view> contentId,
                                               std::optional<std::string_view> contentVersion,
                                               const StorageKey& contentKey) {
    const auto orDefault = [](std::optional<std::string_view> text, std::string_view fallback) {
        return text && !text->empty() ? *text : fallback;
    };
    return StorageKey::CombinePathA(supportDirectory.string(), orDefault(contentId, "content"),
                                    orDefault(contentVersion, "version"), contentKey);
}

std::string Server::ValidateSaveName(std::string_view name) {
    // A colon can name a drive or an alternate stream on Windows, and a NUL would cut the name
    // short in system calls, so both are refused besides what the file name check rejects.
    if (!StorageKey::IsValidFileName(name) || name.find(':') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
        throw ArgumentError(fmt::format("'{}' cannot name a saved game.", name), "name");
    return std::string(name);
}

bool Server::IsSaveComplete(const CommandStreamRecorder& save) {
    // The sync payload must have exactly the expected length; a shorter or longer one makes the
    // recording unfit to save.
    return save.GlobalSettings.has_value() &&
           save.LastSyncPayload().size() == static_cast<std::size_t>(CommandStreamRecorder::SyncPayloadLength);
}

bool Server::TrySaveGame(const std::filesystem::path& directory, std::string_view name,
                         const CommandStreamRecorder& save) {
    // Stands outside the try block, so a bad name raises to the caller, whereas an incomplete
    // recording or a file error returns false.
    const std::string checked = ValidateSaveName(name);
    if (!IsSaveComplete(save)) return false;
    std::filesystem::path temporary;
    try {
        std::filesystem::create_directories(directory);
        const std::filesystem::path target = directory / checked;
        // The name is one file name, so the target lies in the directory
        // itself; check it all the same before anything is written.
        if (target.parent_path() != directory) return false;
        // Written beside the target and renamed only once complete, so a failed write leaves an
        // older save of the same name intact. Staying in one directory keeps the rename within one
        // file system, and the random part keeps temporary names apart.
        temporary = directory / fmt::format(".save-{}.tmp", NewRandomGuidText());
        save.Save(temporary);
        std::filesystem::rename(temporary, target);
        return true;
    } catch (const IoError& error) {
        WriteLogLine(LogChannel, fmt::format("Saving the game failed: {}", error.what()));
    } catch (const std::filesystem::filesystem_error& error) {
        WriteLogLine(LogChannel, fmt::format("Saving the game failed: {}", error.what()));
    }
    std::error_code ignored;
    // The path is still empty if the failure came before it was chosen. The error_code overload
    // keeps a failed cleanup from raising.
    if (!temporary.empty()) std::filesystem::remove(temporary, ignored);
    return false;
}

bool Server::TryLoadGame(const std::filesystem::path& directory, std::string_view name, const StorageKey& key,
                         std::unique_ptr<CommandStreamRecorder>& save, int32_t& code) {
    // Cleared first, so that save is non-null exactly when the method returns true.
    save.reset();
    try {
        auto loaded =
            std::make_unique<CommandStreamRecorder>(CommandStreamRecorder::Load(directory / ValidateSaveName(name)));
        // A nonzero result means the save does not match this content key; it is handed out as the
        // code and the loaded recording is discarded.
        code = loaded->CompareContentKey(key);
        if (code != 0) return false;
        save = std::move(loaded);
        return true;
    } catch (const Error& error) {
        WriteLogLine(LogChannel, fmt::format("Loading the saved game failed: {}", error.what()));
    }
    code = 2;
    return false;
}

// Builds the client list for a loaded game: the humans present now, without slots, followed by the
// saved bots under new indexes. Every refusal leaves merged empty and newNextId equal to nextId.
// The merged vector must not be the clients vector itself, since it is cleared before clients is
// read.
bool Server::MergeLoadedClients(const CommandStreamRecorder& loaded, const std::vector<SessionClient>& clients,
                                int32_t nextId, std::vector<SessionClient>& merged, int32_t& newNextId) {
    newNextId = nextId;
    merged.clear();
    if (loaded.Slots.Empty()) return false;
    const SessionClient* admin = nullptr;
    int32_t admins = 0;
    int32_t humans = 0;
    for (const SessionClient& client : clients) {
        if (client.IsBot()) continue;
        ++humans;
        if (client.IsAdmin) {
            ++admins;
            admin = &client;
        }
    }
    // Exactly one human admin is required, which also guarantees that admin is not null when the
    // bots are given their controller below.
    if (admins != 1) return false;
    int32_t savedHumans = 0;
    for (const auto& [key, state] : loaded.SavedClients) {
        // Each saved client must name the slot it is filed under, and that slot must exist in the
        // save: an entry under key A whose slot says B rejects the whole load.
        if (!state.Slot || state.Slot->empty() || *state.Slot != key || !loaded.Slots.Contains(key)) return false;
        if (state.Bot && !StorageKey::IsValidFileName(*state.Bot)) return false;
        if (!state.Bot) ++savedHumans;
    }
    // Two saved humans need at least two present; with three, the extra one stays in the list.
    if (humans < savedHumans) return false;
    std::set<int32_t> seen;
    std::vector<SessionClient> result;
    for (const SessionClient& client : clients) {
        // Bots of the current lobby are left out, and of several humans with the same index the
        // first is kept.
        if (client.IsBot() || !seen.insert(client.Index).second) continue;
        SessionClient copy = client;
        // The saved slots replace the lobby's, so an old slot name might no longer exist.
        copy.Slot.reset();
        result.push_back(std::move(copy));
    }
    int32_t id = nextId;
    for (const auto& [key, state] : loaded.SavedClients) {
        if (!state.Bot) continue;
        // Index 0 belongs to the host and the increment must not overflow. With nextId 5 and two
        // saved bots, they get 5 and 6, and newNextId becomes 7.
        if (id <= 0 || id == INT32_MAX) return false;
        SessionClient bot;
        bot.Index = id++;
        bot.State = static_cast<ClientState>(0);
        bot.StatusB = -1;
        bot.BotControllerIndex = admin->Index;
        state.ApplyTo(bot);
        // Set after ApplyTo, so that no saved state can make a bot an admin.
        bot.IsAdmin = false;
        result.push_back(std::move(bot));
    }
    // The outputs are written only here, once no check can fail any more.
    merged = std::move(result);
    newNextId = id;
    return true;
}

} // namespace Veltor
