#pragma once

// The samples of an Ogg Vorbis sound as 16-bit little-endian PCM, decoded
// as they are read. Read-only and not seekable. Every sample is scaled by
// 32767 and truncated; values beyond the 16-bit range are clipped to it.

#include "Veltor.Game/Support/Streams/Stream.h"

#include <memory>
#include <vector>

namespace Veltor::Common {

class VorbisReader;

class OggPcmStream final : public Stream {
public:
    explicit OggPcmStream(std::unique_ptr<VorbisReader> reader);
    ~OggPcmStream() override;

    bool CanRead() const override { return true; }
    bool CanSeek() const override { return false; }
    bool CanWrite() const override { return false; }

    using Stream::Read;
    // Whole frames only: a request of 7 bytes from a stereo sound reads one
    // frame, 4 bytes.
    int32_t Read(std::span<uint8_t> buffer) override;

    // 16-bit value of a sample: sample x 32767, truncated and clipped to
    // -32768..32767.
    static int16_t ToPcm16(float sample) noexcept;

private:
    std::unique_ptr<VorbisReader> reader_;
    // Grows to the largest request and is kept.
    std::vector<float> samples_;
};

} // namespace Veltor::Common
