#pragma once

// The chunk layer of PNG files (ISO/IEC 15948): the signature, the chunk
// CRC and the writing of one chunk. PNG's multi-byte values are big-endian.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace Veltor {

class MemoryStream;
class Stream;

namespace Png {

inline constexpr std::array<uint8_t, 8> Signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The running chunk CRC (the CRC-32 of ISO 3309): start from 0 and add the
// type bytes, then the data bytes.
uint32_t UpdateCrc(uint32_t crc, std::span<const uint8_t> bytes) noexcept;

// Writes one chunk: the length of `data` from position 0 to its end, the four
// type bytes, the data and the CRC over type and data. The data stream is
// closed afterwards. ArgumentError when the type is not four bytes long.
void WritePngChunk(Stream& output, std::string_view chunkType, MemoryStream& data);

} // namespace Png
} // namespace Veltor
