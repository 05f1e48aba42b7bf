/*
 * Checks the 4x4 integer matrix: equality looks at the elements in full, while the hash uses just
 * the diagonal, so unequal matrices may share a hash.
 */
#include "Veltor.Game/Primitives/Int4x4.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace Int4x4Tests {

TEST(Int4x4, EqualityHashAndText) {
    const Int4x4 a(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    Int4x4 b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(a[4], 5);
    b[1] = 99;
    EXPECT_NE(a, b);
    // Only the diagonal enters the hash.
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_EQ(a.GetHashCode(), 1 ^ 6 ^ 11 ^ 16);
    // Element 5 lies on the diagonal, so changing it does change the hash.
    b[5] = 0;
    EXPECT_NE(a.GetHashCode(), b.GetHashCode());

    // Semicolons separate the rows.
    EXPECT_EQ(a.ToString(), "[1, 2, 3, 4; 5, 6, 7, 8; 9, 10, 11, 12; 13, 14, 15, 16]");
    EXPECT_EQ(Int4x4(1048576, 0, 0, 0, 0, 1048576, 0, 0, 0, 0, 1048576, 0, 0, 0, 0, -1048576).ToString(),
              "[1048576, 0, 0, 0; 0, 1048576, 0, 0; 0, 0, 1048576, 0; 0, 0, 0, -1048576]");
}

} // namespace Int4x4Tests
} // namespace Veltor
