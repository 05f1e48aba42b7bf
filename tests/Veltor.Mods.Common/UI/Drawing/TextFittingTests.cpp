/*
 * Runs the text wrapping and truncating functions on fixed texts and compares the whole result
 * with an expected string. Both measure through a fake font face, whose advances a test can change
 * per character. The expected results count one unit of width per UTF-16 unit unless an advance
 * says otherwise.
 */
#include "Veltor.Mods.Common/DrawItems/TextWidthTruncation.h"
#include "Veltor.Mods.Common/UI/Drawing/TextWrapping.h"

#include "Veltor.Mods.Common/UI/UiDrawingFakes.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace TextFittingTests {

// At width 7 "one two" just fits, so the break replaces the second space; at 5 it is too wide and
// the first space breaks as well.
TEST(WrapTextToWidthTest, BreaksAtTheLastFittingSpaceAndVisitsTheRest) {
    UiTesting::FakeFace face;
    struct Case {
        std::string_view text;
        int32_t width;
        std::string_view wrapped;
    };
    const Case cases[] = {
        {"one two three", 13, "one two three"},
        {"one two\nthree four", 10, "one two\nthree four"},
        {"one two three", 7, "one two\nthree"},
        {"one two three", 5, "one\ntwo\nthree"},
        {"one two three", 3, "one\ntwo\nthree"},
        // A first word wider than the width keeps its line, overflowing.
        {"a enormous b", 4, "a\nenormous b"},
        {"a enormous", 4, "a\nenormous"},
        {"enormous", 3, "enormous"},
        {"ab cd\nefgh ij", 4, "ab\ncd\nefgh\nij"},
        {"", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrapTextToWidth(c.text, c.width, face), c.wrapped) << c.text << " " << c.width;
}

// By character count "WW ii ii" would fit in 12, but two W take 10 and "WW ii" takes 13, so the
// first space breaks.
TEST(WrapTextToWidthTest, MeasuresWithTheFontsAdvances) {
    UiTesting::FakeFace face;
    face.advances[u'W'] = 5;
    EXPECT_EQ(WrapTextToWidth("WW ii ii", 12, face), "WW\nii ii");
    // Multi-byte characters are never split: breaks only fall on spaces.
    EXPECT_EQ(WrapTextToWidth("\xC3\xA9\xC3\xA9 \xF0\x9F\x98\x80", 3, face), "\xC3\xA9\xC3\xA9\n\xF0\x9F\x98\x80");
}

TEST(TruncateTextToWidthTest, FittingAndShortTextsStayAndCutsNeverSplitACodePoint) {
    UiTesting::FakeFace face;
    struct Case {
        std::string_view text;
        int32_t width;
        std::string_view cut;
    };
    // The dots use up 3 of the width: at 7, four letters remain. "abc" stays whole although it is
    // wider than 2.
    const Case cases[] = {
        {"abc\ndef", 3, "abc\ndef"},
        {"abc", 2, "abc"},
        {"abcdefgh", 7, "abcd..."},
        {"abcdefgh", 3, "..."},
        // U+1F600 is two UTF-16 units: a cut inside it moves before it.
        {"a\xF0\x9F\x98\x80"
         "bcde",
         6, "a\xF0\x9F\x98\x80..."},
        {"a\xF0\x9F\x98\x80"
         "bcde",
         5, "a..."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TruncateTextToWidth(c.text, c.width, face), c.cut) << c.text << " " << c.width;
}

} // namespace TextFittingTests
} // namespace Veltor::Common
