#pragma once

// The shape of a compressed sound whose decoders give 16-bit samples: the
// file's bytes, kept for the sample streams, and what its header told.

#include "Veltor.Game/Graphics/Sound/SoundFormat.h"
#include "Veltor.Mods.Common/Audio/SoundBytes.h"

namespace Veltor::Common {

class Pcm16SoundFormat : public SoundFormat {
public:
    int32_t Channels() const override { return channels_; }
    int32_t SampleBits() const override { return 16; }
    int32_t SampleRate() const override { return sampleRate_; }
    float LengthInSeconds() const override { return lengthInSeconds_; }

protected:
    Pcm16SoundFormat(SoundBytes bytes, int32_t channels, int32_t sampleRate, double lengthInSeconds)
        : bytes_(std::move(bytes)), channels_(channels), sampleRate_(sampleRate),
          lengthInSeconds_(static_cast<float>(lengthInSeconds)) {}

    const SoundBytes& Bytes() const noexcept { return bytes_; }

private:
    SoundBytes bytes_;
    int32_t channels_;
    int32_t sampleRate_;
    float lengthInSeconds_;
};

} // namespace Veltor::Common
