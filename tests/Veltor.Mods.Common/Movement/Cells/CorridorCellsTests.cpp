/*
 * Checks the walk over the cells near a line between two cells, and the choice of target cells
 * that a line command builds on it. The walk is compared with written-out lists, with a filtered
 * unclipped walk and with a separate computation in doubles. It goes by ascending column and then
 * row, whichever end is given first. The line command tests start from that order, since it
 * decides between cells equally far from the start, and then take away cells by refusal, occupancy
 * and exploration.
 */
#include "Veltor.Mods.Common/Movement/Cells/CorridorCells.h"
#include "Veltor.Mods.Common/Movement/LineCellCommand.h"
#include "Veltor.Mods.Common/Movement/LineCellSelection.h"

#include "Veltor.Game/Support/Errors.h"

#include "../GroundWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

namespace Veltor::Common {
namespace CorridorCellsTests {

using Testing::GroundWorld;

// The cells are copied out, so the result stays valid after a corridor made only for the call is
// gone, as the clip test relies on.
std::vector<PackedCell> Walk(CorridorCells& cells) {
    std::vector<PackedCell> out;
    for (PackedCell c : cells) out.push_back(c);
    return out;
}

std::vector<PackedCell> Cells(std::initializer_list<std::pair<int32_t, int32_t>> xy) {
    std::vector<PackedCell> out;
    for (auto [x, y] : xy) out.emplace_back(x, y, 0);
    return out;
}

TEST(CorridorCells, YieldsTheBandAroundTheLineColumnByColumn) {
    struct Case {
        const char* what;
        PackedCell a, b;
        int32_t width;
        std::vector<PackedCell> expected;
    };
    // The width is the greatest distance to either side of the line, in 1024ths of a cell, and a
    // cell exactly that far away is out. The walk also stays in the rectangle spanned by the two
    // ends: the row case yields one row, though its neighbours are only 1024 away with a width of
    // 1536. On the diagonal, (0,1) is about 724.08 away, so width 1024 takes it and 724 does not;
    // (0,2) is about 1448 away and needs 1536.
    const Case cases[] = {
        {"a single cell", PackedCell(3, 4), PackedCell(3, 4), 1536, Cells({{3, 4}})},
        {"no width", PackedCell(3, 4), PackedCell(3, 4), 0, {}},
        {"a row", PackedCell(5, 2), PackedCell(1, 2), 1536, Cells({{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}})},
        {"a column", PackedCell(2, 1), PackedCell(2, 3), 1, Cells({{2, 1}, {2, 2}, {2, 3}})},
        // 0.7071 cells from the diagonal for each step off it.
        {"a wide diagonal", PackedCell(0, 0), PackedCell(2, 2), 1536,
         Cells({{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}})},
        {"a narrow diagonal", PackedCell(2, 2), PackedCell(0, 0), 1024,
         Cells({{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 2}, {2, 1}, {2, 2}})},
        {"off the diagonal just beyond the width", PackedCell(0, 0), PackedCell(2, 2), 724,
         Cells({{0, 0}, {1, 1}, {2, 2}})},
        {"layers are dropped", PackedCell(1, 1, 2), PackedCell(1, 1, 2), 10, Cells({{1, 1}})},
    };
    for (const Case& c : cases) {
        auto corridor = CorridorCells::Create(c.a, c.b, c.width);
        EXPECT_EQ(Walk(*corridor), c.expected) << c.what;
    }
}

TEST(CorridorCells, AClipKeepsTheCellsInsideItInTheSameOrder) {
    const CorridorCells::Clip clip{PackedCell(0, 0), PackedCell(15, 15)};
    struct Case {
        PackedCell a, b;
    };
    // In turn: a line wholly inside the clip, one entering from far outside, one crossing with
    // both ends outside, and one that misses it, where both lists must be empty.
    const Case cases[] = {{PackedCell(10, 10), PackedCell(14, 10)},
                          {PackedCell(-300, -300), PackedCell(12, 12)},
                          {PackedCell(20, -5), PackedCell(-6, 30)},
                          {PackedCell(40, 40), PackedCell(60, 60)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a.ToString() + " to " + c.b.ToString());
        std::vector<PackedCell> inside;
        for (PackedCell cell : Walk(*CorridorCells::Create(c.a, c.b, 1536)))
            if (cell.X() >= 0 && cell.X() <= 15 && cell.Y() >= 0 && cell.Y() <= 15) inside.push_back(cell);
        EXPECT_EQ(Walk(*CorridorCells::Create(c.a, c.b, 1536, clip)), inside);
    }
    // Rows 9 and 11 lie outside the box of a row band.
    EXPECT_EQ(Walk(*CorridorCells::Create(PackedCell(10, 10), PackedCell(14, 10), 1536, clip)),
              Cells({{10, 10}, {11, 10}, {12, 10}, {13, 10}, {14, 10}}));
}

TEST(CorridorCells, EveryPassStartsFromTheParameters) {
    auto corridor = CorridorCells::Create(PackedCell(0, 0), PackedCell(3, 1), 1536);
    const std::vector<PackedCell> first = Walk(*corridor);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(Walk(*corridor), first);
    // Half a pass, then a whole one beside it.
    auto it = corridor->begin();
    // This iterator is left in mid-pass and stays alive while further passes run, so position must
    // belong to the pass and not to the shared corridor object.
    ++it;
    EXPECT_EQ(Walk(*corridor), first);
    std::vector<PackedCell> other;
    // Joining at once means the other thread has finished writing before its result is compared.
    std::thread([&] { other = Walk(*corridor); }).join();
    EXPECT_EQ(other, first);
    EXPECT_THROW(corridor->Reset(), NotSupportedError);
}

TEST(CorridorCells, MatchesTheBandInDoublePrecisionAwayFromItsEdge) {
    // Cells clearly inside or outside the band agree with a plain double
    // computation; only cells within rounding of the edge could differ.
    const PackedCell a(0, 0);
    for (const PackedCell b : {PackedCell(9, 4), PackedCell(4, 9), PackedCell(9, 0), PackedCell(7, 7)}) {
        auto corridor = CorridorCells::Create(a, b, 1536);
        const std::vector<PackedCell> got = Walk(*corridor);
        const double dx = b.X(), dy = b.Y(), length = std::sqrt(dx * dx + dy * dy);
        for (int32_t x = 0; x <= b.X(); ++x)
            for (int32_t y = 0; y <= b.Y(); ++y) {
                // This is the distance from the cell to the line through the origin and b, scaled
                // to 1024 per cell. For b (9,4), cell (3,2) gives |12 - 18| / 9.849, about 0.609
                // cells or 624, which is inside. No b equals the origin, so the length is never
                // zero.
                const double distance = std::fabs(dy * x - dx * y) / length * 1024.0;
                if (std::fabs(distance - 1536.0) < 0.01) continue;
                const bool in = std::find(got.begin(), got.end(), PackedCell(x, y)) != got.end();
                EXPECT_EQ(in, distance < 1536.0) << x << "," << y << " to " << b.X() << "," << b.Y();
            }
    }
}

class Line : public LineCellCommand {
public:
    PackedCell LineStartCell() const override { return start; }
    int32_t CorridorWidth() const override { return DefaultCorridorWidth; }
    bool CanTargetCell(const SimEntity&, PackedCell cell) const override { return cell != refused; }
    // The default refused cell (-1,-1) lies outside the corridors used here, so nothing is refused
    // until a test sets it.
    PackedCell start, refused = PackedCell(-1, -1);
};

TEST(LineCells, TakesUsableCellsNearestTheStartFirst) {
    GroundWorld w;
    SimEntity* unit = w.Unit(w.ally, PackedCell(1, 1));
    Line line;
    // Order goes by squared distance from the start: (2,4) and (3,3) both have 1, and (2,4) comes
    // first because its column is walked first.
    line.start = PackedCell(2, 3);
    // The corridor from (2,3) to (5,4): columns 2..5 of rows 3 and 4.
    EXPECT_EQ(AcceptedLineCells(line, *unit, PackedCell(5, 4)),
              Cells({{2, 3}, {2, 4}, {3, 3}, {3, 4}, {4, 3}, {4, 4}, {5, 3}, {5, 4}}));

    line.start = PackedCell(5, 4);
    // Distances 0, 1, 1, 2, 4, 5, 9, 10: ties keep the corridor order.
    EXPECT_EQ(AcceptedLineCells(line, *unit, PackedCell(2, 3)),
              Cells({{5, 4}, {4, 4}, {5, 3}, {4, 3}, {3, 4}, {3, 3}, {2, 4}, {2, 3}}));

    // Three of the eight cells drop out for different reasons: the command refuses (4,4), an enemy
    // unit stands on (5,3), and (3,4) can be entered but not stayed in. The other five keep their
    // earlier order.
    line.refused = PackedCell(4, 4);
    w.SetRock(PackedCell(3, 3));       // passable, so still taken
    w.Unit(w.enemy, PackedCell(5, 3)); // blocks entry at level 1
    CellOccupant gate;
    gate.PassableHere = true; // enterable, but no place to stay
    w.occupancy.Place(PackedCell(3, 4), gate);
    EXPECT_EQ(AcceptedLineCells(line, *unit, PackedCell(2, 3)), Cells({{5, 4}, {4, 3}, {3, 3}, {2, 4}, {2, 3}}));
}

TEST(LineCells, UnexploredCellsAndOtherPositioningTakeNothing) {
    GroundWorld w;
    // The unit belongs to the viewer here; the ally's unit in the preceding test got its cells
    // without any exploring.
    SimEntity* unit = w.Unit(w.viewer, PackedCell(1, 1));
    Line line;
    line.start = PackedCell(2, 2);
    EXPECT_TRUE(AcceptedLineCells(line, *unit, PackedCell(4, 2)).empty());
    w.visibility->ExploreAll();
    w.visibility->ResolveDirtyCells(*w.viewer->ParticipantEntity());
    // The line runs along one row, so the spanned rectangle holds just (2,2), (3,2) and (4,2).
    EXPECT_EQ(AcceptedLineCells(line, *unit, PackedCell(4, 2)).size(), 3u);

    // The qualified call is needed to reach the base world's version, which takes a position
    // instead of a cell. The map is explored by now, so an empty result can only come from the
    // unit itself.
    SimEntity* standing = w.RulesWorld::Unit(w.viewer, Int3Position(1536, 1536, 0));
    EXPECT_TRUE(AcceptedLineCells(line, *standing, PackedCell(4, 2)).empty());
}

} // namespace CorridorCellsTests
} // namespace Veltor::Common
