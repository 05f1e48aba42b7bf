#pragma once

// An MPEG audio decoder over the bytes of a file held in memory, giving
// 16-bit signed little-endian samples. Each decoder keeps its own state and
// read position, so several can decode one file at once.

#include "Veltor.Mods.Common/Audio/SoundBytes.h"

#include <cstdint>
#include <memory>
#include <span>

namespace Veltor::Common {

class Mp3Decoder {
public:
    // ContentError when the bytes hold no MPEG audio the decoder can read.
    explicit Mp3Decoder(SoundBytes bytes);
    ~Mp3Decoder();
    Mp3Decoder(const Mp3Decoder&) = delete;
    Mp3Decoder& operator=(const Mp3Decoder&) = delete;

    int32_t Channels() const noexcept { return channels_; }
    int32_t SampleRate() const noexcept { return sampleRate_; }
    // Scans every frame; 0 when the length cannot be told.
    double TotalSeconds();
    // Decoded bytes into the buffer; 0 at the end. ContentError for data
    // the decoder gives up on.
    int32_t Read(std::span<uint8_t> buffer);

private:
    struct State;
    std::unique_ptr<State> state_;
    int32_t channels_ = 0;
    int32_t sampleRate_ = 0;
};

} // namespace Veltor::Common
