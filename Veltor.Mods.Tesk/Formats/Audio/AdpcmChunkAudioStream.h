#pragma once

// The first game's 4-bit ADPCM sound data (format 99) as 16-bit samples:
// chunks of an 8-byte header (stored size, output size, id 0xDEAF) and two
// codes a byte, low nibble first. The low nibble is always decoded; the high
// one only while the output is not yet complete, so an odd sample count ends
// on the last byte's low nibble.

#include "Veltor.Game/Support/Streams/QueueReadStream.h"

#include <cstdint>
#include <deque>
#include <memory>

namespace Veltor::Tesk {

class AdpcmChunkAudioStream final : public QueueReadStream {
public:
    AdpcmChunkAudioStream(std::unique_ptr<Stream> source, int32_t outputLength, int32_t storedLength);

    int64_t Length() const override { return outputLength_; }

protected:
    // One chunk; InvalidDataError for a wrong chunk id, EndOfStreamError for
    // a chunk cut short.
    bool Fill(Stream& source, std::deque<uint8_t>& buffer) override;

private:
    int32_t outputLength_;
    int32_t remainingStored_;
    int32_t currentSample_ = 0;
    int32_t produced_ = 0;
    int32_t stepIndex_ = 0;
};

} // namespace Veltor::Tesk
