/*
 * Checks that Array2D takes column before row, hands out writable cells and throws on indexes and
 * sizes outside its range.
 */
#include "Veltor.Game/Support/Collections/Array2D.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace Array2DTests {

TEST(Array2D, HoldsEveryCellAndChecksBounds) {
    Array2D<bool> flags(3, 2, false);
    bool& cell = flags(2, 1);
    cell = true;
    EXPECT_TRUE(flags(2, 1));
    // The neighbouring cell stays clear, so the write reached one cell only.
    EXPECT_FALSE(flags(1, 2 - 1));
    EXPECT_TRUE(flags.InBounds(2, 1));
    EXPECT_FALSE(flags.InBounds(3, 0));
    EXPECT_THROW(flags(3, 0), IndexOutOfRangeError);
    EXPECT_THROW(flags(0, 2), IndexOutOfRangeError);
    EXPECT_THROW(flags(-1, 0), IndexOutOfRangeError);
    EXPECT_THROW(Array2D<int>(-1, 1), ArgumentOutOfRangeError);
    EXPECT_THROW(Array2D<int>(1, -1), ArgumentOutOfRangeError);

    // A default-built array has no cells, so even (0, 0) is out of bounds.
    const Array2D<int> empty;
    EXPECT_EQ(empty.Width(), 0);
    EXPECT_THROW(empty(0, 0), IndexOutOfRangeError);
}

} // namespace Array2DTests
} // namespace Veltor
