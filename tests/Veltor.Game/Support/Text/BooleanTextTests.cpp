/*
 * Three readers of boolean text are compared, each with its own strictness. ParseBooleanText trims
 * and takes only the words true and false, while ParseSwitchWord does not trim but also takes on,
 * off, 1 and 0. EnvironmentSwitch reduces a variable to plain on or off; its test changes the
 * process environment and so unsets the variable before and after.
 */
#include "Veltor.Game/Support/Text/BooleanText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Veltor {
namespace BooleanTextTests {

TEST(BooleanText, AcceptsOnlyTheTwoWordsInAnyCaseWithSurroundingSpace) {
    struct Case {
        std::string text;
        std::optional<bool> expected;
    };
    // The explicit length of 6 keeps both NULs in the string, and they are trimmed like blanks. C2
    // A0 is a no-break space, which is trimmed too.
    const Case cases[] = {
        {"true", true},        {"TRUE", true},          {"  True\t\n", true},    {std::string("true\0\0", 6), true},
        {"false", false},      {" fAlSe ", false},      {"", std::nullopt},      {"1", std::nullopt},
        {"yes", std::nullopt}, {"t rue", std::nullopt}, {"truee", std::nullopt}, {"\xC2\xA0true", true},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseBooleanText(c.text), c.expected) << '"' << c.text << '"';
}

TEST(BooleanText, SwitchWordsAreOnOffTrueFalseAndOneZeroInAnyCase) {
    struct Case {
        std::string text;
        std::optional<bool> expected;
    };
    // Words are compared whole and not read as numbers, so "01" and "-1" give no value.
    const Case cases[] = {
        {"on", true},          {"On", true},         {"true", true},        {"TRUE", true},        {"1", true},
        {"off", false},        {"OFF", false},       {"false", false},      {"0", false},          {"", std::nullopt},
        {"yes", std::nullopt}, {"01", std::nullopt}, {" on", std::nullopt}, {"onn", std::nullopt}, {"-1", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseSwitchWord(c.text), c.expected) << '"' << c.text << '"';
}

TEST(BooleanText, EnvironmentSwitchIsOnlyOnForTrue) {
    const char* name = "VELTOR_TEST_BOOLEAN_SWITCH";
    ::unsetenv(name);
    EXPECT_FALSE(EnvironmentSwitch(name));
    // "1" is on for ParseSwitchWord but off here, and unknown words count as off without an error.
    for (const char* off : {"", "1", "yes", "false"}) {
        ::setenv(name, off, 1);
        EXPECT_FALSE(EnvironmentSwitch(name)) << off;
    }
    for (const char* on : {"true", "TRUE", " true "}) {
        ::setenv(name, on, 1);
        EXPECT_TRUE(EnvironmentSwitch(name)) << on;
    }
    ::unsetenv(name);
}

} // namespace BooleanTextTests
} // namespace Veltor
