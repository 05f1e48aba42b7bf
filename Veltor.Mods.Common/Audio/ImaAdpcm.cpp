/*
 * Expands four-bit codes into 16-bit samples. Each code adds a fraction of the current step to the
 * predictor or subtracts it, then moves the step index for the next code. Both values belong to
 * the caller and are updated in place, so codes must be decoded in order and each channel needs
 * its own pair.
 */
#include "Veltor.Mods.Common/Audio/ImaAdpcm.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace Veltor::Common {

namespace {

// Indexed by the code without its sign bit: magnitudes 0 to 3 shrink the next step, 4 to 7 enlarge
// it.
constexpr std::array<int32_t, 8> IndexAdjust = {-1, -1, -1, -1, 2, 4, 6, 8};

constexpr std::array<int32_t, 89> Steps = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

} // namespace

int16_t ImaAdpcm::DecodeSample(uint8_t code, int32_t& stepIndex, int32_t& predictor) {
    // Guards the table lookup. The index is clamped again below, so only a value the caller set
    // itself can fail here.
    if (stepIndex < 0 || stepIndex > MaxStepIndex)
        throw ArgumentOutOfRangeError(fmt::format("The IMA ADPCM step index {} is out of range.", stepIndex),
                                      "stepIndex");
    const int32_t step = Steps[static_cast<std::size_t>(stepIndex)];
    // At step 7, code 5 gives (35 >> 2) + (7 >> 3) = 8 and moves the step index up by 4; code 13
    // is the same with the sign bit, giving -8.
    int32_t diff = (((code & 7) * step) >> 2) + (step >> 3);
    if ((code & 8) != 0) diff = -diff;
    predictor = std::clamp(predictor + diff, -32768, 32767);
    stepIndex = std::clamp(stepIndex + IndexAdjust[code & 7], 0, MaxStepIndex);
    return static_cast<int16_t>(predictor);
}

std::vector<uint8_t> ImaAdpcm::Decode(std::span<const uint8_t> input, int32_t count, int32_t& stepIndex,
                                      int32_t& predictor) {
    if (count < 0 || static_cast<std::size_t>(count) > input.size())
        throw ArgumentOutOfRangeError(fmt::format("{} bytes of {}", count, input.size()), "count");
    std::vector<uint8_t> output;
    output.reserve(static_cast<std::size_t>(count) * 4);
    auto put = [&](int16_t sample) {
        const auto bits = static_cast<uint16_t>(sample);
        output.push_back(static_cast<uint8_t>(bits & 0xFF));
        output.push_back(static_cast<uint8_t>(bits >> 8));
    };
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t b = input[static_cast<std::size_t>(i)];
        put(DecodeSample(b & 0x0F, stepIndex, predictor));
        put(DecodeSample(b >> 4, stepIndex, predictor));
    }
    return output;
}

std::vector<uint8_t> ImaAdpcm::Decode(std::span<const uint8_t> input, int32_t count, int32_t& stepIndex) {
    // The predictor is dropped on return while stepIndex carries on, so data split over several
    // calls needs the other overload.
    int32_t predictor = 0;
    return Decode(input, count, stepIndex, predictor);
}

} // namespace Veltor::Common
