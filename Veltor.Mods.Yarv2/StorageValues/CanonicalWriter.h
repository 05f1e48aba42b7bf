#pragma once

// The two writers of the canonical byte forms the store hashes: a 32-bit
// number least significant byte first, and a text as its UTF-8 byte count
// followed by its bytes.

#include "Veltor.Game/Support/Streams/Stream.h"

#include <cstdint>
#include <string_view>

namespace Veltor::Yarv2 {

// Four single-byte writes.
void WriteInt32LittleEndian(Stream& stream, int32_t value);
// ArgumentError for text that is not UTF-8, before anything is written;
// the stream's errors pass through.
void WriteLengthPrefixedText(Stream& stream, std::string_view text);

} // namespace Veltor::Yarv2
