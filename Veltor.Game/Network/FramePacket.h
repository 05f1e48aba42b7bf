#pragma once

// A block of serialised command records, back to back, without the frame
// number: what one participant sends for one frame, what the connections
// queue and what the replay recorders keep. A packet does not change once
// made, so one packet may be shared between threads and read by several
// readers at once.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Veltor {

class CommandRecord;
class FramePacket;
class MemoryStream;

using FramePacketPtr = std::shared_ptr<const FramePacket>;

class FramePacket {
public:
    FramePacket() = default;
    explicit FramePacket(std::vector<uint8_t> bytes) noexcept : bytes_(std::move(bytes)) {}

    // The shared packet without commands.
    static const FramePacketPtr& Empty();
    // A packet of the stream's whole content.
    static FramePacketPtr FromStream(const MemoryStream& stream);
    // The records written one after the other, in order.
    static FramePacketPtr Write(std::span<const CommandRecord> records);
    // One packet holding the given packets' contents, in order.
    static FramePacketPtr Combine(std::span<const FramePacketPtr> packets);
    // The packet data: [int32 frame][the records].
    static std::vector<uint8_t> Finish(const FramePacket& packet, int32_t frame);

    const std::vector<uint8_t>& Bytes() const noexcept { return bytes_; }
    bool IsEmpty() const noexcept { return bytes_.empty(); }

private:
    std::vector<uint8_t> bytes_;
};

// The records written one after the other, in order.
inline FramePacketPtr FramePacketWriter(std::span<const CommandRecord> records) { return FramePacket::Write(records); }

} // namespace Veltor
