#include "Veltor.Mods.Common/DrawItems/ColourLookup.h"
#include "Veltor.Mods.Common/DrawItems/TextFace.h"
#include "Veltor.Mods.Common/DrawItems/WorldTextItem.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/CellLabelProducer.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/GridShape.h"

#include "TestSupport/Worlds/MapFixtures.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace CellLabelProducerTests {

// Measures nothing and draws nothing; the test only looks at the items, not at their drawing.
class SilentFace final : public TextFace {
public:
    Int2Pair Measure(std::string_view) const override { return {}; }
    void DrawTextWithContrast(std::string_view, ArgbColor, ArgbColor, ArgbColor, int32_t, float, float) const override {
    }
};

// Gives black for the dark contrast key and white for any other key, so no lookup fails.
class BlackAndWhite final : public ColourLookup {
public:
    ArgbColor Colour(std::string_view key) const override {
        return ArgbColor(key == TextContrastDarkKey ? 0xFF000000u : 0xFFFFFFFFu);
    }
};

TEST(CellLabelProducerTest, ListedCellsWithACustomTerrainAreLabelled) {
    Veltor::Testing::TestMapContent content;
    auto map = GridMap::CreateBlank(content, content.tileSet, 6, 6);
    TerrainTypeRecord water;
    water.Type = "Water";
    water.Color = ArgbColor(0xFF0000C0u);
    // Index 0 is a plain record and index 1 is water. The custom terrain values set below are
    // indexes into this list.
    content.tileSet.terrainTypes = {TerrainTypeRecord(), water};
    const int32_t gridType = static_cast<int32_t>(map->Shape().Kind());
    for (MapCoord uv : {MapCoord(1, 1), MapCoord(2, 1), MapCoord(3, 1)})
        map->CustomTerrain().Set(uv.ToCell(gridType), 1);
    // An index past the two entries, which must lead to a skipped cell and not to a read beyond
    // the list.
    map->CustomTerrain().Set(MapCoord(4, 1).ToCell(gridType), 9);
    map->CustomTerrain().Set(MapCoord(5, 1).ToCell(gridType), CellLabelProducer::NoCustomTerrain);

    SilentFace face;
    BlackAndWhite colours;
    // Of these, (2, 1) is excluded by the function below, (4, 1) has an unknown index, (5, 1) has
    // no custom terrain and (40, 40) is outside the 6 by 6 map. That leaves (1, 1) and (3, 1), in
    // the order listed.
    std::vector<MapCoord> listed{MapCoord(1, 1), MapCoord(2, 1), MapCoord(3, 1),
                                 MapCoord(4, 1), MapCoord(5, 1), MapCoord(40, 40)};
    auto producer = std::make_shared<CellLabelProducer>(
        *map, content.tileSet, listed, [](MapCoord uv) { return uv == MapCoord(2, 1); }, &face, colours);
    auto items = producer->Items();
    ASSERT_EQ(items.size(), 2u) << "excluded, unknown type, no custom type and off the map are skipped";
    auto first = std::dynamic_pointer_cast<const WorldTextItem>(items[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Text(), "Water");
    // The label stands on the centre of its cell, and the producer has to convert the coordinate
    // with the map's own grid type.
    EXPECT_EQ(first->Position(), map->CellCentre(MapCoord(1, 1).ToCell(gridType)));
    EXPECT_EQ(first->ZOffset(), 0);
    EXPECT_EQ(items[1]->Position(), map->CellCentre(MapCoord(3, 1).ToCell(gridType)));
}

} // namespace CellLabelProducerTests
} // namespace Veltor::Common
