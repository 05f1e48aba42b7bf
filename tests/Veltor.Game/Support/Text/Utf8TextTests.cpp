/*
 * Byte strings are fed to the UTF-8 helpers and compared with exact expected bytes. Decoding turns
 * ill-formed input into U+FFFD, while trimming, normalising and cutting leave ill-formed bytes as
 * they came. Lengths are counted in UTF-16 units although the text stays UTF-8, so the tables pair
 * byte sequences with unit counts. The tests share no state.
 */
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace Veltor {
namespace Utf8TextTests {

TEST(Utf8Text, IllFormedSequencesAreReplacedOncePerMaximalSubpart) {
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        std::string in, out;
    };
    // The literals holding "a\xE2\x82" and "b" are split because b is a hex digit and would
    // otherwise be read as part of the escape.
    const Case cases[] = {
        {"plain", "plain"},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"\xE2\x82", fffd},                              // truncated sequence: one replacement
        {"\xFF\xFF", fffd + fffd},                       // invalid bytes: one each
        {"\xC0\xAF", fffd + fffd},                       // overlong form
        {"\xED\xA0\x80", fffd + fffd + fffd},            // surrogate
        {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd}, // above U+10FFFF
        {"a\xE2\x82"
         "b",
         "a" + fffd + "b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeUtf8(std::string_view(c.in)), c.out) << c.in;
        // Validity is tied to decoding: text is valid exactly when decoding gives it back
        // unchanged.
        EXPECT_EQ(IsValidUtf8(c.in), c.in == c.out) << c.in;
    }
}

TEST(Utf8Text, TrimsUnicodeWhiteSpace) {
    // Only the ends are trimmed; the space between b and c stays.
    EXPECT_EQ(TrimWhiteSpace(" \t\r\nab c\v\f "), "ab c");
    EXPECT_EQ(TrimWhiteSpace("\xC2\xA0x\xE3\x80\x80\xE2\x80\xA8"), "x"); // U+00A0, U+3000, U+2028
    EXPECT_EQ(TrimWhiteSpace("\xE2\x80\x8Bx"), "\xE2\x80\x8Bx");         // U+200B is not white space
    EXPECT_EQ(TrimWhiteSpace("x\xE3\x80"), "x\xE3\x80");                 // a cut sequence stays
    EXPECT_EQ(TrimWhiteSpace("   "), "");
}

TEST(Utf8Text, NormalizationFormC) {
    EXPECT_EQ(IsNormalizationFormC("caf\xc3\xa9"), true);   // precomposed
    EXPECT_EQ(IsNormalizationFormC("cafe\xcc\x81"), false); // e + combining acute
    // The explicit length keeps the embedded zero, at which a plain C string would end.
    EXPECT_EQ(IsNormalizationFormC(std::string("a\0b", 3)), true);
    EXPECT_EQ(IsNormalizationFormC(""), true);
    // Ill-formed input gets neither true nor false, so callers must handle an empty optional as a
    // third answer.
    EXPECT_EQ(IsNormalizationFormC("\xff"), std::nullopt);
}

TEST(Utf8Text, NormalizeTextComposesAndKeepsTextItCannotNormalise) {
    // The bytes 65 CC 81 (e and the combining accent) become the single character C3 A9.
    EXPECT_EQ(NormalizeText("cafe\xcc\x81"), "caf\xc3\xa9");
    EXPECT_EQ(NormalizeText("caf\xc3\xa9"), "caf\xc3\xa9");
    EXPECT_EQ(NormalizeText(std::string("a\0b", 3)), std::string("a\0b", 3));
    // A text with an invalid byte comes back byte for byte, without a replacement character.
    EXPECT_EQ(NormalizeText("x\xff"), "x\xff");
}

TEST(Utf8Text, CountsAndCutsInUtf16CodeUnitsAtCodePointBoundaries) {
    const std::string e = "\xC3\xA9";            // U+00E9: 2 bytes, 1 unit
    const std::string euro = "\xE2\x82\xAC";     // U+20AC: 3 bytes, 1 unit
    const std::string grin = "\xF0\x9F\x98\x80"; // U+1F600: 4 bytes, a surrogate pair
    struct Case {
        std::string text;
        std::size_t units;
        std::size_t max;
        std::string cut;
    };
    // In "abc" plus the emoji, 3 units and a pair make 5. With a maximum of 4, one unit is left
    // over, and since a pair is never split the cut falls after "abc".
    const Case cases[] = {
        {"abcdef", 6, 4, "abcd"},
        {"ab", 2, 4, "ab"},
        {"a" + e + euro + "b", 4, 3, "a" + e + euro},
        {"abc" + grin, 5, 4, "abc"}, // the pair does not fit into the last unit
        {"abc" + grin, 5, 5, "abc" + grin},
        {grin + grin, 4, 3, grin},
        {"a\xE2\x82"
         "b",
         3, 2, "a\xE2\x82"}, // an ill-formed subpart counts as one U+FFFD
        {"", 0, 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf16Length(c.text), c.units) << c.text;
        EXPECT_EQ(TruncateToUtf16Length(c.text, c.max), c.cut) << c.text;
    }
}

TEST(Utf8Text, EncodesCodePointsAndReplacesTheUnencodable) {
    // The values sit on both sides of each change in encoded length: 7F/80 goes from one byte to
    // two, 7FF/800 to three and FFFF/10000 to four. A surrogate (D800) and a value above 10FFFF
    // both give U+FFFD.
    const std::pair<char32_t, std::string> cases[] = {
        {U'A', "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0xD800, "\xEF\xBF\xBD"},
        {0x110000, "\xEF\xBF\xBD"},
    };
    for (const auto& [c, utf8] : cases) {
        std::string text;
        AppendUtf8(text, c);
        // The cast makes a failure print the code point as a number.
        EXPECT_EQ(text, utf8) << static_cast<uint32_t>(c);
    }
}

TEST(Utf8Text, LettersAndDigitsOfTheBasicPlaneOnly) {
    // The accepted cases are letters and decimal digits of different scripts, so an ASCII-only
    // test would fail here.
    const std::pair<char32_t, bool> cases[] = {
        {U'a', true},           {U'Z', true},       {U'7', true},  {U'\u00E9', true}, // é
        {U'\u0663', true},                                                            // Arabic-Indic three
        {U'\u4E2D', true},                                                            // a CJK ideograph (Lo)
        {U'-', false},          {U'_', false},      {U' ', false}, {U'/', false},
        {U'.', false},          {U'\u00B2', false}, // superscript two is No, not Nd
        {U'\U0001D400', false},                     // a letter, but outside the basic plane
        {U'\uFFFD', false},
    };
    for (const auto& [c, expected] : cases) EXPECT_EQ(IsBmpLetterOrDigit(c), expected) << static_cast<uint32_t>(c);
}

} // namespace Utf8TextTests
} // namespace Veltor
