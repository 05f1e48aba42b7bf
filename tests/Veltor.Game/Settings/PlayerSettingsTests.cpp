#include "Veltor.Game/Settings/PlayerSettings.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/MutableTextEntry.h"
#include "Veltor.Game/DataTree/TextWriter.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor {
namespace PlayerSettingsTests {

TEST(PlayerSettings, SanitizeName) {
    const std::string grin = "\xF0\x9F\x98\x80"; // a surrogate pair in UTF-16
    const std::string e = "\xC3\xA9";
    struct Case {
        std::string name, sanitised;
    };
    const Case cases[] = {
        {"Ada", "Ada"},
        {"abcdefghijklmnopqrst", "abcdefghijklmnop"}, // 20 letters: the first 16
        {"A:d#a\n", "Ada"},
        {"\\/:#\"<>|*?\t\r\n", "Commander"}, // only forbidden characters
        {" \t \xE3\x80\x80", "Commander"},   // only white space (U+3000 too)
        {"Server", "Commander"},
        {"Observer", "Commander"},
        {"server", "server"},                          // reserved names compare exactly
        {"S:erver", "Commander"},                      // reserved once cleaned
        {"abcdefghijklmno" + grin, "abcdefghijklmno"}, // the pair would need units 16 and 17
        {"abcdefghijklmn" + grin + "z", "abcdefghijklmn" + grin},
        {std::string(16, 'x') + e, std::string(16, 'x')},
        {e + e + e, e + e + e},
        {std::string(16, ' ') + "Ada", "Commander"}, // white space only once cut
        {"/" + std::string(16, ' ') + "Ada", "Commander"},
        {std::string(15, ' ') + "Ada", std::string(15, ' ') + "A"},
        // Other white space at the ends goes (a lobby's text could not carry
        // it there); plain spaces and white space within stay.
        {"Ada\v", "Ada"},
        {"\f\vAda", "Ada"},
        {"\xC2\xA0 Ada \xE3\x80\x80", " Ada "},
        {" \xC2\xA0"
         "Ada\xC2\xA0 ",
         " \xC2\xA0"
         "Ada\xC2\xA0 "},
        {"A\vd\xC2\xA0"
         "a",
         "A\vd\xC2\xA0"
         "a"},
        {"\xE3\x80\x80Server\v", "Commander"}, // reserved once its ends go
        {"abcdefghijklmno\v", "abcdefghijklmno"},
    };
    for (const Case& c : cases) {
        const std::string sanitised = PlayerSettings::SanitizeName(c.name);
        EXPECT_EQ(sanitised, c.sanitised) << c.name;
        EXPECT_EQ(PlayerSettings::SanitizeName(sanitised), sanitised) << c.name;
        // Each sanitized name is a value that data-tree text writes and
        // reads back as it was.
        const std::string text = WriteMutableTextNodesToString(
            std::vector<MutableTextEntry>{MutableTextEntry(SharedText("Name"), SharedText(sanitised), SharedText())});
        const std::vector<TextEntry> read = ParseTextString(text, SharedText("name"), true);
        ASSERT_EQ(read.size(), 1u) << c.name;
        EXPECT_EQ(read[0].Node().Value().View(), sanitised) << c.name;
    }
}

} // namespace PlayerSettingsTests
} // namespace Veltor
