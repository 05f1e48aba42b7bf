/*
 * Turns code bytes into samples by moving one running sample, which carries over from each code to
 * the next. Reads and writes inside a code go through the checked helpers, so a bad chunk throws
 * instead of leaving either span.
 */
#include "Veltor.Mods.Common/Loaders/DeltaAudioDecoder.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

void DeltaAudioDecoder::Decode(std::span<const uint8_t> input, std::span<uint8_t> output) const {
    if (input.size() == output.size()) {
        std::copy(input.begin(), input.end(), output.begin());
        return;
    }
    std::size_t i = 0, o = 0;
    // Starts at the middle of the unsigned 8-bit range, which is silence.
    int32_t sample = 128;
    auto next = [&] {
        if (i >= input.size())
            throw IndexOutOfRangeError(fmt::format("Delta audio reads past the end of its {} bytes.", input.size()));
        return input[i++];
    };
    auto put = [&](int32_t value) {
        if (o >= output.size())
            throw IndexOutOfRangeError(fmt::format("Delta audio writes past the end of {} samples.", output.size()));
        output[o++] = static_cast<uint8_t>(value);
    };
    auto step = [&](int32_t delta) {
        sample = std::clamp(sample + delta, 0, 255);
        put(sample);
    };
    while (i < input.size()) {
        const uint8_t code = input[i++];
        // Counts are stored less one: 0 means one pass of the loops below, 63 means 64.
        const int32_t count = code & 0x3F;
        switch (code >> 6) {
        case 0:
            for (int32_t n = 0; n <= count; ++n) {
                const uint8_t c = next();
                // Lowest bits come first: 0xE4 selects table entries 0, 1, 2, 3.
                for (int shift = 0; shift < 8; shift += 2) step(twoBitSteps_[(c >> shift) & 3]);
            }
            break;
        case 1:
            for (int32_t n = 0; n <= count; ++n) {
                const uint8_t c = next();
                step(fourBitSteps_[c & 0x0F]);
                step(fourBitSteps_[c >> 4]);
            }
            break;
        case 2:
            // Bit 5 marks the single step: 0xBF moves by -1, 0xB0 by -16.
            if ((code & 0x20) != 0) {
                // Sign-extend the low five bits; this step is not clamped.
                sample += static_cast<int32_t>(static_cast<uint32_t>(code) << 27) >> 27;
                // Only the written byte wraps: 250 plus 10 writes 4, while the running sample
                // stays 260.
                put(sample & 0xFF);
            } else {
                for (int32_t n = 0; n <= (code & 0x1F); ++n) {
                    sample = next();
                    put(sample);
                }
            }
            break;
        default:
            for (int32_t n = 0; n <= count; ++n) put(sample & 0xFF);
            break;
        }
    }
}

} // namespace Veltor::Common
