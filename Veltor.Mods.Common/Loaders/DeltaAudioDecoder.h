#pragma once

// Expands one chunk of byte-coded delta audio into 8-bit unsigned samples.
// A code byte's top two bits choose what follows: 2-bit step codes (four a
// byte), 4-bit step codes (two a byte), one signed 5-bit step, a run of
// bytes copied unchanged, or a repeat of the running sample. A chunk whose
// coded length equals its sample count is stored raw.
//
// The steps the 2-bit and 4-bit codes stand for belong to the data's
// producer, so the decoder is given its two tables.

#include <array>
#include <cstdint>
#include <span>

namespace Veltor::Common {

class DeltaAudioDecoder {
public:
    using TwoBitSteps = std::array<int32_t, 4>;
    using FourBitSteps = std::array<int32_t, 16>;

    DeltaAudioDecoder(const TwoBitSteps& twoBitSteps, const FourBitSteps& fourBitSteps)
        : twoBitSteps_(twoBitSteps), fourBitSteps_(fourBitSteps) {}

    // Fills output from input. IndexOutOfRangeError when the codes read past
    // the input or write past the output (the samples before stay written).
    void Decode(std::span<const uint8_t> input, std::span<uint8_t> output) const;

private:
    TwoBitSteps twoBitSteps_;
    FourBitSteps fourBitSteps_;
};

} // namespace Veltor::Common
