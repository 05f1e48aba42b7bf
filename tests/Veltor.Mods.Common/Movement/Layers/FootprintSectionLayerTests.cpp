/*
 * Checks the layer whose areas are drawn as character footprints, from reading the characters up
 * to the terrain, height and passage costs of the finished layer. The first tests use a section
 * config alone, without a world. The others build a world from rules text and call LoadComplete,
 * which applies the sections to the layer. In a footprint '_' marks a plain layer cell and 'o' a
 * layer cell that is also an entrance, and only entrances connect the layer with the ground.
 */
#include "Veltor.Mods.Common/Movement/Layers/FootprintSectionLayer.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/Layers/AreaTemplateConfig.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"

#include "../LayerWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace FootprintSectionLayerTests {

using Testing::LayerWorld;

// These follow the order of the terrain types in LayerWorld, where Clear is 0 and Rock is 1.
constexpr uint8_t ImpassableIndex = 2, BridgeIndex = 3, DeckIndex = 5;

// Reads the generator to its end and keeps the order, which the expected lists below depend on.
std::vector<PackedCell> Collect(Generator<PackedCell> cells) {
    std::vector<PackedCell> all;
    for (PackedCell cell : cells) all.push_back(cell);
    return all;
}

// Characters are assigned to cells from left to right and row by row, starting at the origin, with
// blanks and line breaks skipped. For "o_\n _o" at (5, 7) this gives entrances at (5, 7) and (6,
// 8). The layer cells list every '_' first and every 'o' after them, which is why (6, 7) comes
// before (5, 7) there.
TEST(AreaTemplateConfig, FootprintCharactersMarkCellsRowByRowAndBlanksTakeNoPosition) {
    struct Case {
        const char* footprint;
        Int2Pair size;
        std::vector<PackedCell> layer, entries;
    };
    const Case cases[] = {
        {"_o", {2, 1}, {PackedCell(5, 7), PackedCell(6, 7)}, {PackedCell(6, 7)}},
        {"_ _", {2, 1}, {PackedCell(5, 7), PackedCell(6, 7)}, {}},
        {"o_\n _o",
         {2, 2},
         {PackedCell(6, 7), PackedCell(5, 8), PackedCell(5, 7), PackedCell(6, 8)},
         {PackedCell(5, 7), PackedCell(6, 8)}},
        // Characters beyond the rectangle are not read; others are no cell.
        {"x_o_", {2, 1}, {PackedCell(6, 7)}, {}},
    };
    for (const Case& c : cases) {
        AreaTemplateConfig section;
        section.Footprint = c.footprint;
        section.Dimensions = c.size;
        section.Origin = PackedCell(5, 7);
        // Surplus or unknown characters are accepted. Only a footprint with too few characters for
        // its rectangle is an error.
        EXPECT_NO_THROW(section.CheckFootprint("world")) << c.footprint;
        EXPECT_EQ(Collect(AreaTemplateConfig::LayerCells(section)), c.layer) << c.footprint;
        EXPECT_EQ(Collect(AreaTemplateConfig::EntryCells(section)), c.entries) << c.footprint;
    }
}

// Blank and line break do not count, so "_ o\n_" has three characters for a 2x2 rectangle.
TEST(AreaTemplateConfig, AShortFootprintIsRefusedNamingTheSection) {
    AreaTemplateConfig section;
    section.InstanceName = "hall";
    section.Footprint = "_ o\n_";
    section.Dimensions = {2, 2};
    // The exception is caught by hand because the message has to be examined: it must contain the
    // instance name in quotes.
    try {
        section.CheckFootprint("world");
        FAIL() << "a footprint of 3 characters for 4 cells loaded";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("'hall'"), std::string::npos) << e.what();
    }
    // Reading the cells makes the same check without a prior CheckFootprint. Collect drains the
    // generator, so the throw is seen whether it comes at the call or at the first cell.
    EXPECT_THROW((void)Collect(AreaTemplateConfig::LayerCells(section)), ContentError);
    // The area is -1 * 3 = -3, which a mere comparison with the number of characters would let
    // through.
    section.Dimensions = {-1, 3};
    EXPECT_THROW(section.CheckFootprint("world"), ContentError);
    // Cells past X 2047 would wrap around onto cells of the map.
    section.Footprint = "oooo";
    section.Dimensions = {4, 1};
    // Four cells from 2045 end at X 2048, one too far. From 2044 they end at 2047, the last column
    // allowed.
    section.Origin = PackedCell(2045, 0);
    EXPECT_THROW(section.CheckFootprint("world"), ContentError);
    section.Origin = PackedCell(2044, 0);
    EXPECT_NO_THROW(section.CheckFootprint("world"));
}

// The hall covers (5, 7) and (6, 7) with an entrance only at the second, and the loft is a single
// entrance cell. Unlike the cells inside an elevated span, all section cells have their own
// terrain as soon as loading is complete.
TEST(FootprintSectionLayer, SectionsGiveTheirCellsTerrainAndHeightAndOpenAtTheirEntrances) {
    LayerWorld w("    FootprintSectionLayer:\n"
                 "    TerrainMovementRules@wheeled:\n"
                 "        Name: wheeled\n"
                 "        TerrainSpeeds:\n"
                 "            Clear: 80\n"
                 "    AreaTemplate@hall:\n"
                 "        Footprint: _o\n"
                 "        TerrainType: Deck\n"
                 "        Origin: 5,7\n"
                 "        Height: 3\n"
                 "        Dimensions: 2,1\n"
                 "    AreaTemplate@loft:\n"
                 "        Footprint: o\n"
                 "        TerrainType: Bridge\n"
                 "        Origin: 9,9\n"
                 "        Height: 1\n"
                 "        Dimensions: 1,1\n");
    w.world->LoadComplete();
    auto& layer = w.Get<FootprintSectionLayer>();
    const TerrainMovementRulesConfig& wheeled = w.Get<TerrainMovementRules>().Config();
    EXPECT_TRUE(layer.Enabled());
    EXPECT_EQ(layer.LayerByte(), 1);
    EXPECT_FALSE(layer.InteractsWithGround());
    EXPECT_TRUE(layer.ReturnsToGroundWhenIdle());
    // Each entrance is listed as its ground cell and then its cell on layer 1, in the order of the
    // sections.
    EXPECT_EQ(layer.TransitionCells(), (std::vector<PackedCell>{PackedCell(6, 7, 0), PackedCell(6, 7, 1),
                                                                PackedCell(9, 9, 0), PackedCell(9, 9, 1)}));

    struct Expect {
        PackedCell cell;
        uint8_t terrain;
        int32_t z; // -1: no section
        bool entrance;
    };
    // The Z values are 512 for each step of height: 3 gives 1536 and 1 gives 512. The last two
    // cells belong to no section, one right beside the hall and one far from both.
    const Expect expected[] = {
        {PackedCell(5, 7, 1), DeckIndex, 1536, false},     {PackedCell(6, 7, 1), DeckIndex, 1536, true},
        {PackedCell(9, 9, 1), BridgeIndex, 512, true},     {PackedCell(7, 7, 1), ImpassableIndex, -1, false},
        {PackedCell(0, 0, 1), ImpassableIndex, -1, false},
    };
    for (const Expect& e : expected) {
        const Int3Position centre = w.world->Map()->CellCentre(PackedCell(e.cell.X(), e.cell.Y()));
        EXPECT_EQ(layer.TerrainIndex(e.cell), e.terrain) << e.cell.ToString();
        EXPECT_EQ(layer.CellCentre(e.cell), e.z < 0 ? Int3Position() : Int3Position(centre.X, centre.Y, e.z))
            << e.cell.ToString();
        // The class lists neither Deck nor Bridge, yet entrances cost 0, so these costs depend on
        // the entrance and not on the terrain's speed. The plain hall cell (5, 7) is refused
        // although it has terrain and height.
        const int16_t cost = e.entrance ? 0 : CustomMovementLayer::NoPassage;
        EXPECT_EQ(layer.EntryCost(wheeled, e.cell), cost) << e.cell.ToString();
        EXPECT_EQ(layer.ExitCost(wheeled, PackedCell(e.cell.X(), e.cell.Y(), 0)), cost) << e.cell.ToString();
    }
}

// Rock as default terrain is drivable for the class, so the refusals below come from the lack of
// entrances and not from the terrain.
TEST(FootprintSectionLayer, WithoutSectionsEveryCellIsDefaultTerrainAndClosed) {
    LayerWorld w("    FootprintSectionLayer:\n        DefaultTerrainType: Rock\n"
                 "    TerrainMovementRules@wheeled:\n        Name: wheeled\n        TerrainSpeeds:\n"
                 "            Rock: 50\n");
    w.world->LoadComplete();
    auto& layer = w.Get<FootprintSectionLayer>();
    const TerrainMovementRulesConfig& wheeled = w.Get<TerrainMovementRules>().Config();
    EXPECT_FALSE(layer.Enabled());
    EXPECT_FALSE(layer.IsEnabledFor(wheeled));
    EXPECT_TRUE(layer.TransitionCells().empty());
    for (PackedCell cell : {PackedCell(0, 0, 1), PackedCell(6, 7, 1), PackedCell(23, 23, 1)}) {
        EXPECT_EQ(layer.TerrainIndex(cell), 1);
        EXPECT_EQ(layer.EntryCost(wheeled, cell), CustomMovementLayer::NoPassage);
        EXPECT_EQ(layer.ExitCost(wheeled, PackedCell(cell.X(), cell.Y(), 0)), CustomMovementLayer::NoPassage);
    }
}

// The long section covers columns 22 to 25 of row 3, of which 24 and 25 are off the map. The patch
// comes later in the rules and takes over (23, 3) completely, with its height as well as its
// terrain: Z is 512 there and not the 1024 of the long section.
TEST(FootprintSectionLayer, OverlapsKeepTheLaterSectionAndCellsBeyondTheMapAreSkipped) {
    LayerWorld w("    FootprintSectionLayer:\n"
                 "    AreaTemplate@long:\n        Footprint: ____\n        TerrainType: Deck\n"
                 "        Origin: 22,3\n        Height: 2\n        Dimensions: 4,1\n"
                 "    AreaTemplate@patch:\n        Footprint: o\n        TerrainType: Bridge\n"
                 "        Origin: 23,3\n        Height: 1\n        Dimensions: 1,1\n");
    w.world->LoadComplete();
    auto& layer = w.Get<FootprintSectionLayer>();
    EXPECT_EQ(layer.TerrainIndex(PackedCell(22, 3, 1)), DeckIndex);
    EXPECT_EQ(layer.TerrainIndex(PackedCell(23, 3, 1)), BridgeIndex);
    EXPECT_EQ(layer.CellCentre(PackedCell(23, 3, 1)).Z, 512);
    // (24, 3) and (25, 3) would land on (0, 4) and (1, 4).
    for (int32_t x = 0; x < 2; ++x) {
        EXPECT_EQ(layer.TerrainIndex(PackedCell(x, 4, 1)), ImpassableIndex) << x;
        EXPECT_EQ(layer.CellCentre(PackedCell(x, 4, 1)), Int3Position()) << x;
    }
}

// The two names are resolved at different times. A section's terrain type fails in LoadComplete,
// after the world has been built, while the layer's own default type already fails during
// construction.
TEST(FootprintSectionLayer, AnUnknownTerrainTypeIsAContentError) {
    LayerWorld w("    FootprintSectionLayer:\n    AreaTemplate@hall:\n        Footprint: o\n"
                 "        TerrainType: Lava\n        Dimensions: 1,1\n");
    EXPECT_THROW(w.world->LoadComplete(), ContentError);
    EXPECT_THROW(LayerWorld("    FootprintSectionLayer:\n        DefaultTerrainType: Lava\n"), ContentError);
}

} // namespace FootprintSectionLayerTests
} // namespace Veltor::Common
