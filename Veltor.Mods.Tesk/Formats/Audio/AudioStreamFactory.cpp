/*
 * Checks the format, cuts the data region out of the source stream and wraps it in the matching
 * decoding stream. The factory itself keeps no read state, so Open can be called repeatedly.
 */
#include "Veltor.Mods.Tesk/Formats/Audio/AudioStreamFactory.h"

#include "Veltor.Game/Support/Streams/BoundedStreamView.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Tesk/Formats/Audio/AdpcmChunkAudioStream.h"
#include "Veltor.Mods.Tesk/Formats/Audio/CompressedChunkAudioStream.h"

#include <fmt/format.h>

namespace Veltor::Tesk {

AudioStreamFactory::AudioStreamFactory(Stream& stream, int64_t dataStart, int32_t dataLength, uint8_t format,
                                       int32_t outputSize, int32_t storedSize, const Common::DeltaAudioDecoder& decoder)
    : stream_(&stream), decoder_(&decoder), dataStart_(dataStart), dataLength_(dataLength), outputSize_(outputSize),
      storedSize_(storedSize), format_(format) {}

std::unique_ptr<Stream> AudioStreamFactory::Open() const {
    // Refused before a region is made. It also means that whatever is not format 1 further down
    // must be ADPCM.
    if (format_ != CompressedFormat && format_ != AdpcmFormat)
        throw NotSupportedError(fmt::format("The sound format {} is not supported.", format_));
    std::unique_ptr<Stream> region = BoundedStreamView::CreateSubStream(*stream_, dataStart_, dataLength_);
    // The delta stream is the one that takes the decoder; the ADPCM stream works from the two
    // sizes alone.
    if (format_ == CompressedFormat)
        return std::make_unique<CompressedChunkAudioStream>(std::move(region), outputSize_, storedSize_, *decoder_);
    return std::make_unique<AdpcmChunkAudioStream>(std::move(region), outputSize_, storedSize_);
}

} // namespace Veltor::Tesk
