#include "Veltor.Game/Support/Streams/WholeInflate.h"

#include "Veltor.Game/Support/Streams/StrictInflate.h"

#include <libdeflate.h>

namespace Veltor {

bool InflateWhole(std::span<const uint8_t> input, std::span<uint8_t> output, DeflateWrapping wrapping) {
    std::size_t used = 0;
    if (wrapping == DeflateWrapping::Raw) return InflateStrictly(input, output, used) && used == input.size();
    // RFC 1950: deflate with a window of at most 32 KiB, a header check, no
    // preset dictionary (there is none to give), and the Adler-32 of the
    // data after the deflate stream.
    if (input.size() < 2) return false;
    const unsigned method = input[0], flags = input[1];
    if ((method & 0x0F) != 8 || (method >> 4) > 7 || (method * 256 + flags) % 31 != 0 || (flags & 0x20)) return false;
    if (!InflateStrictly(input.subspan(2), output, used) || input.size() - 2 - used < 4) return false;
    const uint8_t* check = input.data() + 2 + used;
    const uint32_t stated = uint32_t{check[0]} << 24 | uint32_t{check[1]} << 16 | uint32_t{check[2]} << 8 | check[3];
    return stated == libdeflate_adler32(1, output.data(), output.size());
}

uint32_t UpdateCrc32(uint32_t crc, std::span<const uint8_t> bytes) noexcept {
    // A null buffer asks libdeflate for the initial value, whatever `crc` is;
    // an empty span may well have one.
    if (bytes.empty()) return crc;
    return libdeflate_crc32(crc, bytes.data(), bytes.size());
}

} // namespace Veltor
