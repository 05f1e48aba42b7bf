/*
 * Checks where an editor resource layer lets each kind be placed and what adding a resource writes
 * to the map. LinkedEditorWorld holds the inputs, and Load turns them into a map, a world and the
 * layer under test. Tiles and resources therefore have to be set before Load, and layer is null
 * until then. The same config serves both an editing world and a match, so the two can be
 * compared.
 */
#include "Veltor.Mods.Tesk/UI/LinkedEditorResourceLayer.h"
#include "Veltor.Mods.Tesk/UI/LinkedEditorResourceLayerConfig.h"

#include "Veltor.Game/Map/CellResource.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/TerrainTileInfo.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Economy/ResourceKindDefinition.h"

#include "TestSupport/Worlds/DescriptorMapContent.h"
#include "TestSupport/Worlds/MapFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Tesk {
namespace LinkedEditorResourceLayerTests {

// Both kinds share the same allowed terrain, so any difference between them in these tests comes
// from the linked rule or from the index.
Common::ResourceKindDefinition EditorKind(uint8_t index) {
    Common::ResourceKindDefinition kind;
    kind.KindIndex = index;
    kind.TerrainKind = "Rock";
    kind.AllowedTerrain = {"Grass", "Rock"};
    return kind;
}

constexpr uint8_t EditorVein = 3, EditorOre = 1;

// An 8 x 8 editor map of grass with a ramp of value 5 at (2, 1), one of
// value 2 at (5, 2), a tile of a terrain no kind allows at (1, 2) and the
// map resources the test gives; "vein" is the linked type. No entities are
// placed.
struct LinkedEditorWorld {
    LinkedEditorWorld() {
        config->ResourceKinds.Add("ore", EditorKind(EditorOre));
        config->ResourceKinds.Add("vein", EditorKind(EditorVein));
        cells.tileOf = [](int32_t u, int32_t v) {
            if (u == 2 && v == 1) return TerrainTileRef(2, 5);
            if (u == 5 && v == 2) return TerrainTileRef(2, 2);
            if (u == 1 && v == 2) return TerrainTileRef(3, 0);
            return TerrainTileRef(1, 0);
        };
        // Looks in resources when a cell is asked for, so entries added after construction but
        // before Load still count. It captures this, so the object must stay where it was built.
        cells.resourceOf = [this](int32_t u, int32_t v) {
            auto it = resources.find({u, v});
            return it == resources.end() ? CellResource() : it->second;
        };
    }
    // The world was built from content, and content refers to lookup, so they are released in the
    // reverse of that order.
    ~LinkedEditorWorld() {
        world.reset();
        content.reset();
        lookup.reset();
    }
    // Separate from the constructor so that a test can change tiles and resources first, and
    // because a fatal gtest assertion needs a function returning void.
    void Load(WorldKind kind = WorldKind::MapEditing) {
        ReadOnlyLookup::Table table;
        table.Set("world", EntityDescriptor::FromConfigs("world", {config}));
        // The config is registered under both world entity names, so the layer is found whichever
        // kind of world is loaded.
        table.Set("editorworld", EntityDescriptor::FromConfigs("editorworld", {config}));
        lookup = std::make_unique<ReadOnlyLookup>(table);
        content = std::make_unique<Veltor::Testing::DescriptorMapContent>(*lookup);
        // Gives tile type 3 its own terrain, which neither kind allows. It has to be in the tile
        // set before the map below is loaded.
        TerrainTileInfo odd;
        odd.TerrainTypeIndex = 2;
        content->TileSet().Add(TerrainTileRef(3, 0), odd);
        world = std::make_unique<SimulationWorld>(Veltor::Testing::LoadTestMap(*content, 8, 8, "0,0,8,8", cells),
                                                  nullptr, kind);
        // Fetched through the base type and then cast, so a layer of another class gives null and
        // the assertion catches it.
        layer =
            dynamic_cast<LinkedEditorResourceLayer*>(world->WorldEntity()->GetOrDefault<Common::EditorResourceField>());
        ASSERT_NE(layer, nullptr);
        layer->AddCellChanged([this](PackedCell c, const std::string& k) { changes.push_back({c, k}); });
        world->LoadComplete();
    }

    std::shared_ptr<LinkedEditorResourceLayerConfig> config = std::make_shared<LinkedEditorResourceLayerConfig>();
    std::map<std::pair<int32_t, int32_t>, CellResource> resources;
    Veltor::Testing::CellData cells;
    std::unique_ptr<ReadOnlyLookup> lookup;
    std::unique_ptr<Veltor::Testing::DescriptorMapContent> content;
    std::unique_ptr<SimulationWorld> world;
    LinkedEditorResourceLayer* layer = nullptr;
    std::vector<std::pair<PackedCell, std::string>> changes;
};

TEST(LinkedEditorResourceLayerTest, TheLinkedTypeNeedsASuitableNeighbourOnSlopesToo) {
    LinkedEditorWorld world;
    world.Load();
    LinkedEditorResourceLayer& layer = *world.layer;
    // Confirms that the tile reference really became a ramp; otherwise the slope cases below would
    // be testing flat ground.
    EXPECT_EQ(world.world->Map()->Ramps()[PackedCell(5, 2)], 2);
    // Ramp 5 refuses both kinds and ramp 2 takes both. At (0, 2) "vein" is accepted although one
    // neighbour is off the map and another, (1, 2), is unsuitable, because (0, 1) and (0, 3) are
    // grass. The last two rows are a cell outside the 8 x 8 map and a kind the config does not
    // list.
    const struct {
        const char* kind;
        PackedCell cell;
        bool allowed;
    } cases[] = {
        {"vein", PackedCell(1, 1), true}, // (0, 1) and (1, 0) are grass inside this map
        {"vein", PackedCell(0, 2), true}, {"vein", PackedCell(2, 1), false}, // ramp 5
        {"ore", PackedCell(2, 1), false}, {"vein", PackedCell(5, 2), true},  // ramp 2 beside grass
        {"ore", PackedCell(5, 2), true},  {"vein", PackedCell(1, 2), false}, // unsuitable tile
        {"ore", PackedCell(1, 2), false}, {"vein", PackedCell(8, 8), false}, {"gems", PackedCell(3, 3), false},
    };
    for (const auto& c : cases) EXPECT_EQ(layer.AllowsKindAt(c.kind, c.cell), c.allowed) << c.kind << c.cell.ToString();
}

TEST(LinkedEditorResourceLayerTest, ASlopeOrCornerWithoutSuitableNeighboursRefusesTheLinkedType) {
    LinkedEditorWorld world;
    // Ramp 2 in the corner at (0, 0): two neighbours outside the map, two
    // of unsuitable tiles. Diagonally, (1, 1) is a ramp of value 5, which
    // links only when seen from a slope.
    world.cells.tileOf = [](int32_t u, int32_t v) {
        if (u == 0 && v == 0) return TerrainTileRef(2, 2);
        if ((u == 1 && v == 0) || (u == 0 && v == 1)) return TerrainTileRef(3, 0);
        if (u == 1 && v == 1) return TerrainTileRef(2, 5);
        return TerrainTileRef(1, 0);
    };
    world.Load();
    EXPECT_EQ(world.world->Map()->Ramps()[PackedCell(0, 0)], 2);
    // The ramp at (1, 1) would connect, but it lies diagonally and so does not help here. "ore" is
    // accepted on the same cell because only the cell itself matters for it.
    EXPECT_FALSE(world.layer->AllowsKindAt("vein", PackedCell(0, 0)));
    EXPECT_TRUE(world.layer->AllowsKindAt("ore", PackedCell(0, 0)));
    // From the flat grass at (2, 1) the ramp 5 at (1, 1) does not link.
    EXPECT_FALSE(world.layer->LinkedTypeConnects(PackedCell(2, 1), PackedCell(1, 1)));
    // The first cell is the one looking and the second the one looked at. The same ramp 5 connects
    // from the slope at (0, 0) but not from flat ground, and a cell outside the map does not
    // connect even from a slope.
    EXPECT_TRUE(world.layer->LinkedTypeConnects(PackedCell(0, 0), PackedCell(1, 1)));
    EXPECT_FALSE(world.layer->LinkedTypeConnects(PackedCell(0, 0), PackedCell(0, -1)));
}

TEST(LinkedEditorResourceLayerTest, AddingWritesTheMapAndOutsideTheEditorNothingHolds) {
    LinkedEditorWorld world;
    // Set before Load, so that it is read as part of the map and comes back below under its kind's
    // name instead of its index.
    world.resources[{3, 4}] = CellResource(EditorOre, 2);
    world.Load();
    LinkedEditorResourceLayer& layer = *world.layer;
    // The return value is the amount added. The map's own resource layer is written as well, with
    // the kind's index, so the placed resource becomes part of the map.
    EXPECT_EQ(layer.AddResource("vein", PackedCell(3, 3), 4), 4);
    EXPECT_EQ(world.world->Map()->Resources()[PackedCell(3, 3)], CellResource(EditorVein, 4));
    EXPECT_EQ(layer.GetResource(PackedCell(3, 4)).KindName, "ore");
    // An unknown kind adds nothing and reports 0 instead of throwing.
    EXPECT_EQ(layer.AddResource("gems", PackedCell(3, 3), 4), 0);

    LinkedEditorWorld match;
    match.Load(WorldKind::Match);
    // The cell is plain grass, which suits "ore", so the refusal comes from the kind of world
    // alone.
    EXPECT_FALSE(match.layer->AllowsKindAt("ore", PackedCell(3, 3)));
    EXPECT_EQ(match.layer->AddResource("ore", PackedCell(3, 3), 4), 0);
    // The fixture never sets LinkedType, so the tests above that treat "vein" as linked depend on
    // this default.
    EXPECT_EQ(match.config->LinkedType, LinkedResourceLayerConfig::DefaultLinkedType);
}

} // namespace LinkedEditorResourceLayerTests
} // namespace Veltor::Tesk
