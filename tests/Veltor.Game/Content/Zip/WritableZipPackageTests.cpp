/*
 * Tests a zip package that holds its whole archive in memory and rewrites its file on each change.
 * The tests get packages from ZipFileProbe or from the constructor, change them with Update and
 * Delete, and compare the bytes on disk (FileOf) with those in memory (MemoryOf). Failed changes
 * must leave both as they were, and reopening the path shows what really reached the file. Each
 * test works in its own temporary directory. Packages built on the stack are only asked for
 * streams or membership; listings are taken from shared ones.
 */
#include "Veltor.Game/Content/Zip/WritableZipPackage.h"

#include "Veltor.Game/Content/Zip/ZipFileProbe.h"
#include "Veltor.Game/Content/Limits/ZipReadLimits.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include "TestSupport/Files/RawZipWriter.h"
#include "TestSupport/Files/FileText.h"
#include "TestSupport/Content/MemoryPackage.h"
#include "TestSupport/Files/RawZipWriter.h"
#include "TestSupport/Files/TempDirectory.h"
#include "TestSupport/Files/ZipTestArchive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Veltor {
namespace WritableZipPackageTests {

namespace fs = std::filesystem;
using Testing::Bytes;

// Takes over the stream and reads it to the end. The bytes go into the string unchanged, so
// embedded zeros and bytes outside ASCII survive a comparison.
std::string Text(std::unique_ptr<Stream> stream) {
    std::vector<uint8_t> bytes = ReadAllBytes(std::move(stream));
    return std::string(bytes.begin(), bytes.end());
}

// Reads the file anew on each call, so it shows what is on disk at that moment.
std::string FileOf(const WritableZipPackage& package) { return Testing::ReadFileText(package.Path()); }

// Returns a copy. ArchiveBytes gives a reference to the package's own data, which a later change
// could alter under a saved `before`.
std::string MemoryOf(const WritableZipPackage& package) {
    const std::vector<uint8_t>& bytes = package.ArchiveBytes();
    return std::string(bytes.begin(), bytes.end());
}

TEST(WritableZipPackage, EveryChangeLeavesTheFileEqualToTheArchiveInMemory) {
    Testing::TempDirectory temp;
    const fs::path path = temp / "maps.zip";
    std::shared_ptr<WritableZipPackage> package = ZipFileProbe::CreateNew(path);
    EXPECT_EQ(package->Name(), path.string());
    EXPECT_TRUE(package->Contents().empty());
    EXPECT_FALSE(fs::exists(path)); // written on the first change

    const std::string big(50000, 'm');
    package->Update("a.map", Bytes("first"));
    EXPECT_EQ(FileOf(*package), MemoryOf(*package));
    package->Update("maps/b.map", Bytes(big));
    EXPECT_EQ(FileOf(*package), MemoryOf(*package));
    package->Update("a.map", Bytes("replaced"));
    EXPECT_EQ(FileOf(*package), MemoryOf(*package));
    // The replaced entry is listed once and still comes before the entry added after it.
    EXPECT_EQ(package->Contents(), (std::vector<std::string>{"a.map", "maps/b.map"}));
    EXPECT_EQ(Text(package->GetStream("a.map")), "replaced");
    package->Delete("maps/b.map");
    EXPECT_EQ(FileOf(*package), MemoryOf(*package));
    package->Delete("missing");
    // Deleting a name that isn't there is not an error, and file and memory must still agree
    // afterwards.
    EXPECT_EQ(FileOf(*package), MemoryOf(*package));
    EXPECT_EQ(package->Contents(), (std::vector<std::string>{"a.map"}));

    // The file holds the archive that memory holds, and nothing else was left.
    WritableZipPackage reopened(path, false);
    EXPECT_EQ(Text(reopened.GetStream("a.map")), "replaced");
    EXPECT_FALSE(reopened.Contains("maps/b.map"));
    // Exactly one directory entry may remain, so a temporary file left behind by writing would be
    // noticed.
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.Path()), fs::directory_iterator()), 1);
    std::shared_ptr<WritableZipPackage> probed;
    ASSERT_TRUE(ZipFileProbe::TryOpen(path, probed));
    EXPECT_EQ(probed->Contents(), (std::vector<std::string>{"a.map"}));
}

TEST(WritableZipPackage, DeletesEntriesNamedInCodePage437) {
    // Old tools store names outside ASCII without the UTF-8 flag; the entry
    // goes by the bytes the listing gives.
    Testing::TempDirectory temp;
    const fs::path path = temp / "old.zip";
    // The hex escape ends at the dot, so the name holds the single byte 0x82. In code page 437
    // that is an accented e; on its own it isn't valid UTF-8, so converting the name on the way
    // would break the match in Delete.
    const std::string stored = "caf\x82.map";
    const std::vector<uint8_t> bytes =
        Testing::WriteRawZip({Testing::RawZipEntry::Make(stored, "x"), Testing::RawZipEntry::Make("b.map", "y")});
    // The temporary ofstream is destroyed at the end of this statement, which flushes and closes
    // the file before the package opens it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    auto package = std::make_shared<WritableZipPackage>(path, false);
    ASSERT_EQ(package->Contents(), (std::vector<std::string>{stored, "b.map"}));
    package->Delete(stored);
    EXPECT_EQ(package->Contents(), (std::vector<std::string>{"b.map"}));
    EXPECT_EQ(FileOf(*package), MemoryOf(*package));
}

TEST(WritableZipPackage, AppendsToLargerArchivesAgainAndAgain) {
    // Entries that do not compress make the library append to the stored
    // front of the archive instead of writing it anew.
    Testing::TempDirectory temp;
    auto package = ZipFileProbe::CreateNew(temp / "grow.zip");
    std::vector<std::string> names;
    uint32_t state = 1;
    for (int i = 0; i < 5; ++i) {
        std::string noise(6000, '\0');
        // A linear congruential generator that relies on unsigned wraparound and keeps the top
        // byte of the state. From 1 the state becomes 1103527590, whose top byte is 65. It runs on
        // from entry to entry, so the five blocks differ but are the same on each run.
        for (char& c : noise) c = static_cast<char>((state = state * 1103515245u + 12345u) >> 24);
        names.push_back("noise" + std::to_string(i));
        package->Update(names.back(), Bytes(noise));
        // Checked after each round, because a wrong append could be hidden by the next one.
        EXPECT_EQ(FileOf(*package), MemoryOf(*package));
        EXPECT_EQ(Text(package->GetStream(names.back())), noise);
    }
    EXPECT_EQ(package->Contents(), names);
}

TEST(WritableZipPackage, AFailedChangeKeepsMemoryAndFileAsTheyWere) {
    Testing::TempDirectory temp;
    // The package lives in a subfolder so that the test can later remove the place it writes to.
    const fs::path path = temp / "sub" / "p.zip";
    fs::create_directories(path.parent_path());
    auto package = ZipFileProbe::CreateNew(path);
    package->Update("kept.txt", Bytes("kept"));
    const std::string before = MemoryOf(*package);

    // A name the library will not take.
    EXPECT_THROW(package->Update("", Bytes("x")), ArgumentError);
    // The explicit length keeps the embedded zero. Without it the string would end at "a", which
    // is an ordinary name.
    EXPECT_THROW(package->Update(std::string("a\0b", 3), Bytes("x")), ArgumentError);
    EXPECT_EQ(MemoryOf(*package), before);

    // A file that cannot be written.
    fs::remove_all(path.parent_path());
    // With the folder gone the file can't be written, so the whole change has to fail and memory
    // may not keep an entry that the disk never got.
    EXPECT_THROW(package->Update("new.txt", Bytes("x")), IoError);
    EXPECT_EQ(MemoryOf(*package), before);
    EXPECT_FALSE(package->Contains("new.txt"));
    // The file no longer exists at this point, so the entry must come from the archive in memory.
    EXPECT_EQ(Text(package->GetStream("kept.txt")), "kept");
}

// An archive with stray end records in front of its data: the zip library
// appends to it, and then takes a stray record for the end of what it wrote
// (a fuzz finding).
constexpr uint8_t StrayEndRecords[] = {
    0x50, 0x4b, 0x03, 0x04, 0x14, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x59, 0x42, 0x07, 0x1c, 0x0f,
    0x00, 0x00, 0x00, 0x0f, 0x00, 0x00, 0x00, 0x06, 0x00, 0xf9, 0x00, 0x7a, 0x75, 0x6c, 0x65, 0x73, 0x2e, 0x74, 0x78,
    0x74, 0x55, 0x6e, 0x69, 0x74, 0x3a, 0x0a, 0x09, 0x48, 0x50, 0x3a, 0x20, 0x30, 0x39, 0x10, 0x0a, 0x50, 0x4b, 0x01,
    0x02, 0x1e, 0x2c, 0x14, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x59, 0x42, 0x07, 0x1c, 0x0f, 0x00,
    0x00, 0x00, 0x0f, 0x00, 0x80, 0xca, 0x09, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x1a, 0x00, 0x00, 0x00, 0x00,
    0x98, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x72, 0x75, 0xeb, 0x6c, 0x65, 0x73, 0x2e, 0x74,
    0x78, 0x74, 0x50, 0x4b, 0x05, 0x06, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x33, 0x00, 0x00, 0x00, 0x36,
    0x00, 0x00, 0x00, 0x00, 0x00, 0xeb, 0x6c, 0x65, 0x73, 0x6c, 0x9b, 0x65, 0x73, 0x2e, 0x74, 0x78, 0x74, 0x50, 0x4b,
    0x05, 0x06, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x37, 0x00, 0x00, 0x00, 0x36, 0x00, 0x00, 0x00, 0x00,
    0x00, 0xeb, 0x6c, 0x65, 0x73, 0x2e, 0x74, 0x78, 0x74, 0x50, 0x4b, 0x05, 0x06, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00,
    0x01, 0x00, 0x37, 0x00, 0x00, 0x10, 0x36, 0x6c, 0x65, 0x73, 0x2e, 0x74, 0x78, 0x74, 0x50, 0x4b, 0x05, 0x06, 0x00,
    0x01, 0x00, 0x00, 0x20, 0x00, 0x01, 0x00, 0x37, 0x00, 0x00, 0x00, 0x36, 0x00, 0x00, 0x00, 0x00, 0x00, 0xeb, 0x6c,
    0x65, 0x73, 0x6c, 0x00, 0x01, 0x50, 0x4b, 0x05, 0x06, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x36, 0x00, 0x00, 0x00, 0x00, 0x00, 0xeb, 0x6c, 0x65, 0x73, 0x2e, 0x74, 0x78,
    0x74, 0x50, 0x5d, 0x05, 0x06, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x37, 0x00, 0x00, 0x00, 0x36, 0x00,
    0x00, 0x00, 0x00, 0x00,
};

TEST(WritableZipPackage, AChangeTheLibraryDoesNotReadBackIsRefusedAndLosesNothing) {
    Testing::TempDirectory temp;
    const fs::path path = temp / "stray.zip";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(StrayEndRecords), sizeof StrayEndRecords);
    // Held as every package is: its listings share it.
    const auto package = std::make_shared<WritableZipPackage>(path, false);
    const std::string before = MemoryOf(*package);
    const std::vector<std::string> listed = package->Contents();
    // The added name is an ordinary one, so the error is about the resulting archive and not about
    // the argument.
    EXPECT_THROW(package->Update("fuzz/added.txt", Bytes("added")), PackageIoError);
    EXPECT_EQ(MemoryOf(*package), before);
    // Compared with the bytes saved before the change: file and memory agreeing with each other
    // wouldn't be enough if both had changed.
    EXPECT_EQ(FileOf(*package), before);
    EXPECT_EQ(package->Contents(), listed);
    EXPECT_FALSE(package->Contains("fuzz/added.txt"));
}

TEST(WritableZipPackage, LoadsOnlyZipFiles) {
    Testing::TempDirectory temp;
    // The name ends in .zip but the content doesn't fit, while "short" has the first two signature
    // bytes and no extension. Neither a name nor a prefix is enough to be opened.
    std::ofstream(temp / "text.zip", std::ios::binary) << "not an archive at all";
    std::ofstream(temp / "short", std::ios::binary) << "PK";
    std::vector<uint8_t> zip = Testing::WriteZipArchive({{"f", "F", false}});
    std::ofstream(temp / "good.zip", std::ios::binary)
        .write(reinterpret_cast<const char*>(zip.data()), static_cast<std::streamsize>(zip.size()));

    try {
        WritableZipPackage package(temp / "text.zip", false);
        FAIL() << "opened";
    } catch (const PackageIoError& error) {
        // Data that is no archive gives code 0; an entry refused by the limits, further down,
        // gives code 1.
        EXPECT_EQ(error.Code(), 0);
    }
    EXPECT_THROW(WritableZipPackage(temp / "missing.zip", false), FileNotFoundError);

    std::shared_ptr<WritableZipPackage> package;
    // The probe answers false where the constructor throws, and it leaves the caller's pointer
    // null.
    EXPECT_FALSE(ZipFileProbe::TryOpen(temp / "text.zip", package));
    EXPECT_FALSE(ZipFileProbe::TryOpen(temp / "short", package));
    EXPECT_EQ(package, nullptr);
    ASSERT_TRUE(ZipFileProbe::TryOpen(temp / "good.zip", package));
    EXPECT_EQ(Text(package->GetStream("f")), "F");
}

// A zip file found in a folder comes from outside as well: its entries pass
// the zip limits before they are inflated.
TEST(WritableZipPackage, RefusesEntriesBeyondTheZipLimits) {
    Testing::TempDirectory temp;
    // One mebibyte of zeros, 1048576 bytes, which deflate shrinks to a tiny fraction of that size.
    const std::vector<uint8_t> zip = Testing::WriteRawZip({Testing::RawZipEntry::Zeros("zeros.bin", 1u << 20)});
    std::ofstream(temp / "zeros.zip", std::ios::binary)
        .write(reinterpret_cast<const char*>(zip.data()), static_cast<std::streamsize>(zip.size()));
    std::shared_ptr<WritableZipPackage> package;
    // Opening succeeds: the limits are applied to the entry when its stream is asked for, not to
    // the archive as a whole.
    ASSERT_TRUE(ZipFileProbe::TryOpen(temp / "zeros.zip", package));
    try {
        package->GetStream("zeros.bin");
        FAIL() << "inflated";
    } catch (const PackageIoError& error) {
        EXPECT_EQ(error.Code(), 1) << error.what();
    }
    // The same file with wider limits passed in. That it reads in full shows the refusal above
    // came from the limits and not from the data.
    WritableZipPackage roomy(temp / "zeros.zip", false,
                             std::make_shared<const ZipReadLimits>(64, 1, 8, 1 << 30, 1 << 30, 1 << 30, 2000));
    EXPECT_EQ(ReadAllBytes(roomy.GetStream("zeros.bin")).size(), 1u << 20);
}

// What the package writes it can read again: data of one repeated value
// (a blank map's cells) would deflate beyond the ratio the readers refuse,
// and is stored as it is; other data is still deflated.
TEST(WritableZipPackage, StoresWhatWouldDeflateBeyondTheRatioSoItReadsAgain) {
    Testing::TempDirectory temp;
    const fs::path path = temp / "blank.vmap";
    std::shared_ptr<WritableZipPackage> package = ZipFileProbe::CreateNew(path);
    const std::vector<uint8_t> zeros(1u << 16, 0);
    package->Update("map.bin", zeros);
    EXPECT_EQ(ReadAllBytes(package->GetStream("map.bin")), zeros);
    // The archive is larger than the 65536 bytes of data, which is only possible if the zeros went
    // in uncompressed, with the zip headers on top.
    EXPECT_GT(package->ArchiveBytes().size(), zeros.size()) << "stored";

    std::string text;
    // The numbers run through 0 to 999 twice in scrambled order, which makes 7780 characters
    // including the spaces.
    for (int i = 0; i < 2000; ++i) text += std::to_string(i * 7919 % 1000) + ' ';
    package->Update("map.yaml", Bytes(text));
    // The stored zeros alone take more than 65536 bytes, so a total below 65536 + 7780 = 73316
    // means that the text takes less room than its own length.
    EXPECT_LT(package->ArchiveBytes().size(), zeros.size() + text.size()) << "the text deflated";

    std::shared_ptr<WritableZipPackage> reopened;
    // Reads back through the probe, as for a file found on disk, so what was written must pass the
    // limits that apply there.
    ASSERT_TRUE(ZipFileProbe::TryOpen(path, reopened));
    EXPECT_EQ(ReadAllBytes(reopened->GetStream("map.bin")), zeros);
    EXPECT_EQ(Text(reopened->GetStream("map.yaml")), text);
}

// The same entries written into a new archive give the same bytes, so that
// a map saved again without changes leaves its file as it was.
TEST(WritableZipPackage, WritesTheSameEntriesToTheSameBytes) {
    Testing::TempDirectory temp;
    std::vector<std::vector<uint8_t>> archives;
    // Different file names show that the path has no influence on the bytes. Anything taken from
    // the clock could make the two archives differ as well.
    for (const char* name : {"one.vmap", "two.vmap"}) {
        std::shared_ptr<WritableZipPackage> package = ZipFileProbe::CreateNew(temp / name);
        package->Update("map.txt", Bytes("Title: Two shores"));
        package->Update("map.bin", std::vector<uint8_t>(4096, 1));
        // Copied out, because the package is released at the end of each round.
        archives.push_back(package->ArchiveBytes());
    }
    EXPECT_EQ(archives[0], archives[1]);
}

} // namespace WritableZipPackageTests
} // namespace Veltor
