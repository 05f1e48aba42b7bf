/*
 * Serialises command records into immutable byte blocks and puts the frame number in front when a
 * block becomes packet data. The writing and combining functions fill a local vector and move it
 * into a shared const packet, so nobody keeps write access to the bytes.
 */
#include "Veltor.Game/Network/FramePacket.h"

#include "Veltor.Game/Network/Commands/CommandRecordWriter.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include <fmt/format.h>

namespace Veltor {

const FramePacketPtr& FramePacket::Empty() {
    // Initialised once, even when several threads make the first call; later calls share the same
    // packet.
    static const FramePacketPtr empty = Write({});
    return empty;
}

FramePacketPtr FramePacket::FromStream(const MemoryStream& stream) {
    return std::make_shared<const FramePacket>(stream.Bytes());
}

FramePacketPtr FramePacket::Write(std::span<const CommandRecord> records) {
    std::vector<uint8_t> bytes;
    // The estimate only sizes the reservation; AppendTo decides the real length.
    std::size_t estimate = 0;
    for (const CommandRecord& r : records) estimate += CommandRecordWriter::EstimateSize(r);
    bytes.reserve(estimate);
    for (const CommandRecord& r : records) CommandRecordWriter::AppendTo(bytes, r);
    return std::make_shared<const FramePacket>(std::move(bytes));
}

FramePacketPtr FramePacket::Combine(std::span<const FramePacketPtr> packets) {
    std::size_t size = 0;
    for (const FramePacketPtr& p : packets) {
        // Nulls are caught in the sizing pass, before any byte is copied.
        if (p == nullptr) throw ArgumentNullError("packets", "A packet to combine is missing.");
        size += p->bytes_.size();
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(size);
    for (const FramePacketPtr& p : packets) bytes.insert(bytes.end(), p->bytes_.begin(), p->bytes_.end());
    return std::make_shared<const FramePacket>(std::move(bytes));
}

std::vector<uint8_t> FramePacket::Finish(const FramePacket& packet, int32_t frame) {
    std::vector<uint8_t> data;
    data.reserve(packet.bytes_.size() + 4);
    auto f = static_cast<uint32_t>(frame);
    // Lowest byte first: frame 258 is written as 02 01 00 00.
    for (int i = 0; i < 32; i += 8) data.push_back(static_cast<uint8_t>(f >> i));
    data.insert(data.end(), packet.bytes_.begin(), packet.bytes_.end());
    return data;
}

} // namespace Veltor
