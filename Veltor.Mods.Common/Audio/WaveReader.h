#pragma once

// The header of a RIFF/WAVE file: uncoded PCM (format code 1), Microsoft
// ADPCM (2) and IMA ADPCM (0x11). All integers are little-endian.

#include <cstdint>
#include <functional>
#include <memory>

namespace Veltor {
class Stream;
}

namespace Veltor::Common {

class WaveReader {
public:
    static constexpr uint16_t PcmCode = 1;
    static constexpr uint16_t MsAdpcmCode = 2;
    static constexpr uint16_t ImaAdpcmCode = 0x11;

    using StreamFactory = std::function<std::unique_ptr<Stream>()>;

    // Reads the chunks from the stream's position to its end (the stream
    // must seek). On success the outputs hold the sound (the sample bits
    // of the decoded output: 16 for both ADPCM codings) and the factory
    // makes independent streams of its samples; the data chunk is read into
    // memory for them. The outputs start as -1 and no factory; a false
    // result may leave the values of a parsed fmt chunk. A structural
    // problem gives false; an unsupported format code is a ContentError
    // naming it.
    static bool TryLoad(Stream& stream, int16_t& channels, int32_t& sampleBits, int32_t& sampleRate,
                        float& lengthInSeconds, StreamFactory& factory);
};

} // namespace Veltor::Common
