// The lobby broadcasts, the game start and the game end.

#include "Veltor.Game/Hosting/Server.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextWriter.h"
#include "Veltor.Game/Hosting/CommandStreamRecorder.h"
#include "Veltor.Game/Hosting/FrameLatencyTracker.h"
#include "Veltor.Game/Hosting/HostHooks.h"
#include "Veltor.Game/Hosting/ServerConnection.h"
#include "Veltor.Game/Network/Commands/EngineCommandNames.h"
#include "Veltor.Game/Network/FramePackets.h"
#include "Veltor.Game/Network/Replays/ReplayRecorder.h"
#include "Veltor.Game/Network/StartCheck/StartCheckResult.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Session/MatchStartTime.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Crypto/RandomGuid.h"
#include "Veltor.Game/Support/Text/InvariantText.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"

#include <fmt/format.h>

namespace Veltor {

namespace {

// Sends the lobby's state to the clients as immediate commands, and turns the lobby into a running
// match and back. The sync methods serialize lobbyInfo_ or one part of it and then run the
// LobbySyncedHook listeners. StartGame settles the lobby data, sends it, switches to PlayingState
// and gives each client the empty frames that the relay's frame numbering counts on. ReturnToLobby
// closes the match through EndGame and sets up the next one. StartGame calls SyncLobbyInfo while
// it holds lobbyLock_, so that lock has to be a recursive one.
void Broadcast(Server& server, std::string_view name, std::string text) {
    server.BroadcastCommand(CommandRecord::CreateNamed(std::string(name), true, std::move(text)));
}

// The records' lines as WriteTextNodesToString gives their entries: a text
// without any is one line feed.
std::string TextOfLines(std::string lines) {
    if (lines.empty()) lines += TextLineSeparator;
    return lines;
}

} // namespace

// Outside LobbyState only the command is held back; the hooks still run, where the other sync
// methods return at once. StartGame has to call this before it sets PlayingState, or the clients
// would miss the final settings.
void Server::SyncLobbyInfo() {
    std::lock_guard lock(lobbyLock_);
    if (State() == LobbyState) Broadcast(*this, EngineCommandNames::GameSetup, lobbyInfo_.Serialize());
    CallHooks<LobbySyncedHook>([&](LobbySyncedHook& hook) { hook.OnLobbySynced(*this); });
}

void Server::SyncLobbyClients() {
    if (State() != LobbyState) return;
    std::lock_guard lock(lobbyLock_);
    std::string text;
    for (const SessionClient& client : lobbyInfo_.Clients) client.AppendText(text);
    Broadcast(*this, EngineCommandNames::SetupClients, TextOfLines(std::move(text)));
    CallHooks<LobbySyncedHook>([&](LobbySyncedHook& hook) { hook.OnLobbySynced(*this); });
    // A client sync also restarts the 5000 ms wait that UpdateConnectionQuality keeps between its
    // broadcasts.
    qualityTimerStart_ = clock_.NowMilliseconds();
}

void Server::SyncLobbySlots() {
    if (State() != LobbyState) return;
    std::lock_guard lock(lobbyLock_);
    std::string text;
    for (const auto& [key, slot] : lobbyInfo_.Slots) slot.AppendText(text);
    Broadcast(*this, EngineCommandNames::SetupSlots, TextOfLines(std::move(text)));
    CallHooks<LobbySyncedHook>([&](LobbySyncedHook& hook) { hook.OnLobbySynced(*this); });
}

void Server::SyncLobbyGlobalSettings() {
    if (State() != LobbyState) return;
    std::lock_guard lock(lobbyLock_);
    std::string text;
    lobbyInfo_.GlobalSettings.AppendText(text);
    Broadcast(*this, EngineCommandNames::SetupGlobalSettings, std::move(text));
    CallHooks<LobbySyncedHook>([&](LobbySyncedHook& hook) { hook.OnLobbySynced(*this); });
}

// A connection that has not finished its handshake is unready. A validated one without a client
// entry is not, as it has no state to hold against it.
bool Server::IsUnreadyConnection(const ServerConnection& connection) {
    if (!connection.Validated) return true;
    const SessionClient* client = ClientOf(&connection);
    return client != nullptr && client->State == ClientState::NotReady;
}

void Server::StartGame() {
    std::lock_guard lock(lobbyLock_);
    // When this check fails, the start is given up before anything is announced or changed.
    if (IsNetworkHost() && StartCheckResult::CheckClients(lobbyInfo_, true).Code != 0) return;
    BroadcastText("The game is starting.");
    // Refuse can take connections out of connections_, so the loop walks a copy, whose shared
    // pointers also keep each connection alive.
    const auto snapshot = connections_;
    for (const auto& connection : snapshot)
        if (IsUnreadyConnection(*connection)) Refuse(*connection, EngineCommandNames::ServerError, NotReadyText);
    // Refusing the administrator of a host that is not dedicated stopped
    // the host: no game starts then.
    if (State() == StoppingState) return;
    // One human with three bots on a host that is not dedicated gives true; two humans, or a
    // dedicated host, give false.
    lobbyInfo_.GlobalSettings.SingleHumanGame = type_ != DedicatedType && lobbyInfo_.NonBotClients().size() == 1;
    if (content_.CreatePlayerRecords) {
        MtRandom random(lobbyInfo_.GlobalSettings.RandomSeed);
        content_.CreatePlayerRecords(lobbyInfo_, playerOutcomes_, random);
    }
    // Every peer's scripts read the date and time from this stamp.
    MatchStartTime::Stamp(lobbyInfo_.GlobalSettings);
    RecordGameInfo();
    SyncLobbyInfo();

    std::vector<int32_t> validated;
    for (const auto& connection : connections_)
        if (connection->Validated) validated.push_back(connection->Id);
    // Without a validated connection no tracker is made; the relay tests the pointer before it
    // reports a frame.
    if (!validated.empty()) {
        latencyTracker_ = std::make_unique<FrameLatencyTracker>(clock_);
        latencyTracker_->Reset(content_.SpeedInterval, validated);
    }
    SetState(PlayingState);
    gameStarted_ = true;
    if (IsNetworkHost()) frameOffset_ = content_.OrderLatency;

    if (!gameSave_ && lobbyInfo_.GlobalSettings.SingleHumanGame) gameSave_ = std::make_unique<CommandStreamRecorder>();
    const bool resumed = gameSave_ && gameSave_->LastRecordedFrame >= 0;
    // Both numbers must name the end of the loaded game, so they are read before recording starts
    // and before the empty frames below are recorded.
    int32_t resumedFrame = gameSave_ ? gameSave_->LastRecordedFrame : -1;
    int32_t resumedSyncFrame = gameSave_ ? gameSave_->LastSyncFrame : 0;
    std::unique_ptr<CommandStreamRecorder> resumedSave;
    if (gameSave_) {
        gameSave_->StartRecording(
            lobbyInfo_,
            content_.IsPlayerPlayable ? content_.IsPlayerPlayable
                                      : [](std::string_view) -> std::optional<bool> { return true; });
        // The orders of a loaded game are replayed from a copy taken once
        // recording has started: its seats then name the clients who sit in
        // them now (a loaded record knows no clients), and the recording
        // goes on behind it.
        if (resumed) resumedSave = std::make_unique<CommandStreamRecorder>(*gameSave_);
    }
    std::string startText = "Start";
    if (resumed) {
        const TextEntry entries[] = {TextEntry(SharedText(std::string(StartedFrameKey)),
                                               SharedText(InvariantText::ToText(resumedFrame)), SharedText()),
                                     TextEntry(SharedText(std::string(StartedSyncKey)),
                                               SharedText(InvariantText::ToText(resumedSyncFrame)), SharedText())};
        startText = WriteTextNodesToString(entries);
    }
    // The start command goes out ahead of the replayed orders and the empty frames, so a client
    // knows of the start, and of the frame to resume from, before frame data arrives.
    Broadcast(*this, EngineCommandNames::StartGame, startText);
    CallHooks<GameStartedHook>([&](GameStartedHook& hook) { hook.OnGameStarted(*this); });

    int32_t firstFrame = 1;
    if (resumed) {
        resumedSave->Replay(lobbyInfo_, [&](int32_t frame, int32_t client, std::span<const uint8_t> payload) {
            SendToAllReady(frame, client, payload);
        });
        // A save that ends at frame 300 continues with frame 301; a new game begins with frame 1.
        firstFrame = resumedFrame + 1;
    }
    std::vector<std::shared_ptr<ServerConnection>> ready;
    for (const auto& connection : connections_)
        if (connection->Validated) ready.push_back(connection);
    for (const auto& from : ready) {
        // A client's orders take effect frameOffset_ frames after the frame it sends them for, so
        // the first frames have no orders and are filled here. With an offset of 3 in a new game,
        // frames 1 to 3 go out empty and LastFrame ends at 3. FindFrameFault then expects 3 + 1 -
        // 3 = frame 1 from the client, and HandleClientFrame moves that to frame 4, with no gap.
        for (int32_t i = 0; i < frameOffset_; ++i) {
            from->LastFrame = firstFrame + i;
            const ServerConnection::SharedPacket packet =
                std::make_shared<const std::vector<uint8_t>>(FramePacketBuilder(from->Id, from->LastFrame, {}));
            for (const auto& to : ready) SendToClient(*to, from->Id, packet);
            RecordAndCheck(from->LastFrame, {}, from->Id);
            // These frames do not pass through HandleClientFrame, which records the clients' own,
            // so the save has to get them here.
            if (gameSave_) gameSave_->RecordFrame(from->Id, from->LastFrame, {});
        }
    }
}

// The hooks run while the replay is still open; it is closed after them.
void Server::EndGame() {
    if (type_ == DedicatedType && gameStarted_) WriteConsoleLine("The match has ended.");
    CallHooks<GameEndedHook>([&](GameEndedHook& hook) { hook.OnGameEnded(*this); });
    if (hostReplay_) {
        hostReplay_->Dispose();
        hostReplay_.reset();
    }
}

void Server::ReturnToLobby() {
    std::lock_guard lock(lobbyLock_);
    // EndGame reads gameStarted_ for its console line, so it has to run before the flag is
    // cleared.
    EndGame();
    gameStarted_ = false;
    gameInfo_.reset();
    latencyTracker_.reset();
    playerOutcomes_.clear();
    syncPayloads_.clear();
    frameOffset_ = 1;
    // The next match is a game of its own: its own seed and id.
    randomSeed_ = NextRandom();
    lobbyInfo_.GlobalSettings.RandomSeed = randomSeed_;
    lobbyInfo_.GlobalSettings.GameId = NewRandomGuidText();
    SetState(LobbyState);
    // EndGame has closed the last match's replay, so the next match gets one of its own, opened
    // after the new seed and id are set.
    if (settings_.RecordReplays) OpenHostReplay();
    WriteConsoleLine("The lobby is open for the next match.");
}

} // namespace Veltor
