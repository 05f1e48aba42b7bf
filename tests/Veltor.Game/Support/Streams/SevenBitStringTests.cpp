/*
 * Checks strings stored as a byte count followed by UTF-8 data, the count in groups of seven bits
 * with the top bit set on all but the last. Written strings are read back, and damaged prefixes
 * must fail with the right error.
 */
#include "Veltor.Game/Support/Streams/SevenBitString.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor {
namespace SevenBitStringTests {

using Bytes = std::vector<uint8_t>;

std::string ReadFrom(Bytes bytes) {
    MemoryStream stream(std::move(bytes), false);
    return ReadSevenBitString(stream);
}

TEST(SevenBitStringTest, LengthIsWrittenInSevenBitGroupsLowestFirst) {
    struct Case {
        std::size_t length;
        Bytes prefix;
    };
    // 300 is 2 * 128 + 44: the low group 44 (0x2C) with the top bit set gives 0xAC, then 0x02
    // follows.
    for (const Case& c : {Case{0, {0x00}}, Case{127, {0x7F}}, Case{128, {0x80, 0x01}}, Case{300, {0xAC, 0x02}},
                          Case{16384, {0x80, 0x80, 0x01}}}) {
        std::string text(c.length, 'x');
        Bytes out;
        AppendSevenBitString(out, text);
        EXPECT_EQ(Bytes(out.begin(), out.begin() + c.prefix.size()), c.prefix) << c.length;
        EXPECT_EQ(out.size(), SevenBitStringSize(c.length));
        EXPECT_EQ(ReadFrom(out), text);
    }
    Bytes utf8;
    AppendSevenBitString(utf8, "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(utf8[0], 5); // bytes, not characters
}

TEST(SevenBitStringTest, DamagedLengthsAreRefused) {
    EXPECT_THROW(ReadFrom({0x80, 0x80, 0x80, 0x80, 0x80, 0x01}), FormatError); // more than five bytes
    EXPECT_THROW(ReadFrom({0xFF, 0xFF, 0xFF, 0xFF, 0x08}), FormatError);       // 2^31
    // The largest length accepted, so the error comes from the missing data and not from the
    // prefix.
    EXPECT_THROW(ReadFrom({0xFF, 0xFF, 0xFF, 0xFF, 0x07}), EndOfStreamError);  // 2^31 - 1, data missing
    // The top bit promises another length byte, but the stream ends.
    EXPECT_THROW(ReadFrom({0x80}), EndOfStreamError);
    EXPECT_THROW(ReadFrom({0x03, 'a', 'b'}), EndOfStreamError);
    EXPECT_EQ(ReadFrom({0x01, 0xFF}), "\xEF\xBF\xBD"); // ill-formed UTF-8 reads as U+FFFD
}

} // namespace SevenBitStringTests
} // namespace Veltor
