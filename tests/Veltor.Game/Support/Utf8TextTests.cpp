/*
 * Checks UTF-8 decoding with replacement, white space trimming, the test for normalization form C
 * and upper-casing, with non-ASCII input written as byte escapes.
 */
#include "Veltor.Game/Support/Utf8Text.h"

#include <gtest/gtest.h>

#include <string>

namespace Veltor {
namespace {

TEST(Utf8Text, IllFormedSequencesAreReplacedOncePerMaximalSubpart) {
    // U+FFFD, the replacement character, in UTF-8.
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        std::string in, out;
    };
    // The last case splits its literal because a hex escape takes every hex digit that follows,
    // and "b" is one.
    const Case cases[] = {
        {"plain", "plain"},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"\xE2\x82", fffd},                // truncated sequence: one replacement
        {"\xFF\xFF", fffd + fffd},         // invalid bytes: one each
        {"\xC0\xAF", fffd + fffd},         // overlong form
        {"\xED\xA0\x80", fffd + fffd + fffd}, // surrogate
        {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd}, // above U+10FFFF
        {"a\xE2\x82" "b", "a" + fffd + "b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeUtf8(std::string_view(c.in)), c.out) << c.in;
        // Decoding leaves valid text unchanged, so equal input and output doubles as the expected
        // validity.
        EXPECT_EQ(IsValidUtf8(c.in), c.in == c.out) << c.in;
    }
}

TEST(Utf8Text, TrimsUnicodeWhiteSpace) {
    EXPECT_EQ(TrimWhiteSpace(" \t\r\nab c\v\f "), "ab c");
    EXPECT_EQ(TrimWhiteSpace("\xC2\xA0x\xE3\x80\x80\xE2\x80\xA8"), "x"); // U+00A0, U+3000, U+2028
    EXPECT_EQ(TrimWhiteSpace("\xE2\x80\x8Bx"), "\xE2\x80\x8Bx");       // U+200B is not white space
    EXPECT_EQ(TrimWhiteSpace("x\xE3\x80"), "x\xE3\x80");              // a cut sequence stays
    EXPECT_EQ(TrimWhiteSpace("   "), "");
}

TEST(Utf8Text, NormalizationFormC) {
    EXPECT_EQ(IsNormalizationFormC("caf\xc3\xa9"), true);  // precomposed
    EXPECT_EQ(IsNormalizationFormC("cafe\xcc\x81"), false); // e + combining acute
    // The explicit length keeps the text after the embedded zero byte; a plain literal would end
    // there.
    EXPECT_EQ(IsNormalizationFormC(std::string("a\0b", 3)), true);
    EXPECT_EQ(IsNormalizationFormC(""), true);
    // Ill-formed input gives no answer at all, which differs from false.
    EXPECT_EQ(IsNormalizationFormC("\xff"), std::nullopt);
}

TEST(Utf8Text, UpperCaseInvariant) {
    EXPECT_EQ(ToUpperInvariant("Tank/a.png"), "TANK/A.PNG");
    EXPECT_EQ(ToUpperInvariant("caf\xc3\xa9 \xd0\xb4"), "CAF\xc3\x89 \xd0\x94");
    EXPECT_EQ(ToUpperInvariant("\xce\xb1\xff"), "\xce\x91\xff"); // ill-formed bytes stay
}

} // namespace
} // namespace Veltor
