#pragma once

// One 12-byte entry of a legacy archive's index: the hash of the file's name,
// its offset from the start of the archive's data and its length, each a
// little-endian uint32.

#include <cstdint>

namespace Veltor {
class Stream;
}

namespace Veltor::Common {

struct ArchiveIndexEntry {
    uint32_t Id = 0;
    uint32_t Offset = 0;
    uint32_t Length = 0;

    static constexpr int32_t Size = 12;

    // EndOfStreamError when the stream ends inside the entry.
    static ArchiveIndexEntry Read(Stream& stream);

    friend bool operator==(const ArchiveIndexEntry&, const ArchiveIndexEntry&) = default;
};

} // namespace Veltor::Common
