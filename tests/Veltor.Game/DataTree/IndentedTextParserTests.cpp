#include "Veltor.Game/DataTree/IndentedTextParser.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/ConsoleOutput.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include "TestSupport/Files/TempDirectory.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace Veltor {
namespace IndentedTextParserTests {

std::vector<TextEntry> Parse(const std::string& text, bool discard = true) {
    return ParseTextString(text, "test", discard);
}

// The message of the ContentError the text raises, or "" when it parses.
std::string ParseError(const std::string& text, bool discard = true) {
    try {
        Parse(text, discard);
    } catch (const ContentError& e) {
        return e.what();
    }
    return "";
}

TEST(IndentedTextParser, SplitsKeyValueAndComment) {
    struct Case {
        std::string line;
        SharedText key, value, comment;
    };
    const Case cases[] = {
        {"A: b: c", "A", "b: c", {}},
        {"A", "A", {}, {}},
        {"A:", "A", {}, {}},
        {"A:   ", "A", {}, {}},
        {"A: x # note", "A", "x", " note"},
        {"A: x #", "A", "x", ""},
        {"A: x\\#y # z", "A", "x#y", " z"},
        {"K\\#1: v", "K\\#1", "v", {}},
        {"A #c: d", "A", {}, "c: d"},
        {"A:#c", "A", {}, "c"},
        {": v", {}, "v", {}},
        {"# note", {}, {}, " note"},
        {"   ", {}, {}, {}},
        {"A:\tv\r", "A", "v", {}},
        {"A: a\rb", "A", "a\rb", {}},
        {"\xC2\xA0"
         "A\xE2\x80\x83: v\xE3\x80\x80",
         "A",
         "v",
         {}}, // Unicode white space is trimmed
        {"A: \\  x \\", "A", "  x ", {}},
        {"A: \\", "A", "\\", {}},
        {"A: \\ x", "A", " x", {}},
        {"A: x \\", "A", "x ", {}},
        {"A: \\\tx\t\\", "A", "\tx\t", {}},
        {"A: \\x\\", "A", "\\x\\", {}},
        {"A: \\\\#", "A", "\\#", {}},
        {"A: \xFF", "A", "\xEF\xBF\xBD", {}}, // ill-formed UTF-8 is repaired
    };
    for (const Case& c : cases) {
        std::vector<TextEntry> entries = Parse(c.line, false);
        ASSERT_EQ(entries.size(), 1u) << c.line;
        EXPECT_EQ(entries[0].Key(), c.key) << c.line;
        EXPECT_EQ(entries[0].Node().Value(), c.value) << c.line;
        EXPECT_EQ(entries[0].Comment(), c.comment) << c.line;
        EXPECT_EQ(entries[0].Location(), (TextLocation{"test", 1})) << c.line;
    }
}

TEST(IndentedTextParser, CountsFourSpacesOrATabAsOneLevel) {
    struct Case {
        std::string indent;
        int level;
    };
    const Case cases[] = {{"   ", 0}, {"    ", 1}, {"     ", 1}, {"\t", 1}, {"  \t ", 1}, {"  \t  ", 2}, {"\t    ", 2}};
    for (const Case& c : cases) {
        // R, then a line one level deeper, then the line under test.
        std::vector<TextEntry> entries = Parse("R:\n\tA:\n" + c.indent + "C:");
        ASSERT_FALSE(entries.empty()) << c.indent.size();
        const TextNode& r = entries[0].Node();
        const TextEntry* found = c.level == 0   ? (entries.size() == 2 ? &entries[1] : nullptr)
                                 : c.level == 1 ? r.EntryWithKey("C")
                                                : r.RequireEntry("A").Node().EntryWithKey("C");
        ASSERT_NE(found, nullptr) << "indent of " << c.indent.size() << " characters";
        EXPECT_EQ(found->Location().Line, 3);
    }
}

TEST(IndentedTextParser, BuildsChildrenFromDeeperLines) {
    std::vector<TextEntry> entries = Parse("Unit:\n    Speed: 5\n    Armour: heavy # plated\nNext: 1\n");
    ASSERT_EQ(entries.size(), 2u);
    const TextNode& unit = entries[0].Node();
    EXPECT_FALSE(unit.Value());
    ASSERT_EQ(unit.Children().size(), 2u);
    EXPECT_EQ(unit.Children()[0].Key(), "Speed");
    EXPECT_EQ(unit.Children()[0].Node().Value(), "5");
    EXPECT_EQ(unit.Children()[1].Node().Value(), "heavy");
    EXPECT_FALSE(unit.Children()[1].Comment()); // comments are discarded
    EXPECT_EQ(entries[1].Location(), (TextLocation{"test", 4}));
}

TEST(IndentedTextParser, RejectsLinesMoreThanOneLevelDeeper) {
    EXPECT_NE(ParseError("A:\n\t\tB:").find("test:2"), std::string::npos);
    // Dropped lines count: the fifth line is named.
    EXPECT_NE(ParseError("# a\n# b\n\n# c\nA:\n\t\tB:").find("test:6"), std::string::npos);
    EXPECT_NE(ParseError("#1\n#2\n#3\n#4\n\tA:\nB:\n\t\t\tC:").find("test:7"), std::string::npos);
    // Eight spaces and nothing else: dropped when discarding, too deep otherwise.
    EXPECT_EQ(ParseError("A:\n        \nB:", true), "");
    EXPECT_NE(ParseError("A:\n        \nB:", false).find("test:2"), std::string::npos);
}

TEST(IndentedTextParser, GivesIndentedFirstLinesToTheNextParent) {
    std::vector<TextEntry> entries = Parse("\tA: 1\nB:");
    ASSERT_EQ(entries.size(), 1u);
    ASSERT_EQ(entries[0].Node().Children().size(), 1u);
    EXPECT_EQ(entries[0].Node().Children()[0].Key(), "A");

    entries = Parse("\t\t\tA: 1\nB:\n\tC:\n\t\tD:");
    ASSERT_EQ(entries.size(), 1u);
    const TextNode& d = entries[0].Node().RequireEntry("C").Node().RequireEntry("D").Node();
    ASSERT_EQ(d.Children().size(), 1u);
    EXPECT_EQ(d.Children()[0].Key(), "A");

    EXPECT_TRUE(Parse("\tA:\n\tB:\n\t\tC:").empty());
}

TEST(IndentedTextParser, KeepsBlankAndCommentLinesUnlessDiscarding) {
    const std::string text = "# note\n\tB: 1\n\nA: 1 # c\n: lost";
    std::vector<TextEntry> kept = Parse(text, false);
    ASSERT_EQ(kept.size(), 4u);
    EXPECT_FALSE(kept[0].Key());
    EXPECT_EQ(kept[0].Comment(), " note");
    ASSERT_EQ(kept[0].Node().Children().size(), 1u); // a keyless entry takes the deeper lines
    EXPECT_EQ(kept[0].Node().Children()[0].Key(), "B");
    EXPECT_FALSE(kept[1].Key());
    EXPECT_FALSE(kept[1].Comment());
    EXPECT_EQ(kept[2].Comment(), " c");
    EXPECT_FALSE(kept[3].Key());
    EXPECT_EQ(kept[3].Node().Value(), "lost");

    std::vector<TextEntry> discarded = Parse(text, true);
    ASSERT_EQ(discarded.size(), 1u);
    EXPECT_EQ(discarded[0].Key(), "A");
    EXPECT_FALSE(discarded[0].Comment());
    // B lost its parent line, so it goes to the next line of the level above.
    EXPECT_EQ(discarded[0].Node().Children()[0].Key(), "B");
}

// Rules lose a line that has a value but no key without changing what they
// say; the author hears of it, and of nothing else that is dropped.
TEST(IndentedTextParser, WarnsOfADroppedValueWithoutAKey) {
    ForgetConsoleWarnings(); // each is said once per process
    testing::internal::CaptureStderr();
    std::vector<TextEntry> entries =
        ParseTextString("A: 1\n# note\n\n    : 96 # speed\n:\n: # none", "keyless.yaml", true);
    const std::string warnings = testing::internal::GetCapturedStderr();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(warnings, "veltor: warning: keyless.yaml:4: the line has no key before its ':'; it is skipped.\n");
}

TEST(IndentedTextParser, CapsTheNestingDepth) {
    std::string text;
    for (int level = 0; level < IndentedTextParser::MaxDepth; ++level) text += std::string(level, '\t') + "K:\n";
    std::vector<TextEntry> entries = Parse(text);
    int depth = 0;
    for (const TextNode* node = &entries.at(0).Node(); !node->Children().empty(); node = &node->Children()[0].Node())
        ++depth;
    EXPECT_EQ(depth, IndentedTextParser::MaxDepth - 1);

    text += std::string(IndentedTextParser::MaxDepth, '\t') + "Deeper:\n";
    std::string error = ParseError(text);
    EXPECT_NE(error.find(fmt::format("test:{}", IndentedTextParser::MaxDepth + 1)), std::string::npos) << error;
    // Also a first line that starts too deep.
    EXPECT_NE(ParseError(std::string(1000, '\t') + "A:").find("test:1"), std::string::npos);
}

TEST(IndentedTextParser, SharesEqualTextsThroughThePool) {
    StringPool pool;
    auto first = ParseTextString("Unit:\n\tHp: 10\nTank:\n\tHp: 10", "a", true, &pool);
    auto second = ParseTextString("Hp: 10", "b", true, &pool);
    const TextEntry& hpA = first[0].Node().Children()[0];
    const TextEntry& hpB = first[1].Node().Children()[0];
    EXPECT_TRUE(hpA.Key().SameInstance(hpB.Key()));
    EXPECT_TRUE(hpA.Node().Value().SameInstance(second[0].Node().Value()));
    EXPECT_TRUE(hpA.Key().SameInstance(second[0].Key()));
    EXPECT_EQ(pool.Count(), 4u); // Unit, Hp, 10, Tank

    // Without a pool, one parse still shares its own equal texts.
    auto alone = Parse("A: x\nB: x");
    EXPECT_TRUE(alone[0].Node().Value().SameInstance(alone[1].Node().Value()));
    // The source name is one instance for all entries.
    EXPECT_TRUE(alone[0].Location().Name.SameInstance(alone[1].Location().Name));
}

TEST(IndentedTextParser, ReadsStreamsWithTheirLineEnds) {
    std::string text = "\xEF\xBB\xBF"
                       "A: 1\r\nB: 2\rx\n\nC:";
    MemoryStream stream(std::vector<uint8_t>(text.begin(), text.end()));
    std::vector<TextEntry> entries = ParseTextStream(stream, "rules.yaml", false);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].Key(), "A");
    EXPECT_EQ(entries[1].Node().Value(), "2\rx");
    EXPECT_EQ(entries[3].Location(), (TextLocation{"rules.yaml", 4}));
    // The same text as a string gives the same entries.
    EXPECT_EQ(ParseTextString(text.substr(3), "s", false), entries);
    // A final line break starts no further line.
    EXPECT_EQ(Parse("A:\n", false).size(), 1u);
    EXPECT_EQ(Parse("A:\r\n\r\n", false).size(), 2u);
    EXPECT_TRUE(Parse("", false).empty());
}

TEST(IndentedTextParser, ReadsFiles) {
    Testing::TempDirectory dir;
    std::ofstream(dir / "rules.yaml") << "A:\n\tB: 1\n";
    std::vector<TextEntry> entries = ParseTextFile(dir / "rules.yaml", true);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Node().Children()[0].Location(), (TextLocation{(dir / "rules.yaml").string(), 2}));
    EXPECT_THROW(ParseTextFile(dir / "missing.yaml", true), FileNotFoundError);
}

TEST(IndentedTextParser, StartsAfreshAfterFinish) {
    IndentedTextParser parser("p", true);
    parser.ReadLine("A: 1");
    parser.ReadLine("\tB: 2");
    EXPECT_EQ(parser.Finish().size(), 1u);
    parser.ReadLine("C:");
    std::vector<TextEntry> again = parser.Finish();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].Location().Line, 1);
    const std::vector<std::string> lines = {"X:", "\tY: 3"};
    EXPECT_EQ(IndentedTextParser::Parse(lines, "v", true)[0].Node().RequireEntry("Y").Node().Value(), "3");
}

// The children arrays of a parse share their storage: a subtree kept on its
// own, after the parser, the top-level entries and the other arrays of its
// parse are gone, and one from a parse before the parser's last, must still
// hold its entries (the address sanitiser build sees a block freed early).
TEST(IndentedTextParser, KeepsASubtreeAfterTheRestOfItsTreeIsGone) {
    std::vector<TextNode> kept;
    {
        IndentedTextParser parser("p", true);
        for (const char* line : {"A:", "\tB:", "\t\tC: 1", "\t\tD: 2", "\tE: 3", "F:", "\tG: 4"}) parser.ReadLine(line);
        std::vector<TextEntry> first = parser.Finish();
        kept.push_back(first[0].Node().RequireEntry("B").Node());
        parser.ReadLine("H:");
        parser.ReadLine("\tI: 5");
        kept.push_back(parser.Finish()[0].Node());
    }
    ASSERT_EQ(kept[0].Children().size(), 2u);
    EXPECT_EQ(kept[0].RequireEntry("C").Node().Value(), "1");
    EXPECT_EQ(kept[0].RequireEntry("D").Node().Value(), "2");
    EXPECT_EQ(kept[0].Children()[1].Location(), (TextLocation{"p", 4}));
    TextNode copy = kept[1];
    kept.clear();
    EXPECT_EQ(copy.RequireEntry("I").Node().Value(), "5");
}

} // namespace IndentedTextParserTests
} // namespace Veltor
