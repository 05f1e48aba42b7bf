/*
 * Queues what the local player sends and hands it to the frame manager on Receive, under the local
 * client's index. Sending never calls the manager.
 */
#include "Veltor.Game/Network/LocalEchoConnection.h"

#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/FramePacket.h"
#include "Veltor.Game/Simulation/CommandRecord.h"

namespace Veltor {

void LocalEchoConnection::StartGame() {
    // Queued as frame 0 because Receive adds 1.
    framePackets_.emplace_back(0, FramePacketWriter(std::span<const CommandRecord>()));
}

void LocalEchoConnection::Send(int32_t frame, std::span<const CommandRecord> commands) {
    framePackets_.emplace_back(frame, FramePacketWriter(commands));
}

void LocalEchoConnection::SendImmediate(std::span<const CommandRecord> commands) {
    immediatePackets_.push_back(FramePacketWriter(commands));
}

void LocalEchoConnection::SendSync(int32_t frame, int32_t syncHash, int64_t syncMask) {
    syncEntries_.push_back(SyncCheckEntry{frame, syncHash, syncMask});
}

void LocalEchoConnection::Receive(FrameCommandManager& manager) {
    while (!immediatePackets_.empty()) {
        FramePacketPtr packet = std::move(immediatePackets_.front());
        // Removed before the call, so commands sent from within it join the queue and are
        // delivered by this same loop.
        immediatePackets_.pop_front();
        manager.HandleFrameCommands(localClient_, packet);
        // Tested after the call, since handling a packet may dispose the connection; the remaining
        // immediate packets stay queued.
        if (disposed_) break;
    }
    while (!framePackets_.empty()) {
        auto [frame, packet] = std::move(framePackets_.front());
        framePackets_.pop_front();
        // Commands sent for frame 7 are stored for frame 8.
        manager.StoreClientFrameData(localClient_, frame + 1, std::move(packet));
    }
    while (!syncEntries_.empty()) {
        SyncCheckEntry entry = syncEntries_.front();
        syncEntries_.pop_front();
        manager.CheckSyncValue(entry.Frame, entry.SyncHash, entry.SyncMask);
    }
}

} // namespace Veltor
