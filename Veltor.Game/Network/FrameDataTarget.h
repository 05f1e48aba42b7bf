#pragma once

// What a connection hands the data that arrived to: the lockstep of the
// match (the frame command manager).

#include "Veltor.Game/Network/FramePacket.h"
#include "Veltor.Game/Network/Sync/SyncCheckEntry.h"

#include <cstdint>

namespace Veltor {

class FrameDataTarget {
public:
    virtual ~FrameDataTarget() = default;

    // Runs a client's commands at once (frame 0).
    virtual void HandleFrameCommands(int32_t client, const FramePacketPtr& packet) = 0;
    // Queues a client's commands for a frame; raises for a client that has no queue.
    virtual void StoreClientFrameData(int32_t client, int32_t frame, const FramePacketPtr& packet) = 0;
    virtual void CheckSyncValue(const SyncCheckEntry& entry) = 0;
    // The client's data ends at the frame.
    virtual void ClientDropped(int32_t client, int32_t frame) = 0;
    virtual void SetSpeedFactor(float factor) = 0;
    // How far the frames queued here reach; carried in every ping reply.
    virtual uint8_t QueuedFrameValue() const = 0;
};

} // namespace Veltor
