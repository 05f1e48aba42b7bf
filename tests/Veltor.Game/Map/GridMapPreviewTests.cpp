/*
 * Renders previews of small maps, decodes the PNG bytes again and compares single pixels, so that
 * image layout, painting order and refusals are checked through the finished picture. Terrain
 * colours come from the test tile set; a painter adds its own cells and records each request it
 * gets. Height shading is checked without an image, on the two colours of a single cell. Bounds
 * that are unset or do not fit the grid have to end in an error.
 */
#include "Veltor.Game/Map/GridMap.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Entities/EntityInitValues.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Map/MapPreviewContributor.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include "TestSupport/Worlds/MapFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor {
namespace GridMapPreviewTests {

using Testing::TestMapContent;
using Testing::TestTileSet;

constexpr ArgbColor Red{0xFFFF0000u};
constexpr ArgbColor Blue{0xFF0000FFu};

RawImage Decode(const std::vector<uint8_t>& png) {
    MemoryStream stream(png, false);
    return RawImage(stream);
}

ArgbColor Pixel(const RawImage& image, int32_t x, int32_t y) {
    // Pixels are four bytes, red, green, blue, alpha, row after row without padding, whereas
    // FromArgb takes alpha first. The cast makes the offset a size_t calculation.
    const uint8_t* p = image.Data().data() + (static_cast<std::size_t>(y) * image.Width() + x) * 4;
    return ArgbColor::FromArgb(p[3], p[0], p[1], p[2]);
}

// Paints its cells and records what it was asked for: the descriptor and
// the owner named in the entity's inits ("-" without inits).
class Painter final : public MapPreviewContributor {
public:
    explicit Painter(std::vector<MapPreviewCell> cells = {}) : cells_(std::move(cells)) {}
    void AddPreviewCells(const GridMap&, std::string_view descriptorName, const EntityInitValues* inits,
                         std::vector<MapPreviewCell>& cells) const override {
        std::string owner = "-";
        // The owner is read only when inits are present. Tanks are asked with their entity's
        // inits, the world with a null pointer.
        if (inits != nullptr) owner = inits->Get<OwnerInit>().InternalName;
        calls.push_back(std::string(descriptorName) + ":" + owner);
        cells.insert(cells.end(), cells_.begin(), cells_.end());
    }
    // Mutable because AddPreviewCells is const; the entries keep the order of the calls.
    mutable std::vector<std::string> calls;

private:
    std::vector<MapPreviewCell> cells_;
};

TEST(GridMapPreview, RectangularBoundsGiveOnePixelPerCell) {
    TestMapContent content;
    auto map = GridMap::CreateBlank(content, content.tileSet, 12, 10);
    map->SetBounds({1, 1}, {10, 8});
    map->Tiles().Set(MapCoord(4, 3), TerrainTileRef(2, 0));
    const RawImage image = Decode(map->RenderPreview());
    EXPECT_EQ(image.Width(), 10);
    EXPECT_EQ(image.Height(), 8);
    EXPECT_EQ(Pixel(image, 0, 0), TestTileSet::Grass);
    // Pixel (0, 0) is the top left cell of the bounds, (1, 1), so cell (4, 3) is found at pixel
    // (3, 2).
    EXPECT_EQ(Pixel(image, 3, 2), TestTileSet::Rock);
    EXPECT_EQ(Pixel(image, 9, 7), TestTileSet::Grass);
}

TEST(GridMapPreview, DiamondRowsInterleaveTheHalvesOfTheirCells) {
    TestMapContent content("Type: Diamond\n");
    Painter painter({{MapCoord(1, 2), Red}, {MapCoord(1, 3), Red}, {MapCoord(10, 2), Blue}, {MapCoord(10, 3), Blue}});
    content.previewContributors[std::string(GridMap::WorldDescriptorName)] = {&painter};
    auto map = GridMap::CreateBlank(content, content.tileSet, 12, 12);
    map->SetBounds({1, 1}, {10, 8});
    const RawImage image = Decode(map->RenderPreview());
    // Even and odd rows are shifted against each other by half a cell, and the half that sticks
    // out at either side is cut: 2 * 10 - 1 = 19.
    EXPECT_EQ(image.Width(), 19);
    EXPECT_EQ(image.Height(), 8);
    // Row V 2 (even): the first cell writes only its right half, at 0.
    EXPECT_EQ(Pixel(image, 0, 1), Red);
    // Cell (2, 2) starts here. In an even row column U has its left half at 2 * (U - 1) - 1, so
    // column 10 fills 17 and 18.
    EXPECT_EQ(Pixel(image, 1, 1), TestTileSet::Grass);
    EXPECT_EQ(Pixel(image, 17, 1), Blue);
    EXPECT_EQ(Pixel(image, 18, 1), Blue);
    // Row V 3 (odd): both halves, at 0 and 1; the last cell only its left.
    EXPECT_EQ(Pixel(image, 0, 2), Red);
    EXPECT_EQ(Pixel(image, 1, 2), Red);
    EXPECT_EQ(Pixel(image, 2, 2), TestTileSet::Grass);
    // In an odd row the left half is at 2 * (U - 1): column 9 fills 16 and 17, column 10 has 18
    // and loses its right half.
    EXPECT_EQ(Pixel(image, 17, 2), TestTileSet::Grass);
    EXPECT_EQ(Pixel(image, 18, 2), Blue);
}

TEST(GridMapPreview, ContributorsPaintOverTheTerrain) {
    TestMapContent content;
    Painter tanks({{MapCoord(2, 2), Red}, {MapCoord(3, 2), Red}});
    Painter world({{MapCoord(3, 2), Blue}, {MapCoord(2, 2), ArgbColor(0x00FFFFFFu)}});
    // The same painter is registered twice, so each tank has to produce two calls.
    content.previewContributors["tank"] = {&tanks, &tanks};
    content.previewContributors[std::string(GridMap::WorldDescriptorName)] = {&world};
    auto map = Testing::LoadTestMap(content, 6, 5, "1,1,4,3");
    map->EntityEntries = TextEntryList(
        TextNode(SharedText(),
                 ParseTextString("A: tank\n\tOwner: north\nB: rock\n\tNothing: 1\nC: tank\n\tOwner: south\n",
                                 "entities", true))
            .ChildArray());
    const RawImage image = Decode(map->RenderPreview());
    EXPECT_EQ(tanks.calls, (std::vector<std::string>{"tank:north", "tank:north", "tank:south", "tank:south"}));
    EXPECT_EQ(world.calls, std::vector<std::string>{"world:-"});
    // A transparent contribution leaves the terrain; a later one paints over.
    EXPECT_EQ(Pixel(image, 1, 1), TestTileSet::Grass);
    EXPECT_EQ(Pixel(image, 2, 1), Blue);
    EXPECT_EQ(Pixel(image, 0, 0), TestTileSet::Grass);
}

TEST(GridMapPreview, HeightsShadeTheTerrainWhenTheTileSetAsks) {
    struct Case {
        const char* shape;
        uint8_t height;
        float low, high;
        ArgbColor expected;
    };
    const ArgbColor halfGrass = ArgbColor::FromArgb(128, TestTileSet::Grass);
    // The factor runs from low at height 0 to high at the map's maximum height, not at the highest
    // cell present. At height 2 of 4 it is 0.5 + 1.5 * 2 / 4 = 1.25 and turns 32, 128, 64 into 40,
    // 160, 80. At height 4 the factor 2 takes green to 256, which is capped at 255. A shaded
    // colour comes out opaque although the tile's alpha is 128.
    for (const Case& c : {
             // Factors of 1 keep the tile's own colour, alpha included.
             Case{"", 0, 1.0f, 1.0f, halfGrass},
             // Without heights the highest height is 0: every cell is at 0.
             Case{"", 0, 0.5f, 2.0f, ArgbColor::FromArgb(255, 0x10, 0x40, 0x20)},
             Case{"MaximumTerrainHeight: 4\n", 2, 0.5f, 2.0f, ArgbColor::FromArgb(255, 40, 160, 80)},
             Case{"MaximumTerrainHeight: 4\n", 4, 0.5f, 2.0f, ArgbColor::FromArgb(255, 64, 255, 128)},
         }) {
        TestMapContent content(c.shape);
        content.tileSet.Add(TerrainTileRef(3, 0), TerrainTileInfo{0, 0, 0, {halfGrass, halfGrass}});
        content.tileSet.lowBrightness = c.low;
        content.tileSet.highBrightness = c.high;
        auto map = GridMap::CreateBlank(content, content.tileSet, 6, 6);
        map->Tiles().Set(MapCoord(2, 2), TerrainTileRef(3, 0));
        if (c.height != 0) map->Heights().Set(MapCoord(2, 2), c.height);
        const auto [left, right] = map->TerrainColoursOfCell(MapCoord(2, 2));
        EXPECT_EQ(left, c.expected) << c.shape << c.low;
        EXPECT_EQ(right, c.expected) << c.shape << c.low;
    }
}

TEST(GridMapPreview, RefusesAreasOutsideTheGrid) {
    TestMapContent flat;
    auto map = GridMap::CreateBlank(flat, flat.tileSet, 8, 8);
    EXPECT_THROW(map->RenderPreview(), ContentError); // no bounds yet
    // Both corners are inclusive, so column 8 is one past the last column, 7, of this grid.
    map->SetBounds({1, 1}, {8, 6});
    EXPECT_THROW(map->RenderPreview(), ContentError);
    map->SetBounds({-1, 1}, {5, 6});
    EXPECT_THROW(map->RenderPreview(), ContentError);

    TestMapContent hilly("MaximumTerrainHeight: 4\n");
    auto raised = GridMap::CreateBlank(hilly, hilly.tileSet, 8, 8);
    raised->SetBounds({1, 40}, {6, 50});
    try {
        raised->RenderPreview();
        FAIL() << "no error";
    } catch (const ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("No row"), std::string::npos) << error.what();
    }
    // A refusal does not last: the same map renders once its bounds fit.
    raised->SetBounds({1, 1}, {6, 3});
    EXPECT_EQ(Decode(raised->RenderPreview()).Width(), 6);
}

} // namespace GridMapPreviewTests
} // namespace Veltor
