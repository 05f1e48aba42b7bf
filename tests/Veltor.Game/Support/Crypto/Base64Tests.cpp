/*
 * Checks that Base64Encode and Base64Decode invert each other for every padding length, and that
 * decoding skips white space but throws FormatError on malformed text.
 */
#include "Veltor.Game/Support/Crypto/Base64.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor {
namespace Base64Tests {

TEST(Base64, RoundTripsWithPadding) {
    struct Case {
        std::string bytes, text;
    };
    // The explicit length 3 keeps the trailing zero byte, which a plain C string would drop. Bits
    // FB FF 00 split into 62, 63, 60, 0, giving "+/8A".
    const Case cases[] = {{"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
                          {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {std::string("\xFB\xFF\x00", 3), "+/8A"}};
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes(c.bytes.begin(), c.bytes.end());
        EXPECT_EQ(Base64Encode(bytes), c.text);
        EXPECT_EQ(Base64Decode(c.text), bytes) << c.text;
    }
    EXPECT_EQ(Base64Decode(" Zm9v\r\nYg==\n"), (std::vector<uint8_t>{'f', 'o', 'o', 'b'}));
}

TEST(Base64, RejectsMalformedText) {
    for (const char* text : {"Zg=", "Zm9", "Zg=a", "Z===", "====", "Zm9v!A==", "Zg==Zg==", "-_8A"})
        EXPECT_THROW(Base64Decode(text), FormatError) << text;
}

} // namespace Base64Tests
} // namespace Veltor
