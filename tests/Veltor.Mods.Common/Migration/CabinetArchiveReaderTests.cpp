/*
 * Builds small cabinet files in memory and checks that the reader lists and extracts their entries
 * exactly, and that it refuses damaged ones with the right error. Sample() makes the folder
 * contents, Cabinet() packs them into blocks with a list of entries, and Extract() returns one
 * entry's bytes for comparison with the matching slice of the folder.
 */
#include "Veltor.Mods.Common/Migration/CabinetArchiveReader.h"

#include "CabinetTestWriter.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace CabinetArchiveReaderTests {

using Bytes = std::vector<uint8_t>;

using Testing::Cabinet;
using Testing::CabinetEntry;

// The fixed seed gives the same bytes on every run, with the multiplication wrapping at 32 bits.
// The first step gives 3310558080, whose top byte 197 leaves 15 modulo 26, so the data starts with
// 'p'. Copying needs more than 100 bytes, which keeps the index 90 back in range. A copy adds 12
// bytes and can overshoot the size, hence the final resize.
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

// Progress is recorded only if the caller passes a vector; otherwise the callback drops the
// values.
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
    const std::vector<CabinetEntry> entries = {
        {"first.txt", 0, 5000}, {"middle.txt", 5000, 12000}, {"last.txt", 17000, 3000}, {"first.txt", 17000, 3000}};
    CabinetArchiveReader reader(std::make_unique<MemoryStream>(Cabinet(folder, 8000, entries), false));
    EXPECT_EQ(reader.EntryNames(), (std::vector<std::string>{"first.txt", "middle.txt", "last.txt", "first.txt"}));
    std::vector<int32_t> progress;
    // Getting 5000 bytes shows that the first of the two like-named entries was used, as the other
    // has 3000. The same reader serves the later calls, so one extraction must not disturb the
    // next.
    EXPECT_EQ(Extract(reader, "first.txt", &progress), Bytes(folder.begin(), folder.begin() + 5000));
    EXPECT_EQ(progress, (std::vector<int32_t>{0, 100, 100}));
    EXPECT_EQ(Extract(reader, "middle.txt"), Bytes(folder.begin() + 5000, folder.begin() + 17000));
    EXPECT_EQ(Extract(reader, "last.txt"), Bytes(folder.begin() + 17000, folder.end()));
    // Names are matched with their case.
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

    // Unlike the files above, this one opens: the folder index of an entry is checked only on
    // extraction.
    CabinetArchiveReader wrongFolder = open(Cabinet(folder, 100, {{"a", 0, 100, 2}}));
    EXPECT_THROW(Extract(wrongFolder, "a"), IndexOutOfRangeError);
    // A file the folder's blocks do not fully produce.
    CabinetArchiveReader tooLong = open(Cabinet(folder, 100, {{"a", 50, 100}}));
    // The entry claims bytes 50 to 150 of a folder that holds 100.
    EXPECT_THROW(Extract(tooLong, "a"), InvalidDataError);
    // Corrupt deflate data.
    // Corrupt deflate data: a block of the reserved type 3.
    Bytes corrupt = Cabinet(folder, 100, {{"a", 0, 100}});
    const auto signature = std::search(corrupt.begin(), corrupt.end(), std::begin("CK"), std::begin("CK") + 2);
    *(signature + 2) = 0x07;
    // 0x07 is 111 in binary: the lowest bit marks the last deflate block and the next two give its
    // type, 3. Opening does not decompress, so the error appears on extraction.
    CabinetArchiveReader broken = open(corrupt);
    EXPECT_THROW(Extract(broken, "a"), InvalidDataError);
}

} // namespace CabinetArchiveReaderTests
} // namespace Veltor::Common
