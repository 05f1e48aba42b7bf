#pragma once

// Inflates a whole deflate stream held in memory into a buffer of exactly the
// size it must inflate to, in one call, which is about twice as fast as
// zlib's streaming inflate. It refuses exactly what zlib refuses
// (StrictInflate.h), but only answers whether the data inflated cleanly to
// exactly that size; a reader that must say what is wrong with data it
// refuses reads that data again through its zlib stream, whose errors (and
// the point where they arise) stay what they were. The checksums are
// libdeflate's.

#include <cstdint>
#include <span>

namespace Veltor {

enum class DeflateWrapping {
    Raw,  // no header or trailer, as zip entries store it
    Zlib, // RFC 1950: header, deflate data and Adler-32; bytes after it are ignored
};

// True when `input` holds one complete deflate stream that inflates to
// exactly output.size() bytes: for Raw the stream must use all of the input,
// for Zlib its Adler-32 must match. False for anything else (damaged, cut
// short, shorter or longer than the output); the output is then undefined.
bool InflateWhole(std::span<const uint8_t> input, std::span<uint8_t> output, DeflateWrapping wrapping);

// The running CRC-32 (zip's and PNG's) of `bytes`, starting from `crc` (0 for
// none yet).
uint32_t UpdateCrc32(uint32_t crc, std::span<const uint8_t> bytes) noexcept;

} // namespace Veltor
