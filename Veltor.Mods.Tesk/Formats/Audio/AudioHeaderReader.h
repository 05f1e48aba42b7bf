#pragma once

// The 12-byte header of the first game's sound files, little-endian:
// sample rate (uint16), stored size (int32, the chunks with their headers),
// output size (int32, decoded bytes), flags (bit 0 stereo) and format (1
// delta-coded, 99 ADPCM). The chunks follow.

#include "Veltor.Mods.Tesk/Formats/Audio/AudioStreamFactory.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Veltor {
class Stream;
}

namespace Veltor::Tesk {

struct AudioHeader {
    static constexpr int32_t Bytes = 12;

    uint16_t SampleRate = 0;
    int32_t StoredSize = 0;
    int32_t OutputSize = 0;
    uint8_t Flags = 0;
    uint8_t Format = 0;

    int32_t Channels() const noexcept { return (Flags & 1) != 0 ? 2 : 1; }
    int32_t SampleBits() const noexcept { return Format == AudioStreamFactory::AdpcmFormat ? 16 : 8; }
};

struct AudioHeaderReader {
    // The header at the stream's position when it looks like one (a known
    // format, a sample rate, sizes that fit the stream, the first chunk's
    // id after it); none otherwise. The position is kept.
    static std::optional<AudioHeader> TryRead(Stream& stream);
    // The factory over the data after the header the stream stands at.
    static AudioStreamFactory Factory(Stream& stream, const AudioHeader& header,
                                      const Common::DeltaAudioDecoder& decoder);
};

} // namespace Veltor::Tesk
