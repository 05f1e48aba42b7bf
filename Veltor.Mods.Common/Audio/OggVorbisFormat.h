#pragma once

// An Ogg Vorbis sound: 16-bit samples at the stream's channel count and
// rate. The file's bytes are kept in memory; every sample stream decodes
// them with a reader of its own.

#include "Veltor.Game/Graphics/SoundFormat.h"
#include "Veltor.Mods.Common/Audio/SoundBytes.h"

namespace Veltor::Common {

class VorbisReader;

class OggVorbisFormat final : public SoundFormat {
public:
    // The bytes of the file and the reader that opened them.
    OggVorbisFormat(SoundBytes bytes, std::unique_ptr<VorbisReader> reader);
    ~OggVorbisFormat() override;

    int32_t Channels() const override { return channels_; }
    int32_t SampleBits() const override { return 16; }
    int32_t SampleRate() const override { return sampleRate_; }
    float LengthInSeconds() const override { return lengthInSeconds_; }
    std::unique_ptr<Stream> GetPcmInputStream() override;

private:
    SoundBytes bytes_;
    int32_t channels_;
    int32_t sampleRate_;
    float lengthInSeconds_;
};

} // namespace Veltor::Common
