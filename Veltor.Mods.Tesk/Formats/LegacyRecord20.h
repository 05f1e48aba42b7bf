#pragma once

// A small record of the legacy format files: a name of 20 one-byte
// characters and three unsigned 16-bit values, 26 bytes in all.

#include "Veltor.Mods.Tesk/Formats/StreamReadable.h"

#include <cstdint>
#include <string>

namespace Veltor {
class Stream;
}

namespace Veltor::Tesk {

struct LegacyRecord20 final : StreamReadable {
    static constexpr int32_t Bytes = 26;
    static constexpr int32_t NameLength = 20;

    // Reads the record at the stream's position and leaves the stream after
    // it; EndOfStreamError when the stream ends inside it.
    static LegacyRecord20 Read(Stream& stream);
    // The same read for a caller that holds the record as a StreamReadable.
    void ReadFrom(Stream& stream) override;

    std::string Name;
    int32_t ValueA = 0;
    int32_t ValueB = 0;
    int32_t ValueC = 0;
};

} // namespace Veltor::Tesk
