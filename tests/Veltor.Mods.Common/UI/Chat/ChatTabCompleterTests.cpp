/*
 * Checks tab completion of the last word in a chat line against a command list and a name list.
 * Feeding a result back in cycles through the matches, while different text starts a new
 * completion, so the completer carries state between calls.
 */
#include "Veltor.Mods.Common/UI/Chat/ChatTabCompleter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace ChatTabCompleterTests {

TEST(ChatTabCompleterTest, CompletesWordsFromTheirLists) {
    struct Case {
        bool withCommands;
        const char* text;
        const char* expected;
    };
    // A name that makes up the whole line gets ": " after it, as in "al" to "Alice: "; after other
    // words it does not, as in "hi al". Case is ignored for letters beyond ASCII too, and the
    // list's spelling is the one used.
    for (const Case& c : {Case{true, "/he", "/help"}, Case{true, "/HE", "/help"}, Case{false, "/he", "/he"},
                          Case{false, "/Bo", "/Bot: "}, Case{true, "al", "Alice: "}, Case{true, "hi al", "hi Alice"},
                          Case{true, "hi zz", "hi zz"}, Case{true, "   ", "   "}, Case{true, "", ""},
                          Case{true, "\xC3\x89mi", "\xC3\x89mile: "}, Case{true, "\xC3\xA9MI", "\xC3\x89mile: "}}) {
        // Each case gets a fresh completer because a used one remembers its last result.
        ChatTabCompleter completer;
        if (c.withCommands) completer.SetCommands(std::vector<std::string>{"help", "pause"});
        completer.SetNames(std::vector<std::string>{"Alice", "Bob", "\xC3\x89mile", "/Bot"});
        EXPECT_EQ(completer.Complete(c.text), c.expected) << c.text;
    }
    ChatTabCompleter noNames;
    EXPECT_EQ(noNames.Complete("al"), "al");
    ChatTabCompleter slashNames;
    slashNames.SetNames(std::vector<std::string>{"/Bot"});
    EXPECT_EQ(slashNames.Complete("/b"), "/Bot: ") << "without commands the whole text, slash included, is a name";
}

TEST(ChatTabCompleterTest, RepeatedPressesCycleAndEditsStartOver) {
    ChatTabCompleter completer;
    // Bob stands between the two matches, so cycling must follow list order and skip it.
    completer.SetNames(std::vector<std::string>{"Anna", "Bob", "Andre"});
    std::string text = completer.Complete("hi an");
    EXPECT_EQ(text, "hi Anna");
    text = completer.Complete(text);
    EXPECT_EQ(text, "hi Andre");
    text = completer.Complete(text);
    EXPECT_EQ(text, "hi Anna");
    EXPECT_EQ(completer.Complete("hi Anna b"), "hi Anna Bob") << "an edit starts a new completion";
    EXPECT_EQ(completer.Complete("hi Anna Bob x"), "hi Anna Bob x");
    EXPECT_TRUE(completer.Candidates().empty());
    EXPECT_EQ(completer.Complete("hi Anna Bob x"), "hi Anna Bob x") << "a new completion again, no match";
    EXPECT_EQ(completer.Complete("b"), "Bob: ");
}

} // namespace ChatTabCompleterTests
} // namespace Veltor::Common
