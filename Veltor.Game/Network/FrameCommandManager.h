#pragma once

// The lockstep of one match. The manager collects the commands the local
// player issues, hands them to its connection once per network frame, and
// lets the world advance only while the data of every client for the next
// network frame has arrived (the frame gate, TryTick). Complete frames are
// processed in order: their commands go to the dispatch hook, dropped
// clients leave the gate, and the frame's sync values are sent and compared
// with those of the other participants. It also decides the length of a
// logic step (TimestepMs).
//
// The application core's logic step calls Tick once, then TryTick; every
// true result of TryTick allows exactly one world tick. A network frame
// spans NetworkFrameInterval world ticks. Everything runs on the game
// thread, apart from adding and removing event handlers.

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Network/ClientFrameEntry.h"
#include "Veltor.Game/Network/FrameConnection.h"
#include "Veltor.Game/Network/FramePacket.h"
#include "Veltor.Game/Network/PeriodicTimer.h"
#include "Veltor.Game/Network/Sync/SyncReport.h"
#include "Veltor.Game/Services/ProgressReporter.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/LocalRandomSeedSource.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Game/Support/Event.h"

#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class SimulationWorld;
class StartCheckReport;

class FrameCommandManager final : public WorldCommandManager, public LocalRandomSeedSource {
public:
    using ClockFunction = std::function<int64_t()>;
    // What the manager needs to know of a map the lobby selected: whether
    // and how far this machine has it (the map cache's status and progress).
    struct MapLocalState {
        int32_t Status = 0;
        int32_t Progress = 0;
    };
    using MapLookupFunction = std::function<std::optional<MapLocalState>(const std::string& mapId)>;
    // Runs one command of a frame (or an immediate command) for a client.
    using CommandDispatchHook = std::function<void(FrameCommandManager& manager, SimulationWorld* world, int32_t client,
                                                   const CommandRecord& record)>;
    // Writes the desync report from the sync history after the first mismatch.
    using DesyncReportHook = std::function<void(const SyncReport& history, int32_t frame)>;

    using PacketPtr = FramePacketPtr;
    // One entry of a client's queue; a null packet ends the client's data:
    // the frame is the first one without it.
    struct QueuedFrame {
        int32_t Frame = 0;
        PacketPtr Packet;
    };
    struct ClientQueue {
        int32_t Client = 0;
        std::deque<QueuedFrame> Frames;
        // The frame of the last data stored for the client; 0 before any.
        int32_t LastStoredFrame = 0;
    };
    struct SyncValue {
        int32_t Hash = 0;
        int64_t Mask = 0;
    };

    // The step length without a world, and while catching up.
    static constexpr int32_t DefaultTimestepMs = 40;
    static constexpr int32_t CatchUpTimestepMs = 1;
    static constexpr int32_t DroppedClientState = 1000;

    static constexpr std::string_view InitialWaitingReason = "Waiting for the game to start";
    static constexpr std::string_view StartingWaitingReason = "Starting the game";
    static constexpr std::string_view OtherClientsWaitingReason = "Waiting for other players";
    static constexpr std::string_view FrameDataWaitingReason = "Waiting for frame data";
    static constexpr std::string_view NotWaitingReason = "";
    static constexpr std::string_view OutOfSyncMessageKey = "notification-out-of-sync";
    static constexpr std::string_view LogChannel = "network";

    // ArgumentNullError naming the parameter for any missing argument.
    FrameCommandManager(std::unique_ptr<FrameConnection> connection, ClockFunction clock, MapLookupFunction mapLookup);
    // The engine's millisecond clock and the default map lookup.
    static std::unique_ptr<FrameCommandManager> CreateWithDefaults(std::unique_ptr<FrameConnection> connection);
    // Where the managers of CreateWithDefaults look maps up: the application
    // core points it at the loaded content's map cache. They ask it at each
    // lookup, so a manager made before the content was loaded sees the
    // content's maps; with none installed (null) they know no map.
    static void SetDefaultMapLookup(MapLookupFunction lookup);
    ~FrameCommandManager() override;
    FrameCommandManager(const FrameCommandManager&) = delete;
    FrameCommandManager& operator=(const FrameCommandManager&) = delete;

    // Commands --------------------------------------------------------------

    // Immediate records are sent at the next Tick, all others with the next
    // network frame.
    void IssueCommand(const CommandRecord& record) override;
    void IssueCommands(std::span<const CommandRecord> records);
    // Sends the immediate commands unless catching up; drops them in every case.
    void TakeImmediateCommands();
    // Sends the local commands for NetworkFrame, at most once per frame
    // (also with no commands); nothing before the game starts or while
    // catching up.
    void SendFrameCommands();

    // Stepping ----------------------------------------------------------------

    // The lobby's map status, then the immediate commands, then what arrived.
    void Tick();
    // While no game frame has run: reports the local client's state of the
    // selected map to the host as an immediate command, when the reporter
    // has something new to say.
    void LobbyTick();
    // The frame gate: whether one world tick may run now.
    bool TryTick();
    // DivideByZeroError for an interval of 0.
    bool IsNetworkFrameBoundary() const;
    int32_t TimestepMs() const;
    void StartGame();
    void Dispose();

    // Receive side (the connections call these during Receive) -------------

    // KeyNotFoundError for a client that has no queue.
    void StoreClientFrameData(int32_t client, int32_t frame, PacketPtr packet);
    // Runs the packet's commands at once; stops after the command during
    // which the manager was disposed.
    void HandleFrameCommands(int32_t client, const PacketPtr& packet);
    // Keeps the first values reported for a frame; any later report that
    // differs is a loss of synchronisation.
    void CheckSyncValue(int32_t frame, int32_t hash, int64_t mask);
    void ClientDropped(int32_t client, int32_t frame);
    // The longest client queue, at most 255; 0 without clients.
    uint8_t QueuedFrameValue() const;
    bool CheckReceivedFrame() const;
    // Runs network frame NetworkFrame; every client's data for it must be
    // queued. InvalidDataError when a queue holds another frame first.
    void ProcessFrame();
    // Handles the first mismatch of the match only.
    void OutOfSync(int32_t frame);

    // State -------------------------------------------------------------------

    FrameConnection& Connection() const noexcept { return *connection_; }
    const SessionInfo* Session() const override { return gameSetup_.get(); }
    std::optional<int32_t> LocalClientIndex() const override { return connection_->LocalClientIndex(); }
    // Becomes the metadata of the connection's replay recorder, when it has one.
    void SetRecordingMetadata(const std::string& infoText) override;
    void SetRecordingOutcomes(const std::vector<int32_t>& outcomes) override;
    SessionInfo& GameSetup() noexcept { return *gameSetup_; }
    const SessionInfo& GameSetup() const noexcept { return *gameSetup_; }
    void SetGameSetup(std::unique_ptr<SessionInfo> setup);
    SimulationWorld* World() const noexcept { return world_; }
    // Leaving a world drops the queued orders that name its entities or
    // images: they are never sent now, and would keep those entities alive
    // past their world.
    void SetWorld(SimulationWorld* world) noexcept;
    // The game setup's record of the connection's local client, or null.
    SessionClient* LocalClient();

    const std::vector<ClientQueue>& ClientFrames() const noexcept { return clientFrames_; }
    const std::map<int32_t, SyncValue>& SyncValues() const noexcept { return syncValues_; }
    const std::vector<CommandRecord>& LocalCommands() const noexcept { return localCommands_; }
    const std::vector<CommandRecord>& ImmediateCommands() const noexcept { return immediateCommands_; }
    const std::vector<ClientFrameEntry>& FrameCommands() const noexcept { return frameCommands_; }
    const std::vector<int32_t>& DroppedClients() const noexcept { return droppedClients_; }

    int32_t NetworkFrame() const noexcept override { return networkFrame_; }
    void SetNetworkFrame(int32_t frame) noexcept { networkFrame_ = frame; }
    int32_t LocalFrame() const noexcept { return localFrame_; }
    int32_t LastSentFrame() const noexcept { return lastSentFrame_; }
    int32_t CatchUpFrame() const noexcept { return catchUpFrame_; }
    int32_t CatchUpTargetFrame() const noexcept override { return catchUpFrame_; }
    bool IsReplay() const override { return connection_->IsReplay(); }
    int32_t SessionRandomSeed() const override { return gameSetup_->GlobalSettings.RandomSeed; }
    std::optional<std::string> LobbyOption(std::string_view id) const override {
        const LobbyOptionState* option = gameSetup_->GlobalSettings.Options.Find(std::string(id));
        return option != nullptr ? option->Value : std::nullopt;
    }
    int32_t FirstReadyClientIndex() const override;
    // The seed the worlds of this manager start their local generator
    // from; none (the default) leaves it to the clock.
    std::optional<int32_t> LocalRandomSeed() const override { return localRandomSeed_; }
    void SetLocalRandomSeed(std::optional<int32_t> seed) noexcept { localRandomSeed_ = seed; }
    void SetCatchUpFrame(int32_t frame) noexcept { catchUpFrame_ = frame; }
    int32_t SyncStartFrame() const noexcept { return syncStartFrame_; }
    void SetSyncStartFrame(int32_t frame) noexcept { syncStartFrame_ = frame; }
    bool IsGameRunning() const noexcept { return networkFrame_ != 0; }

    const std::string& WaitingReason() const noexcept { return waitingReason_; }
    void SetWaitingReason(std::string reason) { waitingReason_ = std::move(reason); }
    int32_t WaitingCount() const noexcept { return waitingCount_; }
    void SetWaitingCount(int32_t count) noexcept { waitingCount_ = count; }
    int32_t WaitingForClient() const noexcept { return waitingForClient_; }
    void SetWaitingForClient(int32_t client) noexcept { waitingForClient_ = client; }

    float SpeedFactor() const noexcept { return speedFactor_; }
    // A factor that is not finite is ignored (and logged): it would make
    // every later timestep meaningless.
    void SetSpeedFactor(float factor);

    bool RecordSyncHistory() const noexcept { return recordSyncHistory_; }
    bool IsOutOfSync() const noexcept { return isOutOfSync_; }
    void SetOutOfSync(bool value) noexcept { isOutOfSync_ = value; }
    bool Disposed() const noexcept { return disposed_; }
    const SyncReport& SyncHistory() const noexcept { return syncHistory_; }
    PeriodicTimer& FrameTimer() noexcept { return frameTimer_; }
    const MapLookupFunction& MapLookup() const noexcept { return mapLookup_; }
    ProgressReporter& MapStatusReporter() noexcept { return mapStatusReporter_; }

    // Set by the host's error commands: why it refused or ended the
    // connection, and whether that was its password refusal.
    const std::optional<std::string>& ServerError() const noexcept { return serverError_; }
    void SetServerError(std::optional<std::string> text) { serverError_ = std::move(text); }
    bool PasswordRejected() const noexcept { return passwordRejected_; }
    void SetPasswordRejected(bool value) noexcept { passwordRejected_ = value; }
    // The value the host last sent as a setting, as a data-tree node.
    const std::optional<TextNode>& HostSetting() const noexcept { return hostSetting_; }
    void SetHostSetting(std::optional<TextNode> setting) { hostSetting_ = std::move(setting); }
    // The maps the host lets its lobby's admin choose from; null while the
    // host has sent none (any map may be chosen then).
    const std::shared_ptr<const std::vector<std::string>>& RemoteMapPool() const noexcept { return remoteMapPool_; }
    void SetRemoteMapPool(std::shared_ptr<const std::vector<std::string>> pool) { remoteMapPool_ = std::move(pool); }

    void SetCommandDispatcher(CommandDispatchHook hook) { dispatcher_ = std::move(hook); }
    void SetDesyncReportHook(DesyncReportHook hook) { desyncReport_ = std::move(hook); }

    // Events --------------------------------------------------------------

    EventHandlerId AddClientIndexHandler(std::function<void(int32_t)> handler);
    bool RemoveClientIndexHandler(EventHandlerId id);
    void RaiseClientIndexEvent(int32_t client) const;
    EventHandlerId AddHostNoticeHandler(std::function<void(const std::any&)> handler);
    bool RemoveHostNoticeHandler(EventHandlerId id);
    void RaiseHostNoticeEvent(const std::any& notice) const;
    // The host's answers to this client's start requests.
    EventHandlerId AddStartReplyHandler(std::function<void(const StartCheckReport&)> handler);
    bool RemoveStartReplyHandler(EventHandlerId id);
    void RaiseStartReplyEvent(const StartCheckReport& report) const;

private:
    ClientQueue* FindQueue(int32_t client);
    bool IsOtherClientReady(const ClientQueue& queue) const;
    // Whether the queue holds the client's entry for NetworkFrame.
    bool HasFrameData(const ClientQueue& queue) const;
    void SetWaitingFor(std::string_view reason, bool skipLocalClient);
    void Dispatch(int32_t client, const CommandRecord& record);
    int32_t NetworkFrameInterval() const;
    int64_t SyncMask() const;

    std::unique_ptr<FrameConnection> connection_;
    ClockFunction clock_;
    MapLookupFunction mapLookup_;
    ProgressReporter mapStatusReporter_;
    std::unique_ptr<SessionInfo> gameSetup_;
    SimulationWorld* world_ = nullptr;
    std::vector<ClientQueue> clientFrames_;
    std::map<int32_t, SyncValue> syncValues_;
    std::vector<CommandRecord> localCommands_;
    std::vector<CommandRecord> immediateCommands_;
    std::vector<ClientFrameEntry> frameCommands_;
    std::vector<int32_t> droppedClients_;
    int32_t networkFrame_ = 0;
    int32_t localFrame_ = 0;
    int32_t lastSentFrame_ = 0;
    int32_t catchUpFrame_ = -1;
    int32_t syncStartFrame_ = -1;
    std::optional<int32_t> localRandomSeed_;
    std::string waitingReason_{InitialWaitingReason};
    int32_t waitingCount_ = 0;
    int32_t waitingForClient_ = -1;
    float speedFactor_ = 1.0f;
    bool recordSyncHistory_ = false;
    bool isOutOfSync_ = false;
    bool disposed_ = false;
    SyncReport syncHistory_;
    PeriodicTimer frameTimer_;
    std::optional<std::string> serverError_;
    bool passwordRejected_ = false;
    std::optional<TextNode> hostSetting_;
    std::shared_ptr<const std::vector<std::string>> remoteMapPool_;
    CommandDispatchHook dispatcher_;
    DesyncReportHook desyncReport_;
    Event<int32_t> clientIndexEvent_;
    Event<const std::any&> hostNoticeEvent_;
    Event<const StartCheckReport&> startReplyEvent_;
};

} // namespace Veltor
