/*
 * UTF-8 text goes through SplitGraphemeClusters, and the pieces must match what a reader sees as
 * single characters, even where one spans several code points.
 */
#include "Veltor.Game/Support/Text/GraphemeClusters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor {
namespace GraphemeClustersTests {

TEST(GraphemeClustersTest, GraphemeClustersKeepCombiningMarksAndEmojiSequencesWhole) {
    struct Case {
        std::string text;
        std::vector<std::string> clusters;
    };
    // The flag is two regional indicators that form one cluster, and a carriage return stays with
    // its line feed. After the stray FF byte the combining accent has no base to join, so it forms
    // a cluster of its own.
    const Case cases[] = {
        {"", {}},
        {"ab", {"a", "b"}},
        // e + combining acute; a family joined by zero-width joiners; a flag.
        {"e\xCC\x81x", {"e\xCC\x81", "x"}},
        {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7!",
         {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7", "!"}},
        {"\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA", {"\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA"}},
        {"\r\n.", {"\r\n", "."}},
        // An ill-formed byte stands alone.
        {"a\xFF\xCC\x81", {"a", "\xFF", "\xCC\x81"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        // The clusters arrive as views and are copied into strings for the comparison.
        for (std::string_view cluster : SplitGraphemeClusters(c.text)) got.emplace_back(cluster);
        EXPECT_EQ(got, c.clusters) << c.text;
    }
}

} // namespace GraphemeClustersTests
} // namespace Veltor
