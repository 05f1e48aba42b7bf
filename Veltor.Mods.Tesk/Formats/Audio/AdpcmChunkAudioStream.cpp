/*
 * Each Fill call decodes one stored chunk into 16-bit samples, low byte first, on the base class's
 * queue. Step index, current sample and produced count are members that are not reset per chunk,
 * so chunks must be decoded in stored order.
 */
#include "Veltor.Mods.Tesk/Formats/Audio/AdpcmChunkAudioStream.h"

#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Mods.Common/Audio/ImaAdpcm.h"
#include "Veltor.Mods.Tesk/Formats/Audio/AudioChunkHeader.h"

#include <utility>
#include <vector>

namespace Veltor::Tesk {

AdpcmChunkAudioStream::AdpcmChunkAudioStream(std::unique_ptr<Stream> source, int32_t outputLength, int32_t storedLength)
    : QueueReadStream(std::move(source)), outputLength_(outputLength), remainingStored_(storedLength) {}

bool AdpcmChunkAudioStream::Fill(Stream& source, std::deque<uint8_t>& buffer) {
    if (remainingStored_ < 1) return true;
    const AudioChunkHeader header = AudioChunkHeader::Read(source);
    const std::vector<uint8_t> stored = ReadExactBytes(source, header.StoredSize);
    auto put = [&](uint8_t code) {
        const auto sample =
            static_cast<uint16_t>(Common::ImaAdpcm::DecodeSample(code & 0x0F, stepIndex_, currentSample_));
        buffer.push_back(static_cast<uint8_t>(sample));
        buffer.push_back(static_cast<uint8_t>(sample >> 8));
        produced_ += 2;
    };
    for (uint8_t b : stored) {
        put(b);
        // With an output length of 6, two stored bytes yield 2, 4 and 6 bytes; the last high
        // nibble is then skipped.
        if (produced_ < outputLength_) put(static_cast<uint8_t>((b >> 4) & 0x0F));
    }
    // The stored length counts the 8-byte headers too: 108 less a chunk of 100 leaves 0, which
    // ends the data.
    remainingStored_ -= header.StoredSize + 8;
    return remainingStored_ < 1;
}

} // namespace Veltor::Tesk
