#pragma once

// The bits of an imploded stream, least significant first, one byte read
// from the stream whenever the buffer is empty. Reading past the end of the
// stream raises EndOfStreamError.

#include <cstdint>

namespace Veltor {
class Stream;
}

namespace Veltor::Common {

class ImplodeBitReader {
public:
    explicit ImplodeBitReader(Stream& stream) : stream_(stream) {}

    uint32_t ReadBit();
    // count (0..16) bits as an unsigned number, the first bit lowest.
    uint32_t ReadBits(int32_t count);

private:
    Stream& stream_;
    uint32_t buffer_ = 0;
    int32_t left_ = 0;
};

} // namespace Veltor::Common
