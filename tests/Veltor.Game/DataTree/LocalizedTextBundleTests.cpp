/*
 * Tests a single bundle from construction to formatted text. The constructor reads the listed
 * files in order and then an optional text, handing each parse error to a reporter and carrying on
 * with the rest. Lookups then take a key, or a key and attribute joined by a dot, with arguments
 * as alternating names and values. Failures fall into three kinds that must stay apart: parse
 * errors are reported, formatting errors are logged, and wrong arguments raise.
 */
#include "Veltor.Game/DataTree/LocalizedTextBundle.h"

#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/CapturedLog.h"
#include "TestSupport/Content/MemoryFileSystem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace Veltor {
namespace LocalizedTextBundleTests {

using Testing::CapturedLog;
using Testing::MemoryFileSystem;

const std::string BaseFile = "base/chrome.ftl";
const std::string GermanFile = "base/de/chrome.ftl";

MemoryFileSystem Files() {
    return MemoryFileSystem({
        {BaseFile, "join = { $name } joined\n"
                   "units = { $count ->\n    [one] one unit\n   *[other] { $count } units\n}\n"
                   "flag = Flag: { $value }\n"
                   "button = Press\n    .tooltip = Presses { $what }\n"
                   "attrs-only =\n    .label = Label\n"
                   "broken = {\n"
                   "after-broken = still here\n"},
        {GermanFile, "join = { $name } ist beigetreten\n"},
    });
}

TEST(LocalizedTextBundle, AddsFilesThenTextWithLaterDefinitionsWinning) {
    MemoryFileSystem files = Files();
    std::vector<FluentParseError> errors;
    const std::vector<std::string> paths = {BaseFile, GermanFile};
    // "units" is in the base file and in the text, and "join" in both files, so the lookups below
    // show the order files first, text last.
    LocalizedTextBundle bundle("de", paths, &files, "extra = Extra\nunits = overridden\n!bad\n",
                               [&](const FluentParseError& e) { errors.push_back(e); });
    const MessageArgument args[] = {"name", "Ada"};
    EXPECT_EQ(bundle.GetMessage("join", args), "Ada ist beigetreten");
    EXPECT_EQ(bundle.GetMessage("extra"), "Extra");
    EXPECT_EQ(bundle.GetMessage("units"), "overridden");
    // The errors arrive one by one, each with its source, and the rest of the file counts.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].Source, BaseFile);
    EXPECT_EQ(errors[0].Line, 12);
    EXPECT_EQ(errors[1].Source, LocalizedTextBundle::TextSourceName);
    // Lines of the extra text are counted from its own start: "!bad" is its third.
    EXPECT_EQ(errors[1].Line, 3);
    EXPECT_EQ(bundle.GetMessage("after-broken"), "still here");
}

TEST(LocalizedTextBundle, DefaultReportersLogEachParseError) {
    MemoryFileSystem files = Files();
    const std::vector<std::string> paths = {BaseFile};
    // Has to exist before the bundles, since parse errors are logged while they are constructed.
    CapturedLog log;
    LocalizedTextBundle fromFiles("en", paths, files);
    LocalizedTextBundle withText("en", paths, files, "!bad");
    // The file's error appears twice because the second bundle reports it again, although the
    // first has already read the same bytes.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "localization: base/chrome.ftl:12:14: Expected \"}\" to close the placeable",
                               "localization: base/chrome.ftl:12:14: Expected \"}\" to close the placeable",
                               "localization: <translation text>:1:1: Expected a message, a term or a comment",
                           }));
}

// A file read again gives what it holds now: a bundle made over other files
// of the same name (a map's own, say), or after the file changed, never shows
// an earlier text of it.
TEST(LocalizedTextBundle, EachBundleReadsTheTextItsFilesHoldThen) {
    const std::vector<std::string> paths = {BaseFile};
    const MemoryFileSystem first({{BaseFile, "join = first\n"}});
    const MemoryFileSystem second({{BaseFile, "join = second\n"}});
    // The second round returns to the first file after the other one of the same name was read.
    for (int32_t round = 0; round < 2; ++round) {
        EXPECT_EQ(LocalizedTextBundle("en", paths, first).GetMessage("join"), "first");
        EXPECT_EQ(LocalizedTextBundle("en", paths, second).GetMessage("join"), "second");
    }
    const LocalizedTextBundle earlier("en", paths, first);
    // The temporary file system lives to the end of this statement, which covers both construction
    // and lookup.
    EXPECT_EQ(LocalizedTextBundle("en", paths, Files()).GetMessage("after-broken"), "still here");
    EXPECT_EQ(earlier.GetMessage("join"), "first") << "a bundle keeps what it read";
}

TEST(LocalizedTextBundle, LooksUpMessagesAndAttributesAndLogsFormattingErrors) {
    MemoryFileSystem files = Files();
    const std::vector<std::string> paths = {BaseFile};
    // The empty reporter drops the known error of "broken", so the log checked below holds only
    // what lookups write.
    LocalizedTextBundle bundle("en", paths, files, [](const FluentParseError&) {});
    CapturedLog log;
    std::string text = "stale";
    EXPECT_FALSE(bundle.TryGetMessage("missing", text));
    // A failed lookup clears the output instead of leaving "stale" in it, and a missing key is not
    // logged.
    EXPECT_EQ(text, "");
    EXPECT_EQ(bundle.GetMessage("missing"), "missing");
    EXPECT_TRUE(log.Lines().empty());

    EXPECT_TRUE(bundle.HasMessage("button.tooltip"));
    EXPECT_FALSE(bundle.HasMessage("button.nope"));
    const MessageArgument what[] = {"what", "play"};
    EXPECT_EQ(bundle.GetMessage("button.tooltip", what), "Presses play");

    // Formatting errors do not fail the lookup; each is logged with the key.
    EXPECT_TRUE(bundle.TryGetMessage("join", text));
    // The unknown variable is shown by its name in braces, and the lookup still succeeds.
    EXPECT_EQ(text, "{$name} joined");
    // A message without a value has nothing to format.
    EXPECT_TRUE(bundle.HasMessage("attrs-only"));
    // HasMessage and TryGetMessage differ here: the message exists, but without a value the lookup
    // fails and, unlike a missing key, is logged.
    EXPECT_FALSE(bundle.TryGetMessage("attrs-only", text));
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "localization: Error formatting message 'join': Unknown variable: $name",
                               "localization: Error formatting message 'attrs-only': No value: attrs-only",
                           }));
}

TEST(LocalizedTextBundle, PassesNumbersAsNumbersAndOtherValuesAsText) {
    MemoryFileSystem files = Files();
    const std::vector<std::string> paths = {BaseFile};
    LocalizedTextBundle bundle("en", paths, files);
    struct Case {
        std::string key;
        std::vector<MessageArgument> args;
        std::string text;
    };
    // The text "1" does not select [one], which needs a number, so it takes the default variant
    // and gives "1 units". Grouping likewise applies to numbers only. 16777217 is the first whole
    // number a float cannot hold, and the two 64-bit limits do not fit a double, so a detour
    // through floating point would change the digits. A repeated name takes its last value, hence
    // "Bob".
    const Case cases[] = {
        {"units", {"count", 3}, "3 units"},
        {"units", {"count", 1}, "one unit"},
        {"units", {"count", 3000}, "3,000 units"},
        {"units", {"count", "1"}, "1 units"},
        {"flag", {"value", true}, "Flag: True"},
        // Integers are shown from their exact value.
        {"flag", {"value", 16777217}, "Flag: 16,777,217"},
        {"flag", {"value", std::numeric_limits<int64_t>::max()}, "Flag: 9,223,372,036,854,775,807"},
        {"flag", {"value", std::numeric_limits<uint64_t>::max()}, "Flag: 18,446,744,073,709,551,615"},
        {"join", {"name", "Ada", "name", "Bob"}, "Bob joined"},
    };
    for (const Case& c : cases) EXPECT_EQ(bundle.GetMessage(c.key, c.args), c.text) << c.key;
}

TEST(LocalizedTextBundle, MalformedArgumentArraysRaise) {
    MemoryFileSystem files = Files();
    const std::vector<std::string> paths = {BaseFile};
    LocalizedTextBundle bundle("en", paths, files);
    struct Case {
        std::vector<MessageArgument> args;
        std::string message;
    };
    // Indexes count array elements, not pairs: the empty name of the second pair is at 2, and the
    // absent value of a second pair at 3. An odd count is reported as a count, and 7 is refused as
    // a name because it is not text.
    const Case cases[] = {
        {{"name"}, "1 elements"},
        {{"name", "Ada", "other"}, "3 elements"},
        {{"name", "Ada", "", 1}, "name at index 2"},
        {{7, "Ada"}, "name at index 0"},
        {{"name", "Ada", "count", MessageArgument()}, "at index 3"},
    };
    for (const Case& c : cases) {
        try {
            bundle.GetMessage("join", c.args);
            ADD_FAILURE() << c.message;
        } catch (const ArgumentError& e) {
            EXPECT_EQ(e.ParamName(), "arguments");
            EXPECT_NE(e.Text().find(c.message), std::string::npos) << e.what();
        }
    }
    const MessageArgument absent[] = {"name", MessageArgument()};
    // The loop above accepts any ArgumentError; this one asks for the narrower type that an absent
    // value raises.
    EXPECT_THROW(bundle.GetMessage("join", absent), ArgumentNullError);
}

TEST(LocalizedTextBundle, ReportsBadConstructionArguments) {
    MemoryFileSystem files = Files();
    const std::vector<std::string> missing = {"base/missing.ftl"};
    EXPECT_THROW(LocalizedTextBundle("en", missing, files), FileNotFoundError);
    // Paths without a file system are refused as a null argument before any file is read.
    EXPECT_THROW(LocalizedTextBundle("en", missing, nullptr, std::nullopt, LocalizedTextBundle::LogParseError),
                 ArgumentNullError);
    // An empty reporter is refused at once, even though "a = b" has no parse error to report.
    EXPECT_THROW(LocalizedTextBundle("en", "a = b", LocalizedTextBundle::ErrorReporter()), ArgumentNullError);
    EXPECT_THROW(LocalizedTextBundle("not a code", "a = b", LocalizedTextBundle::LogParseError), ArgumentError);
    LocalizedTextBundle textOnly("fr", "a = { $n }", LocalizedTextBundle::LogParseError);
    const MessageArgument n[] = {"n", 1234.5};
    // French groups digits with a narrow no-break space, the three escaped bytes, and uses a
    // decimal comma. The literal is split because a hex escape takes in all hex digits that
    // follow, so "234" would become part of it.
    EXPECT_EQ(textOnly.GetMessage("a", n), "1\xE2\x80\xAF"
                                           "234,5");
}

} // namespace LocalizedTextBundleTests
} // namespace Veltor
