#pragma once

// IMA ADPCM: four-bit codes, each moving a predictor by a step that adapts
// to the signal. Also used on its own by the legacy audio readers.

#include <cstdint>
#include <span>
#include <vector>

namespace Veltor::Common {

class ImaAdpcm {
public:
    static constexpr int32_t MaxStepIndex = 88;

    // The sample of the code (its low four bits). The difference is taken as
    // ((code & 7) * step >> 2) + (step >> 3), not as the bit-by-bit sum, and
    // the two differ for some steps; files decoded so far depend on it.
    static int16_t DecodeSample(uint8_t code, int32_t& stepIndex, int32_t& predictor);
    // Two samples per input byte, the low four bits first, each written as
    // two bytes, low byte first: count * 4 bytes.
    static std::vector<uint8_t> Decode(std::span<const uint8_t> input, int32_t count, int32_t& stepIndex,
                                       int32_t& predictor);
    // The same starting from predictor 0.
    static std::vector<uint8_t> Decode(std::span<const uint8_t> input, int32_t count, int32_t& stepIndex);
};

} // namespace Veltor::Common
