/*
 * Parses Fluent text and checks the entries, comments, errors and junk that come out. Well-formed
 * patterns go the whole way through a bundle and are compared as formatted text, while the other
 * tests read the parsed resource directly. The error cases pin the exact line and column as well
 * as the recovery: a broken entry is set aside as junk and parsing goes on with the next one.
 */
#include "Veltor.Game/Fluent/FluentResource.h"

#include "Veltor.Game/Fluent/FluentBundle.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor {
namespace FluentResourceTests {

// The value of `key` in the text, formatted without arguments.
std::string ValueOfKey(std::string_view text) {
    FluentBundle bundle("en");
    auto resource = FluentResource::Parse(text, "test.ftl");
    // The streamed part runs only when the check fails, so Errors()[0] is not touched while the
    // list is empty.
    EXPECT_TRUE(resource->Errors().empty()) << text << "\n" << resource->Errors()[0].ToString();
    bundle.AddResource(resource);
    std::vector<FluentError> errors;
    std::optional<std::string> value = bundle.FormatMessage("key", "", nullptr, errors);
    EXPECT_TRUE(errors.empty()) << text;
    // A message without a value turns into a visible marker, so a failed lookup shows up as a
    // plain mismatch in the table.
    return value.value_or("<none>");
}

TEST(FluentResource, PatternsKeepTheirTextAndLoseTheCommonIndentation) {
    struct Case {
        std::string text, value;
    };
    // The indentation removed is the smallest among the continuation lines; text on the line of
    // the key takes no part. With "second" at 4 and "third" at 6 blanks, 4 are removed and "third"
    // keeps 2. Blank lines do not count either: the line of six blanks between "a" and "b" leaves
    // just its line break. Blanks inside a string literal are text and survive at both ends.
    const Case cases[] = {
        {"key = value", "value"},
        {"key =    value   ", "value"},
        {"key=value", "value"},
        {"key = tab\there\t", "tab\there\t"}, // tabs are text, not blanks
        {"key =\n    line1\n    line2", "line1\nline2"},
        {"key = first\n    second\n      third", "first\nsecond\n  third"},
        {"key =\n        deeper\n    base", "    deeper\nbase"},
        {"key =\n    a\n\n      \n    b\n", "a\n\n\nb"},
        {"key = a  \n  b", "a  \nb"}, // only the end of the whole pattern is trimmed
        {"key = a\r\n  b\r\n", "a\nb"},
        {"key =\n\n    starts late", "starts late"},
        {"key = {\"  \"}x", "  x"},
        {"key = a {\"{\"} b {\"}\"}", "a { b }"},
        {"key = {\"\\u00E9\\\\\\\"\\U01F600\"}", "\xC3\xA9\\\"\xF0\x9F\x98\x80"},
        {"key = {\"\\uD800\"}", "\xEF\xBF\xBD"}, // a lone surrogate cannot be shown
        {"key =\n{ \"block\" }", "block"},       // a placeable continues at any indentation
        {"key = a\n  {\"b\"} c", "a\nb c"},
        {"key = { 1.50 } { -3 } { 007 }", "1.50 -3 7"},
        {"key = {{ \"nested\" }}", "nested"},
        {"key = {\n   \"spread\"\n}", "spread"},
        {"key = a\n  .attr = b", "a"},
        {"\xEF\xBB\xBFkey = after a byte-order mark", "after a byte-order mark"},
        {"key = caf\xC3\xA9 \xE2\x82", "caf\xC3\xA9 \xEF\xBF\xBD"},
    };
    for (const Case& c : cases) EXPECT_EQ(ValueOfKey(c.text), c.value) << c.text;
}

// The text puts a comment directly above a term, others with a blank line after them, and
// attributes at different indentations, to show what belongs to which entry.
TEST(FluentResource, ReadsMessagesTermsAttributesAndComments) {
    auto resource = FluentResource::Parse("### Resource comment\n"
                                          "\n"
                                          "## Group\n"
                                          "## comment\n"
                                          "\n"
                                          "# Standalone\n"
                                          "\n"
                                          "# Attached\n"
                                          "#\n"
                                          "# to brand\n"
                                          "-brand = Veltor\n"
                                          "    .gender = neuter\n"
                                          "title =\n"
                                          "    .tooltip = Hover\n"
                                          "\n"
                                          "   .label = Label\n",
                                          "r.ftl");
    ASSERT_TRUE(resource->Errors().empty()) << resource->Errors()[0].ToString();
    // Four comment blocks are written but three are listed: the one directly above -brand moves
    // into that term's Comment. Neighbouring lines of the same level join into one comment with a
    // line break between them.
    ASSERT_EQ(resource->Comments().size(), 3u);
    EXPECT_EQ(resource->Comments()[0].Level, 3);
    EXPECT_EQ(resource->Comments()[0].Text, "Resource comment");
    EXPECT_EQ(resource->Comments()[1].Level, 2);
    EXPECT_EQ(resource->Comments()[1].Text, "Group\ncomment");
    EXPECT_EQ(resource->Comments()[2].Text, "Standalone");
    ASSERT_EQ(resource->Terms().size(), 1u);
    const FluentSyntax::Entry& brand = resource->Terms()[0];
    // The leading dash marks a term and is not part of its Id.
    EXPECT_EQ(brand.Id, "brand");
    EXPECT_EQ(brand.Comment, "Attached\n\nto brand");
    EXPECT_EQ(brand.Line, 11);
    ASSERT_NE(brand.FindAttribute("gender"), nullptr);
    ASSERT_EQ(resource->Messages().size(), 1u);
    const FluentSyntax::Entry& title = resource->Messages()[0];
    // A message may have attributes alone; a term without a value is an error, as the junk cases
    // show.
    EXPECT_FALSE(title.Value.has_value());
    // Neither the blank line nor the smaller indentation of .label ends the entry, so both
    // attributes belong to title.
    ASSERT_EQ(title.Attributes.size(), 2u);
    EXPECT_EQ(title.Attributes[1].Id, "label");
}

TEST(FluentResource, BadEntriesBecomeJunkWithOneErrorEachAndTheRestStillCounts) {
    struct Case {
        std::string text;
        int32_t line, column;
        std::string message; // a part of the error's message
    };
    // The first brace stands at column 7, so the error expected at column 71 falls on the 65th
    // brace: 64 levels are accepted and the next is refused.
    const std::string deep = "key = " + std::string(70, '{') + "\"x\"" + std::string(70, '}') + "\n";
    // Lines and columns count from 1 and point at the place where parsing stopped. For "bad" that
    // is column 4, the line end just after the id; for the argument given twice it is column 25,
    // the second "a". Variants have to start on a line of their own, so "*[a]" right after the
    // arrow is not taken as one, and a closing brace behind a variant's text is an unbalanced
    // brace in that text.
    const Case cases[] = {
        {"bad\n", 1, 4, "Expected \"=\" after the message id \"bad\""},
        {"  indented = x\n", 1, 1, "Expected a message, a term or a comment"},
        {"key =\n", 1, 6, "has neither a value nor attributes"},
        {"-term =\n", 1, 8, "The term \"-term\" has no value"},
        {"-1 = x\n", 1, 2, "Expected a term id"},
        {"#bad comment\n", 1, 2, "Expected a space or a line end"},
        {"#### four\n", 1, 4, "at most three"},
        {"key = a }\n", 1, 9, "Unbalanced closing brace"},
        {"key = { $x\n", 2, 1, "Expected \"}\" to close the placeable"},
        {"key = {}\n", 1, 8, "Expected an expression"},
        {"key = {\"abc\n", 1, 8, "Unterminated string literal"},
        {"key = {\"\\q\"}\n", 1, 9, "Unknown escape sequence \"\\q\""},
        {"key = {\"\\u12\"}\n", 1, 9, "Invalid Unicode escape sequence"},
        {"key = { 1. }\n", 1, 11, "Expected a digit after the decimal point"},
        {"key = { -brand.gender }\n", 1, 9, "can only be used as a selector"},
        {"key = { lower(1) }\n", 1, 9, "Function names are upper case"},
        {"key = { NUMBER(1, a: 1, a: 2) }\n", 1, 25, "is given twice"},
        {"key = { NUMBER(a: 1, 2) }\n", 1, 22, "Positional arguments come before named"},
        {"key = { NUMBER(x.y: 1) }\n", 1, 16, "Argument names are plain identifiers"},
        {"key = { NUMBER(a: $x) }\n", 1, 19, "takes a string or a number literal"},
        {"key = { NUMBER(1 2) }\n", 1, 18, "Expected \",\" or \")\""},
        {"key = { msg ->\n *[a] A\n}\n", 1, 9, "The message \"msg\" cannot be used as a selector"},
        {"key = { msg.attr ->\n *[a] A\n}\n", 1, 9, "message attribute \"msg.attr\""},
        {"key = { -brand ->\n *[a] A\n}\n", 1, 9, "The term \"-brand\" cannot be used as a selector"},
        {"key = { { $x } ->\n *[a] A\n}\n", 1, 9, "A placeable cannot be used as a selector"},
        {"key = { $x ->\n [a] A\n}\n", 2, 7, "marked as the default"},
        {"key = { $x ->\n *[a] A\n *[b] B\n}\n", 3, 2, "Only one variant"},
        {"key = { $x ->\n}\n", 1, 14, "at least one variant"},
        {"key = { $x -> *[a] A }\n", 1, 15, "at least one variant"},
        {"key = { $x ->\n *[a] A }\n", 2, 9, "Unbalanced closing brace"},
        {"key = { $x ->\n *[] A\n}\n", 2, 4, "Expected a variant key"},
        {"key = { $x ->\n *[a]\n}\n", 2, 6, "Expected a value for the variant"},
        {"key = { $x ->\n *[a] A\n", 3, 1, "to close the select expression"},
        {"key = a\n  .attr =\n", 2, 10, "The attribute \".attr\" has no value"},
        {"key = a\n  .attr b\n", 2, 9, "Expected \"=\" after the attribute id \".attr\""},
        {deep, 1, 71, "nest deeper"},
    };
    for (const Case& c : cases) {
        auto resource = FluentResource::Parse(c.text + "ok = fine\n", "bad.ftl");
        // ASSERT leaves the test here if the count is wrong, since the next line indexes the list.
        ASSERT_EQ(resource->Errors().size(), 1u) << c.text;
        const FluentParseError& error = resource->Errors()[0];
        EXPECT_EQ(error.Line, c.line) << c.text;
        EXPECT_EQ(error.Column, c.column) << c.text;
        EXPECT_EQ(error.EntryLine, 1) << c.text;
        EXPECT_NE(error.Message.find(c.message), std::string::npos) << c.text << "\n" << error.Message;
        ASSERT_EQ(resource->Junk().size(), 1u) << c.text;
        // The junk is the bad text exactly, including its last line end, and takes nothing of the
        // entry behind it, even when the error was found at that entry's first character.
        EXPECT_EQ(resource->Junk()[0].Text, c.text) << c.text;
        // The entry after the junk is read as usual.
        ASSERT_EQ(resource->Messages().size(), 1u) << c.text;
        EXPECT_EQ(resource->Messages().back().Id, "ok") << c.text;
    }
}

TEST(FluentResource, ReportsEveryErrorInOrderWithItsPlace) {
    auto resource = FluentResource::Parse("a = 1\n"
                                          "b = { $x\n"
                                          "   still junk\n"
                                          "c = 3\n"
                                          "# \xC3\xA9 comment\n"
                                          "d = \xC3\xA9\xC3\xA9 }\n"
                                          "e = 5",
                                          "chrome.ftl");
    ASSERT_EQ(resource->Errors().size(), 2u);
    EXPECT_EQ(resource->Errors()[0].ToString(), "chrome.ftl:3:4: Expected \"}\" to close the placeable");
    EXPECT_EQ(resource->Errors()[0].EntryLine, 2);
    // Columns count characters, not bytes: the brace comes eighth although two-byte letters before
    // it put it at the tenth byte.
    EXPECT_EQ(resource->Errors()[1].ToString(), "chrome.ftl:6:8: Unbalanced closing brace in text");
    ASSERT_EQ(resource->Junk().size(), 2u);
    // Junk runs on over the indented line and ends where "c" starts a new entry.
    EXPECT_EQ(resource->Junk()[0].Text, "b = { $x\n   still junk\n");
    EXPECT_EQ(resource->Junk()[1].Line, 6);
    std::vector<std::string> ids;
    for (const auto& m : resource->Messages()) ids.push_back(m.Id);
    // The last entry has no line end and is still read.
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "c", "e"}));
    // A comment directly above junk stays a comment of its own.
    ASSERT_EQ(resource->Comments().size(), 1u);
    EXPECT_EQ(resource->Comments()[0].Text, "\xC3\xA9 comment");
}

TEST(FluentResource, ParsesFromAStream) {
    std::string text = "hello = Hello\n";
    // The stream is built over a copy of the bytes and its ownership passes to Parse, so the test
    // keeps nothing to close.
    auto stream = std::make_unique<MemoryStream>(std::vector<uint8_t>(text.begin(), text.end()), false);
    auto resource = FluentResource::Parse(std::move(stream), "stream.ftl");
    EXPECT_EQ(resource->Source(), "stream.ftl");
    ASSERT_EQ(resource->Messages().size(), 1u);
    // The empty pointer is given its type so that the call means the stream overload and not the
    // one for text.
    EXPECT_THROW(FluentResource::Parse(std::unique_ptr<Stream>(), "none"), ArgumentNullError);
}

} // namespace FluentResourceTests
} // namespace Veltor
