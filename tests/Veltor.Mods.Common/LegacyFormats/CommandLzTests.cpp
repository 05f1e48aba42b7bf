/*
 * Round-trips byte vectors through the encoder and decoder, then feeds the decoder hand-written
 * streams to pin down the format and its errors. In these streams a command byte below 0x80
 * announces that many plus one literals. From 0x80 up, the low seven bits plus three give a copy
 * length, and a four-byte little-endian reference follows: an absolute output index or, in
 * relative mode, a distance back from the write position.
 */
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/LegacyFormats/CommandLz.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace CommandLzTests {

using Bytes = std::vector<uint8_t>;

// Runs, repeats of earlier stretches and noise, like sprite pixels.
Bytes Generated(std::size_t size, uint32_t seed) {
    Bytes bytes;
    bytes.reserve(size);
    uint32_t state = seed;
    // Unsigned overflow wraps, so a seed gives the same bytes on every run. The draws use the high
    // bits because the low bits of such a generator repeat after short periods.
    auto next = [&state]() { return state = state * 1664525u + 1013904223u; };
    while (bytes.size() < size) {
        const uint32_t pick = next() >> 24;
        const std::size_t length = 1 + (next() >> 26);
        if (pick < 80) {
            bytes.insert(bytes.end(), length, static_cast<uint8_t>(next() >> 28));
        } else if (pick < 160 && bytes.size() > 300) {
            // The start lies at least 201 bytes before the end and a copy takes at most 64 * 3 =
            // 192, so it reads only bytes that already exist.
            const std::size_t from = (next() >> 8) % (bytes.size() - 200);
            for (std::size_t i = 0; i < length * 3; ++i) bytes.push_back(bytes[from + i]);
        } else {
            for (std::size_t i = 0; i < length; ++i) bytes.push_back(static_cast<uint8_t>(next() >> 24));
        }
    }
    // The last stretch can overshoot the requested size.
    bytes.resize(size);
    return bytes;
}

TEST(CommandLzTest, EncodedDataDecodesToTheSameBytes) {
    const std::vector<Bytes> cases = {
        {}, {42}, Bytes(1000, 7), Generated(8192, 1), Generated(0x40000, 2), Generated(8192, 3)};
    for (const Bytes& bytes : cases) {
        SCOPED_TRACE(bytes.size());
        const Bytes coded = EncodeCommandLz(bytes);
        // The spare room shows that the result counts bytes written, not bytes offered.
        Bytes decoded(bytes.size() + 16, 0xEE);
        EXPECT_EQ(DecodeCommandLz(coded, decoded, 0, false), static_cast<int32_t>(bytes.size()));
        decoded.resize(bytes.size());
        EXPECT_EQ(decoded, bytes);
    }
    // Repetitive data shrinks.
    EXPECT_LT(EncodeCommandLz(Bytes(1000, 7)).size(), 50u);
}

TEST(CommandLzTest, CommandsCopyLiteralsAndEarlierOutput) {
    struct Case {
        Bytes coded;
        bool relative;
        int32_t start;
        std::string expected;
    };
    // 0x81 copies 1 + 3 = 4 bytes from index 0 when only two exist, so the copy must read bytes it
    // has just written. Start 1 skips the 0x55.
    const std::vector<Case> cases = {
        {{0x01, 'a', 'b', 0x81, 0, 0, 0, 0}, false, 0, "ababab"}, // an overlapping copy repeats a run
        {{0x02, 'x', 'y', 'z', 0x80, 1, 0, 0, 0}, false, 0, "xyzyzy"}, {{0x00, 'x', 0x80, 1, 0, 0, 0}, true, 0, "xxxx"},
        {{0x55, 0x01, 'a', 'b', 0x80, 2, 0, 0, 0}, true, 1, "ababa"},  {{}, false, 0, ""},
    };
    for (const Case& c : cases) {
        Bytes out(16, 0);
        const int32_t written = DecodeCommandLz(c.coded, out, c.start, c.relative);
        EXPECT_EQ(std::string(out.begin(), out.begin() + written), c.expected);
    }
}

TEST(CommandLzTest, BrokenDataIsRefusedWithoutWritingOutside) {
    struct Case {
        const char* name;
        Bytes coded;
        bool relative;
        std::size_t room;
    };
    // 0x8F asks for 18 bytes with 7 left. After one literal only index 0 is filled, so absolute
    // index 1 and relative distance 2 both miss the written output.
    const std::vector<Case> cases = {
        {"destination too small for literals", {0x03, 1, 2, 3, 4}, false, 3},
        {"destination too small for a copy", {0x00, 1, 0x8F, 0, 0, 0, 0}, false, 8},
        {"absolute reference not written yet", {0x00, 'a', 0x80, 1, 0, 0, 0}, false, 16},
        {"absolute reference far out", {0x00, 'a', 0x80, 0xFF, 0xFF, 0xFF, 0xFF}, false, 16},
        {"relative distance 0", {0x00, 'a', 0x80, 0, 0, 0, 0}, true, 16},
        {"relative reference before index 0", {0x00, 'a', 0x80, 2, 0, 0, 0}, true, 16},
        {"literals cut short", {0x02, 'a'}, false, 16},
        {"reference cut short", {0x00, 'a', 0x80, 0, 0}, false, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The destination is a window of a larger buffer whose guard bytes must stay.
        Bytes buffer(c.room + 8, 0xEE);
        std::span<uint8_t> destination(buffer.data() + 4, c.room);
        EXPECT_THROW(DecodeCommandLz(c.coded, destination, 0, c.relative), InvalidDataError);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(buffer[i], 0xEE);
            EXPECT_EQ(buffer[buffer.size() - 1 - i], 0xEE);
        }
    }
    Bytes out(4);
    // A start outside the input is an argument error, not a data error.
    const Bytes coded = {0x00, 1};
    EXPECT_THROW(DecodeCommandLz(coded, out, 3, false), ArgumentOutOfRangeError);
    EXPECT_THROW(DecodeCommandLz(coded, out, -1, false), ArgumentOutOfRangeError);
    const Bytes generated = Generated(8192, 5);
    Bytes small(8191);
    EXPECT_THROW(DecodeCommandLz(EncodeCommandLz(generated), small, 0, false), InvalidDataError);
}

} // namespace CommandLzTests
} // namespace Veltor::Common
