#pragma once

// The kind byte at offset 4 of a control packet's data (after the int32
// frame). Frame data never has one of these there: every command record
// starts with 0xFF or 0xFE.

#include <cstdint>

namespace Veltor {

enum class PacketKind : uint8_t {
    FrameAck = 0x10,      // frame, kind, uint8 count: 6 bytes
    Ping = 0x20,          // 0, kind, int64 host time (13 bytes); the reply adds a uint8 value (14)
    SyncCheck = 0x65,     // frame, kind, int32 hash, int64 mask: 17 bytes
    SpeedFactor = 0x76,   // 0, kind, float32 factor: 9 bytes
    ClientDropped = 0xBF, // frame, kind, int32 dropped client: 9 bytes
};

} // namespace Veltor
