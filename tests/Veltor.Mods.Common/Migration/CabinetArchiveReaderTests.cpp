#include "Veltor.Mods.Common/Migration/CabinetArchiveReader.h"

#include "RawDeflate.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/MemoryStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace CabinetArchiveReaderTests {

using Bytes = std::vector<uint8_t>;
using Testing::RawDeflate;

// Up to eight bytes, little-endian (fields wider than the value are zero-filled).
void Put(Bytes& out, uint64_t value, int bytes) {
    for (int k = 0; k < bytes; ++k) out.push_back(static_cast<uint8_t>(value >> (8 * k)));
}
void PutAt(Bytes& out, std::size_t at, uint32_t value, int bytes) {
    for (int k = 0; k < bytes; ++k) out[at + static_cast<std::size_t>(k)] = static_cast<uint8_t>(value >> (8 * k));
}

struct Entry {
    std::string Name;
    uint32_t Offset, Size;
    uint16_t Folder = 0;
};

// One folder whose uncompressed data is cut into blocks of blockBytes, each
// block deflated on its own but with the folder's earlier output as its
// dictionary (as the format allows), then the file table.
Bytes Cabinet(const Bytes& folderData, std::size_t blockBytes, const std::vector<Entry>& entries, uint16_t flags = 0,
              uint16_t compression = 1) {
    Bytes out{'M', 'S', 'C', 'F'};
    out.resize(36, 0);
    PutAt(out, 26, 1, 2); // folders
    PutAt(out, 28, static_cast<uint32_t>(entries.size()), 2);
    PutAt(out, 30, flags, 2);
    const std::size_t folderEntry = out.size();
    out.resize(out.size() + 8, 0);
    PutAt(out, 16, static_cast<uint32_t>(out.size()), 4); // first file entry
    for (const Entry& e : entries) {
        Put(out, e.Size, 4);
        Put(out, e.Offset, 4);
        Put(out, e.Folder, 2);
        Put(out, 0, 6);
        out.insert(out.end(), e.Name.begin(), e.Name.end());
        out.push_back(0);
    }
    PutAt(out, folderEntry, static_cast<uint32_t>(out.size()), 4);
    uint16_t blocks = 0;
    for (std::size_t at = 0; at < folderData.size(); at += blockBytes, ++blocks) {
        const Bytes block(folderData.begin() + static_cast<std::ptrdiff_t>(at),
                          folderData.begin() +
                              static_cast<std::ptrdiff_t>(std::min(at + blockBytes, folderData.size())));
        const Bytes history(folderData.begin() + static_cast<std::ptrdiff_t>(at > 32768 ? at - 32768 : 0),
                            folderData.begin() + static_cast<std::ptrdiff_t>(at));
        const Bytes packed = RawDeflate(block, history);
        Put(out, 0, 4); // checksum
        Put(out, static_cast<uint32_t>(packed.size() + 2), 2);
        Put(out, static_cast<uint32_t>(block.size()), 2);
        out.push_back('C');
        out.push_back('K');
        out.insert(out.end(), packed.begin(), packed.end());
    }
    PutAt(out, folderEntry + 4, blocks, 2);
    PutAt(out, folderEntry + 6, compression, 2);
    return out;
}

Bytes Sample(std::size_t size) {
    Bytes data;
    uint32_t seed = 3;
    while (data.size() < size) {
        seed = seed * 1103515245u + 12345u;
        // Words repeated from far back, so blocks refer to earlier blocks.
        if (data.size() > 100 && (seed >> 29) < 5)
            for (int k = 0; k < 12; ++k) data.push_back(data[data.size() - 90]);
        else
            data.push_back(static_cast<uint8_t>('a' + (seed >> 24) % 26));
    }
    data.resize(size);
    return data;
}

Bytes Extract(CabinetArchiveReader& reader, std::string_view name, std::vector<int32_t>* progress = nullptr) {
    MemoryStream out;
    reader.ExtractFile(name, out, [&](int32_t p) {
        if (progress != nullptr) progress->push_back(p);
    });
    return out.Bytes();
}

TEST(CabinetArchiveReaderTest, ExtractsEveryFileOfAFolderExactly) {
    const Bytes folder = Sample(20000);
    // Three files; the middle one starts inside the first block of 8000 and
    // ends in the third. Two entries named alike: the first wins.
    const std::vector<Entry> entries = {
        {"first.txt", 0, 5000}, {"middle.txt", 5000, 12000}, {"last.txt", 17000, 3000}, {"first.txt", 17000, 3000}};
    CabinetArchiveReader reader(std::make_unique<MemoryStream>(Cabinet(folder, 8000, entries), false));
    EXPECT_EQ(reader.EntryNames(), (std::vector<std::string>{"first.txt", "middle.txt", "last.txt", "first.txt"}));
    std::vector<int32_t> progress;
    EXPECT_EQ(Extract(reader, "first.txt", &progress), Bytes(folder.begin(), folder.begin() + 5000));
    EXPECT_EQ(progress, (std::vector<int32_t>{0, 100, 100}));
    EXPECT_EQ(Extract(reader, "middle.txt"), Bytes(folder.begin() + 5000, folder.begin() + 17000));
    EXPECT_EQ(Extract(reader, "last.txt"), Bytes(folder.begin() + 17000, folder.end()));
    EXPECT_THROW(Extract(reader, "FIRST.TXT"), KeyNotFoundError);
}

TEST(CabinetArchiveReaderTest, RefusesOtherCabinetsAndBrokenEntries) {
    const Bytes folder = Sample(100);
    auto open = [](Bytes file) { return CabinetArchiveReader(std::make_unique<MemoryStream>(std::move(file), false)); };
    Bytes notCabinet = Cabinet(folder, 100, {{"a", 0, 100}});
    notCabinet[0] = 'X';
    EXPECT_THROW(open(notCabinet), InvalidDataError);
    EXPECT_THROW(open(Cabinet(folder, 100, {{"a", 0, 100}}, 4)), InvalidDataError);
    EXPECT_THROW(open(Cabinet(folder, 100, {{"a", 0, 100}}, 0, 3)), InvalidDataError);

    CabinetArchiveReader wrongFolder = open(Cabinet(folder, 100, {{"a", 0, 100, 2}}));
    EXPECT_THROW(Extract(wrongFolder, "a"), IndexOutOfRangeError);
    // A file the folder's blocks do not fully produce.
    CabinetArchiveReader tooLong = open(Cabinet(folder, 100, {{"a", 50, 100}}));
    EXPECT_THROW(Extract(tooLong, "a"), InvalidDataError);
    // Corrupt deflate data.
    // Corrupt deflate data: a block of the reserved type 3.
    Bytes corrupt = Cabinet(folder, 100, {{"a", 0, 100}});
    const auto signature = std::search(corrupt.begin(), corrupt.end(), std::begin("CK"), std::begin("CK") + 2);
    *(signature + 2) = 0x07;
    CabinetArchiveReader broken = open(corrupt);
    EXPECT_THROW(Extract(broken, "a"), InvalidDataError);
}

} // namespace CabinetArchiveReaderTests
} // namespace Veltor::Common
