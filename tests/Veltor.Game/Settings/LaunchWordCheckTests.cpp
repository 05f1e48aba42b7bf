#include "Veltor.Game/Settings/LaunchWordCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor {
namespace LaunchWordCheckTests {

TEST(LaunchWordCheckTest, UnknownKeysNameTheNearestKnownOne) {
    const LaunchWordCheck check({"RunSeconds", "Mod", "Override."});
    struct Case {
        std::string Key;
        std::string Nearest;
    };
    const Case cases[] = {
        {"RunSecond", "RunSeconds"},
        {"runseconds", "RunSeconds"},      // letter case costs nothing
        {"Grafics.Mode", "Graphics.Mode"}, // the settings' keys are known too
        {"Mdo", "Mod"},
        {"Overide", "Override."},
    };
    for (const Case& c : cases) EXPECT_EQ(check.Nearest(c.Key), c.Nearest) << c.Key;
    EXPECT_EQ(LaunchWordCheck::EditDistance("kitten", "sitting"), 3);
    EXPECT_EQ(LaunchWordCheck::EditDistance("", "abc"), 3);
}

TEST(LaunchWordCheckTest, TellsOncePerWordWhatWouldBeDroppedSilently) {
    const LaunchWordCheck check({"RunSeconds", "Mod", "Override."});
    const std::vector<std::string> warnings = check.Warnings({
        "Mod=sample",                // known
        "Graphics.WindowWidth=1280", // a setting with a value it takes
        "Override.Anything=1",       // a family of keys
        "Frobnicate=1",              // unknown
        "Frobnicate=2",              // the same key again: told once
        "Graphics.Mode=abc",         // a value the setting cannot take
        "Sound.Mute=maybe",
        "loose", // no pair
    });
    ASSERT_EQ(warnings.size(), 4u);
    EXPECT_NE(warnings[0].find("'Frobnicate=1' is ignored: no part of veltor reads 'Frobnicate'"), std::string::npos)
        << warnings[0];
    EXPECT_NE(warnings[0].find("the nearest known word is '"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("'Graphics.Mode=abc' is ignored: "), std::string::npos) << warnings[1];
    EXPECT_NE(warnings[1].find("the setting keeps '2'"), std::string::npos) << warnings[1];
    EXPECT_NE(warnings[2].find("'Sound.Mute=maybe' is ignored"), std::string::npos) << warnings[2];
    EXPECT_NE(warnings[3].find("'loose' is ignored: it is no Key=Value pair"), std::string::npos) << warnings[3];
}

} // namespace LaunchWordCheckTests
} // namespace Veltor
