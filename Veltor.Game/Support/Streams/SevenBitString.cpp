/*
 * Writes and reads strings that carry their byte count in front, in groups of 7 bits. Both readers
 * share one decoder and differ only in where the next byte comes from: a stream or a moving
 * pointer.
 */
#include "Veltor.Game/Support/Streams/SevenBitString.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include <fmt/format.h>

#include <limits>

namespace Veltor {

std::size_t SevenBitStringSize(std::size_t byteCount) noexcept {
    std::size_t size = 1;
    // Each further 7 bits of the count cost one byte: 127 needs one, 128 needs two, so a 300-byte
    // text takes 302.
    for (std::size_t n = byteCount; n >= 0x80; n >>= 7) ++size;
    return size + byteCount;
}

void AppendSevenBitString(std::vector<uint8_t>& out, std::string_view text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
        throw ArgumentError(fmt::format("A text of {} bytes is too long to be written.", text.size()), "text");
    auto n = static_cast<uint32_t>(text.size());
    while (n >= 0x80) {
        // The cast keeps the low 8 bits: 300 is written as 0xAC, then 0x02.
        out.push_back(static_cast<uint8_t>(n | 0x80));
        n >>= 7;
    }
    out.push_back(static_cast<uint8_t>(n));
    out.insert(out.end(), text.begin(), text.end());
}

namespace {

template <class NextByte>
uint32_t DecodeSevenBitLength(NextByte next) {
    uint32_t count = 0;
    for (int shift = 0;; shift += 7) {
        if (shift == 35) throw FormatError("A string length takes more than five bytes.");
        uint8_t b = next();
        count |= static_cast<uint32_t>(b & 0x7F) << shift;
        // The fifth byte supplies bits 28 to 30, so only its low three bits may be set. This keeps
        // the cast to int32_t in ReadSevenBitString from going negative.
        if (shift == 28 && (b & 0xF8) != 0) throw FormatError("A string length is above 2147483647.");
        if ((b & 0x80) == 0) break;
    }
    return count;
}

} // namespace

std::string ReadSevenBitString(Stream& stream) {
    const uint32_t count = DecodeSevenBitLength([&stream] { return ReadUInt8(stream); });
    return ReadUtf8String(stream, static_cast<int32_t>(count));
}

uint32_t TakeSevenBitLength(const uint8_t*& bytes, std::size_t& left) {
    return DecodeSevenBitLength([&] {
        if (left == 0) throw EndOfStreamError();
        --left;
        return *bytes++;
    });
}

} // namespace Veltor
