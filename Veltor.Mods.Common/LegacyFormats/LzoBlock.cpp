/*
 * Checks the three ranges against their spans, sets up liblzo2 on first use, then lets its
 * bounds-checked decoder write straight into the caller's buffer. Bad arguments, a library that
 * does not start and undecodable data each raise a different error type.
 */
#include "Veltor.Mods.Common/LegacyFormats/LzoBlock.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>
#include <lzo/lzo1x.h>

#include <mutex>

namespace Veltor::Common {

namespace {

// When the lambda throws, call_once leaves the flag unset, so the next decode tries again. Threads
// arriving together wait for one initialisation.
void InitialiseLzoOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (lzo_init() != LZO_E_OK) throw InvalidOperationError("The LZO library does not initialise.");
    });
}

} // namespace

int32_t DecodeLzoBlock(std::span<const uint8_t> source, int32_t sourcePosition, int32_t sourceLength,
                       std::span<uint8_t> destination, int32_t destinationPosition) {
    if (sourcePosition < 0 || static_cast<std::size_t>(sourcePosition) > source.size())
        throw ArgumentOutOfRangeError("sourcePosition");
    // The position check above keeps this subtraction from wrapping.
    if (sourceLength < 0 || static_cast<std::size_t>(sourceLength) > source.size() - sourcePosition)
        throw ArgumentOutOfRangeError("sourceLength");
    if (destinationPosition < 0 || static_cast<std::size_t>(destinationPosition) > destination.size())
        throw ArgumentOutOfRangeError("destinationPosition");
    InitialiseLzoOnce();
    // The decoder reads this as the capacity and overwrites it with the bytes produced: 100 bytes
    // from position 40 offer 60.
    lzo_uint written = destination.size() - static_cast<std::size_t>(destinationPosition);
    const int result = lzo1x_decompress_safe(source.data() + sourcePosition, static_cast<lzo_uint>(sourceLength),
                                             destination.data() + destinationPosition, &written, nullptr);
    if (result != LZO_E_OK)
        throw InvalidDataError(
            fmt::format("An LZO block of {} bytes does not decode (code {}).", sourceLength, result));
    return static_cast<int32_t>(written);
}

} // namespace Veltor::Common
