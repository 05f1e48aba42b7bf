/*
 * Checks a read-only stream that presents two streams as one, mapping a combined position onto the
 * part it falls into. The combined stream uses the parts it is given without owning them, so the
 * tests watch the parts' own positions and open state from outside. Its reads may stop at the seam
 * between the parts, and its length is fixed at the start.
 */
#include "Veltor.Game/Support/Streams/ConcatenatedReadStream.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor {
namespace ConcatenatedReadStreamTests {

// Parts of 3 and 5 bytes.
struct Pair {
    MemoryStream first{{1, 2, 3}};
    MemoryStream second{{4, 5, 6, 7, 8}};
    // Must stay the last member: members are built in order of declaration, and this one is given
    // the other two.
    ConcatenatedReadStream both{first, second};
};

// One Read call, with the result cut to the count returned, so a short read shows as a shorter
// vector.
std::vector<uint8_t> ReadCount(Stream& s, std::size_t n) {
    std::vector<uint8_t> out(n);
    out.resize(static_cast<std::size_t>(s.Read(out)));
    return out;
}

TEST(ConcatenatedReadStream, ReadsTheFirstPartThenTheSecond) {
    Pair p;
    EXPECT_EQ(p.both.Length(), 8);
    EXPECT_EQ(ReadCount(p.both, 8), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(p.both.Position(), 8);
    EXPECT_EQ(ReadCount(p.both, 4), std::vector<uint8_t>{});
}

TEST(ConcatenatedReadStream, AReadAcrossThePartsContinuesOnlyWhenTheFirstIsShorterThanTheRequest) {
    Pair p;
    p.both.SetPosition(1);
    EXPECT_EQ(ReadCount(p.both, 4), (std::vector<uint8_t>{2, 3, 4, 5}));
    EXPECT_EQ(p.both.Position(), 5);

    Pair q;
    q.both.SetPosition(1);
    // The first part is 3 bytes long, not shorter than this request of 3, so the read ends at the
    // seam with 2 bytes. A caller that needs all of them must read again.
    EXPECT_EQ(ReadCount(q.both, 3), (std::vector<uint8_t>{2, 3}));
    EXPECT_EQ(ReadCount(q.both, 3), (std::vector<uint8_t>{4, 5, 6}));
    EXPECT_EQ(q.both.Position(), 6);

    uint8_t array[6] = {};
    EXPECT_EQ(q.both.Read(array, 4, 2), 2);
    EXPECT_EQ(array[4], 7);
    // 5 + 2 = 7 would pass the end of the 6-byte array.
    EXPECT_THROW(q.both.Read(array, 5, 2), ArgumentOutOfRangeError);
    EXPECT_EQ(q.both.Read(std::span<uint8_t>(), 0, 0), 0);
}

TEST(ConcatenatedReadStream, SeeksOnlyThePartThePositionFallsInto) {
    Pair p;
    EXPECT_EQ(p.both.Seek(-2, SeekOrigin::End), 6);
    // Combined position 6 less the 3 bytes of the first part; the first part itself is not moved.
    EXPECT_EQ(p.second.Position(), 3);
    EXPECT_EQ(p.first.Position(), 0);
    EXPECT_EQ(p.both.ReadByte(), 7);

    p.both.SetPosition(2);
    EXPECT_EQ(p.first.Position(), 2);
    EXPECT_EQ(p.both.Seek(1, SeekOrigin::Current), 3);
    EXPECT_EQ(p.second.Position(), 0);
    // An unknown origin is no error here: the position stays at 3 and is returned.
    EXPECT_EQ(p.both.Seek(5, static_cast<SeekOrigin>(7)), 3);

    // A seek the part refuses leaves the combined position alone.
    EXPECT_THROW(p.both.Seek(-1, SeekOrigin::Begin), InvalidOperationError);
    EXPECT_EQ(p.both.Position(), 3);
}

TEST(ConcatenatedReadStream, ReadByteAdvancesEvenAtTheEnd) {
    Pair p;
    p.both.SetPosition(2);
    EXPECT_EQ(p.both.ReadByte(), 3);
    EXPECT_EQ(p.both.ReadByte(), 4);
    p.both.SetPosition(8);
    EXPECT_EQ(p.both.ReadByte(), -1);
    // The position goes up although no byte was read.
    EXPECT_EQ(p.both.Position(), 9);
}

TEST(ConcatenatedReadStream, IsReadOnlyAndLeavesItsPartsOpen) {
    Pair p;
    EXPECT_TRUE(p.first.CanWrite() && p.second.CanWrite());
    EXPECT_FALSE(p.both.CanWrite());
    EXPECT_TRUE(p.both.CanRead());
    EXPECT_TRUE(p.both.CanSeek());
    EXPECT_THROW(p.both.WriteByte(1), NotSupportedError);
    EXPECT_THROW(p.both.Write(std::vector<uint8_t>{1}), NotSupportedError);
    EXPECT_THROW(p.both.SetLength(1), NotSupportedError);
    p.both.Close();
    EXPECT_TRUE(p.first.CanRead());

    // The total length is taken once.
    MemoryStream longer({9, 9, 9, 9});
    p.both.SetFirst(longer);
    EXPECT_EQ(&p.both.First(), &longer);
    // Still 3 + 5, although the new first part has 4 bytes.
    EXPECT_EQ(p.both.Length(), 8);
    p.second.Close();
    EXPECT_FALSE(p.both.CanRead());
}

} // namespace ConcatenatedReadStreamTests
} // namespace Veltor
