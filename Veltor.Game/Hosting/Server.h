#pragma once

// The game host that runs inside the engine. It listens on one or more end
// points, greets each new client ([int32 7][int32 client index]) and asks it
// for its handshake, admits it into the lobby, relays the clients' frame
// packets to each other (moved by the frame offset, acknowledged to the
// sender, recorded), compares their sync checks, paces them with speed
// factors, and interprets the commands they address to the host.
//
// Threads: one accept thread per listener and one thread per client only
// post events; the host thread runs them one per pass of its loop. The lobby
// (SessionInfo) has one re-entrant lock, held by every lobby change. An
// error that escapes an event or a hook is logged, the client it concerns
// is dropped and the host runs on.

#include "Veltor.Game/Hosting/ChatFloodLimiter.h"
#include "Veltor.Game/Hosting/FilteredEntrySource.h"
#include "Veltor.Game/Hosting/HostContent.h"
#include "Veltor.Game/Hosting/PlayerOutcome.h"
#include "Veltor.Game/Network/Sockets/IpEndPoint.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Settings/ServerSettingsSection.h"
#include "Veltor.Game/Support/Threading/BlockingQueue.h"
#include "Veltor.Game/Support/Threading/WakeSignal.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace Veltor {

class CommandRecord;
class CommandStreamRecorder;
class FrameLatencyTracker;
class GameRecord;
class HandshakeResponse;
class KickPoll;
class MapStatusCache;
class MillisecondClock;
class MtRandom;
class Object;
class ReplayRecorder;
class ServerConnection;
class ServerEvent;
class TcpListener;
class TcpStreamSocket;
class MessageArgument;

// What a joining client's profile lookup found.
struct HostProfile {
    int32_t ProfileId = 0;
    // The key fingerprint the check confirmed; recorded on the client.
    std::string Fingerprint;
};

class Server {
public:
    static constexpr std::string_view LogChannel = "server";
    static constexpr int32_t ProtocolVersion = 7;
    static constexpr int32_t LobbyState = 1;
    static constexpr int32_t PlayingState = 2;
    static constexpr int32_t StoppingState = 3;
    // Host types: 2 and 3 are network hosts, 3 the dedicated one.
    static constexpr int32_t NetworkType = 2;
    static constexpr int32_t DedicatedType = 3;
    static constexpr int32_t AuthTokenBytes = 256;

    static constexpr std::string_view GameStartedText = "The game has already started";
    static constexpr std::string_view PasswordRequiredText = "This game needs a password";
    static constexpr std::string_view WrongPasswordText = "The password is wrong";
    static constexpr std::string_view IncompatibleContentText = "The server runs different content";
    static constexpr std::string_view VersionMismatchText = "The server runs another version of the content";
    static constexpr std::string_view ProtocolMismatchText = "The server speaks another protocol version";
    static constexpr std::string_view BannedText = "You are banned from this server";
    static constexpr std::string_view TempBannedText = "You are banned from this server for now";
    static constexpr std::string_view AuthenticationRequiredText = "This server admits players with a profile only";
    static constexpr std::string_view ProfileBannedText = "Your profile is banned from this server";
    static constexpr std::string_view ProfileNotAllowedText = "Your profile is not on this server's list";
    static constexpr std::string_view NoSeatText = "The game has no seat left and takes no observers";
    static constexpr std::string_view NotReadyText = "The game started while you were not ready";
    // What a client that the host drops for what it sent, or for its
    // silence, is told.
    static constexpr std::string_view MalformedDataText = "The host could not read what your program sent";
    static constexpr std::string_view SilentText = "The host heard nothing from your program for too long";
    static constexpr std::string_view HandshakeTimeoutText = "Your program did not finish joining in time";
    static constexpr std::string_view ConnectionQualityPrefix = "ConnectionQuality@";
    static constexpr std::string_view StartedFrameKey = "SaveLastOrdersFrame";
    static constexpr std::string_view StartedSyncKey = "SaveSyncFrame";
    // Message keys.
    static constexpr std::string_view UnknownCommandKey = "unknown-server-command";
    static constexpr std::string_view JoinedKey = "joined-the-game";
    static constexpr std::string_view LeftKey = "left-the-lobby";
    static constexpr std::string_view PlayerLeftKey = "player-left";
    static constexpr std::string_view ObserverLeftKey = "observer-left";
    static constexpr std::string_view NewAdminKey = "new-admin";
    // Told to a client that joins a lobby whose state flags carry
    // LobbyNoticeFlag; to one that joins a lobby that takes no match with
    // a single human; and to one that joins a lobby whose map asks for it
    // (HostContent::MapCallsForNotice).
    static constexpr int32_t LobbyNoticeFlag = 8;
    static constexpr std::string_view LobbyNoticeKey = "lobby-state-notice";
    static constexpr std::string_view TwoHumansRequiredKey = "two-humans-required";
    static constexpr std::string_view MapNoticeKey = "map-players-notice";
    // Command names of save and load.
    static constexpr std::string_view ImmediateTextName = "SaveTraitData";
    static constexpr std::string_view SaveGameName = "CreateGameSave";
    static constexpr std::string_view LoadGameName = "LoadGameSave";

    // The (text, number) pairs of the source's entries in their order, the
    // two keys shown as their replacements. InvalidCastError for an entry
    // that is not a NumberedEntry, NullReferenceError for a null one.
    static std::vector<std::pair<std::string, int32_t>> CollectFilteredEntries(const FilteredEntrySource& source);
    static constexpr std::string_view GameSavedName = "GameSaved";

    // Starts the profile lookup of a joining network client (fingerprint,
    // signature, the connection's token, its end point); the lookup ends by
    // calling `done` once, on any thread, with the profile or none.
    using ProfileLookup =
        std::function<void(std::string fingerprint, std::string signature, std::string authToken, std::string endPoint,
                           std::function<void(std::optional<HostProfile>)> done)>;

    struct Options {
        // None: the steady clock. A given clock must outlive the host.
        const MillisecondClock* Clock = nullptr;
        // How long the host loop waits for an event, and an accept thread
        // for a client, before it runs its other work.
        int32_t EventWaitMs = 1000;
        int32_t AcceptWaitMs = 1000;
        // Extensions besides those the content names (tests, tools).
        std::vector<std::shared_ptr<Object>> Extensions;
        ProfileLookup LookupProfile;
        // Describes a joining client's address (its country); none: no
        // description.
        std::function<std::optional<std::string>(const IpAddress&)> DescribeAddress;
        // Where a dedicated host that records keeps its replays; empty:
        // the content's replay folder.
        std::filesystem::path ReplayDirectory;
        // The local player's name, which a blank server name is made from.
        std::string PlayerName;
        // Where a dedicated host writes its console lines; null: standard
        // output. Must outlive the host.
        std::ostream* Console = nullptr;
        // The maps the lobby may choose; none: any.
        std::optional<std::set<std::string>> AllowedMaps;
    };

    // Listens on every end point that can be opened (the others are logged)
    // and starts the host thread. Raises the last failure when none could.
    Server(std::span<const IpEndPoint> endPoints, ServerSettingsSection settings, HostContent content, int32_t type,
           Options options);
    Server(std::span<const IpEndPoint> endPoints, ServerSettingsSection settings, HostContent content, int32_t type);
    // Stops the host and joins every thread it started.
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    bool IsNetworkHost() const noexcept { return type_ == NetworkType || type_ == DedicatedType; }
    int32_t Type() const noexcept { return type_; }
    int32_t State() const noexcept { return state_.load(std::memory_order_seq_cst); }
    // Stopping is final: a later change (a start on the host thread while
    // another thread stops the host) never brings a stopping host back.
    void SetState(int32_t state) noexcept {
        int32_t current = state_.load(std::memory_order_seq_cst);
        while (current != StoppingState && !state_.compare_exchange_weak(current, state, std::memory_order_seq_cst)) {
        }
    }
    // Asks the host loop to end after its current pass.
    void SetStopping();
    // Client index 0 is the host's own: connections and bots count from 1.
    int32_t TakeConnectionId() noexcept { return nextConnectionId_++; }
    int32_t NextConnectionId() const noexcept { return nextConnectionId_; }
    const MillisecondClock& Clock() const noexcept { return clock_; }
    const ServerSettingsSection& Settings() const noexcept { return settings_; }
    // The map the settings name, replaced by the one the lobby starts with.
    void SetConfiguredMap(std::optional<std::string> mapId) { settings_.Map = std::move(mapId); }
    const HostContent& Content() const noexcept { return content_; }
    // The end points listened on (with the ports the system chose).
    std::vector<IpEndPoint> ListenEndPoints() const;
    int32_t FrameOffset() const noexcept { return frameOffset_; }
    void SetFrameOffset(int32_t offset) noexcept { frameOffset_ = offset; }
    int32_t RandomSeed() const noexcept { return randomSeed_; }
    int32_t NextRandom();
    // The host's own generator (seeded from its clock): the lobby's colour
    // draws. Host thread only.
    MtRandom& Random() noexcept { return *random_; }

    // The lobby and its lock (re-entrant). Read the lobby only under it.
    std::recursive_mutex& LobbyLock() noexcept { return lobbyLock_; }
    SessionInfo& LobbyInfo() noexcept { return lobbyInfo_; }
    std::vector<std::string>& TempBans() noexcept { return tempBans_; }
    std::vector<PlayerOutcome>& PlayerOutcomes() noexcept { return playerOutcomes_; }
    CommandStreamRecorder* GameSave() const noexcept { return gameSave_.get(); }
    void SetGameSave(std::unique_ptr<CommandStreamRecorder> save);
    FrameLatencyTracker* LatencyTracker() const noexcept { return latencyTracker_.get(); }
    // The record of the running match, made at its start; null before.
    const GameRecord* GameInfo() const noexcept { return gameInfo_.get(); }
    ReplayRecorder* HostReplay() const noexcept { return hostReplay_.get(); }
    void SetHostReplay(std::unique_ptr<ReplayRecorder> replay);
    const TypeIndexedSet& Extensions() const noexcept { return extensions_; }
    KickPoll& Poll() noexcept { return *kickPoll_; }
    MapStatusCache& MapStatuses() noexcept { return *mapStatuses_; }
    const std::optional<std::set<std::string>>& AllowedMaps() const noexcept { return allowedMaps_; }
    // Host thread, before any client joins.
    void SetAllowedMaps(std::optional<std::set<std::string>> maps) { allowedMaps_ = std::move(maps); }
    // Host thread: the open connections, in order of acceptance.
    const std::vector<std::shared_ptr<ServerConnection>>& Connections() const noexcept { return connections_; }
    // Host thread: whether a player has joined, so that what is broadcast
    // reaches someone.
    bool AnyValidatedConnection() const noexcept;
    SessionClient* ClientOf(const ServerConnection* connection);

    // Any thread: hands work to the host thread.
    void PostClientFrame(std::shared_ptr<ServerConnection> connection, int32_t frame, std::vector<uint8_t> payload);
    void PostPingSamples(std::shared_ptr<ServerConnection> connection, std::vector<int32_t> samples, uint8_t extra);
    void PostConnectionClosed(std::shared_ptr<ServerConnection> connection);
    void PostAction(std::function<void(Server&)> action, std::shared_ptr<ServerConnection> connection = nullptr);

    // Host thread --------------------------------------------------------------

    void HandleNewConnection(std::unique_ptr<TcpStreamSocket> socket);
    void ValidateHandshake(ServerConnection& connection, std::string_view responseText, std::string_view commandName);
    void CheckProfileAccess(ServerConnection& connection, SessionClient client, std::optional<HostProfile> profile);
    void AcceptIntoLobby(ServerConnection& connection, SessionClient client);
    void DropClient(ServerConnection& connection);
    // Drops a client for what it did or failed to do: the log names it and
    // the reason, and the client is told `toldText` before its connection
    // closes.
    void DropClientFor(ServerConnection& connection, std::string_view reason, std::string_view toldText);
    // "client 3 (Bert) at 127.0.0.1:5000": the peer as log lines name it.
    std::string DescribeConnection(const ServerConnection& connection);
    // Closes the connections past their deadlines: a handshake not finished
    // within the settings' ConnectTimeout, a joined client silent in the
    // lobby for IdleTimeout.
    void CheckConnectionDeadlines();

    void HandleClientFrame(ServerConnection& connection, int32_t frame, std::vector<uint8_t> payload);
    void InterpretClientCommands(ServerConnection& connection, std::span<const uint8_t> payload);
    // A command of a client that has joined. Nothing it raises leaves: a
    // command that fails is refused, logged with its sender, and undoes
    // what it changed in the lobby.
    void InterpretClientCommand(ServerConnection& connection, const CommandRecord& command);
    bool InterpretCommand(ServerConnection& connection, std::string_view text);
    void UpdateConnectionQuality(const ServerConnection& connection, std::span<const int32_t> samples);

    void SendToClient(ServerConnection& connection, int32_t fromClient, std::vector<uint8_t> packet);
    // One packet for several receivers: each queues the same bytes.
    void SendToClient(ServerConnection& connection, int32_t fromClient,
                      std::shared_ptr<const std::vector<uint8_t>> packet);
    void SendCommandTo(ServerConnection& connection, std::string_view name, std::string_view text);
    void SendFramePacketTo(ServerConnection& connection, int32_t client, int32_t frame,
                           std::span<const uint8_t> payload);
    void SendMessageTo(ServerConnection& connection, std::string_view key,
                       std::span<const MessageArgument> arguments = {});
    void SendToAllReady(int32_t frame, int32_t client, std::span<const uint8_t> data);
    void DispatchFrameToClients(const ServerConnection& from, int32_t frame, std::span<const uint8_t> payload);
    void DispatchHostData(std::span<const uint8_t> payload, int32_t frame);
    void BroadcastCommand(const CommandRecord& command);
    void BroadcastText(std::string_view text);
    // On a dedicated host's console: the local time in the settings'
    // TimestampFormat, then the text.
    void WriteConsoleLine(std::string_view text);
    void BroadcastMessage(std::string_view key, std::span<const MessageArgument> arguments = {});
    void RecordAndCheck(int32_t frame, std::span<const uint8_t> payload, int32_t fromClient);
    void HandleSyncPayload(int32_t frame, std::span<const uint8_t> payload);
    void OnOutOfSync(int32_t frame);
    void MarkPlayerLost(int32_t playerIndex);
    bool IsGameUndecided() const;
    bool IsOutOfGame(const SessionClient& client) const;

    void SyncLobbyInfo();
    void SyncLobbyClients();
    void SyncLobbySlots();
    void SyncLobbyGlobalSettings();
    void StartGame();
    // At the start: the match record (content, map, start time, one player
    // per player outcome, named from the lobby), also the host replay's
    // information.
    void RecordGameInfo();
    void EndGame();
    bool IsUnreadyConnection(const ServerConnection& connection);
    // Maps: none or empty is unavailable and not allowed; otherwise the
    // content's map cache decides (status 0 or 3 is usable), and a map
    // outside AllowedMaps is not allowed.
    bool IsMapUnavailable(std::optional<std::string_view> mapId) const;
    bool IsMapAllowed(std::optional<std::string_view> mapId) const;
    // Host thread (the status cache posts it there): the lobby's map takes
    // the status as its state flags, and the lobby is announced again.
    void OnMapStatusChanged(std::string_view mapId, int32_t status);
    // Records the host's own handshake pair at the start of its replay.
    void RecordHostHandshake();
    static constexpr std::string_view MessageOfTheDayFile = "motd.txt";
    static constexpr std::string_view DefaultMessageOfTheDay = "Welcome. Have fun and play fair.";

    // Saved games.
    static std::string ValidateSaveName(std::string_view name);
    bool TrySaveGame(const std::filesystem::path& directory, std::string_view name, const CommandStreamRecorder& save);
    static bool IsSaveComplete(const CommandStreamRecorder& save);
    bool TryLoadGame(const std::filesystem::path& directory, std::string_view name, const StorageKey& key,
                     std::unique_ptr<CommandStreamRecorder>& save, int32_t& code);
    static bool MergeLoadedClients(const CommandStreamRecorder& loaded, const std::vector<SessionClient>& clients,
                                   int32_t nextId, std::vector<SessionClient>& merged, int32_t& newNextId);
    std::filesystem::path SaveDirectory() const;
    // The saved-game folder of a content below a support directory, the one
    // rule for the host that writes saved games and the screens that list
    // them: a missing or empty id or version stands as "content" or
    // "version". ArgumentError for an id or version that cannot name a
    // folder (StorageKey::CombinePathA).
    static std::filesystem::path SaveDirectoryFor(const std::filesystem::path& supportDirectory,
                                                  std::optional<std::string_view> contentId,
                                                  std::optional<std::string_view> contentVersion,
                                                  const StorageKey& contentKey);

    // Outcome of the last applied sync check.
    int32_t OutcomeFrame() const noexcept { return outcomeFrame_; }
    int64_t OutcomeBits() const noexcept { return outcomeBits_; }
    // How many times the sync checks of one frame differed.
    int32_t DesyncCount() const noexcept { return desyncCount_; }

private:
    // The dispatch of InterpretClientCommand by command name; it may raise.
    void InterpretValidatedCommand(ServerConnection& connection, const CommandRecord& command, const std::string& text);
    void RunAccept(TcpListener& listener);
    void RunLoop();
    void RunEvent(const ServerEvent& event);
    void Post(std::shared_ptr<ServerEvent> event);
    template <class Hook, class Call>
    void CallHooks(Call call) {
        for (Hook* hook : extensions_.All<Hook>()) call(*hook);
    }
    std::string MakeAuthToken();
    void Refuse(ServerConnection& connection, std::string_view commandName, std::string_view text);
    void SendStartFrames();
    // What is wrong with a frame (frame != 0) of a joined client, if
    // anything: out of turn, before the game, a sync check of the wrong
    // size, or commands that cannot be read or that only the host sends.
    std::optional<std::string> FindFrameFault(ServerConnection& connection, int32_t frame,
                                              std::span<const uint8_t> payload);
    // Joins the threads of the connections that have ended and lets them go.
    void ReapFinishedConnections();
    bool IsWithinConnectionLimits(const IpEndPoint& endPoint) const;
    // A dedicated host's own replay, one per match, in replayDirectory_.
    void OpenHostReplay();
    // A dedicated host whose match every player has left ends it and opens
    // its lobby for the next one.
    void ReturnToLobby();

    const MillisecondClock& clock_;
    const int32_t eventWaitMs_;
    const int32_t acceptWaitMs_;
    // Signalled when the host stops: the accept threads end their wait at
    // once rather than at its end.
    WakeSignal acceptWake_;
    std::unique_ptr<MtRandom> random_;
    ServerSettingsSection settings_;
    HostContent content_;
    const int32_t type_;
    ProfileLookup lookupProfile_;
    std::function<std::optional<std::string>(const IpAddress&)> describeAddress_;
    std::ostream* console_ = nullptr;
    std::filesystem::path replayDirectory_;

    std::recursive_mutex lobbyLock_;
    SessionInfo lobbyInfo_;
    std::vector<std::string> tempBans_;
    std::vector<PlayerOutcome> playerOutcomes_;
    std::unique_ptr<CommandStreamRecorder> gameSave_;
    std::unique_ptr<FrameLatencyTracker> latencyTracker_;
    std::unique_ptr<GameRecord> gameInfo_;
    std::unique_ptr<ReplayRecorder> hostReplay_;
    TypeIndexedSet extensions_;
    ChatFloodLimiter chatFloodLimiter_;
    std::unique_ptr<KickPoll> kickPoll_;
    std::optional<std::set<std::string>> allowedMaps_;
    std::unique_ptr<MapStatusCache> mapStatuses_;
    std::map<int32_t, std::vector<uint8_t>> syncPayloads_;
    int64_t qualityTimerStart_ = 0;
    int32_t frameOffset_ = 1;
    int32_t randomSeed_ = 0;
    std::atomic<int32_t> state_{LobbyState};
    int32_t nextConnectionId_ = 1;
    int32_t outcomeFrame_ = 0;
    int64_t outcomeBits_ = 0;
    int32_t desyncCount_ = 0;
    bool gameStarted_ = false;

    // Host thread.
    std::vector<std::shared_ptr<ServerConnection>> connections_;
    // Every connection whose thread has not been joined yet.
    std::mutex ownedLock_;
    std::vector<std::shared_ptr<ServerConnection>> owned_;

    BlockingQueue<std::shared_ptr<ServerEvent>> events_;
    std::vector<std::unique_ptr<TcpListener>> listeners_;
    std::vector<std::jthread> acceptThreads_;
    std::jthread hostThread_;
};

} // namespace Veltor
