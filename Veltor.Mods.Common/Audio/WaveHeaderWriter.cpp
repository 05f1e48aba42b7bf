/*
 * Assembles a WAVE header in memory, field by field in file order, and returns it as a stream. PCM
 * gets the basic format chunk; IMA ADPCM gets a longer one and a fact chunk. The data chunk's
 * header comes last, so that the samples can follow directly.
 */
#include "Veltor.Mods.Common/Audio/WaveHeaderWriter.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Mods.Common/Audio/WaveReader.h"

#include <fmt/format.h>

#include <string_view>
#include <vector>

namespace Veltor::Common {

namespace WaveHeaderWriterDetail {

// Appends values low byte first, whatever the byte order of the machine.
struct LittleEndianBytes {
    std::vector<uint8_t> bytes;
    void Text(std::string_view text) { bytes.insert(bytes.end(), text.begin(), text.end()); }
    // Only the low 16 bits are written: 0x1234 becomes 34 12.
    void U16(uint32_t value) {
        bytes.push_back(static_cast<uint8_t>(value));
        bytes.push_back(static_cast<uint8_t>(value >> 8));
    }
    void U32(uint32_t value) {
        for (int32_t i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
};

} // namespace WaveHeaderWriterDetail

std::unique_ptr<MemoryStream> WaveHeaderWriter::Write(const Fields& f) {
    using WaveHeaderWriterDetail::LittleEndianBytes;
    const bool ima = f.FormatCode == WaveReader::ImaAdpcmCode;
    if (!ima && f.FormatCode != WaveReader::PcmCode)
        throw ArgumentError(fmt::format("A wave header for format code {} cannot be written.", f.FormatCode), "fields");
    LittleEndianBytes out;
    out.bytes.reserve(ima ? ImaAdpcmHeaderSize : PcmHeaderSize);
    out.Text("RIFF");
    // The RIFF size leaves out its own 8 bytes of identifier and size. With 1000 data bytes it is
    // 1036 for PCM and 1052 for IMA ADPCM.
    out.U32(CheckedAdd<uint32_t>(f.DataSize, static_cast<uint32_t>((ima ? ImaAdpcmHeaderSize : PcmHeaderSize) - 8)));
    out.Text("WAVE");
    out.Text("fmt ");
    // The basic fields take 16 bytes; IMA ADPCM adds two 16-bit words, making 20.
    out.U32(ima ? 20 : 16);
    out.U16(f.FormatCode);
    out.U16(f.Channels);
    out.U32(f.SampleRate);
    out.U32(f.ByteRate);
    out.U16(f.BlockAlign);
    out.U16(f.BitsPerSample);
    if (ima) {
        // The number of extra format bytes that follow, here just SamplesPerBlock.
        out.U16(2);
        out.U16(f.SamplesPerBlock);
        out.Text("fact");
        out.U32(4);
        out.U32(f.FactSamples);
    }
    out.Text("data");
    out.U32(f.DataSize);
    return std::make_unique<MemoryStream>(std::move(out.bytes), false);
}

} // namespace Veltor::Common
