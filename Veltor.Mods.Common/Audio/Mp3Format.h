#pragma once

// An MP3 sound: 16-bit samples at the stream's channel count and rate, its
// length from a scan of every frame. Every sample stream decodes the kept
// bytes with a decoder of its own.

#include "Veltor.Mods.Common/Audio/Pcm16SoundFormat.h"

#include <memory>

namespace Veltor::Common {

class Mp3Decoder;

class Mp3Format final : public Pcm16SoundFormat {
public:
    // ContentError when the decoder cannot read the bytes.
    explicit Mp3Format(SoundBytes bytes);

    std::unique_ptr<Stream> GetPcmInputStream() override;

private:
    Mp3Format(SoundBytes bytes, Mp3Decoder&& decoder);
};

} // namespace Veltor::Common
