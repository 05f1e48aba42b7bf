/*
 * Checks which items a scan of a folder of archives returns, in which order, and what ends it
 * early. Each test writes small archives under names the scanner looks for, runs ScanDirectory
 * through the Scan helper, and compares entry names or contents. Equal contents are returned once,
 * so the tests give items different contents unless the repeat itself is the point. Limits differ
 * in reach: some skip an entry, some end one archive and one ends the whole scan. The two reading
 * helpers of the scanner are tested last.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Import/ArchiveContentScanner.h"

#include "Veltor.Game/Support/Crypto/HexDigest.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include "tests/TestSupport/CapturedLog.h"
#include "tests/TestSupport/Files/FileText.h"
#include "tests/TestSupport/Files/LegacyArchiveWriter.h"
#include "tests/TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace Veltor;
using namespace Veltor::Yarv2;
using namespace Veltor::Testing;

namespace ArchiveContentScannerTests {

namespace fs = std::filesystem;
using Scanner = ArchiveContentScanner;

void WriteArchiveFile(const fs::path& path, std::vector<LegacyArchiveFile> files) {
    const std::vector<uint8_t> bytes = WriteLegacyArchive(LegacyArchiveLayout::Old, std::move(files));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The names every test archive uses, so the readers resolve them.
std::vector<std::string> KnownNames() {
    std::vector<std::string> names{"a.dat",    "b.map",     "c.pal",   "d.dat",
                                   "skip.txt", "empty.dat", "big.dat", "bigger.dat"};
    for (int i = 0; i < 10; ++i) names.push_back("level" + std::to_string(i) + ".fnt");
    // Numbering from 1000 gives the numbers the same width, so name order is also number order,
    // which the tests on depth and item count rely on.
    for (int i = 0; i < 300; ++i) names.push_back("item" + std::to_string(1000 + i) + ".dat");
    return names;
}

std::vector<std::string> EntryNames(const std::vector<ScannedContentItem>& items) {
    std::vector<std::string> names;
    for (const ScannedContentItem& item : items) names.push_back(item.EntryName);
    return names;
}

// Passes an empty stop token, so a scan made through this helper cannot be cancelled.
std::vector<ScannedContentItem> Scan(const TempDirectory& folder, const Scanner::Limits& limits = {}) {
    const std::vector<std::string> known = KnownNames();
    return Scanner::ScanDirectory(folder.Path().string(), known, {}, limits);
}

TEST(ArchiveContentScanner, CandidatesAndKinds) {
    TempDirectory folder;
    EXPECT_TRUE(Scan(folder).empty());
    EXPECT_THROW(Scanner::ScanDirectory("", KnownNames(), {}), ArgumentError);
    // Candidate order decides between equal contents, then name order.
    WriteArchiveFile(folder / "tail", {{"a.dat", LegacyBytes("same")}, {"d.dat", LegacyBytes("tail only")}});
    WriteArchiveFile(folder / "maps", {{"d.dat", LegacyBytes("other")},
                                       {"c.pal", LegacyBytes("same")},
                                       {"skip.txt", LegacyBytes("t")},
                                       {"b.map", LegacyBytes("map")},
                                       {"empty.dat", {}}});
    // "maps" is scanned before "tail" although it was written second, so "same" is kept under
    // c.pal and the a.dat in "tail" is dropped as a repeat. Within "maps" the items come in name
    // order and not in the order they were stored. skip.txt and the empty file give nothing, while
    // the two d.dat entries differ in content and both stay.
    const std::vector<ScannedContentItem> items = Scan(folder);
    EXPECT_EQ(EntryNames(items), (std::vector<std::string>{"b.map", "c.pal", "d.dat", "d.dat"}));
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[1].Digest, HashHexOfText("same"));
    EXPECT_EQ(std::string(items[3].Content.begin(), items[3].Content.end()), "tail only");
}

TEST(ArchiveContentScanner, EntrySizeLimit) {
    TempDirectory folder;
    // This is 32 * 1024 * 1024 bytes. An entry of exactly this size is kept, and one byte more
    // makes the scanner leave the entry out without failing the scan.
    const size_t limit = 33'554'432;
    std::vector<uint8_t> exact(limit, 1);
    std::vector<uint8_t> over(limit + 1, 2);
    WriteArchiveFile(folder / "base.fnt", {{"big.dat", std::move(exact)}, {"bigger.dat", std::move(over)}});
    const std::vector<ScannedContentItem> items = Scan(folder);
    EXPECT_EQ(EntryNames(items), std::vector<std::string>{"big.dat"});
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].Content.size(), limit);
}

// An archive of `levels` nested archives, each one level deeper, with one
// item at every level.
std::vector<uint8_t> NestedArchive(int depth, int levels) {
    // The item's name and text both contain the depth, so no level's item is dropped as a repeat
    // of another's.
    std::vector<LegacyArchiveFile> files{
        {"item" + std::to_string(1000 + depth) + ".dat", LegacyBytes("level " + std::to_string(depth))}};
    // Builds the inner archive completely before the outer one is written; the recursion ends once
    // depth equals levels, where the archive holds just its item.
    if (depth < levels)
        files.push_back({"level" + std::to_string(depth + 1) + ".fnt", NestedArchive(depth + 1, levels)});
    return WriteLegacyArchive(LegacyArchiveLayout::Old, files);
}

TEST(ArchiveContentScanner, NestingDepth) {
    TempDirectory folder;
    // Makes ten archives, at depths 0 to 9, with items item1000 to item1009. The last one lies too
    // deep, so the scan ends at item1008.
    const std::vector<uint8_t> bytes = NestedArchive(0, 9);
    std::ofstream(folder / "base.fnt", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const std::vector<ScannedContentItem> items = Scan(folder);
    // Depths 0 to 8 are scanned; the archive at depth 9 is not.
    ASSERT_EQ(items.size(), 9u);
    EXPECT_EQ(items.back().EntryName, "item1008.dat");
}

TEST(ArchiveContentScanner, ItemLimitEndsTheWholeScan) {
    TempDirectory folder;
    std::vector<LegacyArchiveFile> many;
    // One more item than the limit of 256, each with its own number as content so that none is
    // dropped as a repeat.
    for (int i = 0; i < 257; ++i)
        many.push_back({"item" + std::to_string(1000 + i) + ".dat", LegacyBytes(std::to_string(i))});
    WriteArchiveFile(folder / "base.fnt", many);
    WriteArchiveFile(folder / "maps.fnt", {{"a.dat", LegacyBytes("later")}});
    const std::vector<ScannedContentItem> items = Scan(folder);
    ASSERT_EQ(items.size(), 256u);
    // item1000 to item1255 are the 256 items kept. The a.dat in the second archive is not read at
    // all, because this limit ends the scan and not just the archive.
    EXPECT_EQ(items.back().EntryName, "item1255.dat");
}

TEST(ArchiveContentScanner, ByteCapsStopOnlyTheirArchive) {
    const struct {
        // Each case sets one of the last two limits to 10 and the other to 1000, so the two caps
        // are tried separately and must lead to the same result.
        const char* Case;
        Scanner::Limits Limits;
    } cases[] = {{"total", {8, 256, 32, 10, 1000}}, {"held in memory", {8, 256, 32, 1000, 10}}};
    for (const auto& c : cases) {
        TempDirectory folder;
        // The repeated content of b.map is dropped without counting, c.pal
        // would pass the cap and ends this archive; the next archive's six
        // bytes reach the cap exactly.
        WriteArchiveFile(folder / "base.fnt", {{"a.dat", LegacyBytes("1234")},
                                               {"b.map", LegacyBytes("1234")},
                                               {"c.pal", LegacyBytes("1234567")},
                                               {"d.dat", LegacyBytes("1")}});
        // After the 4 bytes of a.dat, c.pal would make 4 + 7 = 11, over the cap of 10; these six
        // make 4 + 6 = 10, which is still allowed. The running count carries over from one archive
        // to the next.
        WriteArchiveFile(folder / "maps.fnt", {{"d.dat", LegacyBytes("123456")}});
        EXPECT_EQ(EntryNames(Scan(folder, c.Limits)), (std::vector<std::string>{"a.dat", "d.dat"})) << c.Case;
    }
}

TEST(ArchiveContentScanner, UnreadableCandidatesAreLoggedAndSkipped) {
    TempDirectory folder;
    WriteArchiveFile(folder / "base.fnt", {{"a.dat", LegacyBytes("first")}});
    // The text is no archive, and it holds a line break and an escape byte that must not reach the
    // log.
    WriteFileText(folder / "maps.fnt", "no\narchive\x1b[2J");
    ASSERT_EQ(::mkfifo((folder / "sound.fnt").c_str(), 0600), 0);
    // The link leads to a readable archive whose content would be dropped as a repeat anyway, so
    // the item list could not show that the link was refused; the count of log lines does.
    fs::create_symlink(folder / "base.fnt", folder / "expand.fnt");
    WriteArchiveFile(folder / "extra.fnt", {{"d.dat", LegacyBytes("last")}});
    CapturedLog log;
    const std::vector<ScannedContentItem> items = Scan(folder);
    EXPECT_EQ(EntryNames(items), (std::vector<std::string>{"a.dat", "d.dat"}));
    const std::vector<std::string> lines = log.Lines();
    // One line each for the text file, the pipe and the link. The archive after them is still
    // read, so a bad candidate does not end the scan.
    ASSERT_EQ(lines.size(), 3u);
    for (const std::string& line : lines) EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
}

TEST(ArchiveContentScanner, Cancellation) {
    TempDirectory folder;
    WriteArchiveFile(folder / "base.fnt", {{"a.dat", LegacyBytes("first")}});
    std::stop_source stop;
    // The stop is requested before the scan starts, and the scan throws instead of returning an
    // empty or partial list that could pass for a full result.
    stop.request_stop();
    EXPECT_THROW(Scanner::ScanDirectory(folder.Path().string(), KnownNames(), stop.get_token()),
                 OperationCanceledError);
}

TEST(ArchiveContentScanner, ReadExactlyAndTextLists) {
    std::vector<uint8_t> bytes{1, 2, 3};
    MemoryStream stream(bytes, false);
    EXPECT_TRUE(Scanner::ReadExactly(stream, 0).empty());
    EXPECT_EQ(Scanner::ReadExactly(stream, 2), (std::vector<uint8_t>{1, 2}));
    // One byte is left of the three, so asking for two throws instead of returning a short result.
    EXPECT_THROW(Scanner::ReadExactly(stream, 2), EndOfStreamError);

    TempDirectory folder;
    // An empty path and a missing file both count as an empty list, so a caller need not check
    // whether the file exists.
    EXPECT_TRUE(Scanner::ReadTextList("").empty());
    EXPECT_TRUE(Scanner::ReadTextList((folder / "none.txt").string()).empty());
    // Both line endings are accepted, the blank line is dropped, and the last line counts without
    // a line break after it.
    WriteFileText(folder / "list.txt", "one\r\ntwo\n\nthree");
    EXPECT_EQ(Scanner::ReadTextList((folder / "list.txt").string()), (std::vector<std::string>{"one", "two", "three"}));
    // A pipe exists but is no regular file, so it raises an error instead of giving an empty list.
    // An ordinary blocking open for reading would wait here for a writer that never comes.
    ASSERT_EQ(::mkfifo((folder / "pipe.txt").c_str(), 0600), 0);
    EXPECT_THROW(Scanner::ReadTextList((folder / "pipe.txt").string()), IoError);
}

} // namespace ArchiveContentScannerTests
