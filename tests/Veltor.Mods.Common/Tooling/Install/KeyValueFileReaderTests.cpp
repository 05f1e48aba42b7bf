/*
 * Checks the reader that picks quoted key and value pairs out of a text file line by line, as an
 * ordered list through ReadPairs and as a map through ReadTable. Each case is written to a
 * temporary file and read both ways, and the expected table is built from the expected pairs.
 * Further tests fix what a repeated key and a missing file lead to.
 */
#include "Veltor.Mods.Common/Tooling/Install/KeyValueFileReader.h"

#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Veltor::Common {
namespace KeyValueFileReaderTests {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Reduces the entries to name and value, in their order, so that they compare with the literal
// pairs of the cases.
Pairs PairsOf(const std::vector<ListingEntry>& entries) {
    Pairs pairs;
    for (const ListingEntry& entry : entries) pairs.emplace_back(entry.Name, entry.Value);
    return pairs;
}

TEST(KeyValueFileReaderTest, ReadsTheQuotedPairsOfACatalogueAndSkipsEveryOtherLine) {
    ::Veltor::Testing::TempDirectory dir;
    struct Case {
        std::string name;
        std::string text;
        Pairs pairs;
    };
    // The value alone has the maximum length, so the key and quotes push its line over the limit.
    // The short line after it must still be read.
    const std::string longValue(KeyValueFileReader::MaxLineLength, 'x');
    const std::vector<Case> cases = {
        {"empty file", "", {}},
        {"only foreign lines", "\"libraryfolders\"\n{\n// comment\npath /games\n\"path\"\n\"a\"\"b\"\n", {}},
        {"catalogue",
         "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"/games/one\"\n\t\t\"label\"\t\t\"\"\n"
         "\t\t\"contentid\"\t\t\"42\"\n\t}\n}\n",
         {{"path", "/games/one"}, {"label", ""}, {"contentid", "42"}}},
        {"repeated key in order", "\"path\" \"/a\"\r\n\"path\" \"/b\"", {{"path", "/a"}, {"path", "/b"}}},
        {"first match of a line", "\"k\" \"v\" \"w\" \"x\"\n", {{"k", "v"}}},
        {"escapes kept as written", "\"path\" \"C:\\\\Games \\\"x\\\"\"\n", {{"path", "C:\\\\Games \\\"x\\\""}}},
        {"over-long line", "\"path\" \"" + longValue + "\"\n\"ok\" \"1\"\n", {{"ok", "1"}}},
    };
    for (const Case& c : cases) {
        const auto path = dir / "catalogue.vdf";
        ::Veltor::Testing::WriteFileText(path, c.text);
        EXPECT_EQ(PairsOf(KeyValueFileReader::ReadPairs(path)), c.pairs) << c.name;
        KeyValueFileReader::Table expected;
        // A later pair overwrites an earlier one: "/a" then "/b" under "path" leaves "/b", while
        // the pair list keeps both.
        for (const auto& [key, value] : c.pairs) expected.insert_or_assign(key, value);
        EXPECT_EQ(KeyValueFileReader::ReadTable(path), expected) << c.name;
    }
}

TEST(KeyValueFileReaderTest, TheTableKeepsARepeatedKeysLastValue) {
    ::Veltor::Testing::TempDirectory dir;
    ::Veltor::Testing::WriteFileText(dir / "c.vdf", "\"path\" \"/a\"\n\"other\" \"1\"\n\"path\" \"/b\"\n");
    const KeyValueFileReader::Table table = KeyValueFileReader::ReadTable(dir / "c.vdf");
    EXPECT_EQ(table, (KeyValueFileReader::Table{{"other", "1"}, {"path", "/b"}}));
}

TEST(KeyValueFileReaderTest, AMissingFileRaisesTheFileError) {
    ::Veltor::Testing::TempDirectory dir;
    // Both entry points must raise the error; an empty result would look like a file without
    // pairs.
    EXPECT_THROW(KeyValueFileReader::ReadPairs(dir / "missing.vdf"), FileNotFoundError);
    EXPECT_THROW(KeyValueFileReader::ReadTable(dir / "missing.vdf"), FileNotFoundError);
}

} // namespace KeyValueFileReaderTests
} // namespace Veltor::Common
