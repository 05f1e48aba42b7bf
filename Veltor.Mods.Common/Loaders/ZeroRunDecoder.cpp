/*
 * Expands zero-run coded bytes into a caller's buffer, checking the room before each write. With
 * offset 2, the input 5, 0, 3, 7 puts 5 at 2, zeros at 3 to 5 and 7 at 6, and returns 7.
 */
#include "Veltor.Mods.Common/Loaders/ZeroRunDecoder.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Loaders/ByteArrayReader.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

int32_t ZeroRunDecoder::Decode(std::span<const uint8_t> input, std::span<uint8_t> output, int32_t offset) {
    const auto outputSize = static_cast<int64_t>(output.size());
    // Sees the current offset by reference, and adds in 64 bits so that the sum cannot overflow.
    auto need = [&](int64_t count) {
        if (offset < 0 || offset + count > outputSize)
            throw IndexOutOfRangeError(fmt::format("Zero-run data writes {} bytes at {} past the end of {} bytes.",
                                                   count, offset, outputSize));
    };
    ByteArrayReader reader(input);
    while (!reader.IsEnd()) {
        const uint8_t value = reader.ReadByte();
        if (value != 0) {
            need(1);
            output[static_cast<std::size_t>(offset++)] = value;
            continue;
        }
        const int32_t run = reader.ReadByte();
        // A count of 0 writes nothing and passes even when the output is exactly full.
        need(run);
        std::fill_n(output.begin() + offset, run, uint8_t{0});
        offset += run;
    }
    return offset;
}

} // namespace Veltor::Common
