/*
 * Checks how IsPresentAt decides whether a folder holds a content source, going by the files,
 * digests and optional ranges its identification node lists. Each case is a piece of data-tree
 * text that SourceOf parses into a definition, tried against a temporary folder filled anew by
 * SetUp. The expected digests are computed from the same body that is written to disk, so a case
 * turns on its path, range or digest alone. A last test repeats one failing check and compares the
 * count of open descriptors.
 */
#include "Veltor.Mods.Common/Tooling/Install/ContentSourceDefinition.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Support/Crypto/HexDigest.h"

#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ContentSourceDefinitionTests {

// A source whose identification node is the data-tree text's first entry.
ContentSourceDefinition SourceOf(const std::string& text) {
    // The text needs at least one top-level entry: at() throws on an empty list. That entry's key,
    // "Files" in the cases here, is not looked at; its child lines are what gets tested.
    const std::vector<TextEntry> entries = ParseTextString(text, SharedText("source"), true);
    ContentSourceDefinition source;
    source.IdentificationFiles = entries.at(0).Node();
    return source;
}

std::string Upper(std::string text) {
    // The lambda takes an unsigned char because toupper is undefined for negative values, which a
    // plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

class ContentSourceDefinitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::Veltor::Testing::WriteFileText(dir / "data/main.dat", body);
        ::Veltor::Testing::WriteFileText(dir / "setup.exe", "installer");
        // A folder under a name that one case lists as a file. That case gives the digest of empty
        // text, so reading the folder as an empty file would wrongly pass.
        std::filesystem::create_directories(dir / "folder");
    }

    ::Veltor::Testing::TempDirectory dir;
    // Twenty bytes, which the cases' ranges rely on: offset 20 is the end and 21 the first
    // position past it.
    const std::string body = "0123456789abcdefghij";
};

TEST_F(ContentSourceDefinitionTest, DecidesByEveryIdentificationFileAndItsDigest) {
    const std::string whole = HashHexOfText(body);
    // The parts by content: this one is "01234", fromTen is "abcdefghij" and middle, three bytes
    // from offset 4, is "456".
    const std::string firstFive = HashHexOfText(body.substr(0, 5));
    const std::string fromTen = HashHexOfText(body.substr(10));
    const std::string middle = HashHexOfText(body.substr(4, 3));
    const std::string setup = HashHexOfText("installer");
    struct Case {
        std::string name;
        std::string text;
        bool present;
    };
    // The edges come in pairs: offset 20 leaves an empty part and matches the digest of empty
    // text, while 21 with the same digest fails. Offset 10 with length 11 would end at 21, so it
    // fails although the digest fits the ten bytes that exist.
    const std::vector<Case> cases = {
        {"empty node", "Files:\n", true},
        {"whole files", "Files:\n\tdata/main.dat: " + whole + "\n\tsetup.exe: " + setup + "\n", true},
        {"normalised path", "Files:\n\tdata/../data/./main.dat: " + whole + "\n", true},
        {"length only, from 0", "Files:\n\tdata/main.dat: " + firstFive + "\n\t\tLength: 5\n", true},
        {"offset only, to the end", "Files:\n\tdata/main.dat: " + fromTen + "\n\t\tOffset: 10\n", true},
        {"offset and length", "Files:\n\tdata/main.dat: " + middle + "\n\t\tOffset: 4\n\t\tLength: 3\n", true},
        {"empty part", "Files:\n\tdata/main.dat: " + HashHexOfText("") + "\n\t\tOffset: 20\n", true},
        {"digest in upper case", "Files:\n\tdata/main.dat: " + Upper(whole) + "\n", false},
        {"wrong digest", "Files:\n\tdata/main.dat: " + setup + "\n", false},
        {"second file differs", "Files:\n\tdata/main.dat: " + whole + "\n\tsetup.exe: " + whole + "\n", false},
        {"missing file", "Files:\n\tmissing.dat: " + whole + "\n", false},
        {"folder in place of a file", "Files:\n\tfolder: " + HashHexOfText("") + "\n", false},
        {"part past the end", "Files:\n\tdata/main.dat: " + fromTen + "\n\t\tOffset: 10\n\t\tLength: 11\n", false},
        {"offset past the end", "Files:\n\tdata/main.dat: " + HashHexOfText("") + "\n\t\tOffset: 21\n", false},
        {"negative offset", "Files:\n\tdata/main.dat: " + whole + "\n\t\tOffset: -1\n", false},
        {"negative length", "Files:\n\tdata/main.dat: " + whole + "\n\t\tLength: -5\n", false},
        {"offset not a number", "Files:\n\tdata/main.dat: " + whole + "\n\t\tOffset: ten\n", false},
        {"no digest", "Files:\n\tdata/main.dat:\n", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ContentSourceDefinition::IsPresentAt(dir.Path().string(), SourceOf(c.text)), c.present) << c.name;
    }
}

TEST_F(ContentSourceDefinitionTest, ASourceWithoutIdentificationFilesIsPresentAnywhere) {
    // The folder does not exist, so the result cannot come from looking at the disk: a definition
    // with no node set has nothing to disprove it.
    EXPECT_TRUE(ContentSourceDefinition::IsPresentAt((dir / "nowhere").string(), ContentSourceDefinition()));
}

TEST_F(ContentSourceDefinitionTest, AFailedTestLeavesNoFileOpen) {
    // Every path that opens a file closes it: a run of failing tests must
    // not use up the process's descriptors.
    const ContentSourceDefinition source =
        SourceOf("Files:\n\tdata/main.dat: " + HashHexOfText(body) + "\n\t\tOffset: 10\n\t\tLength: 11\n");
    const std::size_t before = Veltor::Testing::OpenDescriptorCount();
    // One descriptor left open per call would raise the count by 64, far clear of chance.
    for (int i = 0; i < 64; ++i) EXPECT_FALSE(ContentSourceDefinition::IsPresentAt(dir.Path().string(), source));
    const std::size_t after = Veltor::Testing::OpenDescriptorCount();
    EXPECT_EQ(after, before);
}

} // namespace ContentSourceDefinitionTests
} // namespace Veltor::Common
