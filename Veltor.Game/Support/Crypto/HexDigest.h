#pragma once

// Hexadecimal text of bytes, and of SHA-256 digests. Digests are written in
// lower case and colours in upper case, on every installation alike, since
// fingerprints and colour texts are compared between installations.

#include "Veltor.Game/Support/Streams/Stream.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Veltor {

enum class HexCase : bool {
    Upper = false, // colours
    Lower = true,  // digests
};

// Two digits per byte, high nibble first.
std::string BytesToHex(std::span<const uint8_t> bytes, HexCase letterCase);

// The lower-case hexadecimal SHA-256 digest of the bytes.
std::string HashHexOfBytes(std::span<const uint8_t> bytes);
// ... of the stream's remaining bytes (the stream is left at its end).
std::string HashHexOfStream(Stream& stream);
// ... of the text's UTF-8 bytes.
std::string HashHexOfText(std::string_view text);

} // namespace Veltor
