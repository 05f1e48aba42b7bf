/*
 * Turns block decoding into a byte stream: Read has DecodeBlock fill the queue until the request
 * is covered or the blocks run out, then hands out bytes from its front.
 */
#include "Veltor.Mods.Common/Audio/WaveBlockStream.h"

#include <algorithm>

namespace Veltor::Common {

// The division drops a partial last block: 2500 bytes in blocks of 1024 count as 2. A block size
// of 0 or less gives an empty stream.
WaveBlockStream::WaveBlockStream(SoundBytes data, int32_t blockAlign, int32_t channels)
    : data_(std::move(data)), reader_(*data_), blockAlign_(blockAlign), channels_(channels),
      blockCount_(blockAlign > 0 ? static_cast<int64_t>(data_->size()) / blockAlign : 0) {}

void WaveBlockStream::PutSample(int16_t sample) {
    const auto bits = static_cast<uint16_t>(sample);
    queue_.push_back(static_cast<uint8_t>(bits & 0xFF));
    queue_.push_back(static_cast<uint8_t>(bits >> 8));
}

int32_t WaveBlockStream::Read(std::span<uint8_t> buffer) {
    while (queue_.size() < buffer.size() && blocksDone_ < blockCount_ && MoreToCome()) {
        // Every block starts at its own offset, whatever the one before used.
        reader_.SetPosition(blocksDone_ * blockAlign_);
        DecodeBlock();
        ++blocksDone_;
    }
    const std::size_t n = std::min(queue_.size(), buffer.size());
    std::copy_n(queue_.begin(), n, buffer.begin());
    // Whatever the request did not take stays queued for the next call.
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(n));
    return static_cast<int32_t>(n);
}

int32_t WaveBlockStream::ReadByte() {
    uint8_t b = 0;
    return Read(std::span<uint8_t>(&b, 1)) == 1 ? b : -1;
}

} // namespace Veltor::Common
