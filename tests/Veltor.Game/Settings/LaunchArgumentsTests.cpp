/*
 * Checks how command line words of the form key=value become a lookup table. Words go in through
 * the constructor or FromCommandLine and are read back with GetValue, Contains, Count and
 * iteration. The cases cover splitting, repeated keys, copying, null input and the length limit.
 */
#include "Veltor.Game/Settings/LaunchArguments.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor {
namespace LaunchArgumentsTests {

TEST(LaunchArguments, ParsesKeyValueWords) {
    struct Case {
        std::string word;
        bool matches;
        std::string key;
        std::string value;
    };
    // A word is split at its first equals sign, so Key=a=b gives the value a=b. A word without a
    // key or without the sign is skipped and is no error.
    const std::vector<Case> cases = {
        {"Engine.SupportDir=/tmp/x", true, "Engine.SupportDir", "/tmp/x"},
        {"Key=", true, "Key", ""},
        {"Key=a=b", true, "Key", "a=b"},
        {"Key=line\nbreak", true, "Key", "line\nbreak"},
        {"With Space=v", true, "With Space", "v"},
        {"=value", false, "", ""},
        {"plain", false, "", ""},
        {"", false, "", ""},
    };
    for (const Case& c : cases) {
        LaunchArguments args({c.word});
        EXPECT_EQ(args.Count(), c.matches ? 1u : 0u) << c.word;
        if (c.matches) {
            EXPECT_TRUE(args.Contains(c.key)) << c.word;
            EXPECT_EQ(args.GetValue(c.key, "default"), c.value) << c.word;
        }
    }
}

TEST(LaunchArguments, LaterWordsWinAndKeysAreCaseSensitive) {
    LaunchArguments args({"A=1", "a=2", "ignored", "A=3"});
    EXPECT_EQ(args.Count(), 2u);
    // A appears twice and the later 3 replaces 1, but the key keeps its first place. The key a is
    // a separate one, which makes two.
    EXPECT_EQ(args.GetValue("A", ""), "3");
    EXPECT_EQ(args.GetValue("a", ""), "2");
    EXPECT_FALSE(args.Contains("B"));
    EXPECT_EQ(args.GetValue("B", "fallback"), "fallback");
    // Iteration keeps the order in which keys first appeared.
    std::vector<std::string> keys;
    for (const auto& [key, value] : args) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"A", "a"}));
}

TEST(LaunchArguments, CloneIsIndependent) {
    LaunchArguments empty = LaunchArguments::CreateEmpty();
    LaunchArguments emptyCopy = empty.Clone();
    EXPECT_EQ(emptyCopy.Count(), 0u);
    emptyCopy.Set("K", "v");
    EXPECT_FALSE(empty.Contains("K"));

    LaunchArguments args({"X=1"});
    LaunchArguments copy = args.Clone();
    // Each side is changed after the copy, so sharing in either direction would show.
    copy.Set("X", "2");
    args.Set("Y", "3");
    EXPECT_EQ(args.GetValue("X", ""), "1");
    EXPECT_EQ(copy.GetValue("X", ""), "2");
    EXPECT_FALSE(copy.Contains("Y"));
}

TEST(LaunchArguments, FromCommandLineSkipsTheProgramName) {
    // The first word has the form of an argument on purpose: if it were not skipped, the count
    // would be 2. The two Content words count once, and the later one wins.
    const char* argv[] = {"veltor=not-an-argument", "Content=tesk", "Content=yarv2", nullptr};
    LaunchArguments args = LaunchArguments::FromCommandLine(3, argv);
    EXPECT_EQ(args.Count(), 1u);
    EXPECT_EQ(args.GetValue("Content", ""), "yarv2");
    EXPECT_THROW(LaunchArguments::FromCommandLine(1, nullptr), NullReferenceError);
}

TEST(LaunchArguments, RefusesOverlongWords) {
    // The limit covers the whole word, key and sign included. Key= takes 4 characters, so this
    // word is 4 too long and the one below fits exactly. One overlong word refuses the whole list,
    // A=1 included.
    std::string word = "Key=" + std::string(LaunchArguments::MaxArgumentLength, 'v');
    EXPECT_THROW(LaunchArguments({"A=1", word}), ArgumentError);
    std::string longest = "Key=" + std::string(LaunchArguments::MaxArgumentLength - 4, 'v');
    EXPECT_EQ(LaunchArguments({longest}).GetValue("Key", "").size(), LaunchArguments::MaxArgumentLength - 4);
}

} // namespace LaunchArgumentsTests
} // namespace Veltor
