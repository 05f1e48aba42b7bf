#pragma once

// An Ogg Vorbis sound: 16-bit samples at the stream's channel count and
// rate. Every sample stream decodes the kept bytes with a reader of its own.

#include "Veltor.Mods.Common/Audio/Pcm16SoundFormat.h"

#include <memory>

namespace Veltor::Common {

class VorbisReader;

class OggVorbisFormat final : public Pcm16SoundFormat {
public:
    // The bytes of the file and the reader that opened them.
    OggVorbisFormat(SoundBytes bytes, const VorbisReader& reader);

    std::unique_ptr<Stream> GetPcmInputStream() override;
};

} // namespace Veltor::Common
