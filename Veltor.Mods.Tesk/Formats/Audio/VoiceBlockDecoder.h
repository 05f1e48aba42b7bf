#pragma once

// The decoder of the first game's voice blocks, as the audio streams read
// it: it delivers the samples' bytes in order, knows their total length and
// how far it has got, and is released once. The original block coding is
// not known here; RawPcmBlockDecoder reads blocks of our own.

#include <cstdint>
#include <span>

namespace Veltor::Tesk {

class VoiceBlockDecoder {
public:
    virtual ~VoiceBlockDecoder() = default;

    // Fills as much of the span as is left; 0 at the end.
    virtual int32_t Read(std::span<uint8_t> buffer) = 0;
    virtual int64_t Length() const = 0;
    virtual int64_t Position() const = 0;
    // Drops what the decoder holds; reading afterwards delivers nothing.
    virtual void Release() = 0;

protected:
    VoiceBlockDecoder() = default;
    VoiceBlockDecoder(const VoiceBlockDecoder&) = default;
    VoiceBlockDecoder& operator=(const VoiceBlockDecoder&) = default;
};

} // namespace Veltor::Tesk
