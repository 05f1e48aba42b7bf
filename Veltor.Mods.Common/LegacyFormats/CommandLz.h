#pragma once

// The command-byte LZ coding of the legacy sprite payloads. The original
// coding is not known here, so this is our own, written for the legacy
// readers and writers of both game modules:
//
//   a command byte c < 0x80 is followed by c + 1 literal bytes;
//   a command byte c >= 0x80 copies (c & 0x7F) + 3 bytes from earlier output,
//   whose place follows as a little-endian uint32: an absolute index into the
//   output, or (relative form) the distance back from the current end.
//
// The data simply ends with its last command. Copies may overlap the bytes
// they write, which repeats a run.

#include <cstdint>
#include <span>
#include <vector>

namespace Veltor::Common {

// Decodes source[sourceStart..] into destination from index 0 and returns the
// number of bytes written. Every read and write is checked: a destination too
// small for the output, a reference before index 0 or at bytes not written
// yet, or a command cut short by the end of the source is an
// InvalidDataError. ArgumentOutOfRangeError ("sourceStart") for a start
// outside the source.
int32_t DecodeCommandLz(std::span<const uint8_t> source, std::span<uint8_t> destination, int32_t sourceStart,
                        bool relative);

// The bytes coded with absolute references, greedily with the longest match
// a hash of three bytes finds; decoding gives the bytes back.
std::vector<uint8_t> EncodeCommandLz(std::span<const uint8_t> bytes);

} // namespace Veltor::Common
