/*
 * Runs the simulation in step with the other clients. Commands issued locally are queued; Tick
 * handles the immediate ones and receives, while TryTick advances one local frame and, at each
 * network frame boundary, first exchanges the frame's commands and holds back until the data is
 * there. StartGame leaves the lobby by moving networkFrame_ from 0 to 1, which LobbyTick and
 * SendFrameCommands test. Setup, world and connection feed these steps, and TimestepMs turns their
 * state into the pace of frameTimer_.
 */
#include "Veltor.Game/Network/FrameCommandManager.h"

#include "Veltor.Game/Network/NetworkConnection.h"
#include "Veltor.Game/Network/Replays/ReplayInfoBlock.h"
#include "Veltor.Game/Network/Replays/ReplayRecorder.h"

#include "Veltor.Game/Network/Commands/CommandNameDispatcher.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Threading/EngineClock.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Diagnostics/TraceEventRing.h"

#include <fmt/format.h>

#include <cmath>
#include <mutex>

namespace Veltor {

FrameCommandManager::FrameCommandManager(std::unique_ptr<FrameConnection> connection, ClockFunction clock,
                                         MapLookupFunction mapLookup)
    : connection_(std::move(connection)), clock_(std::move(clock)), mapLookup_(std::move(mapLookup)),
      mapStatusReporter_([this] { return clock_(); }), gameSetup_(std::make_unique<SessionInfo>()), syncHistory_(*this),
      frameTimer_([this] { return TimestepMs(); }, 0) {
    if (connection_ == nullptr) throw ArgumentNullError("connection");
    if (!clock_) throw ArgumentNullError("clock");
    if (!mapLookup_) throw ArgumentNullError("mapLookup");
    // Set only after the checks, since calling an empty clock_ would throw std::bad_function_call
    // instead of naming the argument.
    frameTimer_.SetTime(clock_());
}

namespace {

std::mutex& DefaultMapLookupLock() {
    static std::mutex lock;
    return lock;
}

FrameCommandManager::MapLookupFunction& DefaultMapLookupSlot() {
    static FrameCommandManager::MapLookupFunction lookup;
    return lookup;
}

// Copies the function under the lock and calls it outside, so a lookup may be slow or set a new
// default without deadlock. The slot is read on each call, so managers created earlier follow a
// later SetDefaultMapLookup.
std::optional<FrameCommandManager::MapLocalState> LookUpDefaultMap(const std::string& mapId) {
    FrameCommandManager::MapLookupFunction lookup;
    {
        std::lock_guard guard(DefaultMapLookupLock());
        lookup = DefaultMapLookupSlot();
    }
    if (!lookup) return std::nullopt;
    return lookup(mapId);
}

} // namespace

void FrameCommandManager::SetDefaultMapLookup(MapLookupFunction lookup) {
    std::lock_guard guard(DefaultMapLookupLock());
    DefaultMapLookupSlot() = std::move(lookup);
}

std::unique_ptr<FrameCommandManager>
FrameCommandManager::CreateWithDefaults(std::unique_ptr<FrameConnection> connection) {
    auto manager = std::make_unique<FrameCommandManager>(
        std::move(connection), [] { return NowMilliseconds(); }, &LookUpDefaultMap);
    // The engine runs its own commands and hands the others to the world.
    manager->SetCommandDispatcher(&CommandNameDispatcher::Dispatch);
    return manager;
}

FrameCommandManager::~FrameCommandManager() = default;

// Commands ------------------------------------------------------------------

void FrameCommandManager::IssueCommand(const CommandRecord& record) {
    // Immediate commands are taken by the next Tick; the others wait for the next network frame
    // that SendFrameCommands sends.
    if (record.Immediate())
        immediateCommands_.push_back(record);
    else
        localCommands_.push_back(record);
}

void FrameCommandManager::IssueCommands(std::span<const CommandRecord> records) {
    for (const CommandRecord& record : records) IssueCommand(record);
}

void FrameCommandManager::TakeImmediateCommands() {
    // Commands issued while the frames the host already ran are replayed
    // belong to a past the others have moved on from: they are dropped.
    if (!immediateCommands_.empty() && catchUpFrame_ < networkFrame_) connection_->SendImmediate(immediateCommands_);
    immediateCommands_.clear();
}

void FrameCommandManager::SendFrameCommands() {
    // Nothing goes out before the start, during catch-up or twice for one frame. TryTick may call
    // this repeatedly at the same boundary while data is missing; lastSentFrame_ keeps that to one
    // send. Returning early leaves localCommands_ queued for a later frame.
    if (networkFrame_ == 0 || catchUpFrame_ >= networkFrame_ || lastSentFrame_ >= networkFrame_) return;
    connection_->Send(networkFrame_, localCommands_);
    localCommands_.clear();
    lastSentFrame_ = networkFrame_;
}

// Stepping --------------------------------------------------------------------

void FrameCommandManager::Tick() {
    // Runs first so that a map status it issues is taken up in this same Tick.
    LobbyTick();
    {
        TraceScopeHandle scope = TraceEventRing::BeginScope(TraceCategory::CommandTick, "TakeImmediateCommands");
        TakeImmediateCommands();
    }
    {
        TraceScopeHandle scope = TraceEventRing::BeginScope(TraceCategory::CommandTick, "Receive");
        connection_->Receive(*this);
    }
}

void FrameCommandManager::LobbyTick() {
    if (networkFrame_ != 0 || LocalClient() == nullptr) return;
    const std::optional<std::string>& mapId = gameSetup_->GlobalSettings.MapId;
    if (!mapId || !ProgressStatus::IsValidId(*mapId)) return;
    std::optional<MapLocalState> entry = mapLookup_(*mapId);
    std::optional<ProgressStatus> status = entry
                                               ? mapStatusReporter_.ReportState(*mapId, entry->Status, entry->Progress)
                                               : mapStatusReporter_.ReportUnknown(*mapId);
    // Must be immediate: frame commands are not sent while networkFrame_ is 0. An empty status
    // means there is nothing to report.
    if (status) IssueCommand(CommandRecord::CreateImmediate(status->ToString()));
}

int32_t FrameCommandManager::NetworkFrameInterval() const { return gameSetup_->GlobalSettings.NetworkFrameInterval; }

// With an interval of 10, local frames 0, 10 and 20 are boundaries; frame 0 puts the exchange
// before the first step.
bool FrameCommandManager::IsNetworkFrameBoundary() const { return Remainder(localFrame_, NetworkFrameInterval()) == 0; }

// Advances by one local frame or not at all. A false result leaves localFrame_ where it was, so
// the next call tries the same boundary again; between boundaries no client is waited for.
bool FrameCommandManager::TryTick() {
    if (IsNetworkFrameBoundary()) {
        for (const ClientQueue& queue : clientFrames_) {
            // The local client is left out of this check because its own commands go out only
            // further down; waiting for them here could block the game for good.
            if (!IsOtherClientReady(queue)) {
                SetWaitingFor(OtherClientsWaitingReason, true);
                return false;
            }
        }
        SendFrameCommands();
        if (!CheckReceivedFrame()) {
            SetWaitingFor(FrameDataWaitingReason, false);
            return false;
        }
        ProcessFrame();
    }
    localFrame_ += 1;
    waitingReason_ = NotWaitingReason;
    waitingCount_ = 0;
    waitingForClient_ = -1;
    return true;
}

bool FrameCommandManager::IsOtherClientReady(const ClientQueue& queue) const {
    return queue.Client == connection_->LocalClientIndex() || HasFrameData(queue);
}

// Recounts the clients without data and keeps the first in queue order. If clients 1 and 2 lack
// data and 2 is local, skipLocalClient gives count 1 and client 1; without it the count is 2. The
// client is -1 when nobody is missing.
void FrameCommandManager::SetWaitingFor(std::string_view reason, bool skipLocalClient) {
    waitingReason_ = reason;
    waitingCount_ = 0;
    waitingForClient_ = -1;
    int32_t local = connection_->LocalClientIndex();
    for (const ClientQueue& queue : clientFrames_) {
        if (HasFrameData(queue)) continue;
        if (skipLocalClient && queue.Client == local) continue;
        waitingCount_ += 1;
        if (waitingForClient_ < 0) waitingForClient_ = queue.Client;
    }
}

// The cases are ranked: no world, catch-up, replay, then normal play. The speed factor counts only
// in the last, so it changes neither catch-up nor replay pace.
int32_t FrameCommandManager::TimestepMs() const {
    if (world_ == nullptr) return DefaultTimestepMs;
    const WorldCommandManager* m = world_->CommandManager() != nullptr ? world_->CommandManager() : this;
    if (m->NetworkFrame() <= m->CatchUpTargetFrame()) return CatchUpTimestepMs;
    if (m->IsReplay()) return world_->ReplayTimestep();
    if (speedFactor_ == 1.0f) return world_->Timestep();
    // Saturates for huge factors; zero and negative factors land below 2.
    int32_t scaled = SaturatingCast<int32_t>(static_cast<float>(world_->Timestep()) * speedFactor_);
    // The result is at least 1 ms: a timestep of 40 with factor 0.5 gives 20, with factor 0 it
    // gives 1.
    return scaled < 2 ? 1 : scaled;
}

void FrameCommandManager::SetSpeedFactor(float factor) {
    // Refused here so that TimestepMs does not multiply by NaN or infinity; the earlier factor
    // stays in force.
    if (!std::isfinite(factor)) {
        WriteLogLine(LogChannel, fmt::format("The speed factor {} is ignored: it is not a finite number.", factor));
        return;
    }
    speedFactor_ = factor;
}

void FrameCommandManager::StartGame() {
    if (networkFrame_ != 0) return;
    for (const SessionClient& client : gameSetup_->Clients) {
        // Bots get no queue, so TryTick does not wait for them.
        if (client.Bot.has_value()) continue;
        clientFrames_.push_back(ClientQueue{client.Index, {}});
    }
    recordSyncHistory_ = connection_->IsReplay() ? false : gameSetup_->GlobalSettings.SyncReportEnabled;
    networkFrame_ = 1;
    localFrame_ = 0;
    waitingReason_ = StartingWaitingReason;
    // Counts time from the start of the game, not from the construction before the lobby.
    frameTimer_.SetTime(clock_());
    connection_->StartGame();
}

void FrameCommandManager::SetWorld(SimulationWorld* world) noexcept {
    // Queued commands that name things of the old world must not reach the new one, where those
    // pointers would have no meaning. Commands naming nothing stay, and so do all of them when the
    // first world is set or the same one is set again.
    if (world_ != nullptr && world != world_) {
        const auto bound = [](const CommandRecord& record) {
            const auto names = [](const CommandTarget& target) {
                return target.TargetEntity() != nullptr || target.TargetFrozenImage() != nullptr;
            };
            return record.Subject() != nullptr || names(record.Target()) || names(record.SecondTarget()) ||
                   (record.Entities() != nullptr && !record.Entities()->empty()) ||
                   (record.SubjectGroup() != nullptr && !record.SubjectGroup()->empty());
        };
        std::erase_if(localCommands_, bound);
        std::erase_if(immediateCommands_, bound);
    }
    world_ = world;
}

void FrameCommandManager::Dispose() {
    disposed_ = true;
    connection_->Dispose();
}

// State -------------------------------------------------------------------------

void FrameCommandManager::SetGameSetup(std::unique_ptr<SessionInfo> setup) {
    // Other methods use gameSetup_ without a null check, LobbyTick and NetworkFrameInterval among
    // them.
    if (setup == nullptr) throw ArgumentNullError("setup");
    gameSetup_ = std::move(setup);
}

SessionClient* FrameCommandManager::LocalClient() {
    // Looked up in the current setup, so do not keep the pointer across SetGameSetup, which
    // destroys the old one.
    return gameSetup_->ClientWithIndex(connection_->LocalClientIndex());
}

int32_t FrameCommandManager::FirstReadyClientIndex() const {
    for (const SessionClient& client : gameSetup_->Clients)
        if (client.IsReady()) return client.Index;
    // 0 also stands for no ready client.
    return 0;
}

// Events ------------------------------------------------------------------------

EventHandlerId FrameCommandManager::AddClientIndexHandler(std::function<void(int32_t)> handler) {
    return clientIndexEvent_.Add(std::move(handler));
}

bool FrameCommandManager::RemoveClientIndexHandler(EventHandlerId id) { return clientIndexEvent_.Remove(id); }

void FrameCommandManager::RaiseClientIndexEvent(int32_t client) const { clientIndexEvent_.Raise(client); }

EventHandlerId FrameCommandManager::AddHostNoticeHandler(std::function<void(const std::any&)> handler) {
    return hostNoticeEvent_.Add(std::move(handler));
}

bool FrameCommandManager::RemoveHostNoticeHandler(EventHandlerId id) { return hostNoticeEvent_.Remove(id); }

void FrameCommandManager::RaiseHostNoticeEvent(const std::any& notice) const { hostNoticeEvent_.Raise(notice); }

EventHandlerId FrameCommandManager::AddStartReplyHandler(std::function<void(const StartCheckReport&)> handler) {
    return startReplyEvent_.Add(std::move(handler));
}

bool FrameCommandManager::RemoveStartReplyHandler(EventHandlerId id) { return startReplyEvent_.Remove(id); }

void FrameCommandManager::RaiseStartReplyEvent(const StartCheckReport& report) const { startReplyEvent_.Raise(report); }

void FrameCommandManager::SetRecordingMetadata(const std::string& infoText) {
    // The recorder is reached through a NetworkConnection; with another kind of connection, or
    // without a recorder, the text is dropped.
    auto* network = dynamic_cast<NetworkConnection*>(connection_.get());
    if (network == nullptr || network->Recorder() == nullptr) return;
    network->Recorder()->SetMetadata(ReplayInfoBlock(infoText));
}

void FrameCommandManager::SetRecordingOutcomes(const std::vector<int32_t>& outcomes) {
    auto* network = dynamic_cast<NetworkConnection*>(connection_.get());
    if (network == nullptr || network->Recorder() == nullptr) return;
    network->Recorder()->SetOutcomes(outcomes);
}

} // namespace Veltor
