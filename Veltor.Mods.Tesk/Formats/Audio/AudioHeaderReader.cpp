/*
 * Recognises a sound file by peeking at its header together with the first chunk's header, then
 * builds a stream factory for the data behind it. TryRead puts the position back and Factory
 * counts from the current position, so the stream must not be moved between the two calls.
 */
#include "Veltor.Mods.Tesk/Formats/Audio/AudioHeaderReader.h"

#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Mods.Tesk/Formats/Audio/AudioChunkHeader.h"

#include <array>

namespace Veltor::Tesk {

std::optional<AudioHeader> AudioHeaderReader::TryRead(Stream& stream) {
    if (!stream.CanSeek() || !stream.CanRead()) return std::nullopt;
    const int64_t start = stream.Position();
    const int64_t available = stream.Length() - start;
    // Both headers take 12 + 8 bytes; testing this first keeps FillExactly from running out of
    // data.
    if (available < AudioHeader::Bytes + 8) return std::nullopt;
    std::array<uint8_t, AudioHeader::Bytes + 8> bytes{};
    FillExactly(stream, bytes);
    stream.SetPosition(start);
    auto u16 = [&](std::size_t at) { return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8); };
    auto u32 = [&](std::size_t at) {
        return static_cast<uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                     static_cast<uint32_t>(bytes[at + 3]) << 24);
    };
    AudioHeader header;
    header.SampleRate = u16(0);
    header.StoredSize = static_cast<int32_t>(u32(2));
    header.OutputSize = static_cast<int32_t>(u32(6));
    header.Flags = bytes[10];
    header.Format = bytes[11];
    if (header.Format != AudioStreamFactory::CompressedFormat && header.Format != AudioStreamFactory::AdpcmFormat)
        return std::nullopt;
    // The stored size includes at least one 8-byte chunk header. With 100 bytes available it may
    // be at most 88. A stored value above INT32_MAX turns negative in the cast and is refused
    // here.
    if (header.SampleRate == 0 || header.StoredSize < 8 || header.OutputSize < 0 ||
        header.StoredSize > available - AudioHeader::Bytes)
        return std::nullopt;
    // The id follows the chunk's two 16-bit sizes, so it starts at byte 16.
    if (u32(AudioHeader::Bytes + 4) != AudioChunkHeader::ChunkId) return std::nullopt;
    return header;
}

AudioStreamFactory AudioHeaderReader::Factory(Stream& stream, const AudioHeader& header,
                                              const Common::DeltaAudioDecoder& decoder) {
    const int64_t dataStart = stream.Position() + AudioHeader::Bytes;
    const auto dataLength = static_cast<int32_t>(std::min<int64_t>(stream.Length() - dataStart, INT32_MAX));
    return AudioStreamFactory(stream, dataStart, dataLength, header.Format, header.OutputSize, header.StoredSize,
                              decoder);
}

} // namespace Veltor::Tesk
