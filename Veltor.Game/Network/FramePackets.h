#pragma once

// The wire form of a networked match: builders and strict parsers of frame
// data and of the five small control packets. All integers little-endian,
// floats IEEE 754 single precision.
//
// Packet data starts with an int32 frame (0 for immediate commands and the
// frame-less kinds); then either the serialised commands or a PacketKind
// byte and its fields. From client to host packet data travels as
// [int32 length][data]; from host to client as [int32 size][int32 client]
// [data], size being the data's length, client 0 the host.
//
// The parsers never raise: data that does not match gives nothing. Control
// packets count only when they come from the host (client 0), except the
// sync check, which is relayed from the other clients.

#include "Veltor.Game/Network/FramePacket.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Veltor {

class MillisecondClock;

struct FrameAckPacket {
    int32_t Frame = 0;
    uint8_t Count = 0;
};

struct SyncPacket {
    int32_t Frame = 0;
    int32_t Hash = 0;
    int64_t Mask = 0;
};

struct ClientDroppedPacket {
    int32_t Frame = 0;
    int32_t DroppedClient = 0;
};

struct FrameDataPacket {
    int32_t Frame = 0;
    FramePacketPtr Commands;
};

// Packet data, as the clients send it -----------------------------------------

// 17 bytes: frame, 0x65, hash, mask.
std::vector<uint8_t> BuildSyncPacket(int32_t frame, int32_t hash, int64_t mask);
// 14 bytes: 0, 0x20, the ping's time echoed, the client's queued-frame value.
std::vector<uint8_t> BuildPingReplyPacket(int64_t time, uint8_t value);

// Whole host-to-client packets, size and client fields included ---------------

// [data length + 4][client][frame][data]; `data` is what follows the frame.
std::vector<uint8_t> FramePacketBuilder(int32_t client, int32_t frame, std::span<const uint8_t> data);
// [6][0][frame][0x10][count]: 14 bytes.
std::vector<uint8_t> BuildFrameAckPacket(int32_t frame, uint8_t count);
// [9][0][0][0x76][factor]: 17 bytes.
std::vector<uint8_t> BuildSpeedFactorPacket(float factor);
// [13][0][0][0x20][int64 the clock's time in ms]: 21 bytes.
std::vector<uint8_t> BuildPingPacket(const MillisecondClock& clock);

// Parsers of packet data --------------------------------------------------------

// From client 0, exactly 6 bytes, kind 0x10.
std::optional<FrameAckPacket> ParseFrameAckPacket(int32_t client, std::span<const uint8_t> data);
// From client 0, exactly 13 bytes, kind 0x20, frame 0: the host's time.
std::optional<int64_t> ParsePingPacket(int32_t client, std::span<const uint8_t> data);
// Exactly 17 bytes, kind 0x65, from any sender.
std::optional<SyncPacket> ParseSyncPacket(std::span<const uint8_t> data);
// From client 0, exactly 9 bytes, kind 0x76, frame 0.
std::optional<float> ParseSpeedFactorPacket(int32_t client, std::span<const uint8_t> data);
// From client 0, exactly 9 bytes, kind 0xBF.
std::optional<ClientDroppedPacket> ParseClientDroppedPacket(int32_t client, std::span<const uint8_t> data);
// Frame data: at least 4 bytes, and when longer not a sync check's or a
// client drop's kind at offset 4. Exactly 4 bytes give the shared empty
// packet; otherwise the packet takes over the data's buffer.
std::optional<FrameDataPacket> ParseFramePacket(std::vector<uint8_t> data);

} // namespace Veltor
