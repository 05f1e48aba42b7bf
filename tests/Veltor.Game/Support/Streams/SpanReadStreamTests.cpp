/*
 * Checks a read-only stream over bytes that belong to someone else. Readers of the same buffer
 * share its bytes but not their positions, and a position may lie past the end, where reads find
 * nothing.
 */
#include "Veltor.Game/Support/Streams/SpanReadStream.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor {
namespace SpanReadStreamTests {

TEST(SpanReadStream, ReadersOfOneBufferKeepTheirOwnPositionOverTheSameBytes) {
    // Must outlive both readers, which point into it.
    const std::vector<uint8_t> bytes{1, 2, 3, 4, 5};
    SpanReadStream a(bytes);
    SpanReadStream b(bytes);
    uint8_t two[2];
    EXPECT_EQ(a.Read(two), 2);
    EXPECT_EQ(two[0], 1);
    EXPECT_EQ(b.ReadByte(), 1); // b is not moved by a
    EXPECT_EQ(a.Position(), 2);
    EXPECT_EQ(a.Remaining().data(), bytes.data() + 2); // a view, not a copy
    // 5 - 1 = 4, the index of the last byte.
    EXPECT_EQ(a.Seek(-1, SeekOrigin::End), 4);
    EXPECT_EQ(a.ReadByte(), 5);
    EXPECT_EQ(a.ReadByte(), -1);
    EXPECT_EQ(a.Read(two), 0);
}

TEST(SpanReadStream, PositionsPastTheEndReadNothingAndBeforeTheStartAreRefused) {
    const std::vector<uint8_t> bytes{7, 8};
    SpanReadStream s(bytes);
    s.SetPosition(10);
    EXPECT_EQ(s.Position(), 10);
    EXPECT_TRUE(s.Remaining().empty());
    EXPECT_EQ(s.ReadByte(), -1);
    // The helper turns the end of the stream, a plain -1 from ReadByte, into an error.
    EXPECT_THROW(ReadUInt8(s), EndOfStreamError);
    EXPECT_THROW(s.SetPosition(-1), ArgumentOutOfRangeError);
    // 10 - 11 = -1; a seek before the start raises a different error from SetPosition, and the
    // position stays at 10.
    EXPECT_THROW(s.Seek(-11, SeekOrigin::Current), InvalidOperationError);
    EXPECT_EQ(s.Position(), 10);
    EXPECT_FALSE(s.CanWrite());
    EXPECT_THROW(s.WriteByte(1), NotSupportedError);
}

} // namespace SpanReadStreamTests
} // namespace Veltor
