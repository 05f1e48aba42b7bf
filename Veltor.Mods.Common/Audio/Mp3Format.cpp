#include "Veltor.Mods.Common/Audio/Mp3Format.h"

#include "Veltor.Mods.Common/Audio/Mp3Decoder.h"
#include "Veltor.Mods.Common/Audio/Mp3DecoderStream.h"

namespace Veltor::Common {

Mp3Format::Mp3Format(SoundBytes bytes) : bytes_(std::move(bytes)) {
    Mp3Decoder decoder(bytes_);
    channels_ = decoder.Channels();
    sampleRate_ = decoder.SampleRate();
    lengthInSeconds_ = static_cast<float>(decoder.TotalSeconds());
}

std::unique_ptr<Stream> Mp3Format::GetPcmInputStream() {
    return std::make_unique<Mp3DecoderStream>(std::make_unique<Mp3Decoder>(bytes_));
}

} // namespace Veltor::Common
