#include "Veltor.Mods.Common/Audio/OggVorbisFormat.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Audio/OggPcmStream.h"
#include "Veltor.Mods.Common/Audio/VorbisReader.h"

namespace Veltor::Common {

OggVorbisFormat::OggVorbisFormat(SoundBytes bytes, std::unique_ptr<VorbisReader> reader)
    : bytes_(std::move(bytes)), channels_(reader->Channels()), sampleRate_(reader->SampleRate()),
      lengthInSeconds_(static_cast<float>(reader->TotalSeconds())) {}

OggVorbisFormat::~OggVorbisFormat() = default;

std::unique_ptr<Stream> OggVorbisFormat::GetPcmInputStream() {
    std::unique_ptr<VorbisReader> reader = VorbisReader::TryOpen(bytes_);
    if (reader == nullptr) throw ContentError("The Ogg Vorbis data no longer opens.");
    return std::make_unique<OggPcmStream>(std::move(reader));
}

} // namespace Veltor::Common
