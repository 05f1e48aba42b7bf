/*
 * Converts between typed values and wire bytes: builders write through PacketBytes, parsers read
 * through Get. In packet data the frame is at offset 0, a control kind at offset 4 and its fields
 * from offset 5. The sync and ping reply builders give bare packet data, while the others put 8
 * bytes of size and client in front, which the parsers expect to be gone already. ParseFramePacket
 * would accept a frame ack, ping or speed factor as commands, so those parsers have to be tried
 * before it.
 */
#include "Veltor.Game/Network/FramePackets.h"

#include "Veltor.Game/Network/PacketKind.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"

#include <fmt/format.h>

#include <bit>
#include <limits>
#include <type_traits>

namespace Veltor {

namespace {

// Packet data is assembled into a buffer of its exact final size.
class PacketBytes {
public:
    explicit PacketBytes(std::size_t size) { bytes_.reserve(size); }

    template <class U>
    PacketBytes& Put(U value) {
        // Made unsigned so that the shifts work on the plain bit pattern: int32 -2 goes out as FE
        // FF FF FF.
        auto raw = static_cast<std::make_unsigned_t<U>>(value);
        for (std::size_t i = 0; i < sizeof(U); ++i) bytes_.push_back(static_cast<uint8_t>(raw >> (8 * i)));
        return *this;
    }
    PacketBytes& Kind(PacketKind kind) { return Put(static_cast<uint8_t>(kind)); }
    PacketBytes& Append(std::span<const uint8_t> data) {
        bytes_.insert(bytes_.end(), data.begin(), data.end());
        return *this;
    }
    // Moves the buffer out, so it must be the last call of a chain.
    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};

template <class U>
U Get(std::span<const uint8_t> data, std::size_t offset) {
    std::make_unsigned_t<U> raw = 0;
    // Runs from the highest byte down, so the byte at `offset` ends up lowest. There is no bounds
    // check: callers must have tested the length first.
    for (std::size_t i = sizeof(U); i-- > 0;) raw = static_cast<std::make_unsigned_t<U>>((raw << 8) | data[offset + i]);
    return static_cast<U>(raw);
}

bool IsControl(std::span<const uint8_t> data, std::size_t length, PacketKind kind) {
    // The length test comes first and keeps data[4] from being read in shorter data; it also
    // covers the fields the parsers read next.
    return data.size() == length && data[4] == static_cast<uint8_t>(kind);
}

} // namespace

std::vector<uint8_t> BuildSyncPacket(int32_t frame, int32_t hash, int64_t mask) {
    return PacketBytes(17).Put(frame).Kind(PacketKind::SyncCheck).Put(hash).Put(mask).Take();
}

std::vector<uint8_t> BuildPingReplyPacket(int64_t time, uint8_t value) {
    return PacketBytes(14).Put(int32_t{0}).Kind(PacketKind::Ping).Put(time).Put(value).Take();
}

std::vector<uint8_t> FramePacketBuilder(int32_t client, int32_t frame, std::span<const uint8_t> data) {
    // The size field counts the frame and the data; 12 more bytes go around it.
    if (data.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max() - 12))
        throw ArgumentError(fmt::format("A frame packet of {} bytes is too long to be sent.", data.size()), "data");
    // The limit above makes both this cast and the `+ 4` below fit an int32.
    auto length = static_cast<int32_t>(data.size());
    // For 3 bytes of data the size field is 7 and the whole packet 15 bytes.
    return PacketBytes(data.size() + 12).Put(length + 4).Put(client).Put(frame).Append(data).Take();
}

std::vector<uint8_t> BuildFrameAckPacket(int32_t frame, uint8_t count) {
    // Size 6 is the frame, the kind and the count (4 + 1 + 1); the size and client fields
    // themselves are not counted.
    return PacketBytes(14).Put(int32_t{6}).Put(int32_t{0}).Put(frame).Kind(PacketKind::FrameAck).Put(count).Take();
}

std::vector<uint8_t> BuildSpeedFactorPacket(float factor) {
    // Size 9 is the frame, the kind and the factor's four bytes.
    return PacketBytes(17)
        .Put(int32_t{9})
        .Put(int32_t{0})
        .Put(int32_t{0})
        .Kind(PacketKind::SpeedFactor)
        .Put(std::bit_cast<uint32_t>(factor))
        .Take();
}

std::vector<uint8_t> BuildPingPacket(const MillisecondClock& clock) {
    // Size 13 is the frame, the kind and the 8-byte time, the length ParsePingPacket asks for.
    return PacketBytes(21)
        .Put(int32_t{13})
        .Put(int32_t{0})
        .Put(int32_t{0})
        .Kind(PacketKind::Ping)
        .Put(clock.NowMilliseconds())
        .Take();
}

std::optional<FrameAckPacket> ParseFrameAckPacket(int32_t client, std::span<const uint8_t> data) {
    // The frame may have any value here, since it is part of the result.
    if (client != 0 || !IsControl(data, 6, PacketKind::FrameAck)) return std::nullopt;
    return FrameAckPacket{Get<int32_t>(data, 0), data[5]};
}

std::optional<int64_t> ParsePingPacket(int32_t client, std::span<const uint8_t> data) {
    // A ping reply has the same kind but 14 bytes, so the length test keeps it from being taken
    // for a ping.
    if (client != 0 || !IsControl(data, 13, PacketKind::Ping) || Get<int32_t>(data, 0) != 0) return std::nullopt;
    return Get<int64_t>(data, 5);
}

std::optional<SyncPacket> ParseSyncPacket(std::span<const uint8_t> data) {
    if (!IsControl(data, 17, PacketKind::SyncCheck)) return std::nullopt;
    return SyncPacket{Get<int32_t>(data, 0), Get<int32_t>(data, 5), Get<int64_t>(data, 9)};
}

std::optional<float> ParseSpeedFactorPacket(int32_t client, std::span<const uint8_t> data) {
    // The four bytes are reinterpreted, not converted, so the factor comes back bit for bit.
    if (client != 0 || !IsControl(data, 9, PacketKind::SpeedFactor) || Get<int32_t>(data, 0) != 0) return std::nullopt;
    return std::bit_cast<float>(Get<uint32_t>(data, 5));
}

std::optional<ClientDroppedPacket> ParseClientDroppedPacket(int32_t client, std::span<const uint8_t> data) {
    if (client != 0 || !IsControl(data, 9, PacketKind::ClientDropped)) return std::nullopt;
    return ClientDroppedPacket{Get<int32_t>(data, 0), Get<int32_t>(data, 5)};
}

std::optional<FrameDataPacket> ParseFramePacket(std::vector<uint8_t> data) {
    if (data.size() < 4) return std::nullopt;
    // These two kinds are refused at any length, so one that failed its own parser's length test
    // is not read as commands.
    if (data.size() > 4 && (data[4] == static_cast<uint8_t>(PacketKind::ClientDropped) ||
                            data[4] == static_cast<uint8_t>(PacketKind::SyncCheck)))
        return std::nullopt;
    // Must be read before the erase below removes these bytes.
    int32_t frame = Get<int32_t>(data, 0);
    if (data.size() == 4) return FrameDataPacket{frame, FramePacket::Empty()};
    // The commands keep the data's buffer: the frame field is shifted out
    // in place instead of copying the rest into a new one.
    data.erase(data.begin(), data.begin() + 4);
    return FrameDataPacket{frame, std::make_shared<const FramePacket>(std::move(data))};
}

} // namespace Veltor
