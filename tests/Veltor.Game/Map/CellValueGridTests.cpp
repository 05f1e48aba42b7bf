/*
 * Exercises CellValueGrid, a flat row-major array reached by packed cell, map coordinate or plain
 * index. Set stores a value and then tells the attached listeners, while SetAtIndex and
 * SetAtMapCoord write without telling. Clear, Fill and CopyValuesFrom refuse to run as long as a
 * listener is attached. Index checks look at the final entry index alone, whereas Contains and
 * TryGetValue test the coordinates, so the two can disagree about the same cell.
 */
#include "Veltor.Game/Map/CellValueGrid.h"

#include "Veltor.Game/Map/PlainCellGrid.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace Veltor {
namespace CellValueGridTests {

// An element type with a string member, so copying a grid of these has to copy each element
// properly and not just its bytes.
struct Record {
    std::string name;
    int64_t value = 0;
    friend bool operator==(const Record&, const Record&) = default;
};

TEST(CellValueGrid, MapsCellsOntoRowMajorStorage) {
    CellValueGrid<int32_t> rectangular(GridType::Rectangular, {4, 3});
    EXPECT_EQ(rectangular.CellCount(), 12);
    EXPECT_EQ(rectangular.Bounds(), IntRect(0, 0, 4, 3));
    // The index is V * width + U, here 1 * 4 + 2.
    EXPECT_EQ(rectangular.IndexOf(PackedCell(2, 1)), 6);
    EXPECT_EQ(rectangular.IndexOf(MapCoord(2, 1)), 6);

    CellValueGrid<int32_t> diamond(GridType::Diamond, {4, 8});
    EXPECT_EQ(PackedCell(3, 1).ToMapCoord(1), MapCoord(1, 4));
    // Map (1, 4) in a grid 4 wide is 4 * 4 + 1.
    EXPECT_EQ(diamond.IndexOf(PackedCell(3, 1)), 17);
    EXPECT_EQ(PackedCell(0, 3).ToMapCoord(1), MapCoord(-1, 3));
    // X < Y lies outside a diamond grid; IndexOf does not check.
    EXPECT_FALSE(diamond.Contains(PackedCell(2, 3)));
    int32_t value = 7;
    EXPECT_FALSE(diamond.TryGetValue(PackedCell(2, 3), value));
    // A failed lookup overwrites the output with the default value; the 7 is not kept.
    EXPECT_EQ(value, 0);
    // The cell maps to (0, 5), which is 5 * 4 + 0.
    EXPECT_EQ(diamond.IndexOf(PackedCell(2, 3)), 20);
    // Grid type 2 maps as a diamond but rejects nothing.
    CellValueGrid<int32_t> other(2, {4, 8});
    EXPECT_TRUE(other.Contains(PackedCell(2, 3)));
    EXPECT_TRUE(CellValueGrid<int32_t>(GridType::Rectangular, {4, 4}).Contains(PackedCell(1, 2)));
}

TEST(CellValueGrid, ChecksTheEntryIndexOnly) {
    CellValueGrid<int32_t> grid(GridType::Rectangular, {10, 2});
    grid.SetAtMapCoord({0, 1}, 42);
    EXPECT_EQ(grid[MapCoord(10, 0)], 42); // the next row's first entry
    EXPECT_EQ(grid[PackedCell(10, 0)], 42);
    int32_t value = 0;
    EXPECT_FALSE(grid.TryGetValue(PackedCell(10, 0), value));
    EXPECT_FALSE(grid.Contains(MapCoord(10, 0)));
    // 1 * 10 + 10 is 20, one past the last of the 20 entries, and (-1, 0) below gives -1. Only
    // such results are refused.
    EXPECT_THROW(grid[MapCoord(10, 1)], IndexOutOfRangeError);
    EXPECT_THROW(grid[MapCoord(-1, 0)], IndexOutOfRangeError);
    EXPECT_THROW(grid.Set(MapCoord(0, 2), 1), IndexOutOfRangeError);
    EXPECT_THROW(grid.SetAtIndex(20, 1), IndexOutOfRangeError);
    EXPECT_FALSE(CellValueGrid<int32_t>(GridType::Rectangular, {0, 3}).Contains(MapCoord(0, 0)));
    EXPECT_THROW(CellValueGrid<int32_t>(GridType::Rectangular, {-1, 3}), ArgumentOutOfRangeError);
    // 65536 * 65536 is 2^32, whose low 32 bits are all zero. A product taken in 32 bits would look
    // like an empty grid.
    EXPECT_THROW(CellValueGrid<int32_t>(GridType::Rectangular, {65536, 65536}), ArgumentOutOfRangeError);
}

TEST(CellValueGrid, TellsListenersAboutEverySingleCellWrite) {
    CellValueGrid<uint8_t> grid(GridType::Diamond, {4, 8});
    std::vector<PackedCell> told;
    EventHandlerId id = grid.AddCellChanged([&](PackedCell cell) { told.push_back(cell); });
    // Map (1, 3) is cell (3, 0), and listeners get the packed form whichever form the writer used.
    // The next write shows that a packed cell is passed on with its layer, though the layer plays
    // no part in storage.
    grid.Set(MapCoord(1, 3), 9);
    grid.Set(PackedCell(3, 0, 5), 9); // the same value again is still a write
    EXPECT_EQ(told, (std::vector<PackedCell>{PackedCell(3, 0), PackedCell(3, 0, 5)}));
    EXPECT_EQ(grid[MapCoord(1, 3)], 9);
    // Failed writes store and tell nothing; direct writes never tell.
    EXPECT_THROW(grid.Set(MapCoord(0, 8), 1), IndexOutOfRangeError);
    grid.SetAtIndex(0, 4);
    EXPECT_EQ(told.size(), 2u);

    EXPECT_THROW(grid.Clear(), InvalidOperationError);
    EXPECT_THROW(grid.Fill(1), InvalidOperationError);
    CellValueGrid<uint8_t> same(GridType::Diamond, {4, 8});
    // The source has the same size and type, so the listener alone is the reason for the refusal.
    EXPECT_THROW(grid.CopyValuesFrom(same), InvalidOperationError);
    EXPECT_EQ(grid[MapCoord(1, 3)], 9);

    // A second attachment of the same handler stays after one removal.
    EventHandlerId again = grid.AddCellChanged([&](PackedCell cell) { told.push_back(cell); });
    EXPECT_TRUE(grid.RemoveCellChanged(id));
    // An id works once. Removing it again returns false and leaves the other attachment in place.
    EXPECT_FALSE(grid.RemoveCellChanged(id));
    grid.Set(MapCoord(0, 0), 1);
    // Only the second attachment is left, so one write adds one entry, from 2 to 3.
    EXPECT_EQ(told.size(), 3u);
    EXPECT_TRUE(grid.RemoveCellChanged(again));
    // With the last listener gone, clearing is allowed again.
    grid.Clear();
    EXPECT_EQ(grid[MapCoord(1, 3)], 0);
    // Without listeners writes store untold, and the index is still checked.
    grid.Set(MapCoord(2, 2), 5);
    grid.Set(PackedCell(3, 0), 6);
    EXPECT_EQ(told.size(), 3u);
    EXPECT_EQ(grid[MapCoord(2, 2)], 5);
    EXPECT_EQ(grid[PackedCell(3, 0)], 6);
    EXPECT_THROW(grid.Set(MapCoord(0, 8), 1), IndexOutOfRangeError);
    EXPECT_THROW(grid.Set(PackedCell(100, 0), 1), IndexOutOfRangeError);
}

TEST(CellValueGrid, ListenersComeAndGoFromManyThreads) {
    CellValueGrid<int32_t> grid(GridType::Rectangular, {8, 8});
    {
        // jthread joins when it is destroyed, so closing this scope waits for the four threads
        // before the listeners are checked.
        std::vector<std::jthread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&grid] {
                // Each turn removes just the id it was handed. If two threads ever got the same id
                // or lost an update to the list, a listener could be left over at the end.
                for (int i = 0; i < 2000; ++i) grid.RemoveCellChanged(grid.AddCellChanged([](PackedCell) {}));
            });
    }
    EXPECT_FALSE(grid.HasListeners());
    int32_t told = 0;
    EventHandlerId id = grid.AddCellChanged([&](PackedCell) { ++told; });
    grid.Set(MapCoord(1, 1), 2);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(grid.RemoveCellChanged(id));
    grid.Set(MapCoord(1, 1), 3);
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(grid.HasListeners());
}

TEST(CellValueGrid, CopiesOnlyBetweenGridsOfTheSameSizeAndType) {
    CellValueGrid<Record> source(GridType::Rectangular, {2, 2});
    source.Set(MapCoord(1, 1), Record{"a", 1});
    CellValueGrid<Record> target(GridType::Rectangular, {2, 2});
    target.CopyValuesFrom(source);
    EXPECT_EQ(target[MapCoord(1, 1)], (Record{"a", 1}));
    CellValueGrid<Record> diamond(GridType::Diamond, {2, 2});
    // Both grids have four entries, but the same entry stands for different cells, so the type
    // must match as well as the size.
    EXPECT_THROW(diamond.CopyValuesFrom(source), ArgumentError);
    CellValueGrid<Record> wider(GridType::Rectangular, {3, 2});
    EXPECT_THROW(wider.CopyValuesFrom(source), ArgumentError);
    // The size is checked before anything is copied.
    EXPECT_EQ(wider[MapCoord(0, 0)], Record{});
}

TEST(CellValueGrid, ClampsIntoTheGrid) {
    CellValueGrid<bool> grid(GridType::Rectangular, {10, 8});
    EXPECT_EQ(grid.Clamp(MapCoord(-3, 12)), MapCoord(0, 7));
    EXPECT_EQ(grid.Clamp(MapCoord(4, 5)), MapCoord(4, 5));
    EXPECT_EQ(grid.Clamp(MapCoord(10, 0)), MapCoord(9, 0));
    EXPECT_EQ(grid.Clamp(PackedCell(15, -2, 3)), PackedCell(9, 0));
    // The upper limit is size minus one, -1 here, and it wins over the lower limit of 0. The
    // result is not a valid cell, so an empty grid needs a check by the caller.
    EXPECT_EQ(CellValueGrid<bool>(GridType::Rectangular, {0, 0}).Clamp(MapCoord(5, 5)), MapCoord(-1, -1));

    CellValueGrid<bool> diamond(GridType::Diamond, {4, 8});
    EXPECT_EQ(diamond.Clamp(PackedCell(4, 2, 1)), PackedCell(4, 2));
    EXPECT_EQ(PackedCell(2, 3).ToMapCoord(1), MapCoord(0, 5));
    // Map (0, 5) is inside the limits, but the way back from map to cell gives (3, 2), so clamping
    // can move a cell that was outside the diamond.
    EXPECT_EQ(diamond.Clamp(PackedCell(2, 3)), PackedCell(3, 2));
}

TEST(CellValueGrid, ResizedCopyKeepsTheOverlapAndFillsTheRest) {
    CellValueGrid<int16_t> grid(GridType::Rectangular, {3, 2});
    for (int16_t i = 0; i < 6; ++i) grid.SetAtIndex(i, static_cast<int16_t>(i + 1));
    std::vector<PackedCell> told;
    grid.AddCellChanged([&](PackedCell cell) { told.push_back(cell); });

    auto taller = grid.ResizedCopy({2, 4}, -1);
    // The copy goes row by row, not by index: the 4 moves from entry 3 to entry 2 because the new
    // rows are 2 wide. Rows 2 and 3 are new and hold the fill value.
    EXPECT_EQ(std::vector<int16_t>(taller->begin(), taller->end()), (std::vector<int16_t>{1, 2, 4, 5, -1, -1, -1, -1}));
    // The listener stays with the old grid, and making the copy does not call it.
    EXPECT_FALSE(taller->HasListeners());
    EXPECT_EQ(taller->GridTypeValue(), 0);
    auto wider = grid.ResizedCopy({4, 1}, 9);
    EXPECT_EQ(std::vector<int16_t>(wider->begin(), wider->end()), (std::vector<int16_t>{1, 2, 3, 9}));
    EXPECT_EQ(std::vector<int16_t>(grid.begin(), grid.end()), (std::vector<int16_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(told.empty());
}

TEST(CellValueGrid, DirectAccessSearchesAndConvertsIndexes) {
    CellValueGrid<int32_t> grid(GridType::Rectangular, {5, 3});
    EXPECT_EQ(grid.MapCoordOf(12), MapCoord(2, 2));
    // Division and remainder truncate toward zero, so -3 gives U = -3 and V = 0. Indexes outside
    // the grid are converted, not refused.
    EXPECT_EQ(grid.MapCoordOf(-3), MapCoord(-3, 0));
    EXPECT_EQ(grid.IndexOf(MapCoord(2, 2)), 12);
    // U = 5 is one past the row, so this writes entry 5, which is also map (0, 1).
    grid.SetAtMapCoord({5, 0}, 8);
    EXPECT_EQ(grid.GetAtIndex(5), 8);
    EXPECT_EQ(grid.GetAtMapCoord({0, 1}), 8);
    EXPECT_EQ(grid.FindValue(8, 0), 5);
    EXPECT_EQ(grid.FindValue(8, 6), -1);
    // Starting at the entry count, 15, is allowed and finds nothing; 16 is refused.
    EXPECT_EQ(grid.FindValue(0, grid.CellCount()), -1);
    EXPECT_THROW(grid.FindValue(0, 16), ArgumentOutOfRangeError);
    // The width is the divisor, so a grid without columns cannot convert an index.
    EXPECT_THROW(CellValueGrid<int32_t>(GridType::Rectangular, {0, 3}).MapCoordOf(1), DivideByZeroError);

    PlainCellGrid<uint8_t> plain(GridType::Diamond, {2, 2});
    plain.SetAtMapCoord({1, 1}, 3);
    plain.Fill(4);
    plain.SetAtMapCoord({0, 1}, 5);
    // Fill replaced the 3, and map (0, 1) is entry 1 * 2 + 0, the third one.
    EXPECT_EQ(std::vector<uint8_t>(plain.begin(), plain.end()), (std::vector<uint8_t>{4, 4, 5, 4}));
    EXPECT_TRUE(plain.Contains(MapCoord(1, 1)));
    EXPECT_EQ(plain.FindValue(5, 0), 2);
}

} // namespace CellValueGridTests
} // namespace Veltor
