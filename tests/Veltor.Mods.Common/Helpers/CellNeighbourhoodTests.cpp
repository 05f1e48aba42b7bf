/*
 * Pins down the order and wrapping of a cell's neighbours and the number of random draws behind
 * the lazy sequences. The draw counts are checked as closely as the values, because each draw
 * moves the shared generator on and so changes what later users of it get. The set lookup at the
 * end is checked for when it touches its set.
 */
#include "Veltor.Mods.Common/Helpers/CellNeighbourhood.h"
#include "Veltor.Mods.Common/Helpers/SequenceHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

namespace Veltor::Common {
namespace CellNeighbourhoodTests {

std::vector<PackedCell> Cells(const CellNeighbourhood& n) { return {n.begin(), n.end()}; }

TEST(CellNeighbourhoodTest, TheCellComesFirstThenOrthogonalThenDiagonalOnLayerZero) {
    PackedCell cell(5, 7, 3);
    EXPECT_EQ(Cells(CellAndNeighbours(cell, false)), (std::vector<PackedCell>{cell, {4, 7}, {6, 7}, {5, 6}, {5, 8}}));
    EXPECT_EQ(Cells(CellAndNeighboursOf(cell, true)),
              (std::vector<PackedCell>{cell, {4, 7}, {6, 7}, {5, 6}, {5, 8}, {4, 6}, {6, 6}, {4, 8}, {6, 8}}));
}

TEST(CellNeighbourhoodTest, NeighboursWrapInsideTheTwelveBitFields) {
    // Both coordinates sit at an end of the signed range -2048 to 2047, so X + 1 gives -2048 and Y
    // - 1 gives 2047. Index 2 is the right neighbour and index 3 the one with the lower Y.
    std::vector<PackedCell> cells = Cells(CellAndNeighbours(PackedCell(2047, -2048), false));
    EXPECT_EQ(cells[2], PackedCell(-2048, -2048));
    EXPECT_EQ(cells[3], PackedCell(2047, 2047));
    // X 0 steps back to the field's top value, 0xFFF.
    std::vector<PackedCell> atZero = Cells(CellAndNeighbours(PackedCell(0, 5), true));
    EXPECT_EQ(atZero[1], PackedCell(-1, 5));
    // X occupies the top twelve bits, so the unsigned shift by 20 leaves X alone; -1 reads as
    // 0xFFF.
    EXPECT_EQ(static_cast<uint32_t>(atZero[1].Bits()) >> 20, 0xFFFu);
}

TEST(SequenceHelpersTest, RandomWalkAlwaysMovesAndDrawsInPairs) {
    MtRandom random(3);
    PackedCell previous(0, 0, 2);
    int steps = 0;
    for (PackedCell cell : RandomWalk(previous, random)) {
        CellOffset d = cell - previous;
        EXPECT_TRUE(d.X != 0 || d.Y != 0);
        EXPECT_LE(std::abs(d.X), 1);
        EXPECT_LE(std::abs(d.Y), 1);
        EXPECT_EQ(cell.Layer(), 2);
        previous = cell;
        if (++steps == 200) break;
    }
    // Two draws a step make 400 for 200 steps. The bound is a minimum and the parity is checked
    // apart, which leaves room for pairs that gave no move and were drawn again.
    EXPECT_GE(random.TotalCount(), 400);
    EXPECT_EQ(random.TotalCount() % 2, 0);
}

TEST(SequenceHelpersTest, ShuffleDrawsOnceFewerThanItYields) {
    MtRandom random(9);
    std::vector<int> one;
    for (int v : ShuffleSequence(std::vector<int>{42}, random)) one.push_back(v);
    EXPECT_EQ(one, std::vector<int>{42});
    EXPECT_EQ(random.TotalCount(), 0);

    std::vector<int> two;
    for (int v : ShuffleSequence(std::vector<int>{1, 2}, random)) two.push_back(v);
    EXPECT_EQ(random.TotalCount(), 1);
    EXPECT_TRUE(two == (std::vector<int>{1, 2}) || two == (std::vector<int>{2, 1}));

    std::vector<int> source = {1, 2, 3, 4, 5, 6, 7};
    std::vector<int> shuffled;
    for (int v : ShuffleSequence(source, random)) shuffled.push_back(v);
    // One draw from the pair above plus six for seven elements.
    EXPECT_EQ(random.TotalCount(), 7);
    std::vector<int> sorted = shuffled;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, source);

    // Stopping early draws only for what was taken.
    MtRandom early(9);
    for (int v : ShuffleSequence(source, early)) {
        (void)v;
        break;
    }
    EXPECT_EQ(early.TotalCount(), 1);
    int yielded = 0;
    for (int v : ShuffleSequence(std::vector<int>{}, early)) {
        (void)v;
        ++yielded;
    }
    EXPECT_EQ(yielded, 0);
    EXPECT_EQ(early.TotalCount(), 1);
}

TEST(SequenceHelpersTest, AnyElementInSetStopsAtTheFirstHit) {
    std::set<int> set = {3, 9};
    const std::set<int>* none = nullptr;
    EXPECT_FALSE(AnyElementInSet(none, std::span<const int>()));
    EXPECT_TRUE(AnyElementInSet(&set, std::span<const int>(std::vector<int>{1, 9})));
    EXPECT_FALSE(AnyElementInSet(&set, std::span<const int>(std::vector<int>{1, 2})));
    // The null set matters only once there is an element to look up; the empty span above gave
    // false with the same pointer.
    EXPECT_THROW(AnyElementInSet(none, std::span<const int>(std::vector<int>{1})), NullReferenceError);
}

} // namespace CellNeighbourhoodTests
} // namespace Veltor::Common
