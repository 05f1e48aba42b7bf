#pragma once

// A raw entry of a sample bank's index as the plain reader keeps it: the
// name as stored (cut at its first NUL) with the bank's suffix, and the five
// values unchecked.

#include <cstdint>
#include <string>

namespace Veltor {
class Stream;
}

namespace Veltor::Tesk {

struct BankIndexEntry {
    std::string Name;
    uint32_t Offset = 0;
    uint32_t Size = 0;
    uint32_t SampleRate = 0;
    uint32_t Flags = 0;
    uint32_t BlockAlign = 0;

    // Reads one 36-byte entry; EndOfStreamError when the stream ends inside.
    explicit BankIndexEntry(Stream& stream);

    // "name @ 00000010 + 00000400".
    std::string Describe() const;
};

} // namespace Veltor::Tesk
