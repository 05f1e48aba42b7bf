#include "Veltor.Mods.Common/UI/Layout/TextBoxFitting.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/GraphemeClusters.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace Veltor::Common {
namespace TextBoxFittingTests {

// 10 pixels per character ('W' 100), 10 per line; the widest line counts.
Int2Pair FakeMeasure(std::string_view text) {
    int32_t widest = 0, line = 0, lines = 1;
    for (std::string_view cluster : SplitGraphemeClusters(text)) {
        if (cluster == "\n") {
            line = 0;
            ++lines;
            continue;
        }
        line += cluster == "W" ? 100 : 10;
        widest = std::max(widest, line);
    }
    return {widest, 10 * lines};
}

const TextMeasure Measure = FakeMeasure;

TEST(TextBoxFittingTest, OneLineJoinsLinesAndEllipsizesWhatIsTooWide) {
    struct Case {
        std::string text;
        int32_t width;
        std::string expected;
    };
    const Case cases[] = {
        {"ab\ncd", 100, "ab cd"},
        {"ab\r\ncd", 100, "ab  cd"},
        {"ab\\ncd", 100, "ab: cd"},
        {"abcdefgh", 50, "ab..."},
        // White space inside the kept start stays.
        {"ab   cdefgh", 60, "ab ..."},
        {"", 100, ""},
        {"ab", 0, ""},
        {"ab", -4, ""},
        // Two combining marks stay on their letter.
        {"e\xCC\x81\xCC\x82xyzw", 40, "e\xCC\x81\xCC\x82..."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextBoxFitting::SingleLineTextToWidth(c.text, c.width, Measure), c.expected) << c.text;
}

TEST(TextBoxFittingTest, EllipsisAloneOrNothingWhenRoomIsShort) {
    // The first character does not fit beside the ellipsis.
    EXPECT_EQ(TextBoxFitting::EllipsizeToWidth("abc", 35, Measure), "...");
    EXPECT_EQ(TextBoxFitting::EllipsizeToWidth("abc", 29, Measure), "");
    // The ellipsis is added even to a text that fits.
    EXPECT_EQ(TextBoxFitting::EllipsizeToWidth("ab", 100, Measure), "ab...");
    EXPECT_EQ(TextBoxFitting::EllipsizeToWidth("ab \t ", 100, Measure), "ab...");
    // Ill-formed bytes come out repaired.
    EXPECT_TRUE(IsValidUtf8(TextBoxFitting::EllipsizeToWidth("a\xFF\xFE", 60, Measure)));
}

TEST(TextBoxFittingTest, WrapsBetweenAnyCharactersAndDropsWhiteSpaceAtBreaks) {
    struct Case {
        std::string text;
        int32_t width;
        std::string expected;
    };
    const Case cases[] = {
        {"abcdefghij", 40, "abcd\nefgh\nij"},
        {"ab cd ef", 50, "ab cd\nef"},
        // A character wider than the line becomes a line of the ellipsis.
        {"aWb", 40, "a\n...\nb"},
        {"W", 40, "..."},
        // Empty paragraphs give empty lines.
        {"a\n\nb", 40, "a\n\nb"},
        {"\n", 40, "\n"},
        {"a\\nb\rc", 40, "a\nb\nc"},
        // A flag is one character.
        {"\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA", 10,
         "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA\n\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextBoxFitting::WrapTextToWidth(c.text, c.width, Measure), c.expected) << c.text;
}

TEST(TextBoxFittingTest, LinesCutToTheHeightEndInTheEllipsis) {
    struct Case {
        std::string text;
        int32_t width, height;
        std::string expected;
    };
    const Case cases[] = {
        {"l1\nl2\nl3\nl4\nl5", 100, 20, "l1\nl2..."},
        {"abcdefgh", 40, 20, "abcd\nefgh"},
        {"abcdefghij", 40, 20, "abcd\ne..."},
        {"abcdefghij", 40, 10, "a..."},
        // Room for the ellipsis only.
        {"abcdefghij", 30, 10, "..."},
        // Below the ellipsis's height even a short text gives nothing.
        {"a", 100, 5, ""},
        {"abc", 29, 100, ""},
        {"", 100, 100, ""},
        {"a", 0, 100, ""},
        {"a", 100, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextBoxFitting::WrapTextToLines(c.text, c.width, c.height, Measure), c.expected)
            << c.text << " " << c.width << "x" << c.height;
}

TEST(TextBoxFittingTest, CheckedOperationsNameTheMissingMeasure) {
    const TextMeasure none;
    for (int which = 0; which < 2; ++which) {
        try {
            if (which == 0)
                TextBoxFitting::SingleLineTextToWidth("a", 10, none);
            else
                TextBoxFitting::WrapTextToLines("a", 10, 10, none);
            ADD_FAILURE() << which;
        } catch (const ArgumentNullError& e) {
            EXPECT_EQ(e.ParamName(), "measure");
        }
    }
    EXPECT_THROW(TextBoxFitting::WrapTextToWidth("a", 10, none), NullReferenceError);
    const TextBoxFitting::LineFit fit{Measure, 50};
    EXPECT_EQ(fit("abcdefgh"), "ab...");
}

} // namespace TextBoxFittingTests
} // namespace Veltor::Common
