#pragma once

// An Ogg Vorbis decoder over the bytes of a file held in memory. Each reader
// keeps its own decoding state and read position, so several can decode one
// file at once.

#include "Veltor.Mods.Common/Audio/SoundBytes.h"

#include <cstdint>
#include <memory>
#include <span>

namespace Veltor::Common {

class VorbisReader {
public:
    // Null when the bytes are no Ogg Vorbis stream; ContentError when they
    // are one that cannot be opened.
    static std::unique_ptr<VorbisReader> TryOpen(SoundBytes bytes);
    ~VorbisReader();
    VorbisReader(const VorbisReader&) = delete;
    VorbisReader& operator=(const VorbisReader&) = delete;

    int32_t Channels() const noexcept { return channels_; }
    int32_t SampleRate() const noexcept { return sampleRate_; }
    // 0 when the stream does not tell.
    double TotalSeconds() const;
    // Up to frames.size() / Channels() whole frames as interleaved samples
    // in -1..1 (not clamped); the number of samples written, 0 at the end.
    // ContentError for damaged data.
    int32_t ReadSamples(std::span<float> samples);

private:
    struct State;
    explicit VorbisReader(std::unique_ptr<State> state);

    std::unique_ptr<State> state_;
    int32_t channels_ = 0;
    int32_t sampleRate_ = 0;
};

} // namespace Veltor::Common
