#pragma once

// The 8-byte header in front of every chunk of the first game's sound data.

#include <cstdint>

namespace Veltor {
class Stream;
}

namespace Veltor::Tesk {

struct AudioChunkHeader {
    static constexpr uint32_t ChunkId = 0x0000DEAF;

    uint16_t StoredSize = 0;
    uint16_t OutputSize = 0;

    // InvalidDataError for another id; EndOfStreamError at the end.
    static AudioChunkHeader Read(Stream& stream);
};

} // namespace Veltor::Tesk
