/*
 * Compares escaped log text with its expected form, then checks how over-long text is shortened.
 */
#include "Veltor.Game/Support/Logging/LogText.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace LogTextTests {

TEST(LogTextTest, EscapesWhatCouldForgeOrHideALine) {
    struct Case {
        std::string_view Text;
        std::string_view Logged;
    };
    // The text with a NUL needs its length of 9 given, or it would end at the NUL. C2 85 is
    // well-formed UTF-8 but encodes a control character, so it is escaped while the accented
    // letter stays.
    const Case cases[] = {
        {"plain text", "plain text"},
        {"two\nlines\r", "two\\nlines\\r"},
        {"tab\there", "tab\\there"},
        {"back\\slash", "back\\\\slash"},
        {std::string_view("nul\0bell\a", 9), "nul\\x00bell\\x07"},
        {"del\x7F", "del\\x7F"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"bad\xC3", "bad\\xC3"},
        {"c1\xC2\x85", "c1\\xC2\\x85"},
        {"overlong\xC0\xAF", "overlong\\xC0\\xAF"},
    };
    for (const Case& c : cases) EXPECT_EQ(EscapeForLog(c.Text), c.Logged) << c.Logged;
}

TEST(LogTextTest, CutsLongTextsAtACharacter) {
    EXPECT_EQ(EscapeForLog("abcde", 5), "abcde");
    // The dots count towards the limit: two characters and three dots make 5.
    EXPECT_EQ(EscapeForLog("abcdef", 5), "ab...");
    // The two-byte letter is not cut in half.
    EXPECT_EQ(EscapeForLog("a\xC3\xA9\xC3\xA9zzzz", 6), "a\xC3\xA9...");
    // Nor is an escape.
    EXPECT_EQ(EscapeForLog("abc\ndefgh", 7), "abc...");
    // Without a limit argument the result is cut to 200 bytes, dots included.
    EXPECT_EQ(EscapeForLog(std::string(1000, 'x')).size(), 200u);
}

} // namespace LogTextTests
} // namespace Veltor
