/*
 * Builds install cabinets in memory, a header file and numbered volumes, and checks what
 * InstallCabinetReader indexes and extracts. Each test adds file data to a Volume, records the
 * returned offset in a Descriptor, and has InstallCabinetHeader write the descriptors with their
 * directories and groups. Fixture then opens the reader over streams it owns, and Extract collects
 * one file by its group/directory/name key. Stored, compressed, split and linked files are
 * covered, as are both header layouts and broken headers.
 */
#include "Veltor.Mods.Common/Migration/InstallCabinetReader.h"

#include "InstallCabinetTestWriter.h"
#include "RawDeflate.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace InstallCabinetReaderTests {

using Bytes = std::vector<uint8_t>;
using Testing::RawDeflate;
using Descriptor = CabinetFileDescriptor;

using Group = Testing::InstallCabinetGroup;
using Volume = Testing::InstallCabinetVolume;
using Testing::InstallCabinetHeader;
using Testing::PutInstallCabinetAt;

// Deflate chunks as the volumes hold them: a length, then the chunk.
Bytes Chunk(const Bytes& data) {
    // Each chunk is deflated with no history, so it can be inflated alone. Its length prefix has
    // two bytes, so the packed data must stay below 65536 bytes.
    const Bytes packed = RawDeflate(data);
    Bytes out;
    PutInstallCabinetAt(out, 0, static_cast<uint32_t>(packed.size()), 2);
    out.insert(out.end(), packed.begin(), packed.end());
    return out;
}

Bytes Text(std::string_view text) { return {text.begin(), text.end()}; }

// Holds the cabinet's bytes and the streams over them. The reader is given plain pointers to the
// volume streams, so the fixture must outlive it.
struct Fixture {
    Bytes HeaderFile;
    std::map<uint16_t, Bytes> VolumeFiles;
    std::unique_ptr<MemoryStream> HeaderStream;
    std::map<uint16_t, std::unique_ptr<MemoryStream>> Streams;

    // Volumes listed in omit are not passed on, which imitates a cabinet with a volume absent.
    // Another call replaces the header stream and the streams it opens, so an earlier reader
    // should not be used after it.
    InstallCabinetReader Open(std::vector<uint16_t> omit = {}) {
        HeaderStream = std::make_unique<MemoryStream>(HeaderFile, false);
        InstallCabinetReader::Volumes volumes;
        for (const auto& [number, bytes] : VolumeFiles) {
            if (std::find(omit.begin(), omit.end(), number) != omit.end()) continue;
            Streams[number] = std::make_unique<MemoryStream>(bytes, false);
            volumes[number] = Streams[number].get();
        }
        return InstallCabinetReader(*HeaderStream, volumes);
    }
};

Bytes Extract(InstallCabinetReader& reader, std::string_view key, std::vector<int32_t>* progress = nullptr) {
    MemoryStream out;
    // The callback is passed even when no list is wanted, and then drops the values.
    reader.ExtractFile(key, out, [&](int32_t p) {
        if (progress != nullptr) progress->push_back(p);
    });
    return out.Bytes();
}

TEST(InstallCabinetReaderTest, TheVersionWordChoosesTheLayout) {
    // With a top byte of 2 or 4, the low part counts in hundreds: 600 gives 6. With a top byte of
    // 1 the version sits from bit 12, so 5 << 12 gives 5. A top byte of 3 gives 0 in spite of its
    // 600.
    const std::vector<std::pair<uint32_t, int32_t>> cases = {
        {2u << 24 | 600, 6}, {4u << 24 | 600, 6}, {2u << 24, 0}, {1u << 24 | 5u << 12, 5}, {3u << 24 | 600, 0}, {0, 0}};
    for (const auto& [word, major] : cases) EXPECT_EQ(InstallCabinetReader::MajorVersion(word), major) << word;
}

TEST(InstallCabinetReaderTest, IndexesGroupsAndExtractsStoredAndCompressedFiles) {
    const Bytes readme = Text("hello, cabinet"), map(9000, 'm');
    Volume one;
    Descriptor stored{.FileIndex = 0, .Flags = 0, .ExpandedSize = static_cast<uint32_t>(readme.size())};
    stored.DataOffset = one.Add(readme);
    stored.Name = "readme.txt";
    stored.Volume = 1;
    // Two chunks of 5000 and 4000 bytes, one straight after the other; CompressedSize below
    // therefore includes both length prefixes.
    const Bytes chunks = [&] {
        Bytes a = Chunk(Bytes(map.begin(), map.begin() + 5000)), b = Chunk(Bytes(map.begin() + 5000, map.end()));
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }();
    Descriptor packed{.FileIndex = 1,
                      .Flags = Descriptor::Compressed,
                      .ExpandedSize = 9000,
                      .CompressedSize = static_cast<uint32_t>(chunks.size())};
    packed.DataOffset = one.Add(chunks);
    packed.Name = "a.map";
    packed.DirectoryIndex = 1;
    packed.Volume = 1;

    Fixture fixture;
    // A group names its first and last file index, both included. Core takes 0 to 1 and Extra
    // takes 1 alone, so a.map is indexed under both and two files give three keys.
    fixture.HeaderFile =
        InstallCabinetHeader(2u << 24 | 600, {"data", "maps"}, {{"Core", 0, 1}, {"Extra", 1, 1}}, {stored, packed});
    fixture.VolumeFiles[1] = one.File();
    InstallCabinetReader reader = fixture.Open();
    EXPECT_EQ(reader.MajorVersion(), 6);
    std::vector<std::string> keys;
    for (const auto& [key, file] : reader.Index()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"Core/data/readme.txt", "Core/maps/a.map", "Extra/maps/a.map"}));

    std::vector<int32_t> progress;
    EXPECT_EQ(Extract(reader, "Core/data/readme.txt", &progress), readme);
    // A stored file held in one volume reports once, at 0, with no closing 100.
    EXPECT_EQ(progress, std::vector<int32_t>{0});
    EXPECT_EQ(Extract(reader, "Core/maps/a.map"), map);
    EXPECT_EQ(Extract(reader, "Extra/maps/a.map"), map);
    const auto contents = reader.VolumeContents();
    ASSERT_EQ(contents.size(), 1u);
    EXPECT_EQ(contents[0].first, 1);
    EXPECT_EQ(contents[0].second.size(), 3u);
    EXPECT_THROW(Extract(reader, "Core/maps/b.map"), KeyNotFoundError);

    // An output that already holds data fails the length check.
    MemoryStream used(Text("xx"));
    // Writing goes on after the two bytes already there, so the output ends at 16 bytes where 14
    // are expected.
    used.SetPosition(2);
    EXPECT_THROW(reader.ExtractFile("Core/data/readme.txt", used), InvalidDataError);
    // A missing volume is named.
    InstallCabinetReader without = fixture.Open({1});
    try {
        Extract(without, "Core/data/readme.txt");
        FAIL() << "extracted without its volume";
    } catch (const FileNotFoundError& e) {
        EXPECT_NE(std::string(e.what()).find("volume 1"), std::string::npos) << e.what();
    }
}

TEST(InstallCabinetReaderTest, ASplitFileContinuesInTheNextVolume) {
    // Chunk A fills the file's part of volume 1 exactly; chunk B is in
    // volume 2, where the file is alone (first and last), so the last-file
    // words apply.
    const Bytes data = [] {
        // The pattern repeats every 251 bytes, which does not divide 3000 or 4000, so pieces
        // swapped or started at a wrong place would show.
        Bytes d;
        for (int i = 0; i < 7000; ++i) d.push_back(static_cast<uint8_t>(i * 7 % 251));
        return d;
    }();
    const Bytes a = Chunk(Bytes(data.begin(), data.begin() + 3000)), b = Chunk(Bytes(data.begin() + 3000, data.end()));
    Volume one, two;
    // Other data comes first, so the split file's part does not begin where the volume's data
    // does.
    one.Add(Text("other file's bytes"));
    // Words 2 and 3 are the indexes of the volume's first and last file. Here file 0 is the last
    // and not the first, so its place and packed size are in words 10 and 14.
    one.Words[2] = 5;
    one.Words[3] = 0;
    one.Words[10] = one.Add(a);
    one.Words[14] = static_cast<uint32_t>(a.size());
    two.Words[2] = 0;
    two.Words[3] = 0;
    two.Words[4] = 9999; // the first-file words are wrong on purpose
    two.Words[8] = 1;
    two.Words[10] = two.Add(b);
    two.Words[14] = static_cast<uint32_t>(b.size());
    // The sizes cover both volumes together. No DataOffset is set, because a split file's place
    // comes from the words of each volume.
    Descriptor split{.FileIndex = 0,
                     .Flags = Descriptor::Split | Descriptor::Compressed,
                     .ExpandedSize = 7000,
                     .CompressedSize = static_cast<uint32_t>(a.size() + b.size())};
    split.Name = "big.bin";
    split.Volume = 1;

    Fixture fixture;
    fixture.HeaderFile = InstallCabinetHeader(4u << 24 | 600, {"bin"}, {{"Core", 0, 0}}, {split});
    fixture.VolumeFiles[1] = one.File();
    fixture.VolumeFiles[2] = two.File();
    InstallCabinetReader reader = fixture.Open();
    EXPECT_EQ(Extract(reader, "Core/bin/big.bin"), data);

    // Stored, split the same way.
    Volume three, four;
    three.Words[3] = 0;
    three.Words[10] = three.Add(Bytes(data.begin(), data.begin() + 4000));
    // For stored data the expanded size counts: word 12 for a last file, and word 6 for a first
    // file, as in volume 4 below.
    three.Words[12] = 4000;
    four.Words[2] = 0;
    four.Words[3] = 7;
    // File 0 is first but not last in this volume, so words 4 and 6 apply this time.
    four.Words[4] = four.Add(Bytes(data.begin() + 4000, data.end()));
    four.Words[6] = 3000;
    Descriptor storedSplit{.FileIndex = 0, .Flags = Descriptor::Split, .ExpandedSize = 7000};
    storedSplit.Name = "big.bin";
    storedSplit.Volume = 3;
    Fixture stored;
    stored.HeaderFile = InstallCabinetHeader(4u << 24 | 600, {"bin"}, {{"Core", 0, 0}}, {storedSplit});
    stored.VolumeFiles[3] = three.File();
    stored.VolumeFiles[4] = four.File();
    InstallCabinetReader storedReader = stored.Open();
    std::vector<int32_t> progress;
    EXPECT_EQ(Extract(storedReader, "Core/bin/big.bin", &progress), data);
    // Progress is given before each piece: 0 at the start, then 4000 * 100 / 7000 = 57 when volume
    // 4 begins.
    EXPECT_EQ(progress, (std::vector<int32_t>{0, 57}));
}

TEST(InstallCabinetReaderTest, TheOldLayoutLinksAndFlags) {
    Volume one;
    Descriptor plain{.FileIndex = 0, .ExpandedSize = 3};
    plain.DataOffset = one.Add(Text("abc"));
    plain.Name = "plain";
    // An invalid file does not stop the header from opening. It is indexed with an empty name and
    // fails when extracted.
    Descriptor invalid{.FileIndex = 1, .Flags = Descriptor::Invalid};
    Descriptor unsupported{.FileIndex = 2, .Flags = Descriptor::Unsupported, .ExpandedSize = 3};
    unsupported.Name = "odd";
    Fixture fixture;
    fixture.HeaderFile = InstallCabinetHeader(0, {"d"}, {{"G", 0, 2}}, {plain, invalid, unsupported});
    fixture.VolumeFiles[0] = one.File();
    InstallCabinetReader reader = fixture.Open();
    EXPECT_EQ(reader.MajorVersion(), 0);
    EXPECT_EQ(Extract(reader, "G/d/plain"), Text("abc"));
    EXPECT_THROW(Extract(reader, "G/d/"), InvalidDataError); // the invalid file has no name
    EXPECT_THROW(Extract(reader, "G/d/odd"), NotSupportedError);

    // New layout: a descriptor standing for an earlier file, and two that
    // stand for each other.
    Descriptor base{.FileIndex = 0, .ExpandedSize = 3};
    // The linked cabinet reuses the same volume bytes, so the offset found for plain still holds.
    base.DataOffset = plain.DataOffset;
    base.Name = "base";
    // The link has no size or offset of its own; extracting it must yield the bytes of file 0.
    Descriptor link{.FileIndex = 1, .LinkPrevious = 0, .LinkFlags = Descriptor::LinksToPrevious};
    link.Name = "link";
    // Files 2 and 3 point at each other, so following the links must end in an error instead of
    // going round for ever.
    Descriptor loopA{.FileIndex = 2, .LinkPrevious = 3, .LinkFlags = Descriptor::LinksToPrevious};
    loopA.Name = "loopA";
    Descriptor loopB{.FileIndex = 3, .LinkPrevious = 2, .LinkFlags = Descriptor::LinksToPrevious};
    loopB.Name = "loopB";
    Fixture linked;
    linked.HeaderFile = InstallCabinetHeader(2u << 24 | 600, {"d"}, {{"G", 0, 3}}, {base, link, loopA, loopB});
    linked.VolumeFiles[0] = one.File();
    InstallCabinetReader linkedReader = linked.Open();
    EXPECT_EQ(Extract(linkedReader, "G/d/link"), Text("abc"));
    EXPECT_THROW(Extract(linkedReader, "G/d/loopA"), InvalidDataError);
}

TEST(InstallCabinetReaderTest, BrokenHeadersFail) {
    Descriptor file{.FileIndex = 0, .ExpandedSize = 1};
    file.Name = "f";
    auto open = [](Bytes header) {
        MemoryStream stream(std::move(header), false);
        // No volumes are given, since these errors must come from reading the header alone.
        return InstallCabinetReader(stream, {});
    };
    Bytes wrong = InstallCabinetHeader(2u << 24 | 600, {"d"}, {{"G", 0, 0}}, {file});
    wrong[0] = 0;
    EXPECT_THROW(open(wrong), InvalidDataError);
    EXPECT_THROW(open(InstallCabinetHeader(2u << 24 | 600, {"d"}, {{"G", 0, 0}, {"H", 0, 0}}, {file}, true)),
                 InvalidDataError);
    Descriptor badDirectory = file;
    // The header lists one directory, so index 4 is outside the list.
    badDirectory.DirectoryIndex = 4;
    EXPECT_THROW(open(InstallCabinetHeader(2u << 24 | 600, {"d"}, {{"G", 0, 0}}, {badDirectory})),
                 IndexOutOfRangeError);
    // A group whose files lie far past the header.
    EXPECT_THROW(open(InstallCabinetHeader(2u << 24 | 600, {"d"}, {{"G", 0, 4000000}}, {file})), InvalidDataError);
}

} // namespace InstallCabinetReaderTests
} // namespace Veltor::Common
