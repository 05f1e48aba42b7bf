/*
 * Pins down how the two zip records behave as values: the With methods return changed copies,
 * equality takes in each field, and equal records hash alike.
 */
#include "Veltor.Game/Content/Zip/ZipEntryInfo.h"

#include "Veltor.Game/Content/Zip/ZipDirectoryEntry.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace Veltor {
namespace ZipEntryInfoTests {

TEST(ZipEntryInfo, EqualityAndHashFollowEveryField) {
    std::string name = "maps/a.map";
    ZipEntryInfo a(name, 30, 10, 20, 8);
    // Builds the same name as a separate string, so equality and hash must follow the characters
    // and not their storage.
    ZipEntryInfo b(std::string("maps/") + "a.map", 30, 10, 20, 8);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.Hash(), b.Hash());

    // Each copy changes a single field, so one left out of the comparison would show. The first
    // differs only in the case of a letter.
    for (const ZipEntryInfo& other : {a.WithName("Maps/a.map"), a.WithDataOffset(31), a.WithCompressedSize(11),
                                      a.WithUncompressedSize(21), a.WithCompressionMethod(0)}) {
        EXPECT_NE(a, other) << other.ToString();
    }
    std::unordered_set<ZipEntryInfo> set{a, b, a.WithCompressionMethod(0)};
    EXPECT_EQ(set.size(), 2u);
}

TEST(ZipEntryInfo, CopiesDeconstructionAndText) {
    ZipEntryInfo a("x", 1, 2, 3, 65535);
    ZipEntryInfo b = a.WithName("y");
    EXPECT_EQ(a.Name(), "x");
    EXPECT_EQ(b.Name(), "y");
    EXPECT_EQ(b.CompressionMethod(), 65535);

    std::string name;
    int64_t offset = 0, compressed = 0, uncompressed = 0;
    uint16_t method = 0;
    b.Deconstruct(name, offset, compressed, uncompressed, method);
    EXPECT_EQ(name, "y");
    EXPECT_EQ(offset + compressed + uncompressed, 6);
    EXPECT_EQ(method, 65535);

    EXPECT_EQ(a.ToString(), "ZipEntryInfo { Name = x, DataOffset = 1, CompressedSize = 2, UncompressedSize = 3, "
                            "CompressionMethod = 65535 }");
    // The method enters the hash as an unsigned value, like the other fields
    // through the record fold: only the last step differs.
    EXPECT_EQ(static_cast<uint32_t>(a.Hash()) - static_cast<uint32_t>(a.WithCompressionMethod(0).Hash()), 65535u);
}

TEST(ZipDirectoryEntry, RecordOverEntryAndChecksum) {
    ZipDirectoryEntry a(ZipEntryInfo("x", 1, 2, 3, 8), 0xDEADBEEF);
    EXPECT_EQ(a, ZipDirectoryEntry(ZipEntryInfo("x", 1, 2, 3, 8), 0xDEADBEEF));
    EXPECT_EQ(a.Hash(), ZipDirectoryEntry(ZipEntryInfo("x", 1, 2, 3, 8), 0xDEADBEEF).Hash());
    EXPECT_NE(a, a.WithCrc32(0));
    EXPECT_NE(a, a.WithEntry(a.Entry().WithName("X")));
    EXPECT_EQ(ZipEntryTableKey(a), "x");
    // 0xDEADBEEF exceeds the largest signed 32-bit value, so the text shows that the checksum
    // prints unsigned.
    EXPECT_EQ(a.ToString(), "ZipDirectoryEntry { Entry = " + a.Entry().ToString() + ", Crc32 = 3735928559 }");
}

} // namespace ZipEntryInfoTests
} // namespace Veltor
