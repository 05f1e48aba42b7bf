/*
 * Parses a RIFF/WAVE file in two passes. TryLoad first walks the chunks, checking the format and
 * only noting where the samples lie; then it reads the samples into shared memory and builds a
 * factory for the stream class that fits the format code. Structural faults give false, an
 * unsupported format code throws, and the stream helpers raise their own errors on short reads.
 */
#include "Veltor.Mods.Common/Audio/WaveReader.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Mods.Common/Audio/ImaAdpcmWaveStream.h"
#include "Veltor.Mods.Common/Audio/MsAdpcmWaveStream.h"
#include "Veltor.Mods.Common/Audio/WaveDataStream.h"

#include <fmt/format.h>

#include <array>
#include <limits>
#include <string_view>

namespace Veltor::Common {

namespace {

std::string ReadChunkId(Stream& stream) {
    std::array<uint8_t, 4> id{};
    FillExactly(stream, id);
    return std::string(id.begin(), id.end());
}

} // namespace

bool WaveReader::TryLoad(Stream& stream, int16_t& channels, int32_t& sampleBits, int32_t& sampleRate,
                         float& lengthInSeconds, StreamFactory& factory) {
    // Marks the results as unset. A failure further on may leave some of them filled, so they
    // count only when the result is true.
    channels = -1;
    sampleBits = -1;
    sampleRate = -1;
    lengthInSeconds = -1.0f;
    factory = nullptr;

    if (ReadChunkId(stream) != "RIFF") return false;
    // The RIFF size is skipped; the stream's real length bounds the walk instead.
    ReadInt32(stream);
    if (ReadChunkId(stream) != "WAVE") return false;

    const int64_t length = stream.Length();
    int64_t dataStart = -1;
    int64_t dataLength = -1;
    uint16_t code = 0;
    uint16_t blockAlign = 0;
    int32_t factSamples = -1;
    bool haveFormat = false;

    while (stream.Position() < length) {
        // Chunks begin at even offsets: data of 5 bytes starting at 44 ends at 49, so one byte is
        // skipped to reach 50.
        if (stream.Position() % 2 != 0) {
            ReadUInt8(stream); // pad byte after a chunk of odd size
            if (stream.Position() >= length) break;
        }
        // A chunk header takes 8 bytes, 4 for the identifier and 4 for the size; a shorter
        // remainder refuses the file even if its samples were already found.
        if (length - stream.Position() < 8) return false;
        const std::string id = ReadChunkId(stream);
        // Read as unsigned into 64 bits, so that a size of 2^31 or more stays positive and the sum
        // below cannot overflow.
        const int64_t size = ReadUInt32(stream);
        const int64_t position = stream.Position();
        const int64_t end = position + size;
        if (id == "fmt ") {
            if (size < 16 || end > length) return false;
            code = ReadUInt16(stream);
            if (code != PcmCode && code != MsAdpcmCode && code != ImaAdpcmCode)
                throw ContentError(fmt::format("The wave format code 0x{:X} is not supported.", code));
            channels = static_cast<int16_t>(ReadUInt16(stream));
            sampleRate = ReadInt32(stream);
            ReadInt32(stream); // byte rate
            blockAlign = ReadUInt16(stream);
            // The cast makes values from 0x8000 up negative, so the check below refuses them.
            sampleBits = static_cast<int16_t>(ReadUInt16(stream));
            if ((channels != 1 && channels != 2) || sampleRate < 1 || blockAlign < 1 || sampleBits < 1 ||
                (code == PcmCode && sampleBits != 8 && sampleBits != 16))
                return false;
            // The whole file, header included, as the original players did.
            lengthInSeconds =
                (static_cast<float>(length) * 8.0f) /
                (static_cast<float>(channels) * static_cast<float>(sampleRate) * static_cast<float>(sampleBits));
            // Jumps over any format bytes beyond the 16 read here.
            stream.SetPosition(end);
            haveFormat = true;
        } else if (id == "fact") {
            if (size < 4 || end > length) return false;
            factSamples = ReadInt32(stream);
            stream.SetPosition(end);
        } else if (id == "data") {
            // A data chunk that claims more than the file holds is cut to what is there: at offset
            // 44 of a 1000-byte file, a size of 5000 becomes 956.
            const int64_t kept = end > length ? length - position : size;
            if (kept < 0) return false;
            // Only the place is noted, as the format chunk may still follow. Of several data
            // chunks, the last one counts.
            dataStart = position;
            dataLength = kept;
            stream.SetPosition(position + kept);
        } else {
            // An unknown chunk that runs past the end just ends the walk.
            stream.SetPosition(std::min(end, length));
        }
    }
    if (!haveFormat || dataStart < 0) return false;
    // ReadExactBytes is given its count as an int32_t.
    if (dataLength > std::numeric_limits<int32_t>::max()) return false;

    stream.SetPosition(dataStart);
    auto data = std::make_shared<const std::vector<uint8_t>>(ReadExactBytes(stream, static_cast<int32_t>(dataLength)));
    const int32_t channelCount = channels;
    if (code == PcmCode) {
        // The factory holds a share of the bytes, so it can make streams long after the source
        // stream is gone.
        factory = [data] { return std::make_unique<WaveDataStream>(data); };
    } else if (code == ImaAdpcmCode) {
        // The decoder puts out 16-bit samples, whatever the file states. The length above was
        // already worked out with the coded size: 22050 bytes of mono at 22050 Hz and 4 bits give
        // 2 seconds. factSamples is still -1 when there was no fact chunk.
        sampleBits = 16;
        factory = [data, blockAlign, channelCount, factSamples] {
            return std::make_unique<ImaAdpcmWaveStream>(data, blockAlign, channelCount, factSamples);
        };
    } else {
        // Decoded samples are 16-bit here too; the fact chunk's count is not used for this format.
        sampleBits = 16;
        factory = [data, blockAlign, channelCount] {
            return std::make_unique<MsAdpcmWaveStream>(data, blockAlign, channelCount);
        };
    }
    return true;
}

} // namespace Veltor::Common
