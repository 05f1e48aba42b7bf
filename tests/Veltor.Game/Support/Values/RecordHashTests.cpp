/*
 * Pins the exact 32-bit results of the record hash helpers, including how 64-bit fields fold and
 * how a step wraps on overflow.
 */
#include "Veltor.Game/Support/Values/RecordHash.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace RecordHashTests {

struct RecordA {};
struct RecordB {};

TEST(RecordHash, FoldsFieldsWithWrapAround) {
    EXPECT_EQ(RecordFieldHash(int32_t{-7}), -7);
    EXPECT_EQ(RecordFieldHash(int64_t{8589934592}), 2); // low word 0 XOR high word 2
    // Both words are all ones, so their XOR is 0.
    EXPECT_EQ(RecordFieldHash(int64_t{-1}), 0);
    EXPECT_EQ(RecordFieldHash(int64_t{0x0000000100000003}), 2);

    EXPECT_EQ(RecordHashStep(0, 5), 5);
    EXPECT_EQ(RecordHashStep(1, 0), -1521134295);
    // The expected value is computed unsigned, where overflow wraps by definition; the signed
    // product would be undefined.
    EXPECT_EQ(RecordHashStep(2, 1), static_cast<int32_t>(2u * static_cast<uint32_t>(-1521134295) + 1u));

    EXPECT_EQ(RecordTypeHash<RecordA>(), RecordTypeHash<RecordA>());
    EXPECT_NE(RecordTypeHash<RecordA>(), RecordTypeHash<RecordB>());
}

} // namespace RecordHashTests
} // namespace Veltor
