/*
 * Keeps the compressed bytes and opens a new VorbisReader over them for each PCM stream, so
 * streams of one sound do not share a read position.
 */
#include "Veltor.Mods.Common/Audio/OggVorbisFormat.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Audio/OggPcmStream.h"
#include "Veltor.Mods.Common/Audio/VorbisReader.h"

namespace Veltor::Common {

// The reader only lends its header values here; it is not kept.
OggVorbisFormat::OggVorbisFormat(SoundBytes bytes, const VorbisReader& reader)
    : Pcm16SoundFormat(std::move(bytes), reader.Channels(), reader.SampleRate(), reader.TotalSeconds()) {}

std::unique_ptr<Stream> OggVorbisFormat::GetPcmInputStream() {
    std::unique_ptr<VorbisReader> reader = VorbisReader::TryOpen(Bytes());
    if (reader == nullptr) throw ContentError("The Ogg Vorbis data no longer opens.");
    return std::make_unique<OggPcmStream>(std::move(reader));
}

} // namespace Veltor::Common
