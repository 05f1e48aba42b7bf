#pragma once

// The connection of a game without a host (the menu-background map,
// single-player games): everything the local player sends comes straight
// back as if a host had answered, with the local player as client 1 (or
// the index a replayed set-up gives it). The
// commands sent for frame F become the data of frame F + 1. Only queues on
// the game thread; nothing is locked.

#include "Veltor.Game/Network/FrameConnection.h"
#include "Veltor.Game/Network/FramePacket.h"
#include "Veltor.Game/Network/Sync/SyncCheckEntry.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <utility>

namespace Veltor {

class LocalEchoConnection final : public FrameConnection {
public:
    static constexpr int32_t LocalClient = 1;

    LocalEchoConnection() = default;
    explicit LocalEchoConnection(int32_t localClient) noexcept : localClient_(localClient) {}

    int32_t LocalClientIndex() const override { return localClient_; }
    // Queues an empty packet as the data of frame 1.
    void StartGame() override;
    void Send(int32_t frame, std::span<const CommandRecord> commands) override;
    void SendImmediate(std::span<const CommandRecord> commands) override;
    void SendSync(int32_t frame, int32_t syncHash, int64_t syncMask) override;
    // Immediate packets (stopping early when the manager gets disposed),
    // then frame packets, then sync entries; each queue is emptied.
    void Receive(FrameCommandManager& manager) override;
    // Packets queued afterwards are still delivered; the flag only stops
    // the immediate packets of a Receive.
    void Dispose() override { disposed_ = true; }
    bool IsLocalEcho() const override { return true; }
    bool Disposed() const noexcept { return disposed_; }

private:
    std::deque<SyncCheckEntry> syncEntries_;
    std::deque<std::pair<int32_t, FramePacketPtr>> framePackets_;
    std::deque<FramePacketPtr> immediatePackets_;
    int32_t localClient_ = LocalClient;
    bool disposed_ = false;
};

} // namespace Veltor
