/*
 * Feeds ParsedRequest::Parse from a map in place of real launch values and checks two outcomes:
 * values out of range are adjusted and the request stays valid, while values that cannot be read
 * or contradict each other leave just an error.
 */
#include "Veltor.Game/Application/Launch/ParsedRequest.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace Veltor {
namespace ParsedRequestTests {

// A key missing from the map yields nullopt, which Parse can tell from an empty text.
ParsedRequest ParseOf(std::map<std::string, std::string> values) {
    return ParsedRequest::Parse([values](std::string_view key) -> std::optional<std::string> {
        auto found = values.find(std::string(key));
        if (found == values.end()) return std::nullopt;
        return found->second;
    });
}

TEST(ParsedRequest, NumbersAreClampedAndTextsCutToTheirLengths) {
    // 70000 is lowered to 65535, 3 is raised to 25 and 70 letters are cut to 64. Number4 is left
    // out and takes its default.
    ParsedRequest request = ParseOf({{"Mode", "2"},
                                     {"Number2", "70000"},
                                     {"Number3", "3"},
                                     {"Text4", std::string(70, 'x')},
                                     // 31 letters and a character of two UTF-16 units: it does not fit.
                                     {"Text5", std::string(31, 'a') + "\xF0\x9F\x98\x80"},
                                     {"Text6", "north"},
                                     {"Text7", "south"}});
    ASSERT_TRUE(request.Valid) << request.Error;
    EXPECT_EQ(request.Mode, 2);
    EXPECT_EQ(request.Number2, 65535);
    EXPECT_EQ(request.Number3, 25);
    EXPECT_EQ(request.Number4, ParsedRequest::DefaultNumber4);
    EXPECT_EQ(request.Text4, std::string(64, 'x'));
    EXPECT_EQ(request.Text5, std::string(31, 'a'));
    EXPECT_TRUE(request.Error.empty());
    EXPECT_EQ(ParseOf({{"Mode", "1"}, {"Text6", "a"}}).Number2, ParsedRequest::DefaultNumber2);
}

TEST(ParsedRequest, AnUnreadableRequestKeepsOnlyItsError) {
    // In order: no mode, a mode out of range, a mode that is no number, a bad number beside a good
    // text, and two texts that must differ but are equal.
    const std::map<std::string, std::string> cases[] = {
        {},
        {{"Mode", "0"}},
        {{"Mode", "two"}},
        {{"Mode", "1"}, {"Number3", "lots"}, {"Text1", "kept?"}},
        {{"Mode", "1"}, {"Text6", "same"}, {"Text7", "same"}},
    };
    for (const auto& values : cases) {
        ParsedRequest request = ParseOf(values);
        EXPECT_FALSE(request.Valid);
        EXPECT_EQ(request.Mode, 0);
        EXPECT_TRUE(request.Text1.empty());
        EXPECT_FALSE(request.Error.empty());
    }
    // An empty lookup function is a caller's mistake and throws, unlike the empty map above, which
    // gives an invalid request.
    EXPECT_THROW(ParsedRequest::Parse({}), ArgumentNullError);
}

} // namespace ParsedRequestTests
} // namespace Veltor
