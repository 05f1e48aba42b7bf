// The receive side of the frame command manager: what the connections hand
// over, the processing of one complete network frame, and the comparison of
// sync values between participants.

#include "Veltor.Game/Network/FrameCommandManager.h"

#include "Veltor.Game/Network/FramePacketReader.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Diagnostics/TraceEventRing.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor {
namespace {

// The participant outcome that the sync mask marks.
constexpr int32_t MaskedOutcome = 2;

} // namespace

FrameCommandManager::ClientQueue* FrameCommandManager::FindQueue(int32_t client) {
    for (ClientQueue& queue : clientFrames_)
        if (queue.Client == client) return &queue;
    return nullptr;
}

void FrameCommandManager::StoreClientFrameData(int32_t client, int32_t frame, PacketPtr packet) {
    ClientQueue* queue = FindQueue(client);
    if (queue == nullptr)
        throw KeyNotFoundError(fmt::format("Frame data for client {} (frame {}) arrived, but that client has no "
                                           "frame queue in this match.",
                                           client, frame));
    // Each client's data comes one frame after the other: data out of turn
    // is refused as it arrives (the connection ends), rather than where the
    // frame runs.
    if (packet != nullptr) {
        if (frame < networkFrame_ || frame <= queue->LastStoredFrame ||
            (queue->LastStoredFrame > 0 && frame != queue->LastStoredFrame + 1))
            throw InvalidDataError(
                fmt::format("Frame data for client {} arrived for frame {}; its last was for frame {}, and frame {} "
                            "runs next.",
                            client, frame, queue->LastStoredFrame, networkFrame_));
        queue->LastStoredFrame = frame;
    }
    // The host announces a drop at the first frame without the client's
    // data; data of earlier frames that comes after it still goes first.
    auto position = queue->Frames.end();
    if (packet != nullptr && !queue->Frames.empty() && queue->Frames.back().Packet == nullptr &&
        frame < queue->Frames.back().Frame)
        --position;
    queue->Frames.insert(position, QueuedFrame{frame, std::move(packet)});
}

bool FrameCommandManager::HasFrameData(const ClientQueue& queue) const {
    if (queue.Frames.empty()) return false;
    // A drop announced for a later frame leaves this frame still waiting
    // for the client's data.
    const QueuedFrame& head = queue.Frames.front();
    return head.Packet != nullptr || head.Frame <= networkFrame_;
}

void FrameCommandManager::Dispatch(int32_t client, const CommandRecord& record) {
    if (dispatcher_) dispatcher_(*this, world_, client, record);
}

void FrameCommandManager::HandleFrameCommands(int32_t client, const PacketPtr& packet) {
    if (packet == nullptr) throw ArgumentNullError("packet");
    for (const CommandRecord& record : FramePacketReader(packet, world_)) {
        Dispatch(client, record);
        if (disposed_) break;
    }
}

void FrameCommandManager::ClientDropped(int32_t client, int32_t frame) {
    if (networkFrame_ != 0) StoreClientFrameData(client, frame, nullptr);
    for (SessionClient& record : gameSetup_->Clients) {
        if (record.Index == client) {
            record.State = ClientState::Dropped;
            break;
        }
    }
}

uint8_t FrameCommandManager::QueuedFrameValue() const {
    std::size_t longest = 0;
    for (const ClientQueue& queue : clientFrames_) longest = std::max(longest, queue.Frames.size());
    return static_cast<uint8_t>(std::min<std::size_t>(longest, 255));
}

bool FrameCommandManager::CheckReceivedFrame() const {
    if (networkFrame_ == 0) return false;
    return std::all_of(clientFrames_.begin(), clientFrames_.end(),
                       [this](const ClientQueue& queue) { return HasFrameData(queue); });
}

int64_t FrameCommandManager::SyncMask() const {
    uint64_t mask = 0;
    const std::vector<ParticipantObject*>& participants = world_->Participants();
    for (std::size_t i = 0; i < participants.size(); ++i)
        if (participants[i]->Outcome() == MaskedOutcome) mask |= ShiftLeft<uint64_t>(1, static_cast<int>(i));
    return static_cast<int64_t>(mask);
}

void FrameCommandManager::ProcessFrame() {
    for (ClientQueue& queue : clientFrames_) {
        if (!HasFrameData(queue))
            throw InvalidOperationError(
                fmt::format("Client {} has no data for frame {}.", queue.Client, networkFrame_));
        QueuedFrame entry = std::move(queue.Frames.front());
        queue.Frames.pop_front();
        if (entry.Frame != networkFrame_)
            throw InvalidDataError(fmt::format("Client {} sent data for frame {} where frame {} was expected.",
                                               queue.Client, entry.Frame, networkFrame_));
        if (entry.Packet != nullptr) {
            for (const CommandRecord& record : FramePacketReader(entry.Packet, world_)) {
                Dispatch(queue.Client, record);
                frameCommands_.push_back(ClientFrameEntry{queue.Client, record});
            }
        } else {
            droppedClients_.push_back(queue.Client);
            if (world_ != nullptr) world_->OnClientDropped(queue.Client);
        }
    }
    std::erase_if(clientFrames_, [this](const ClientQueue& queue) {
        return std::find(droppedClients_.begin(), droppedClients_.end(), queue.Client) != droppedClients_.end();
    });

    // The hash is taken after the frame's commands ran and before its first
    // world tick. Without a world there is nothing to compare yet.
    if (networkFrame_ < syncStartFrame_ || world_ == nullptr)
        connection_->SendSync(networkFrame_, 0, 0);
    else
        connection_->SendSync(networkFrame_, world_->SyncHash(), SyncMask());

    if (recordSyncHistory_) {
        TraceScopeHandle scope = TraceEventRing::BeginScope(TraceCategory::CommandTick, "UpdateSyncReport");
        syncHistory_.UpdateSyncReport(frameCommands_);
    }
    frameCommands_.clear();
    droppedClients_.clear();
    networkFrame_ += 1;
}

void FrameCommandManager::CheckSyncValue(int32_t frame, int32_t hash, int64_t mask) {
    auto [stored, inserted] = syncValues_.try_emplace(frame, SyncValue{hash, mask});
    if (inserted) return;
    if (stored->second.Hash == hash && stored->second.Mask == mask) return;
    OutOfSync(frame);
}

void FrameCommandManager::OutOfSync(int32_t frame) {
    if (isOutOfSync_) return;
    WriteLogLine(LogChannel, fmt::format("Out of sync in frame {}.", frame));
    if (desyncReport_) desyncReport_(syncHistory_, frame);
    if (world_ != nullptr) world_->EndGameAndStopReplay();
    isOutOfSync_ = true;
    NotificationLog::AddLine(OutOfSyncMessageKey, {"frame", frame});
}

} // namespace Veltor
