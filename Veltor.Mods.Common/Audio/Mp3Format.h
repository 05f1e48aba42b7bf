#pragma once

// An MP3 sound: 16-bit samples at the stream's channel count and rate. The
// file's bytes are kept in memory; every sample stream decodes them with a
// decoder of its own. The length comes from a scan of every frame.

#include "Veltor.Game/Graphics/SoundFormat.h"
#include "Veltor.Mods.Common/Audio/SoundBytes.h"

namespace Veltor::Common {

class Mp3Format final : public SoundFormat {
public:
    // ContentError when the decoder cannot read the bytes.
    explicit Mp3Format(SoundBytes bytes);

    int32_t Channels() const override { return channels_; }
    int32_t SampleBits() const override { return 16; }
    int32_t SampleRate() const override { return sampleRate_; }
    float LengthInSeconds() const override { return lengthInSeconds_; }
    std::unique_ptr<Stream> GetPcmInputStream() override;

private:
    SoundBytes bytes_;
    int32_t channels_ = 0;
    int32_t sampleRate_ = 0;
    float lengthInSeconds_ = 0.0f;
};

} // namespace Veltor::Common
