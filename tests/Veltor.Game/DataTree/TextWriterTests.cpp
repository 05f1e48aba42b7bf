/*
 * Checks that trees are written as indented text which the parser reads back as the same tree, and
 * that the writer throws an ArgumentError where this cannot hold. Fixed tables cover accepted and
 * refused entries, a fixture file covers the round trip, and random entries cover combinations
 * that the tables do not list. The same text is expected from immutable and mutable trees, and
 * from the string, line and file forms of the writer, apart from how empty input ends. A refused
 * tree must also leave an existing output file untouched.
 */
#include "Veltor.Game/DataTree/TextWriter.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace Veltor {
namespace TextWriterTests {

// Binary mode keeps line endings as they are on disk, so comparisons see the bytes that were
// written.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string WriteOne(SharedText key, SharedText value, SharedText comment) {
    return WriteTextNodesToString(
        std::vector<TextEntry>{TextEntry(std::move(key), std::move(value), std::move(comment))});
}

TEST(TextWriter, WritesHeadLinesAndIndentsChildren) {
    struct Case {
        SharedText key, value, comment;
        std::string text;
    };
    const Case cases[] = {
        {"A", "a#b", {}, "A: a\\#b\n"},
        {"K", {}, " note", "K: # note\n"},
        {"K", "x", "", "K: x #\n"},
        {{}, {}, {}, "\n"},
        {{}, {}, "c", "#c\n"},
        {{}, "v", {}, ": v\n"}, // keeps its ':' so that the value does not read as a key
        {"K", "", {}, "K:\n"},
        {"K", " x ", {}, "K: \\ x \\\n"},
        {"K", "\t", {}, "K: \\\t\\\n"},
        {"K", "a\rb", "c\rd", "K: a\rb #c\rd\n"},
        {"K\\#1", "C:\\dir\\", {}, "K\\#1: C:\\dir\\\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(WriteOne(c.key, c.value, c.comment), c.text) << c.text;

    auto entries = ParseTextString("A: 1\n\tB: 2\n\t\tC:\nD:", "w", true);
    EXPECT_EQ(WriteTextNodesToString(entries), "A: 1\n\tB: 2\n\t\tC:\nD:\n");
    EXPECT_EQ(TextNodeLineIterator(entries), (std::vector<std::string>{"A: 1", "\tB: 2", "\t\tC:", "D:"}));
    // The key and comment given here replace those of the entry that held the node, so "A: 1" is
    // printed as "X: 1 # c" while its children keep their own lines.
    EXPECT_EQ(EntryTextLines(entries[0].Node(), "X", " c"), (std::vector<std::string>{"X: 1 # c", "\tB: 2", "\t\tC:"}));
    EXPECT_EQ(WriteTextNodesToString({}), "\n");
}

TEST(TextWriter, RefusesWhatWouldReadBackDifferently) {
    struct Case {
        SharedText key, value, comment;
        const char* parameter;
    };
    // Each row breaks one part, and the last column names the part the error must blame. A key
    // "A:B" would be cut at its colon and a line break would start a new entry. A value "x \"
    // already looks like the guarded form of "x ", so it would lose its backslash when read.
    const Case cases[] = {
        {"A\nB", {}, {}, "key"},      {"A:B", {}, {}, "key"},          {"A#B", {}, {}, "key"},
        {"#A", {}, {}, "key"},        {" A", {}, {}, "key"},           {"A\t", {}, {}, "key"},
        {"A\r", {}, {}, "key"},       {"A\xC2\xA0", {}, {}, "key"},    {"A", "x\ny", {}, "value"},
        {"A", "\rx", {}, "value"},    {"A", "x\xC2\xA0", {}, "value"}, {"A", " \r", {}, "value"},
        {"A", "\\ x", {}, "value"},   {"A", "x \\", {}, "value"},      {"A", "\\ ", {}, "value"},
        {"A", {}, "x\ny", "comment"}, {"A", {}, "x\r", "comment"},
    };
    for (const Case& c : cases) {
        try {
            WriteOne(c.key, c.value, c.comment);
            ADD_FAILURE() << "written: " << c.key << " " << c.value << " " << c.comment;
        } catch (const ArgumentError& e) {
            EXPECT_EQ(e.ParamName(), c.parameter) << e.what();
        }
    }
    // The refusal names where the entry came from.
    auto parsed = ParseTextString("A:\n\tB: 1", "src", true);
    auto edited = MutableTextEntry::FromEntry(parsed[0]);
    edited.Node.Children[0].Node.Value = "1\n2";
    try {
        WriteMutableTextNodesToString(std::vector<MutableTextEntry>{edited});
        ADD_FAILURE() << "written";
    } catch (const ArgumentError& e) {
        EXPECT_NE(std::string(e.what()).find("src:2"), std::string::npos) << e.what();
    }
}

TEST(TextWriter, RefusesNestingTheParserWouldReject) {
    MutableTextNode root;
    MutableTextNode* node = &root;
    // The loop runs MaxDepth + 1 times and each pass appends to the newest node alone, so the
    // nodes above it do not move and the pointer stays good.
    for (int i = 0; i <= IndentedTextParser::MaxDepth; ++i) {
        node->Children.emplace_back("K", SharedText(), SharedText());
        node = &node->Children.back().Node;
    }
    // Below the first entry the chain is MaxDepth entries deep, levels 0 to
    // MaxDepth - 1; with it, one level more.
    EXPECT_NO_THROW(WriteMutableTextNodesToString(std::span(root.Children[0].Node.Children)));
    EXPECT_THROW(WriteMutableTextNodesToString(root.Children), ArgumentError);
}

TEST(TextWriter, RoundTripsTheFixture) {
    const std::filesystem::path fixture = VELTOR_FIXTURE_DIR "/DataTree/RoundTrip.yaml";
    // Entries are compared as well as text, so a loss that happens to print the same would still
    // be noticed. Writing the second tree again shows that the output is stable.
    for (bool discard : {false, true}) {
        std::vector<TextEntry> entries = ParseTextFile(fixture, discard);
        std::string text = WriteTextNodesToString(entries);
        std::vector<TextEntry> again = ParseTextString(text, "again", discard);
        EXPECT_EQ(again, entries) << text;
        EXPECT_EQ(WriteTextNodesToString(again), text);
    }
    std::vector<TextEntry> kept = ParseTextFile(fixture, false);
    const TextNode& player = kept[3].Node();
    EXPECT_EQ(player.RequireEntry("Name").Node().Value(), "  padded name ");
    EXPECT_EQ(player.RequireEntry("Colour").Comment(), "no value, only a comment");
    EXPECT_EQ(player.RequireEntry("Keys").Node().RequireEntry("Right").Node().Value(), "\ttab");
    // Without discarding, the text comes back as it was written in the file,
    // but for the indentation, which is always tabs.
    std::string original = ReadFile(fixture);
    std::string written = WriteTextNodesToString(kept);
    // Replaces any run of four spaces, wherever it stands, so the fixture can use such a run for
    // indentation but not inside a value or comment. Each pass removes four spaces, which ends the
    // loop.
    for (std::size_t at; (at = original.find("    ")) != std::string::npos;) original.replace(at, 4, "\t");
    EXPECT_EQ(written, original);
}

TEST(TextWriter, WhatItWritesReadsBack) {
    // Random entries from characters that matter to the format: whatever the
    // writer accepts must read back as the same tree.
    const std::vector<std::string> pieces = {"a", "b", " ", "\t", "#", "\\", ":", "\r", "\xC2\xA0", "-", "\\#"};
    // A fixed seed repeats the same sequence of numbers on each run, so a failure can be
    // reproduced with the same build.
    std::mt19937 random(11);
    auto text = [&](bool mayBeAbsent) -> SharedText {
        if (mayBeAbsent && random() % 3 == 0) return {};
        std::string s;
        // Joins one to four pieces, so a text that is present is never empty here.
        for (int n = 1 + static_cast<int>(random() % 4); n > 0; --n) s += pieces[random() % pieces.size()];
        return s;
    };
    int written = 0;
    for (int round = 0; round < 3000; ++round) {
        std::vector<TextEntry> children;
        for (int i = static_cast<int>(random() % 3); i > 0; --i)
            children.emplace_back(text(true), text(true), text(true));
        // A known entry follows the random one, so a random entry without key, value and comment
        // is not the last line of the text.
        std::vector<TextEntry> entries = {TextEntry(text(true), TextNode(text(true), std::move(children)), text(true)),
                                          TextEntry("End", TextNode(), SharedText())};
        std::string out;
        try {
            out = WriteTextNodesToString(entries);
        } catch (const ArgumentError&) {
            // A refusal is a valid outcome for random input; what counts is that accepted text
            // reads back correctly.
            continue;
        }
        ++written;
        EXPECT_EQ(ParseTextString(out, "r", false), entries) << out;
    }
    // Guards against an empty success: if the writer refused nearly everything, the comparison
    // above would hardly run. More than 300 of the 3000 rounds must be accepted.
    EXPECT_GT(written, 300);
}

TEST(TextWriter, MutableTreesWriteTheSameText) {
    auto entries = ParseTextFile(VELTOR_FIXTURE_DIR "/DataTree/RoundTrip.yaml", false);
    std::vector<MutableTextEntry> mutableEntries;
    for (const TextEntry& e : entries) mutableEntries.push_back(MutableTextEntry::FromEntry(e));
    EXPECT_EQ(WriteMutableTextNodesToString(mutableEntries), WriteTextNodesToString(entries));
    EXPECT_EQ(MutableTextNodeLineIterator(mutableEntries), TextNodeLineIterator(entries));
    EXPECT_EQ(MutableEntryTextLines(mutableEntries[3].Node, "P", {}), EntryTextLines(entries[3].Node(), "P", {}));
}

TEST(TextWriter, WritesFilesLineByLine) {
    Testing::TempDirectory dir;
    auto entries = ParseTextString("A: 1\n\tB:\n\n", "f", false);
    WriteTextNodesToFile(entries, dir / "out.yaml");
    EXPECT_EQ(ReadFile(dir / "out.yaml"), "A: 1\n\tB:\n\n"); // blank lines at the end stay in a file
    std::vector<MutableTextEntry> bad = {MutableTextEntry("Bad:Key", SharedText("v"), SharedText())};
    // The key holds a colon and is refused. The check that follows shows that the old content
    // survives, so the file must not be emptied before the tree has been accepted.
    EXPECT_THROW(WriteMutableTextNodesToFile(bad, dir / "out.yaml"), ArgumentError);
    EXPECT_EQ(ReadFile(dir / "out.yaml"), "A: 1\n\tB:\n\n") << "a refused tree leaves the file as it was";
    // An empty list leaves an empty file, while the string form gives a single line break for the
    // same input.
    WriteMutableTextNodesToFile({}, dir / "out.yaml");
    EXPECT_EQ(ReadFile(dir / "out.yaml"), "");
}

} // namespace TextWriterTests
} // namespace Veltor
