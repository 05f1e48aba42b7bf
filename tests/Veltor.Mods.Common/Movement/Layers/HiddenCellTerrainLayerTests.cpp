/*
 * Runs HiddenCellTerrainLayer over small worlds and checks which cells end up with custom terrain.
 * HiddenWorld turns a height function into a loaded map whose rules hold one footprint section.
 * Each test then calls WorldLoaded itself and reads the result back through Marked. A raised cell
 * hides ground in the rows above it, and those hidden cells should take the configured terrain
 * type unless they are section entries.
 */
#include "Veltor.Mods.Common/Movement/Layers/HiddenCellTerrainLayer.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/Layers/AreaTemplateConfig.h"

#include "../../../Veltor.Game/Simulation/WorldFixtures.h"
#include "TestSupport/Worlds/DescriptorMapContent.h"
#include "TestSupport/Worlds/MapFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace Veltor::Common {
namespace HiddenCellTerrainLayerTests {

constexpr uint8_t NoTerrain = 255;
constexpr uint8_t RockIndex = 1;

// A 12 x 12 map with heights whose world carries a footprint section with
// its entry cell at (5, 5).
struct HiddenWorld {
    explicit HiddenWorld(std::function<uint8_t(int32_t, int32_t)> heightOf) {
        section = std::make_shared<AreaTemplateConfig>();
        // The section has to be in the rules before the content and the world are built from them.
        section->Origin = PackedCell(5, 5);
        rules.AddConfigs("world", {section});
        content = std::make_unique<Veltor::Testing::DescriptorMapContent>(rules.Lookup(), "MaximumTerrainHeight: 8\n");
        Veltor::Testing::CellData data;
        data.heightOf = std::move(heightOf);
        world = std::make_unique<SimulationWorld>(Veltor::Testing::LoadTestMap(*content, 12, 12, "0,0,12,12", data),
                                                  nullptr, WorldKind::Match);
    }
    std::set<std::pair<int32_t, int32_t>> Marked() {
        std::set<std::pair<int32_t, int32_t>> marked;
        for (PackedCell cell : world->Map()->AllCells()) {
            const uint8_t value = world->Map()->CustomTerrain()[cell];
            // Untouched cells hold 255. Any other value must be the index of Rock, so a wrong
            // terrain fails here and not as a missing coordinate.
            if (value != NoTerrain) {
                EXPECT_EQ(value, RockIndex);
                marked.emplace(cell.X(), cell.Y());
            }
        }
        return marked;
    }

    // Members are destroyed in reverse order, so the world goes first, before the content it was
    // loaded from and the rules behind that.
    Veltor::Testing::DescriptorTable rules;
    std::shared_ptr<AreaTemplateConfig> section;
    std::unique_ptr<Veltor::Testing::DescriptorMapContent> content;
    std::unique_ptr<SimulationWorld> world;
};

TEST(HiddenCellTerrainLayerTest, CellsCoveredFromFourRowsDownTakeTheTerrainButEntriesStay) {
    HiddenCellTerrainConfig config;
    config.TerrainType = "Rock";
    // (5, 9) and (8, 9) of odd height 3 cover their column from 2 to 4 rows
    // up and the next column 3 rows up; (2, 10) of height 4 covers 4 up.
    HiddenWorld w([](int32_t u, int32_t v) -> uint8_t {
        if ((u == 5 || u == 8) && v == 9) return 3;
        if (u == 2 && v == 10) return 4;
        return 0;
    });
    HiddenCellTerrainLayer(config).WorldLoaded(*w.world);
    // (5, 5) would be marked but is the section's entry cell.
    EXPECT_EQ(w.Marked(), (std::set<std::pair<int32_t, int32_t>>{{8, 5}, {2, 6}}));
}

TEST(HiddenCellTerrainLayerTest, AFlatMapHidesNothingAndAnUnknownTypeIsAnError) {
    HiddenCellTerrainConfig config;
    config.TerrainType = "Rock";
    HiddenWorld flat([](int32_t, int32_t) -> uint8_t { return 0; });
    HiddenCellTerrainLayer(config).WorldLoaded(*flat.world);
    EXPECT_TRUE(flat.Marked().empty());
    config.TerrainType = "Lava";
    // A new layer is built from the changed config. The flat map hides nothing, yet the unknown
    // name still throws, so the type is looked up even when no cell would use it.
    EXPECT_THROW(HiddenCellTerrainLayer(config).WorldLoaded(*flat.world), ContentError);
}

} // namespace HiddenCellTerrainLayerTests
} // namespace Veltor::Common
