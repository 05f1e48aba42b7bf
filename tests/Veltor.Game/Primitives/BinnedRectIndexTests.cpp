/*
 * Tests an index that files rectangles in a grid of square bins, so that point and box queries
 * look only at nearby items. A query first picks bins and then compares the stored bounds, which
 * is why several tests look into the bins directly as well as through queries. An item may sit in
 * several bins at once, and adding, updating and removing must keep those bins and the stored
 * bounds in step.
 */
#include "Veltor.Game/Primitives/BinnedRectIndex.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor {
namespace BinnedRectIndexTests {

// The forwarding reference accepts the temporary ranges that queries return. Items are kept in the
// order the walk yields them, so the comparisons also check order and duplicates.
template <class R>
std::vector<int> Collect(R&& range) {
    std::vector<int> out;
    for (int item : range) out.push_back(item);
    return out;
}

TEST(BinnedRectIndex, CutsThePlaneIntoBinsRoundingUp) {
    BinnedRectIndex<int> index(100, 50, 32);
    // 100 / 32 rounds up to 4 columns and 50 / 32 to 2 rows. Bins are addressed row first, and
    // edge bins keep their full size: bin (1, 2) reaches down to y = 64 although the plane ends at
    // 50.
    EXPECT_EQ(index.Columns(), 4);
    EXPECT_EQ(index.Rows(), 2);
    EXPECT_EQ(index.BinBounds(1, 2), IntRect(64, 32, 32, 32));
    EXPECT_THROW((BinnedRectIndex<int>(10, 10, 0)), DivideByZeroError);
    EXPECT_THROW((BinnedRectIndex<int>(-10, 10, 4)), ArgumentOutOfRangeError);
    EXPECT_THROW((void)index.BinAt(2, 0), IndexOutOfRangeError);
}

TEST(BinnedRectIndex, FilesAnItemInEveryBinItTouchesAndYieldsItOnce) {
    BinnedRectIndex<int> index(100, 50, 32);
    // The box spans 30 to 40 both ways and so crosses the bin border at 32 in each direction,
    // which puts it in four bins.
    index.Add(7, IntRect(30, 30, 10, 10));
    for (auto [r, c] : {std::pair{0, 0}, {0, 1}, {1, 0}, {1, 1}}) EXPECT_TRUE(index.BinAt(r, c).Contains(7));
    EXPECT_FALSE(index.BinAt(0, 2).Contains(7));
    EXPECT_EQ(Collect(index.InBox(IntRect(0, 0, 100, 50))), std::vector<int>{7});
    // Negative sizes count from the other corner.
    auto span = index.BinRange(IntRect(40, 40, -10, -10));
    // The rectangle covers 30 to 40, the same span as above. The upper ends are exclusive: rows 0
    // and 1 give RowTo 2.
    EXPECT_EQ(span.RowFrom, 0);
    EXPECT_EQ(span.RowTo, 2);
    EXPECT_EQ(span.ColumnFrom, 0);
    EXPECT_EQ(span.ColumnTo, 2);
}

TEST(BinnedRectIndex, PointQueriesAreHalfOpenAndClampToTheEdgeBins) {
    BinnedRectIndex<int> index(100, 50, 32);
    index.Add(1, IntRect(10, 10, 5, 5));
    index.Add(2, IntRect(-20, -20, 25, 25));
    // Reaches past the plane, to (120, 70). Only the choice of bin is clamped; the stored bounds
    // aren't cut, so the point (110, 60) below still hits it.
    index.Add(3, IntRect(90, 40, 30, 30));
    EXPECT_EQ(Collect(index.At({10, 10})), std::vector<int>{1});
    EXPECT_TRUE(Collect(index.At({15, 12})).empty());
    EXPECT_TRUE(Collect(index.At({12, 15})).empty());
    EXPECT_EQ(Collect(index.At({-5, -5})), std::vector<int>{2});  // looked up in bin (0, 0)
    EXPECT_EQ(Collect(index.At({110, 60})), std::vector<int>{3}); // in the last row and column
}

TEST(BinnedRectIndex, ChangesKeepTheBinsConsistentAndFailCleanly) {
    BinnedRectIndex<int> index(100, 50, 32);
    index.Add(1, IntRect(0, 0, 10, 10));
    index.Update(1, IntRect(70, 40, 10, 5));
    EXPECT_TRUE(Collect(index.At({5, 5})).empty());
    EXPECT_EQ(Collect(index.At({75, 42})), std::vector<int>{1});
    // Point queries also compare bounds, so an entry left behind in the old bin would go unnoticed
    // there. This looks at the bin itself.
    EXPECT_FALSE(index.BinAt(0, 0).Contains(1));

    EXPECT_THROW(index.Add(1, IntRect(0, 0, 5, 5)), ArgumentError);
    EXPECT_THROW(index.Add(2, IntRect(0, 0, 0, 5)), ArgumentError);
    EXPECT_THROW(index.Update(1, IntRect(0, 0, 5, 0)), ArgumentError);
    EXPECT_THROW(index.Update(9, IntRect(0, 0, 5, 5)), KeyNotFoundError);
    // The rejected calls left nothing behind: 2 was never filed, and 1 still has its earlier
    // bounds.
    EXPECT_FALSE(index.Contains(2));
    EXPECT_EQ(*index.Find(1), IntRect(70, 40, 10, 5));

    EXPECT_FALSE(index.Remove(9));
    EXPECT_TRUE(index.Remove(1));
    EXPECT_TRUE(Collect(index.InBox(IntRect(0, 0, 100, 50))).empty());
    EXPECT_EQ(index.Count(), 0u);
}

TEST(BinnedRectIndex, BoxQueriesAreStrictAndWalksFailWhenTheIndexChanges) {
    BinnedRectIndex<int> index(100, 50, 32);
    index.Add(1, IntRect(0, 0, 10, 10));
    index.Add(2, IntRect(10, 0, 10, 10));
    index.Add(3, IntRect(20, 20, 50, 20));
    EXPECT_EQ(Collect(index.InBox(IntRect(10, 0, 5, 5))), std::vector<int>{2}); // 1 only shares an edge
    EXPECT_EQ(Collect(index.InBox(IntRect(0, 0, 100, 50))), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Collect(index.Items()), (std::vector<int>{1, 2, 3}));

    auto walk = index.InBox(IntRect(0, 0, 100, 50));
    auto it = walk.begin();
    index.Add(4, IntRect(1, 1, 1, 1));
    // Any iterator taken before a change is void, so code that edits the index while querying has
    // to collect the items first.
    EXPECT_THROW(++it, InvalidOperationError);
}

TEST(BinnedRectIndex, UnderItsOtherNameValidatesAndMutatesTheCoveredBins) {
    SpatialBinIndex<int> index(100, 50, 32);
    EXPECT_EQ(index.Cols(), 4);
    // One unit past the border at x = 32 is enough to reach the second column, while a height of
    // exactly 32 stays within the first row.
    index.Add(1, IntRect(0, 0, 33, 32));
    EXPECT_TRUE(index.BinAt(0, 0).Contains(1));
    EXPECT_TRUE(index.BinAt(0, 1).Contains(1));
    EXPECT_FALSE(index.BinAt(1, 0).Contains(1));
    EXPECT_THROW(SpatialBinIndex<int>::ValidateBounds(2, IntRect(5, 5, 0, 10)), ArgumentError);
    // Only a zero extent is refused; a negative one counts from the opposite corner.
    EXPECT_NO_THROW(SpatialBinIndex<int>::ValidateBounds(2, IntRect(5, 5, -1, 10)));
    try {
        index.Add(2, IntRect(5, 5, 0, 10));
        FAIL();
    } catch (const ArgumentError& error) {
        // The message has to name the offending item, here 2.
        EXPECT_NE(std::string(error.what()).find(" of 2 "), std::string::npos) << error.what();
    }
    ASSERT_EQ(index.AllBounds().size(), 1u);
    EXPECT_EQ(*index.AllBounds().begin(), IntRect(0, 0, 33, 32));
    int touched = 0;
    // The callback runs once for each covered bin, the two checked above.
    index.MutateBins(1, IntRect(0, 0, 33, 32), [&](auto&, int, const IntRect&) { ++touched; });
    EXPECT_EQ(touched, 2);
    EXPECT_THROW(index.ItemsAt({1, 1}).Reset(), NotSupportedError);
    EXPECT_THROW(index.ItemsInBox(IntRect(0, 0, 5, 5)).Reset(), NotSupportedError);
    // (32, 31) is the last point inside, and is found through the second column's bin; x = 33 is
    // already the excluded edge.
    EXPECT_EQ(Collect(index.ItemsAt({32, 31})), std::vector<int>{1});
    EXPECT_TRUE(Collect(index.ItemsAt({33, 31})).empty());
}

} // namespace BinnedRectIndexTests
} // namespace Veltor
