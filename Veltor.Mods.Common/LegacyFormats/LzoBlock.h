#pragma once

// One LZO1X block of the legacy map packs, decoded by liblzo2's checked
// decoder.

#include <cstdint>
#include <span>

namespace Veltor::Common {

// Decodes the sourceLength bytes at source[sourcePosition] into destination
// from destinationPosition on and returns the number of bytes written. The
// destination's remaining capacity bounds the output: data that decodes to
// more, that is cut short or that refers before its start is an
// InvalidDataError. ArgumentOutOfRangeError for a range outside its span.
int32_t DecodeLzoBlock(std::span<const uint8_t> source, int32_t sourcePosition, int32_t sourceLength,
                       std::span<uint8_t> destination, int32_t destinationPosition);

} // namespace Veltor::Common
