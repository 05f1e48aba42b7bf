/*
 * Turns a command name into an enum value and runs the matching handler, after two checks on who
 * sent it. Dispatch is the entry point: a command that fails a check is dropped before any of its
 * text is parsed. Handlers read their input from the record's target text, usually parsed as
 * data-tree entries, or from its extra data. Three process-wide values are shared between calls:
 * the active vote, the application host and the time-base clock. Handlers that change the lobby's
 * view of the setup tell the host afterwards, if one is installed.
 */
#include "Veltor.Game/Network/Commands/CommandNameDispatcher.h"

#include "Veltor.Game/Content/SourceReference.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Network/Commands/CommandValidator.h"
#include "Veltor.Game/Network/Commands/EngineCommandHost.h"
#include "Veltor.Game/Network/Commands/EngineCommandNames.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/Messages/HandshakeRequest.h"
#include "Veltor.Game/Network/Messages/HandshakeResponse.h"
#include "Veltor.Game/Network/Messages/HostNoticeRecord.h"
#include "Veltor.Game/Network/Messages/ServerMessagePayload.h"
#include "Veltor.Game/Network/Messages/ServerMessageText.h"
#include "Veltor.Game/Network/StartCheck/StartCheckReport.h"
#include "Veltor.Game/Network/Commands/WorldNoticeHandler.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Services/ProgressRecord.h"
#include "Veltor.Game/Session/ConnectionQualityLevel.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Settings/PlayerSettings.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/InvariantText.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Game/Support/Text/TextFormatting.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <fmt/format.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor {

namespace {

using Names = EngineCommandNames;

// Starts out inactive with target 0. Dispatch writes it on vote commands, and SetActiveVote
// replaces it directly.
CommandNameDispatcher::Vote activeVote;
// Stays null until SetHost is called. RequireHost turns a null host into an error, while
// NotifyLobbyChanged just skips the call.
EngineCommandHost* engineHost = nullptr;
const MillisecondClock* timeBaseClock = nullptr;

// The order must match EngineCommandNames::All entry by entry, because Recognise casts the index
// of a name straight to this enum. Ordinary must stay last: its value equals the number of engine
// names and also stands for "not found".
enum class Command {
    Chat,
    HostText,
    GameSetup,
    StartGame,
    Pause,
    WorldNotice,
    HostSetting,
    VoteEnded,
    ServerError,
    VoteStarted,
    LocalizedMessages,
    SavedData,
    SetupSlots,
    SetupClients,
    HandshakeRequest,
    MessageTimeBase,
    HostNotice,
    PasswordError,
    ClientEntryUpdate,
    ClientIndexNotice,
    SetupGlobalSettings,
    MapProgress,
    StartReply,
    MapPool,
    Ordinary,
};

// A linear, exact comparison against the name table. The assertion compares only the counts, so
// adding a name without an enumerator fails to compile, but two entries in a different order would
// compile and run each other's handlers.
Command Recognise(std::string_view name) noexcept {
    static_assert(Names::All.size() == static_cast<std::size_t>(Command::Ordinary));
    for (std::size_t i = 0; i < Names::All.size(); ++i)
        if (Names::All[i] == name) return static_cast<Command>(i);
    return Command::Ordinary;
}

// Commands only the host sends; ignored from anyone else and in replays.
bool IsHostOnly(Command command) noexcept {
    switch (command) {
    case Command::VoteEnded:
    case Command::VoteStarted:
    case Command::MessageTimeBase:
    case Command::HostNotice:
    case Command::StartReply:
    case Command::ClientIndexNotice: return true;
    default: return false;
    }
}

// Commands that change the game setup or the connection's state. The host
// relays every client's frame data, so these are taken only from the host,
// apart from connections where every sender is the local side or a
// recording.
bool NeedsHostOrigin(Command command) noexcept {
    switch (command) {
    case Command::GameSetup:
    case Command::SetupSlots:
    case Command::SetupClients:
    case Command::SetupGlobalSettings:
    case Command::ClientEntryUpdate:
    case Command::StartGame:
    case Command::HostText:
    case Command::LocalizedMessages:
    case Command::HostSetting:
    case Command::ServerError:
    case Command::PasswordError:
    case Command::HandshakeRequest:
    case Command::MapPool:
    // A record names any client, so only the host's records are applied.
    case Command::MapProgress: return true;
    default: return false;
    }
}

// In a replay or on the local echo connection the sender index does not have to be the host's for
// setup commands to be applied.
bool TrustsEverySender(const FrameCommandManager& manager) {
    const FrameConnection& connection = manager.Connection();
    return connection.IsReplay() || connection.IsLocalEcho();
}

// The view points into the record's own string, so it must not outlive the record. A missing text
// and an empty one look the same to callers.
std::string_view TextOf(const CommandRecord& record) noexcept {
    return record.TargetText() ? std::string_view(*record.TargetText()) : std::string_view();
}

std::vector<TextEntry> ParseText(const CommandRecord& record) {
    return ParseTextString(TextOf(record), SharedText(record.Name()), true);
}

// The part of an entry key before its "@", the key word of setup entries.
std::string_view KeyWord(const TextEntry& entry) noexcept {
    // Without an "@", find returns npos and substr then yields the whole key. "Word@4" and "Word"
    // both give "Word".
    std::string_view key = entry.Key().View();
    return key.substr(0, key.find('@'));
}

// For handlers that cannot do their work without the application core. The command name goes into
// the error so that the failing command can be told from the message.
EngineCommandHost& RequireHost(const CommandRecord& record) {
    if (engineHost == nullptr)
        throw InvalidOperationError(
            fmt::format("The command {} needs the application core, and none is installed.", record.Name()));
    return *engineHost;
}

void NotifyLobbyChanged() {
    if (engineHost != nullptr) engineHost->LobbyChanged();
}

// The number that groups clients into teams (0: no team).
int32_t TeamOf(const SessionClient& client) noexcept { return client.SlotValueB; }

// Outcome 0 counts as still playing. A client without a playable participant, or a null world,
// gives false, so team chat is not shown in the lobby.
bool IsStillPlaying(const SimulationWorld* world, const SessionClient& client) {
    const ParticipantObject* participant = CommandNameDispatcher::ParticipantOfClient(world, client);
    return participant != nullptr && participant->Outcome() == 0;
}

// Builds a label that depends on the audience, or returns without output when the local viewer
// should not see the line. The filtering happens here on the receiving side: the record has
// already arrived by then.
void RunChat(FrameCommandManager& manager, SimulationWorld* world, int32_t client, const CommandRecord& record) {
    SessionInfo& setup = manager.GameSetup();
    const SessionClient* sender = setup.ClientWithIndex(client);
    if (sender == nullptr) return;
    // Counted in UTF-16 code units like every peer, and cut on a code point.
    std::string_view text = TruncateToUtf16Length(TextOf(record), CommandNameDispatcher::MaxChatLength);
    std::string name = sender->Name.value_or(std::string());
    const SessionClient* local = manager.LocalClient();
    const bool replay = CommandNameDispatcher::IsReplay(world);
    const ParticipantObject* senderParticipant = CommandNameDispatcher::ParticipantOfClient(world, *sender);
    const uint32_t audience = record.ExtraData();

    std::string label;
    if (audience == CommandNameDispatcher::EveryoneAudience) {
        label = name;
        // Observer and defeated exclude each other, but the ally mark can follow either. A
        // defeated sender "Ann" on the local client's team 1 is labelled "Ann (Defeated) (Ally)".
        if (sender->IsObserver())
            label += CommandNameDispatcher::ObserverMark;
        else if (senderParticipant != nullptr && senderParticipant->Outcome() == 2)
            label += CommandNameDispatcher::DefeatedMark;
        // Team 0 means no team, so two clients that both have 0 are not allies. The sender's own
        // lines get no ally mark either.
        if (local != nullptr && sender->Index != local->Index && TeamOf(*sender) > 0 &&
            TeamOf(*sender) == TeamOf(*local))
            label += CommandNameDispatcher::AllyMark;
    } else if (audience == CommandNameDispatcher::SpectatorAudience) {
        const ParticipantObject* localParticipant = world != nullptr ? world->LocalParticipant() : nullptr;
        // A viewer sees spectator chat in a replay, as an observer, or once the local participant
        // has any outcome other than 0. The sender must be a spectator too, so a client still
        // playing cannot put lines into this channel.
        const bool viewerSeesAll = replay || (local != nullptr && local->IsObserver()) ||
                                   (localParticipant != nullptr && localParticipant->Outcome() != 0);
        const bool senderSpectates =
            sender->IsObserver() || (senderParticipant != nullptr && senderParticipant->Outcome() != 0);
        if (!viewerSeesAll || !senderSpectates) return;
        label = fmt::format(fmt::runtime(CommandNameDispatcher::SpectatorLabelFormat), name);
    } else {
        // The values for everyone (0) and for spectators (0xFFFFFFFF) were taken by the branches
        // above, so the team here is neither 0 nor -1. An audience of 2 means team 2, and the line
        // is dropped unless the sender belongs to it and is still playing.
        const int32_t team = static_cast<int32_t>(audience);
        if (TeamOf(*sender) != team || !IsStillPlaying(world, *sender)) return;
        const bool localInTeam = local != nullptr && TeamOf(*local) == team && IsStillPlaying(world, *local);
        if (!localInTeam && !replay) return;
        // A replay viewer may follow several teams, so the number is shown. For "Ann" in team 2
        // the replay label is "[Team 2] Ann", while a teammate in a live game sees "[Team] Ann".
        label = replay ? fmt::format(fmt::runtime(CommandNameDispatcher::ReplayTeamLabelFormat), name, team)
                       : fmt::format(fmt::runtime(CommandNameDispatcher::TeamLabelFormat), name);
    }
    NotificationLog::AddClientMessage(client, label, text, ArgbColor(static_cast<uint32_t>(sender->AssignedValue)),
                                      std::nullopt);
}

// Checks the map first, then passes any resume frames to the manager, and starts the game last.
// The order matters: a map problem leaves before a frame number is changed, and the frames are in
// place when the host starts the map.
void RunGameStart(FrameCommandManager& manager, const CommandRecord& record) {
    const std::optional<std::string>& mapId = manager.GameSetup().GlobalSettings.MapId;
    std::optional<FrameCommandManager::MapLocalState> map;
    if (mapId) map = manager.MapLookup()(*mapId);
    // Reached both when the setup names no map and when the lookup does not know the one it names.
    // Past this check mapId is known to hold a value, which the last line of the function relies
    // on.
    if (!map)
        throw KeyNotFoundError(
            fmt::format("The map '{}' of the game start is not in the map cache.", mapId.value_or(std::string())));
    EngineCommandHost& host = RequireHost(record);
    // Any status other than 0 goes back to the shell map instead of starting, and the start text
    // is not read.
    if (map->Status != 0) {
        host.ReturnToShellMap();
        return;
    }
    std::string_view text = TextOf(record);
    if (!text.empty()) {
        std::vector<TextEntry> entries = ParseText(record);
        // Gives no value when the key is missing, so each of the two frame numbers is optional and
        // is set only if the text has it.
        auto frameOf = [&](std::string_view key) -> std::optional<int32_t> {
            int32_t at = TextNode::IndexOfKey(entries, key);
            if (at < 0) return std::nullopt;
            return InvariantText::ParseInt32(entries[static_cast<std::size_t>(at)].Node().Value().View());
        };
        if (std::optional<int32_t> frame = frameOf(CommandNameDispatcher::LastRecordedFrameKey))
            manager.SetCatchUpFrame(*frame);
        if (std::optional<int32_t> frame = frameOf(CommandNameDispatcher::LastSyncFrameKey))
            manager.SetSyncStartFrame(*frame);
    } else {
        NotificationLog::AddLine(CommandNameDispatcher::FreshGameNoticeKey);
    }
    host.StartGameOnMap(*mapId);
}

// Applies a pause or resume to the world and, where it is a real change in a match with more than
// one non-bot client, names the player who asked. Without a world or a known sender nothing
// happens.
void RunPause(FrameCommandManager& manager, SimulationWorld* world, int32_t client, const CommandRecord& record) {
    const SessionClient* sender = manager.GameSetup().ClientWithIndex(client);
    if (sender == nullptr || world == nullptr) return;
    // Only the exact pause text pauses; any other text, an empty one included, resumes.
    const bool paused = TextOf(record) == SimulationWorld::PauseText;
    // Once the game is over a resume is ignored, while a pause still goes through.
    if (world->GameOver() && !paused) return;
    // The pause that ends a match is the world's own, no player's: nobody
    // is named for it.
    if (paused != world->Paused() && !world->GameOver() && manager.GameSetup().NonBotClients().size() > 1)
        NotificationLog::AddLine(paused ? CommandNameDispatcher::PausedNoticeKey
                                        : CommandNameDispatcher::ResumedNoticeKey,
                                 {MessageArgument("player"), MessageArgument(sender->Name.value_or(std::string()))});
    // Also called when the state does not change; only the notice above depends on a change.
    world->SetPaused(paused);
}

void RunWorldNotice(SimulationWorld* world) {
    if (world == nullptr) return;
    // A replay leaves out only the message line. The handlers below still run, so what they do to
    // the world happens in playback as well.
    if (!CommandNameDispatcher::IsReplay(world)) NotificationLog::AddLine(CommandNameDispatcher::WorldNoticeKey);
    SimEntity* worldEntity = world->WorldEntity();
    if (worldEntity == nullptr) return;
    for (WorldNoticeHandler& handler : worldEntity->All<WorldNoticeHandler>()) handler.OnWorldNotice(*world);
}

// Each entry becomes one message, in the order of the text. The key picks the way it is logged:
// two keys have a kind of their own, and the rest are added as plain lines.
void RunLocalizedMessages(const CommandRecord& record) {
    if (TextOf(record).empty()) return;
    for (const TextEntry& entry : ParseText(record)) {
        ServerMessagePayload message(entry.Node());
        std::vector<MessageArgument> arguments = ServerMessageText::ReadArguments(entry.Node());
        if (message.Key == CommandNameDispatcher::Kind1MessageKey)
            NotificationLog::AddKind1Message(message.Key, arguments);
        else if (message.Key == CommandNameDispatcher::Kind2MessageKey)
            NotificationLog::AddKind2Message(message.Key, arguments);
        else
            NotificationLog::AddLine(message.Key, arguments);
    }
}

// Uses the first entry only; its key is the component index and its node the data. The text is
// checked before the world is, so malformed data raises an error even when there is no world to
// store it in.
void RunSavedData(SimulationWorld* world, const CommandRecord& record) {
    std::vector<TextEntry> entries = ParseText(record);
    if (entries.empty()) throw FormatError(fmt::format("The saved data command {} carries no entry.", record.Name()));
    std::string_view key = entries.front().Key().View();
    uint32_t index = 0;
    if (InvariantText::ParseInteger(key, index) != InvariantText::NumberResult::Ok)
        throw FormatError(fmt::format("The saved data entry key '{}' is no component index.", key));
    if (world != nullptr) world->StoreSavedComponentData(index, entries.front().Node());
}

// Replaces the whole slot list. The new list is built aside and moved in at the end, so an error
// in a later entry leaves the old slots untouched. Entries with another key word are skipped.
void RunSetupSlots(FrameCommandManager& manager, const CommandRecord& record) {
    OrderedMap<std::string, SessionSlot> slots;
    for (const TextEntry& entry : ParseText(record)) {
        if (KeyWord(entry) != SessionSlot::EntryWord) continue;
        SessionSlot slot = SessionSlot::Deserialize(entry.Node());
        // Slots are found by key, so a repeated key is refused with an error and does not
        // overwrite the earlier slot.
        if (slots.Contains(slot.Key))
            throw ContentError(
                fmt::format("The slot update {} has a second slot with the key '{}'.", record.Name(), slot.Key));
        // The key is copied first because the slot that holds it is moved in the same call.
        std::string key = slot.Key;
        slots.Add(std::move(key), std::move(slot));
    }
    manager.GameSetup().Slots = std::move(slots);
    NotifyLobbyChanged();
}

// Replaces the whole client list, keeping the order of the entries. A client that is not in the
// text is gone afterwards, so pointers or references into the old list must not be kept across
// this call.
void RunSetupClients(FrameCommandManager& manager, const CommandRecord& record) {
    std::vector<SessionClient> clients;
    for (const TextEntry& entry : ParseText(record))
        if (KeyWord(entry) == SessionClient::EntryWord) clients.push_back(SessionClient::Deserialize(entry.Node()));
    manager.GameSetup().Clients = std::move(clients);
    NotifyLobbyChanged();
}

void RunSetupGlobalSettings(FrameCommandManager& manager, const CommandRecord& record) {
    std::vector<TextEntry> entries = ParseText(record);
    // The whole key must equal the entry word here, with no "@" part allowed, unlike slots and
    // clients. If several entries match, the last one wins; if none does, the settings stay as
    // they were.
    for (const TextEntry& entry : entries)
        if (entry.Key().View() == SessionGlobalSettings::EntryWord)
            manager.GameSetup().GlobalSettings = SessionGlobalSettings::Deserialize(entry.Node());
    NotifyLobbyChanged();
}

// Updates single clients in place instead of replacing the list. An entry with another key word or
// for an unknown client is skipped, and the remaining entries are still applied.
void RunClientEntryUpdate(FrameCommandManager& manager, const CommandRecord& record) {
    for (const TextEntry& entry : ParseText(record)) {
        std::string_view key = entry.Key().View();
        std::size_t separator = key.find('@');
        // For the key "ConnectionQuality@3" the separator is at 17, the word before it matches,
        // and the "3" after it selects client index 3. A key without a separator has no index to
        // read and is skipped.
        if (key.substr(0, separator) != CommandNameDispatcher::ClientEntryWord || separator == std::string_view::npos)
            continue;
        int32_t index = InvariantText::ParseInt32(key.substr(separator + 1));
        SessionClient* client = manager.GameSetup().ClientWithIndex(index);
        if (client == nullptr) continue;
        const SharedText& value = entry.Node().Value();
        client->ConnectionQuality = TypedObjectLoader::ParseFieldValueAs<ConnectionQualityLevel>(
            CommandNameDispatcher::ClientEntryWord,
            value ? std::optional<std::string_view>(value.View()) : std::nullopt);
    }
}

// A text that is not a number, or an index that no client has, is ignored without an error;
// listeners therefore get only indexes found in the setup.
void RunClientIndexNotice(FrameCommandManager& manager, const CommandRecord& record) {
    int32_t index = 0;
    if (!InvariantText::TryParseInt32(TextOf(record), index)) return;
    if (manager.GameSetup().ClientWithIndex(index) == nullptr) return;
    manager.RaiseClientIndexEvent(index);
}

// Compares the host's content with the local one and either leaves the connection or answers with
// the join data. The checks come first, so the password, fingerprint and signature are put into an
// answer only when the content key comparison gives 0.
void RunHandshakeRequest(FrameCommandManager& manager, const CommandRecord& record) {
    HandshakeRequest request = HandshakeRequest::Parse(TextOf(record), record.Name());
    EngineCommandHost& host = RequireHost(record);
    EngineCommandHost::LocalContent local = host.CurrentContent();
    // A different id or version alone does not end the handshake. Only if the host object accepts
    // the switch is the connection disposed here without an answer; otherwise the content key
    // comparison below decides.
    if (request.ContentId != local.ContentId || request.ContentVersion != local.ContentVersion) {
        std::string known = JoinWithSeparator(request.ContentId.value_or(std::string()),
                                              request.ContentVersion.value_or(std::string()));
        if (host.RememberContentSwitch(known)) {
            manager.Connection().Dispose();
            return;
        }
    }
    if (request.CompareWith(local.ContentKey) != 0) {
        manager.SetServerError(std::string(CommandNameDispatcher::ContentMismatchText));
        manager.Connection().Dispose();
        return;
    }

    EngineCommandHost::PlayerIdentity player = host.CurrentPlayer();
    std::string name = PlayerSettings::SanitizeName(player.Name);
    // The cleaned name is stored as well as sent, so the stored name and the one in the answer
    // agree. It must be stored before the name is moved into the response.
    host.StorePlayerName(name);
    std::optional<std::string> signature;
    // A missing or empty token leaves the signature unset, and the host object is not asked to
    // sign anything.
    if (request.AuthToken && !request.AuthToken->empty()) signature = host.AnswerChallenge(*request.AuthToken);
    // ForJoin answers with the protocol number this build speaks, the only
    // one the host accepts.
    HandshakeResponse response = HandshakeResponse::ForJoin(
        local.ContentId, local.ContentVersion, local.ContentKey, player.HostPassword, player.ProfileFingerprint,
        std::move(signature), SessionClient::ForJoiningPlayer(std::move(name), player.PreferredValue));

    // The answer has no subject, since it concerns the connection and not an entity. Its immediate
    // mark, form and text must be set before IssueCommand is called with it.
    CommandRecord answer = CommandRecord::CreateBasic(std::string(Names::HandshakeResponse), nullptr, false);
    answer.SetImmediate(true);
    answer.SetForm(CommandRecord::ShortForm);
    answer.SetTargetText(response.Serialize());
    manager.IssueCommand(answer);
}

// A record that TryParse refuses is logged and dropped. The lobby is told only when ApplyTo
// reports true.
void RunMapProgress(FrameCommandManager& manager, const CommandRecord& record) {
    std::optional<ProgressRecord> progress;
    if (!ProgressRecord::TryParse(TextOf(record), record.Name(), progress)) {
        WriteLogLine(CommandNameDispatcher::LogChannel,
                     fmt::format("A map progress record was refused: '{}'.", TextOf(record)));
        return;
    }
    if (progress->ApplyTo(&manager.GameSetup())) NotifyLobbyChanged();
}

// Delivers the record itself when it has no group, or one copy per member when it has one. A group
// that exists but is empty delivers nothing, even if the record also names a subject.
void RunOrdinary(FrameCommandManager& manager, SimulationWorld* world, int32_t client, const CommandRecord& record) {
    if (world == nullptr) return;
    const CommandRecord::EntityList& group = record.SubjectGroup();
    if (!group) {
        CommandNameDispatcher::DeliverToSubject(record, *world, manager, client);
        return;
    }
    // Each member gets its own record, so validators judge the members one by one, and a refusal
    // or a dead member does not stop the others.
    for (const std::shared_ptr<SimEntity>& member : *group)
        CommandNameDispatcher::DeliverToSubject(CommandRecord::WithSubject(record, member), *world, manager, client);
}

} // namespace

void CommandNameDispatcher::Dispatch(FrameCommandManager& manager, SimulationWorld* world, int32_t client,
                                     const CommandRecord& record) {
    const Command command = Recognise(record.Name());
    // The vote, time-base and notice commands end here for any other sender, whatever the
    // connection. The next check is looser: it also lets other senders through on a replay or
    // local echo connection.
    if (IsHostOnly(command) && (client != HostClient || IsReplay(world))) return;
    if (NeedsHostOrigin(command) && client != HostClient && !TrustsEverySender(manager)) return;

    switch (command) {
    case Command::Chat: RunChat(manager, world, client, record); break;
    case Command::HostText: NotificationLog::AddLine(TextOf(record)); break;
    case Command::GameSetup:
        // The text is deserialized completely before the manager's setup is replaced, so an error
        // while reading it leaves the current setup in place.
        manager.SetGameSetup(std::make_unique<SessionInfo>(SessionInfo::Deserialize(TextOf(record), record.Name())));
        NotifyLobbyChanged();
        break;
    case Command::StartGame: RunGameStart(manager, record); break;
    case Command::Pause: RunPause(manager, world, client, record); break;
    case Command::WorldNotice: RunWorldNotice(world); break;
    case Command::HostSetting: manager.SetHostSetting(TextNode(SharedText(), ParseText(record))); break;
    case Command::VoteEnded:
        // An end for another target is ignored: with an active vote on client 3, an end naming
        // client 2 leaves it running.
        if (activeVote.Active && activeVote.Target == static_cast<int32_t>(record.ExtraData())) activeVote = Vote{};
        break;
    case Command::ServerError:
        manager.SetServerError(std::string(TextOf(record)));
        // Cleared so that an earlier password rejection does not stay attached to this unrelated
        // error. The password error case below sets the same two values, with the flag true.
        manager.SetPasswordRejected(false);
        break;
    // Replaces a vote that is still active, without waiting for its end.
    case Command::VoteStarted: activeVote = Vote{true, static_cast<int32_t>(record.ExtraData())}; break;
    case Command::LocalizedMessages: RunLocalizedMessages(record); break;
    case Command::SavedData: RunSavedData(world, record); break;
    case Command::SetupSlots: RunSetupSlots(manager, record); break;
    case Command::SetupClients: RunSetupClients(manager, record); break;
    case Command::HandshakeRequest: RunHandshakeRequest(manager, record); break;
    case Command::MessageTimeBase:
        // Must be tested before the sum below, which would otherwise treat the marker as an offset
        // of 4294967295 milliseconds, nearly 50 days.
        if (record.ExtraData() == NoTimeBase) {
            NotificationLog::SetStartTime(-1);
        } else {
            // The extra data is an offset from now: with the clock at 10000 and data of 250 the
            // start time is 10250. The offset is widened to 64 bits before it is added, so a large
            // one does not turn negative.
            NotificationLog::SetStartTime(TimeBaseClock().NowMilliseconds() + static_cast<int64_t>(record.ExtraData()));
        }
        break;
    case Command::HostNotice:
        // A text that does not decode raises no event. The start reply below is treated in the
        // same way.
        if (std::optional<HostNoticeRecord> notice = HostNoticeRecord::TryDecode(TextOf(record), record.Name()))
            manager.RaiseHostNoticeEvent(std::any(*notice));
        break;
    case Command::PasswordError:
        manager.SetServerError(std::string(TextOf(record)));
        manager.SetPasswordRejected(true);
        break;
    case Command::ClientEntryUpdate: RunClientEntryUpdate(manager, record); break;
    case Command::ClientIndexNotice: RunClientIndexNotice(manager, record); break;
    case Command::StartReply:
        if (std::optional<StartCheckReport> report = StartCheckReport::Parse(TextOf(record)))
            manager.RaiseStartReplyEvent(*report);
        break;
    case Command::SetupGlobalSettings: RunSetupGlobalSettings(manager, record); break;
    case Command::MapProgress: RunMapProgress(manager, record); break;
    case Command::MapPool:
        // The new pool is a separate constant list behind a shared pointer, so the old list is not
        // modified.
        manager.SetRemoteMapPool(std::make_shared<const std::vector<std::string>>(
            TypedObjectLoader::ParseFieldValueAs<std::vector<std::string>>(record.Name(), TextOf(record))));
        NotifyLobbyChanged();
        break;
    case Command::Ordinary: RunOrdinary(manager, world, client, record); break;
    }
}

void CommandNameDispatcher::DeliverToSubject(const CommandRecord& record, SimulationWorld& world,
                                             FrameCommandManager& manager, int32_t client) {
    const std::shared_ptr<SimEntity>& subject = record.Subject();
    if (!subject || subject->IsDead()) return;
    // Every validator must accept. The first refusal ends the delivery, and the validators after
    // it are not asked, so their order decides which of them see a refused command.
    for (const std::shared_ptr<CommandValidator>& validator : world.CommandValidators())
        if (!validator->AcceptsCommand(record, world, manager, client)) return;
    subject->DeliverCommand(record);
}

ParticipantObject* CommandNameDispatcher::ParticipantOfClient(const SimulationWorld* world,
                                                              const SessionClient& client) {
    if (world == nullptr) return nullptr;
    // A participant that has the client's index but is not playable is passed over, and the search
    // goes on.
    for (ParticipantObject* participant : world->Participants())
        if (participant->ClientIndex() == client.Index && participant->Playable()) return participant;
    return nullptr;
}

bool CommandNameDispatcher::IsReplay(const SimulationWorld* world) {
    // A null world or a world without a command manager counts as no replay, so in the lobby this
    // is false.
    return world != nullptr && world->CommandManager() != nullptr && world->CommandManager()->IsReplay();
}

bool CommandNameDispatcher::IsEngineCommand(std::string_view name) noexcept {
    return Recognise(name) != Command::Ordinary;
}

CommandNameDispatcher::Vote CommandNameDispatcher::ActiveVote() noexcept { return activeVote; }

void CommandNameDispatcher::SetActiveVote(Vote vote) noexcept { activeVote = vote; }

// Only the pointer is kept, so the host must be removed with null before it is destroyed.
void CommandNameDispatcher::SetHost(EngineCommandHost* host) noexcept { engineHost = host; }

EngineCommandHost* CommandNameDispatcher::Host() noexcept { return engineHost; }

void CommandNameDispatcher::SetTimeBaseClock(const MillisecondClock* clock) noexcept { timeBaseClock = clock; }

// The fallback is chosen on each call, so setting the clock back to null returns to the steady
// clock at once.
const MillisecondClock& CommandNameDispatcher::TimeBaseClock() noexcept {
    return timeBaseClock != nullptr ? *timeBaseClock : MillisecondClock::Steady();
}

} // namespace Veltor
