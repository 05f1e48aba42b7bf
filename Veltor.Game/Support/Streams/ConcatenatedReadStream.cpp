/*
 * Maps one position onto two borrowed streams: below the first one's length it belongs to the
 * first, from there on to the second. position_ chooses the part, while the bytes come from
 * wherever that part itself stands.
 */
#include "Veltor.Game/Support/Streams/ConcatenatedReadStream.h"

#include <cstddef>

namespace Veltor {

ConcatenatedReadStream::ConcatenatedReadStream(Stream& first, Stream& second)
    : first_(&first), second_(&second), totalLength_(first.Length() + second.Length()) {}

int64_t ConcatenatedReadStream::Seek(int64_t offset, SeekOrigin origin) {
    int64_t target = position_;
    switch (origin) {
    case SeekOrigin::Begin: target = offset; break;
    case SeekOrigin::Current: target = position_ + offset; break;
    case SeekOrigin::End: target = totalLength_ + offset; break;
    }
    // The position changes only once the part has accepted the seek, so a
    // refused target (before the beginning, say) leaves the stream as it was.
    int64_t firstLength = first_->Length();
    if (target < firstLength) {
        position_ = first_->Seek(target, SeekOrigin::Begin);
    } else {
        // The second part counts from its own beginning: after a first part of 10 bytes, target 25
        // seeks it to 15, and adding 10 gives 25 again.
        position_ = second_->Seek(target - firstLength, SeekOrigin::Begin) + firstLength;
    }
    return position_;
}

int32_t ConcatenatedReadStream::Read(std::span<uint8_t> buffer) {
    int64_t firstLength = first_->Length();
    auto size = static_cast<int64_t>(buffer.size());
    int32_t count = 0;
    if (position_ >= firstLength) {
        count = second_->Read(buffer);
    } else if (firstLength >= size) {
        count = first_->Read(buffer);
    } else {
        auto inFirst = static_cast<std::size_t>(firstLength - position_);
        count = first_->Read(buffer.first(inFirst));
        // The second part is asked only when the first gave all it had left, so a short read never
        // skips bytes. At position 6 of 10, a request for 20 takes 4 bytes here and up to 16
        // there.
        if (static_cast<std::size_t>(count) == inFirst) count += second_->Read(buffer.subspan(inFirst));
    }
    position_ += count;
    return count;
}

int32_t ConcatenatedReadStream::ReadByte() {
    int32_t value = position_ < first_->Length() ? first_->ReadByte() : second_->ReadByte();
    ++position_;
    return value;
}

void ConcatenatedReadStream::Flush() {
    first_->Flush();
    second_->Flush();
}

} // namespace Veltor
