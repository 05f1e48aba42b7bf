/*
 * Each Fill call reads a chunk header, loads the stored block into one kept buffer, decodes it
 * into the other and appends the result to the queue. The chunk's own output size decides how much
 * is added; the total output length is only reported.
 */
#include "Veltor.Mods.Tesk/Formats/Audio/CompressedChunkAudioStream.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Mods.Common/Loaders/DeltaAudioDecoder.h"
#include "Veltor.Mods.Tesk/Formats/Audio/AudioChunkHeader.h"

#include <utility>

namespace Veltor::Tesk {

std::span<uint8_t> EnsureChunkBuffer(std::vector<uint8_t>& buffer, int32_t size) {
    if (size < 0) throw ArgumentOutOfRangeError("A chunk buffer cannot have a negative size.", "size");
    // Replaced and not resized, so old bytes are not copied. Growth invalidates spans handed out
    // earlier for the same buffer.
    if (buffer.size() < static_cast<std::size_t>(size)) buffer = std::vector<uint8_t>(static_cast<std::size_t>(size));
    // After a 500-byte chunk, a 200-byte one gets just the first 200 bytes, keeping the older tail
    // out of the decoder's input.
    return std::span<uint8_t>(buffer).first(static_cast<std::size_t>(size));
}

CompressedChunkAudioStream::CompressedChunkAudioStream(std::unique_ptr<Stream> source, int32_t outputLength,
                                                       int32_t storedLength, const Common::DeltaAudioDecoder& decoder)
    : QueueReadStream(std::move(source)), decoder_(&decoder), outputLength_(outputLength),
      remainingStored_(storedLength) {}

bool CompressedChunkAudioStream::Fill(Stream& source, std::deque<uint8_t>& buffer) {
    if (remainingStored_ < 1) return true;
    const AudioChunkHeader header = AudioChunkHeader::Read(source);
    const std::span<uint8_t> in = EnsureChunkBuffer(inputBuffer_, header.StoredSize);
    const std::span<uint8_t> out = EnsureChunkBuffer(outputBuffer_, header.OutputSize);
    FillExactly(source, in);
    decoder_->Decode(in, out);
    buffer.insert(buffer.end(), out.begin(), out.end());
    remainingStored_ -= header.StoredSize + 8;
    return remainingStored_ < 1;
}

} // namespace Veltor::Tesk
