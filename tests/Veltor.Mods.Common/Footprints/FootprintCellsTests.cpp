/*
 * Checks how a footprint's text pattern becomes cells and how those cells are listed, centred and
 * measured against. Load and NodeOf turn config text into a config or a node, and the enumeration
 * functions then place the pattern at an origin cell. Results are compared as ordered vectors, so
 * the order in which kinds of cell are listed is part of what is fixed here. The centre offset
 * also needs a started world.
 */
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Footprints/FootprintCells.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"

#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace FootprintCellsTests {

TextNode NodeOf(const std::string& text) {
    return TextNode(SharedText(), ParseTextString(text, SharedText("test"), true));
}

// Goes through the normal field loader, so a field left out of the text keeps its default.
FootprintComponentConfig Load(const std::string& text) {
    FootprintComponentConfig config;
    TypedObjectLoader::LoadFieldsFromTextNode(config, NodeOf(text));
    return config;
}

// Builds the expected cells on layer 0, in the order given. That order matters to the comparisons.
std::vector<PackedCell> Cells(std::initializer_list<std::pair<int, int>> xy) {
    std::vector<PackedCell> cells;
    for (auto [x, y] : xy) cells.emplace_back(x, y, 0);
    return cells;
}

TEST(FootprintCellsTests, DefaultPatternIsOneSolidCell) {
    FootprintComponentConfig config = Load("");
    ASSERT_EQ(config.Cells.Count(), 1u);
    EXPECT_EQ(config.Cells.Get(CellOffset(0, 0)), FootprintCellKind::Solid);
    EXPECT_EQ(EnumerateFootprintCells(config, PackedCell(4, 5)).ToVector(), Cells({{4, 5}}));
    EXPECT_TRUE(EnumerateUnoccupiedFootprintCells(config, PackedCell(4, 5)).ToVector().empty());
    EXPECT_TRUE(EnumerateMarkedFootprintCells(config, PackedCell(4, 5)).ToVector().empty());
}

TEST(FootprintCellsTests, PatternIsReadRowByRowAndEachKindEnumeratesInItsOrder) {
    // Row 0 is "x_x" and row 1 is "x=x". At origin (10, 10) the '=' lies at (11, 11) and is listed
    // before the solid cells. The '_' at (11, 10) appears only among the unoccupied cells, where
    // '=' appears as well.
    FootprintComponentConfig config = Load("CellPattern: x_x x=x\nPatternSize: 3,2\n");
    const PackedCell at(10, 10);
    EXPECT_EQ(EnumerateFootprintCells(config, at).ToVector(),
              Cells({{11, 11}, {10, 10}, {12, 10}, {10, 11}, {12, 11}}));
    EXPECT_EQ(EnumerateUnoccupiedFootprintCells(config, at).ToVector(), Cells({{11, 10}, {11, 11}}));
    EXPECT_EQ(EnumerateOccupiedFootprintCells(config, at).ToVector(), Cells({{10, 10}, {12, 10}, {10, 11}, {12, 11}}));

    FootprintComponentConfig line = Load("CellPattern: _x_\nPatternSize: 3,1\n");
    const PackedCell c(20, 3);
    // The two '_' cells come before the solid one, so the result is not in column order.
    EXPECT_EQ(EnumerateAllFootprintCells(line, c).ToVector(), Cells({{20, 3}, {22, 3}, {21, 3}}));
    EXPECT_EQ(EnumerateFootprintCells(line, c).ToVector(), Cells({{21, 3}}));

    // Walking a sequence again starts over; the layer of the origin is kept.
    FootprintCellSequence all = EnumerateAllFootprintCells(line, PackedCell(1, 1, 2));
    std::vector<PackedCell> first = all.ToVector();
    EXPECT_EQ(all.ToVector(), first);
    EXPECT_EQ(first.front().Layer(), 2);

    // Both cells take up a slot, but only the '+' counts as marked.
    FootprintComponentConfig marked = Load("CellPattern: +X\nPatternSize: 2,1\n");
    EXPECT_EQ(EnumerateMarkedFootprintCells(marked, PackedCell(0, 0)).ToVector(), Cells({{0, 0}}));
    EXPECT_EQ(OccupiedCellSlots(marked, PackedCell(0, 0)).Count(), 2u);
}

TEST(FootprintCellsTests, WhitespaceBetweenRowsIsDropped) {
    // Whitespace does not have to match the row length: the space here falls inside the single row
    // of two.
    EXPECT_EQ(Load("CellPattern: x x\nPatternSize: 2,1\n").Cells.Count(), 2u);
    EXPECT_EQ(EnumerateFootprintCells(Load("CellPattern: x x\nPatternSize: 2,1\n"), PackedCell(0, 0)).ToVector(),
              EnumerateFootprintCells(Load("CellPattern: xx\nPatternSize: 2,1\n"), PackedCell(0, 0)).ToVector());
}

TEST(FootprintCellsTests, BadPatternsAreContentErrorsNamingWhatIsWrong) {
    struct Case {
        const char* Text;
        std::vector<std::string> Named;
    };
    // The sides must be checked before their product. For -1 x -2 the product is 2, which equals
    // the length of "xx", so a comparison of lengths alone would accept it.
    const Case cases[] = {
        {"CellPattern: xx\nPatternSize: 3,1\n", {"xx", "3 x 1"}},
        {"CellPattern: xo\nPatternSize: 2,1\n", {"'o'"}},
        {"CellPattern: x\nPatternSize: 0,1\n", {"0 x 1"}},
        // 65536 x 65536 wraps to 0 in 32 bits; the sides are checked first.
        {"CellPattern: \nPatternSize: 65536,65536\n", {"65536 x 65536"}},
        {"CellPattern: xx\nPatternSize: -1,-2\n", {"-1 x -2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        try {
            FootprintComponentConfig::LoadFootprintCells(NodeOf(c.Text));
            // Reached only when loading did not throw; without it a pattern accepted by mistake
            // would pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            for (const std::string& n : c.Named)
                EXPECT_NE(std::string(e.what()).find(n), std::string::npos) << e.what();
        }
    }
}

TEST(FootprintCellsTests, CentreOffsetFollowsTheGridAndTheAdjustment) {
    Testing::RulesWorld rules;
    rules.Start();
    FootprintComponentConfig config = Load("CellPattern: xxxx\nPatternSize: 2,2\n");
    // A cell is 1024 wide, so one extra column and one extra row move the centre by half a cell,
    // 512, on both axes. A single cell adds nothing, which leaves just the adjustment in the next
    // check.
    EXPECT_EQ(FootprintCentreOffset(config, rules.World()), Int3Offset(512, 512, 0));
    FootprintComponentConfig single = Load("CentreAdjust: 1,2,3\n");
    EXPECT_EQ(FootprintCentreOffset(single, rules.World()), Int3Offset(1, 2, 3));
}

TEST(FootprintCellsTests, NearFootprintComparesColumnsAndRows) {
    const std::vector<PackedCell> footprint = Cells({{5, 5}, {6, 5}});
    // The layer is ignored: the footprint cells are on layer 0 and the tested cell on layer 3.
    EXPECT_TRUE(IsNearFootprint(footprint, PackedCell(6, 5, 3), 0));
    EXPECT_FALSE(IsNearFootprint(footprint, PackedCell(7, 5), 0));
    // From (6, 5), the cell (8, 7) is 2 columns and 2 rows away and still counts, as the two
    // distances are limited separately. At (8, 8) the rows differ by 3.
    EXPECT_TRUE(IsNearFootprint(footprint, PackedCell(8, 7), 2));
    EXPECT_FALSE(IsNearFootprint(footprint, PackedCell(8, 8), 2));
}

} // namespace FootprintCellsTests
} // namespace Veltor::Common
