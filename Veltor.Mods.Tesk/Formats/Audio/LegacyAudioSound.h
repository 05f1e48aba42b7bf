#pragma once

// One of the first game's chunked sound files as a playable sound: its own
// copy of the chunk data, decoded afresh into PCM for every stream asked.

#include "Veltor.Game/Graphics/Sound/SoundFormat.h"
#include "Veltor.Mods.Tesk/Formats/Audio/AudioHeaderReader.h"

#include <memory>
#include <optional>

namespace Veltor::Tesk {

class LegacyAudioSound final : public SoundFormat {
public:
    // Copies the chunk data after the header the stream stands at. The
    // decoder must outlive the sound.
    LegacyAudioSound(Stream& stream, const AudioHeader& header, const Common::DeltaAudioDecoder& decoder);

    int32_t Channels() const override { return header_.Channels(); }
    int32_t SampleBits() const override { return header_.SampleBits(); }
    int32_t SampleRate() const override { return header_.SampleRate; }
    float LengthInSeconds() const override;
    std::unique_ptr<Stream> GetPcmInputStream() override;

private:
    AudioHeader header_;
    std::unique_ptr<Stream> data_;
    std::optional<AudioStreamFactory> factory_;
};

} // namespace Veltor::Tesk
