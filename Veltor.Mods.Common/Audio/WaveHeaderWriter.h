#pragma once

// Writes the header of a RIFF/WAVE file whose data chunk follows it: 44
// bytes for uncoded PCM, 60 for IMA ADPCM (with its extra format word and
// the fact chunk). The values are written as given, little-endian; the
// caller derives them from its own sample format. The packages that serve
// sample banks as WAVE files put this header in front of a window on the
// bank's data.

#include <cstdint>
#include <memory>

namespace Veltor {
class MemoryStream;
}

namespace Veltor::Common {

class WaveHeaderWriter {
public:
    struct Fields {
        // WaveReader::PcmCode or WaveReader::ImaAdpcmCode.
        uint16_t FormatCode = 1;
        uint16_t Channels = 1;
        uint32_t SampleRate = 0;
        uint32_t ByteRate = 0;
        uint16_t BlockAlign = 0;
        uint16_t BitsPerSample = 16;
        // IMA ADPCM only: the samples of one block and the fact chunk's
        // sample count.
        uint16_t SamplesPerBlock = 0;
        uint32_t FactSamples = 0;
        uint32_t DataSize = 0;
    };

    static constexpr int32_t PcmHeaderSize = 44;
    static constexpr int32_t ImaAdpcmHeaderSize = 60;

    // The header at position 0 of a read-only stream. ArgumentError naming
    // the format for a code other than PCM or IMA ADPCM; OverflowError when
    // the RIFF size does not fit in 32 bits.
    static std::unique_ptr<MemoryStream> Write(const Fields& fields);
};

} // namespace Veltor::Common
