#pragma once

// A sound a loader has recognised: its shape and a stream of its decoded
// PCM samples. Released with the object.

#include <cstdint>
#include <memory>

namespace Veltor {

class Stream;

class SoundFormat {
public:
    virtual ~SoundFormat() = default;

    virtual int32_t Channels() const = 0;
    virtual int32_t SampleBits() const = 0;
    // Samples per second.
    virtual int32_t SampleRate() const = 0;
    virtual float LengthInSeconds() const = 0;
    // A new, independent stream of interleaved little-endian PCM samples of
    // SampleBits() each.
    virtual std::unique_ptr<Stream> GetPcmInputStream() = 0;
};

} // namespace Veltor
