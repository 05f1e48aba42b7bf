/*
 * Builds install archives in memory and reads them back through InstallArchiveLoader and
 * InstallArchivePackage. Archive compresses each file with ImplodeTestEncoder, lays the data from
 * byte 255 and puts the directory and file tables after it. Open goes through the loader as a
 * caller would, while the tests of broken input construct the package directly and patch single
 * bytes of a good archive. Those patches rely on the exact layout Archive writes, so a change to
 * its field order must be carried into their offsets.
 */
#include "Veltor.Mods.Common/Migration/InstallArchiveLoader.h"
#include "Veltor.Mods.Common/Migration/InstallArchivePackage.h"

#include "ImplodeTestEncoder.h"
#include "Veltor.Game/Content/Limits/ZipReadLimits.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace InstallArchivePackageTests {

using Bytes = std::vector<uint8_t>;

struct File {
    std::string Name;
    Bytes Data;
};
struct Directory {
    std::string Name;
    std::vector<File> Files;
};

// Writes the low bytes of value, lowest first: 0x1234 in two bytes becomes 0x34, 0x12.
void Put(Bytes& out, uint32_t value, int bytes) {
    for (int k = 0; k < bytes; ++k) out.push_back(static_cast<uint8_t>(value >> (8 * k)));
}

// The archive: header, imploded data from 255, then the tables.
Bytes Archive(const std::vector<Directory>& directories, int extraRecordBytes = 0) {
    Bytes data;
    // Compressed sizes by directory and file, kept because the file records are written after all
    // the data.
    std::vector<std::vector<uint32_t>> sizes;
    Testing::ImplodeTestEncoder encoder(1, 6);
    for (const Directory& d : directories) {
        sizes.emplace_back();
        for (const File& f : d.Files) {
            const Bytes packed = encoder.Encode(f.Data);
            sizes.back().push_back(static_cast<uint32_t>(packed.size()));
            data.insert(data.end(), packed.begin(), packed.end());
        }
    }
    Bytes out(255, 0);
    const uint32_t table = static_cast<uint32_t>(255 + data.size());
    Bytes header;
    Put(header, InstallArchivePackage::Signature, 4);
    // The padding puts the table offset at 41 and the directory count at 49, the places the
    // broken-table test overwrites.
    header.resize(41, 0);
    Put(header, table, 4);
    Put(header, 0, 4);
    Put(header, static_cast<uint32_t>(directories.size()), 2);
    std::copy(header.begin(), header.end(), out.begin());
    out.insert(out.end(), data.begin(), data.end());
    for (const Directory& d : directories) {
        Put(out, static_cast<uint32_t>(d.Files.size()), 2);
        // The record length counts the six fixed bytes, the name and the filler. A reader must
        // step by this length, since stepping by the name alone would land in the 0xEE bytes.
        Put(out, static_cast<uint32_t>(6 + d.Name.size() + extraRecordBytes), 2);
        Put(out, static_cast<uint32_t>(d.Name.size()), 2);
        out.insert(out.end(), d.Name.begin(), d.Name.end());
        out.insert(out.end(), static_cast<std::size_t>(extraRecordBytes), 0xEE);
    }
    // File records follow all the directory records, in the same order as the data. They hold no
    // offset, so a reader has to add up the compressed sizes before each one.
    for (std::size_t i = 0; i < directories.size(); ++i)
        for (std::size_t j = 0; j < directories[i].Files.size(); ++j) {
            const std::string& name = directories[i].Files[j].Name;
            out.insert(out.end(), 7, 0);
            Put(out, sizes[i][j], 4);
            out.insert(out.end(), 12, 0);
            // The 30 fixed bytes are 7 + 4 + 12 + 2 + 4 + 1, the last being the name's length,
            // which limits a name to 255 bytes.
            Put(out, static_cast<uint32_t>(30 + name.size() + extraRecordBytes), 2);
            out.insert(out.end(), 4, 0);
            out.push_back(static_cast<uint8_t>(name.size()));
            out.insert(out.end(), name.begin(), name.end());
            out.insert(out.end(), static_cast<std::size_t>(extraRecordBytes), 0xEE);
        }
    return out;
}

std::shared_ptr<ContentPackage> Open(const Bytes& file) {
    std::unique_ptr<Stream> stream = std::make_unique<MemoryStream>(file, false);
    InstallArchiveLoader loader;
    std::shared_ptr<ContentPackage> package;
    EXPECT_TRUE(loader.TryParsePackage(stream, "setup.arc", nullptr, package));
    // On success the loader takes the stream over and leaves the caller's pointer null.
    EXPECT_EQ(stream, nullptr);
    return package;
}

Bytes ReadEntry(const ContentPackage& package, std::string_view name) {
    std::unique_ptr<Stream> stream = package.GetStream(name);
    // A missing entry and an empty one both come back as no bytes here.
    if (stream == nullptr) return {};
    return ReadAllBytes(std::move(stream));
}

TEST(InstallArchivePackageTest, IndexesDirectoriesAndDecompressesEntries) {
    const Bytes rules(3000, 'r'), map = {'m', 'a', 'p'};
    const auto package = Open(Archive({{"rules", {{"units.ini", rules}}}, {"maps", {{"a.map", map}}}}, 3));
    EXPECT_EQ(package->Name(), "setup.arc");
    EXPECT_EQ(package->Contents(), (std::vector<std::string>{"rules/units.ini", "maps/a.map"}));
    EXPECT_TRUE(package->Contains("maps/a.map"));
    EXPECT_FALSE(package->Contains("MAPS/a.map"));
    EXPECT_EQ(package->OpenPackage("maps/a.map", nullptr), nullptr);

    const auto& archive = static_cast<const InstallArchivePackage&>(*package);
    // Offsets count from the start of the compressed data, so the first entry is at 0 and the
    // second begins where the first ends.
    EXPECT_EQ(archive.Find("rules/units.ini")->Offset, 0u);
    EXPECT_EQ(archive.Find("maps/a.map")->Offset, archive.Find("rules/units.ini")->CompressedSize);

    // Two openings: two streams of the same bytes.
    std::unique_ptr<Stream> one = package->GetStream("rules/units.ini");
    std::unique_ptr<Stream> two = package->GetStream("rules/units.ini");
    ASSERT_NE(one, nullptr);
    EXPECT_NE(one.get(), two.get());
    EXPECT_EQ(ReadAllBytes(std::move(one)), rules);
    EXPECT_EQ(ReadAllBytes(std::move(two)), rules);
    EXPECT_EQ(ReadEntry(*package, "maps/a.map"), map);
    EXPECT_EQ(package->GetStream("maps/missing"), nullptr);
    package->Dispose();
    // Once disposed, the package answers as if the entry were missing.
    EXPECT_EQ(package->GetStream("maps/a.map"), nullptr);
}

TEST(InstallArchivePackageTest, TheProbeLeavesOtherStreamsWhereTheyWere) {
    InstallArchiveLoader loader;
    // The first file starts with other bytes; the second has two bytes, fewer than the four of the
    // signature.
    for (const Bytes& file : {Bytes{'P', 'K', 3, 4, 0, 0}, Bytes{0x13, 0x5D}}) {
        std::unique_ptr<Stream> stream = std::make_unique<MemoryStream>(file, false);
        // Starting at 1 shows that the probe restores the old position instead of rewinding to 0.
        stream->SetPosition(1);
        std::shared_ptr<ContentPackage> package;
        EXPECT_FALSE(loader.TryParsePackage(stream, "other", nullptr, package));
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(stream->Position(), 1);
        EXPECT_EQ(package, nullptr);
    }
}

TEST(InstallArchivePackageTest, BrokenTablesAreInvalidData) {
    const Bytes good = Archive({{"d", {{"f", Bytes(10, 'x')}}}});
    // Constructs the package without the loader, so the errors checked below are the constructor's
    // own.
    auto opening = [](Bytes file) {
        std::unique_ptr<Stream> stream = std::make_unique<MemoryStream>(std::move(file), false);
        return InstallArchivePackage(std::move(stream), "bad.arc");
    };
    Bytes tablePastEnd = good;
    // The low half of the table offset becomes 65535, far beyond this small archive.
    tablePastEnd[41] = 0xFF;
    tablePastEnd[42] = 0xFF;
    EXPECT_THROW(opening(tablePastEnd), InvalidDataError);
    Bytes manyDirectories = good;
    // The count now claims 255 directories where the table holds one.
    manyDirectories[49] = 0xFF;
    EXPECT_THROW(opening(manyDirectories), InvalidDataError);
    // The directory record claims 2 bytes for a name of 1.
    Bytes shortRecord = good;
    // Two of the offset's four bytes are enough, as the archive is far smaller than 64 KiB.
    const std::size_t table = static_cast<std::size_t>(good[41] | good[42] << 8);
    shortRecord[table + 2] = 2;
    EXPECT_THROW(opening(shortRecord), InvalidDataError);
    // A compressed size past the end of the file.
    Bytes pastEnd = good;
    // The directory record takes 7 bytes (6 + the name "d") and the size sits 7 bytes into the
    // file record; + 3 is its highest byte, making the size over two billion.
    pastEnd[table + 7 + 7 + 3] = 0x7F;
    EXPECT_THROW(opening(pastEnd), InvalidDataError);
    // Two directories of one name.
    EXPECT_THROW(opening(Archive({{"d", {}}, {"d", {}}})), ArgumentError);
    // Truncated tables.
    EXPECT_THROW(opening(Bytes(good.begin(), good.end() - 2)), Error);
}

TEST(InstallArchivePackageTest, AnEntryIsReadWithinItsOwnBytesAndWithinTheLimits) {
    // The first file's data is cut short of its end code: reading it must
    // not run on into the next file's data.
    Bytes file = Archive({{"d", {{"a", Bytes(100, 'a')}, {"b", Bytes(100, 'b')}}}});
    const std::size_t table = static_cast<std::size_t>(file[41] | file[42] << 8);
    const std::size_t firstSize = table + 6 + 1 + 7; // the first file record's compressed size
    // One byte less cuts off the end of a's data and also moves the computed start of b one byte
    // forward into it.
    file[firstSize] = static_cast<uint8_t>(file[firstSize] - 1);
    const auto package = Open(file);
    // The error comes from GetStream itself, so the entry is expanded when it is opened and not on
    // a later read.
    EXPECT_THROW(package->GetStream("d/a"), InvalidDataError);

    // An entry that expands beyond the entry limit stops there.
    const Bytes big = Archive({{"d", {{"big", Bytes(3000, 'z')}}}});
    const InstallArchivePackage limited(std::make_unique<MemoryStream>(big, false), "limited.arc",
                                        std::make_shared<ZipReadLimits>(64, 0, 8, 1 << 20, 2048, 1 << 20, 100));
    EXPECT_THROW(limited.GetStream("d/big"), InvalidDataError);
}

} // namespace InstallArchivePackageTests
} // namespace Veltor::Common
