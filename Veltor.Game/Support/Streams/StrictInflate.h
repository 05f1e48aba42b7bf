#pragma once

// A one-call inflate of raw deflate data (RFC 1951) held in memory into a
// buffer of the size it must inflate to, holding the data to every rule
// zlib's inflate holds it to: at most 286 literal/length and 30 distance
// codes in a dynamic header, no code-length repeat past the lengths it
// declares, complete codes (a code of a single one-bit codeword being the one
// incomplete code allowed, its free pattern never read), none of the
// reserved symbols of the fixed code (literal/length 286 and 287, distance
// 30 and 31), stored blocks whose lengths agree and no distance beyond the
// start of the data. So it refuses exactly what zlib refuses, where faster
// inflaters take a few of those forms, and it only answers whether the data
// inflated; a reader that must say why reads the data again through zlib.

#include <cstddef>
#include <cstdint>
#include <span>

namespace Veltor {

// True when `input` starts with one complete deflate stream that inflates to
// exactly output.size() bytes; `used` then holds the bytes of input the
// stream takes (its last byte may be partly used). False for anything else;
// the output is then undefined.
bool InflateStrictly(std::span<const uint8_t> input, std::span<uint8_t> output, std::size_t& used);

} // namespace Veltor
