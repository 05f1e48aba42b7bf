/*
 * Steps through a packet by reading records from a stream until one yields a command or the data
 * ends.
 */
#include "Veltor.Game/Network/FramePacketReader.h"

#include "Veltor.Game/Network/Commands/CommandRecordReader.h"

namespace Veltor {

FramePacketReader::Iterator::Iterator(FramePacketPtr packet, SimulationWorld* world)
    : packet_(std::move(packet)), world_(world) {
    if (packet_ == nullptr || packet_->IsEmpty()) return;
    stream_ = std::make_unique<SpanReadStream>(packet_->Bytes());
    ++*this;
}

FramePacketReader::Iterator& FramePacketReader::Iterator::operator++() {
    current_.reset();
    // The loop passes over records that read as nothing.
    while (stream_ != nullptr && stream_->Position() < stream_->Length()) {
        current_ = CommandRecordReader::Read(world_, *stream_);
        if (current_) return *this;
    }
    // With the stream gone, a further increment does nothing and the iterator stays at the end.
    stream_.reset();
    return *this;
}

} // namespace Veltor
