/*
 * Takes the chunk data into a stream of its own and has the factory open a new decoding stream
 * over it for each request.
 */
#include "Veltor.Mods.Tesk/Formats/Audio/LegacyAudioSound.h"

#include "Veltor.Game/Support/Streams/BoundedStreamView.h"
#include "Veltor.Game/Support/Streams/Stream.h"

namespace Veltor::Tesk {

LegacyAudioSound::LegacyAudioSound(Stream& stream, const AudioHeader& header, const Common::DeltaAudioDecoder& decoder)
    : header_(header) {
    const int64_t dataStart = stream.Position() + AudioHeader::Bytes;
    data_ = BoundedStreamView::CreateSubStream(stream, dataStart, header.StoredSize);
    // Offset 0, because data_ starts behind the header. The factory keeps a pointer to *data_, so
    // it can only be made after it.
    factory_.emplace(*data_, 0, header.StoredSize, header.Format, header.OutputSize, header.StoredSize, decoder);
}

float LegacyAudioSound::LengthInSeconds() const {
    // At 22050 Hz, mono and 16 bits this is 44100, so 88200 output bytes last 2 seconds. A zero
    // rate gives 0 seconds, not a division by zero.
    const int64_t bytesPerSecond = int64_t{header_.SampleRate} * Channels() * SampleBits() / 8;
    return bytesPerSecond > 0 ? static_cast<float>(header_.OutputSize) / static_cast<float>(bytesPerSecond) : 0.0f;
}

std::unique_ptr<Stream> LegacyAudioSound::GetPcmInputStream() { return factory_->Open(); }

} // namespace Veltor::Tesk
