/*
 * Shifts single bits out of a one-byte buffer and builds larger numbers from them.
 */
#include "Veltor.Mods.Common/Migration/ImplodeBitReader.h"

#include "Veltor.Game/Support/Streams/StreamHelpers.h"

namespace Veltor::Common {

uint32_t ImplodeBitReader::ReadBit() {
    if (left_ == 0) {
        buffer_ = ReadUInt8(stream_);
        left_ = 8;
    }
    const uint32_t bit = buffer_ & 1;
    buffer_ >>= 1;
    --left_;
    return bit;
}

uint32_t ImplodeBitReader::ReadBits(int32_t count) {
    uint32_t value = 0;
    // Bits 1, 0, 1 in reading order give 1 + 4 = 5.
    for (int32_t i = 0; i < count; ++i) value |= ReadBit() << i;
    return value;
}

} // namespace Veltor::Common
