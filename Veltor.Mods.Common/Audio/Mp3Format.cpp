/*
 * Measures the sound once with a temporary decoder, then gives each sample stream a new one over
 * the kept bytes, so that streams start at the beginning and advance independently.
 */
#include "Veltor.Mods.Common/Audio/Mp3Format.h"

#include "Veltor.Mods.Common/Audio/Mp3Decoder.h"
#include "Veltor.Mods.Common/Audio/Mp3DecoderStream.h"

namespace Veltor::Common {

Mp3Format::Mp3Format(SoundBytes bytes) : Mp3Format(bytes, Mp3Decoder(bytes)) {}

Mp3Format::Mp3Format(SoundBytes bytes, Mp3Decoder&& decoder)
    : Pcm16SoundFormat(std::move(bytes), decoder.Channels(), decoder.SampleRate(), decoder.TotalSeconds()) {}

std::unique_ptr<Stream> Mp3Format::GetPcmInputStream() {
    return std::make_unique<Mp3DecoderStream>(std::make_unique<Mp3Decoder>(Bytes()));
}

} // namespace Veltor::Common
