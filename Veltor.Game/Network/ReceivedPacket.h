#pragma once

// What a client makes of one received (client, packet data) pair: the kinds
// are tried in a fixed order (client dropped, sync check, speed factor,
// ping, frame acknowledgement, frame data) and the first that accepts the
// data decides. Data that none accepts is an error: it would mean the two
// ends no longer agree on the stream.

#include "Veltor.Game/Network/FramePackets.h"

#include <cstdint>
#include <variant>
#include <vector>

namespace Veltor {

struct PingRequest {
    int64_t Time = 0;
};

struct SpeedFactorChange {
    float Factor = 0;
};

struct ReceivedPacket {
    using Content =
        std::variant<ClientDroppedPacket, SyncPacket, SpeedFactorChange, PingRequest, FrameAckPacket, FrameDataPacket>;

    int32_t Client = 0; // the sender as the transport framing named it; 0 the host
    Content Packet;

    // FormatError naming the sender and the data length when no kind
    // accepts the data.
    static ReceivedPacket Classify(int32_t client, std::vector<uint8_t> data);
};

} // namespace Veltor
