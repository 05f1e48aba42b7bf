#pragma once

// The first game's delta-coded sound data (format 1) as 8-bit samples:
// chunks of an 8-byte header (stored size, output size, id 0xDEAF) and a
// coded block the shared delta decoder expands. The two chunk buffers are
// kept and only ever grown, so once the largest chunk has passed a sound
// decodes without allocating.

#include "Veltor.Game/Support/Streams/QueueReadStream.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <vector>

namespace Veltor::Common {
class DeltaAudioDecoder;
}

namespace Veltor::Tesk {

// The first `size` bytes of the buffer, which is replaced by a larger one
// when it is shorter. ArgumentOutOfRangeError ("size") when negative.
std::span<uint8_t> EnsureChunkBuffer(std::vector<uint8_t>& buffer, int32_t size);

class CompressedChunkAudioStream final : public QueueReadStream {
public:
    // The decoder must outlive the stream.
    CompressedChunkAudioStream(std::unique_ptr<Stream> source, int32_t outputLength, int32_t storedLength,
                               const Common::DeltaAudioDecoder& decoder);

    int64_t Length() const override { return outputLength_; }
    std::size_t InputCapacity() const noexcept { return inputBuffer_.size(); }
    std::size_t OutputCapacity() const noexcept { return outputBuffer_.size(); }

protected:
    // One chunk; InvalidDataError for a wrong chunk id, EndOfStreamError for
    // stored bytes cut short (a short read would decode the last chunk's
    // leftovers), the decoder's IndexOutOfRangeError for a broken block.
    bool Fill(Stream& source, std::deque<uint8_t>& buffer) override;

private:
    const Common::DeltaAudioDecoder* decoder_;
    std::vector<uint8_t> inputBuffer_;
    std::vector<uint8_t> outputBuffer_;
    int32_t outputLength_;
    int32_t remainingStored_;
};

} // namespace Veltor::Tesk
