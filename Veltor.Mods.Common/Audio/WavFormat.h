#pragma once

// A RIFF/WAVE sound: its header values and the samples of its data chunk,
// which the format keeps in memory, so that its sample streams outlive the
// stream it was read from and play independently of each other.

#include "Veltor.Game/Graphics/Sound/SoundFormat.h"
#include "Veltor.Mods.Common/Audio/WaveReader.h"

namespace Veltor::Common {

class WavFormat final : public SoundFormat {
public:
    // ContentError when the header cannot be used (also for an unsupported
    // format code, with the reader's message).
    explicit WavFormat(Stream& stream);

    int32_t Channels() const override { return channels_; }
    int32_t SampleBits() const override { return sampleBits_; }
    int32_t SampleRate() const override { return sampleRate_; }
    float LengthInSeconds() const override { return lengthInSeconds_; }
    std::unique_ptr<Stream> GetPcmInputStream() override { return factory_(); }

private:
    int32_t channels_ = 0;
    int32_t sampleBits_ = 0;
    int32_t sampleRate_ = 0;
    float lengthInSeconds_ = 0.0f;
    WaveReader::StreamFactory factory_;
};

} // namespace Veltor::Common
