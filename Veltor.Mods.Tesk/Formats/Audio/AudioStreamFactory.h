#pragma once

// Opens decoding streams over the chunked data of one of the first game's
// sound files, a new independent stream each time: format 99 as 16-bit
// ADPCM samples, format 1 as 8-bit delta-decoded samples.

#include <cstdint>
#include <memory>

namespace Veltor {
class Stream;
}

namespace Veltor::Common {
class DeltaAudioDecoder;
}

namespace Veltor::Tesk {

class AudioStreamFactory {
public:
    static constexpr uint8_t CompressedFormat = 1;
    static constexpr uint8_t AdpcmFormat = 99;

    // The stream and the decoder must outlive the factory (the streams it
    // opens do not need them).
    AudioStreamFactory(Stream& stream, int64_t dataStart, int32_t dataLength, uint8_t format, int32_t outputSize,
                       int32_t storedSize, const Common::DeltaAudioDecoder& decoder);

    // NotSupportedError for a format other than 1 and 99; the region's
    // errors (EndOfStreamError for data past the stream's end).
    std::unique_ptr<Stream> Open() const;

    uint8_t Format() const noexcept { return format_; }
    int32_t OutputSize() const noexcept { return outputSize_; }
    int32_t StoredSize() const noexcept { return storedSize_; }

private:
    Stream* stream_;
    const Common::DeltaAudioDecoder* decoder_;
    int64_t dataStart_;
    int32_t dataLength_;
    int32_t outputSize_;
    int32_t storedSize_;
    uint8_t format_;
};

} // namespace Veltor::Tesk
