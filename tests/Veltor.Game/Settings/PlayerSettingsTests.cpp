#include "Veltor.Game/Settings/PlayerSettings.h"

#include <gtest/gtest.h>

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
    };
    for (const Case& c : cases) {
        const std::string sanitised = PlayerSettings::SanitizeName(c.name);
        EXPECT_EQ(sanitised, c.sanitised) << c.name;
        EXPECT_EQ(PlayerSettings::SanitizeName(sanitised), sanitised) << c.name;
    }
}

} // namespace PlayerSettingsTests
} // namespace Veltor
