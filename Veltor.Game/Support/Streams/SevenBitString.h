#pragma once

// Strings in the compact length-prefixed form of command records and other
// wire formats: the UTF-8 byte count as an unsigned number of 7 bits per byte
// (lowest group first, 0x80 set on every byte but the last), then the bytes.

#include "Veltor.Game/Support/Streams/Stream.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

// The number of bytes the form takes for a text of `byteCount` bytes.
std::size_t SevenBitStringSize(std::size_t byteCount) noexcept;

// Appends the count and the text's bytes. ArgumentError for a text longer
// than 2147483647 bytes (the reader's limit).
void AppendSevenBitString(std::vector<uint8_t>& out, std::string_view text);

// Reads one string. A count of more than five bytes, or one above
// 2147483647, is a FormatError; the end of the stream an EndOfStreamError.
// Ill-formed UTF-8 reads as U+FFFD.
std::string ReadSevenBitString(Stream& stream);

// The count of a string from the front of bytes in memory, which it moves
// past; the same errors as above, EndOfStreamError when the bytes end inside
// the count.
uint32_t TakeSevenBitLength(const uint8_t*& bytes, std::size_t& left);

} // namespace Veltor
