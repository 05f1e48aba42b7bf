#pragma once

// Expands zero-run coded bytes: a non-zero byte stands for itself, a zero
// byte followed by a count n for n zero bytes.

#include <cstdint>
#include <span>

namespace Veltor::Common {

class ZeroRunDecoder {
public:
    // Expands all of the input into output[offset..] and returns the offset
    // after the last byte written. IndexOutOfRangeError for a zero byte
    // without its count or a write past the output; what was written before
    // stays.
    static int32_t Decode(std::span<const uint8_t> input, std::span<uint8_t> output, int32_t offset);
};

} // namespace Veltor::Common
