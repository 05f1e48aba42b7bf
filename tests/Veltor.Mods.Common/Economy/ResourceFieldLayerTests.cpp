/*
 * Tests ResourceFieldLayer, which holds one kind of resource and a density per cell and writes a
 * matching terrain override into the map. ResourceWorld collects the rules and map resources;
 * Load() then builds the world, attaches a change listener and completes the load, so edits to
 * either must come first. After that the tests add, remove and clear resources, through the layer
 * itself or through the ResourceLayer interface, and compare contents, overrides, counts and
 * recorded changes. The last two tests read kinds from rules text and check which definitions are
 * refused.
 */
#include "Veltor.Mods.Common/Economy/ResourceFieldLayer.h"
#include "Veltor.Mods.Common/Economy/ResourceFieldLayerConfig.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Warheads/ResourceLayer.h"

#include "../Placement/PlacementFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Common::Testing {
namespace ResourceFieldLayerTests {

// Builds a node from lines written in the test. Nesting is given by tabs, so the tabs inside the
// strings matter.
TextNode Parse(const std::vector<std::string>& lines) {
    return TextNode(SharedText(), IndentedTextParser::Parse(lines, "test.yaml", true));
}

// Unless told otherwise a kind may lie on grass and turns its cell to rock, terrain that does not
// allow the same kind. The tests use this to tell the override from the ground below.
ResourceKindDefinition Kind(uint8_t index, int32_t limit, std::string terrainKind = "Rock",
                            std::set<std::string> allowed = {"Grass"}) {
    ResourceKindDefinition spec;
    spec.TerrainKind = std::move(terrainKind);
    spec.AllowedTerrain = std::move(allowed);
    spec.KindIndex = index;
    spec.DensityLimit = limit;
    return spec;
}

// The first two are indices of terrain types; 255 in the map's custom terrain means that the cell
// keeps the type of its tile. Grass being 0, an override to grass still differs from no override.
constexpr uint8_t Grass = 0, Rock = 1, NoOverride = 255;

// The test map (8x8, playable 1,1..6,6) is grass, with rock at (5, 1), a
// ramp at (5, 2) and the map resources the test gives by cell; "ore" (byte
// 1) and "gems" (byte 2) may lie on grass and turn their cells to rock.
struct ResourceWorld {
    // The lambdas capture this and read resources when they are called, so the fixture must not be
    // moved and a test can fill the map after construction.
    ResourceWorld() {
        config->ResourceKinds.Add("ore", Kind(1, 10));
        config->ResourceKinds.Add("gems", Kind(2, 10, "Grass", {"Grass", "Rock"}));
        place.rules.cells.tileOf = [](int32_t u, int32_t v) {
            if (u == 5 && v == 1) return TerrainTileRef(2, 0);
            if (u == 5 && v == 2) return TerrainTileRef(2, 1);
            return TerrainTileRef(1, 0);
        };
        place.rules.cells.resourceOf = [this](int32_t u, int32_t v) {
            auto it = resources.find({u, v});
            return it == resources.end() ? CellResource() : it->second;
        };
    }
    // Builds the world; footprints stand on the cells given before the
    // world's load completes.
    void Load(const std::vector<PackedCell>& footprints = {}) {
        // The configuration is shared and not copied, so a test may change its kinds until Load()
        // is called.
        place.rules.worldRuleConfigs.push_back(config);
        place.Start();
        layer = place.World().WorldEntity()->GetOrDefault<ResourceFieldLayer>();
        // The fatal assertion returns from the function at once, which is why Load() is void. It
        // does not end the calling test.
        ASSERT_NE(layer, nullptr);
        // The listener is attached before the load completes, so a change reported during loading
        // would be recorded too.
        layer->AddCellChanged([this](PackedCell c, const std::string& kind) { changes.push_back({c, kind}); });
        // What blocks a cell is the entry in the placement layer, not the structure's position:
        // its centre is in (1, 1), where the first test still loads ore.
        if (!footprints.empty()) {
            SimEntity* structure = place.rules.Unit(place.rules.viewer, CentreOf(1, 1));
            for (PackedCell c : footprints) place.layer->AddAt(*structure, c);
        }
        place.World().LoadComplete();
    }
    uint8_t Override(PackedCell cell) { return place.World().Map()->CustomTerrain()[cell]; }

    std::shared_ptr<ResourceFieldLayerConfig> config = std::make_shared<ResourceFieldLayerConfig>();
    std::map<std::pair<int32_t, int32_t>, CellResource> resources;
    PlacementWorld place;
    ResourceFieldLayer* layer = nullptr;
    std::vector<std::pair<PackedCell, std::string>> changes;
};

// Three of the eight cells keep a resource. A refused cell must end up with neither contents nor
// an override.
TEST(ResourceFieldLayerTest, WorldLoadKeepsMapResourcesWhereTheirKindMayLie) {
    struct Case {
        PackedCell cell;
        CellResource resource;
        ResourceCellContent expected;
        uint8_t override;
    };
    // Gems may lie on both grass and rock, so the ramp alone accounts for the refusal at (5, 2).
    // Density 200 shows the cut to the limit of 10.
    const std::vector<Case> cases = {
        {PackedCell(1, 1), CellResource(1, 4), {"ore", 4}, Rock},
        {PackedCell(2, 1), CellResource(1, 0), {"ore", 1}, Rock},      // density 0 loads as 1
        {PackedCell(3, 1), CellResource(2, 200), {"gems", 10}, Grass}, // above the limit: the limit
        {PackedCell(5, 1), CellResource(1, 3), {}, NoOverride},        // rock is not allowed for ore
        {PackedCell(5, 2), CellResource(2, 3), {}, NoOverride},        // a ramp
        {PackedCell(3, 3), CellResource(1, 3), {}, NoOverride},        // under a footprint
        {PackedCell(4, 4), CellResource(7, 3), {}, NoOverride},        // no kind has byte 7
        {PackedCell(0, 3), CellResource(1, 3), {}, NoOverride},        // outside the playable area
    };
    ResourceWorld world;
    for (const Case& c : cases) world.resources[{c.cell.X(), c.cell.Y()}] = c.resource;
    world.Load({PackedCell(3, 3)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell.ToString());
        EXPECT_EQ(world.layer->GetResource(c.cell), c.expected);
        EXPECT_EQ(world.Override(c.cell), c.override);
    }
    EXPECT_EQ(world.layer->ResourceCellCount(), 3);
    EXPECT_FALSE(world.layer->IsEmpty());
    // Resources taken over from the map are the starting state and are not reported as changes.
    EXPECT_TRUE(world.changes.empty());
}

// The density is the number of neighbours of the same kind times the limit, divided by 9 and cut
// to a whole number, but at least 1. In the middle of the block that is 8 * 10 / 9 = 8, or 8 * 18
// / 9 = 16. The map's own density of 5 plays no part.
TEST(ResourceFieldLayerTest, DensitiesFromNeighboursCountSameKindCellsAroundOverNine) {
    for (const auto& [limit, surrounded] : std::vector<std::pair<int32_t, int32_t>>{{10, 8}, {9, 8}, {18, 16}}) {
        SCOPED_TRACE(limit);
        ResourceWorld world;
        world.config->ResourceKinds.Get("ore").DensityLimit = limit;
        world.config->DensityFromNeighbours = true;
        for (int32_t x = 1; x <= 3; ++x)
            for (int32_t y = 1; y <= 3; ++y) world.resources[{x, y}] = CellResource(1, 5);
        world.resources[{6, 6}] = CellResource(1, 5);
        world.resources[{4, 2}] = CellResource(2, 5); // another kind beside the block counts for neither
        world.Load();
        EXPECT_EQ(world.layer->GetResource(PackedCell(2, 2)).Density, surrounded);
        // A corner of the block has 3 neighbours of its kind and the middle of a side has 5, so a
        // limit of 10 gives 3 and 5.
        EXPECT_EQ(world.layer->GetResource(PackedCell(1, 1)).Density, 3 * limit / 9);
        EXPECT_EQ(world.layer->GetResource(PackedCell(3, 2)).Density, 5 * limit / 9);
        // Without a neighbour of its kind the formula gives 0, which is raised to 1, as a cell
        // with a resource never falls below that here.
        EXPECT_EQ(world.layer->GetResource(PackedCell(6, 6)).Density, 1);
        EXPECT_EQ(world.layer->GetResource(PackedCell(4, 2)), (ResourceCellContent{"gems", 1}));
        // Nine cells in the block, the lone ore and the gems.
        EXPECT_EQ(world.layer->ResourceCellCount(), 11);
    }
}

TEST(ResourceFieldLayerTest, AddingAndRemovingKeepToTheLimitAndWriteTheOverride) {
    ResourceWorld world;
    world.resources[{4, 4}] = CellResource(1, 7);
    world.Load();
    ResourceFieldLayer& layer = *world.layer;
    const PackedCell empty(2, 2), seven(4, 4);

    // An empty cell first starts at density 1 and the amount comes on top. Adding 3 therefore
    // returns 3 and leaves 4.
    EXPECT_EQ(layer.AddResource("ore", empty, 3), 3);
    EXPECT_EQ(layer.GetResource(empty), (ResourceCellContent{"ore", 4}));
    EXPECT_EQ(world.Override(empty), Rock);
    // From 7 to the limit of 10 there is room for 3 of the 20, and the return value says so.
    EXPECT_EQ(layer.AddResource("ore", seven, 20), 3);
    EXPECT_EQ(layer.GetResource(seven).Density, 10);
    // A cell holds one kind at a time; another kind is turned away with 0 and the contents stay as
    // they were.
    EXPECT_EQ(layer.AddResource("gems", empty, 1), 0);
    EXPECT_EQ(layer.GetResource(empty), (ResourceCellContent{"ore", 4}));
    EXPECT_EQ(layer.ResourceCellCount(), 2);
    // Negative amounts neither push a cell below 1 nor above its limit.
    EXPECT_EQ(layer.AddResource("ore", empty, -10), 0);
    EXPECT_EQ(layer.RemoveResource("ore", seven, -10), 0);
    EXPECT_EQ(layer.GetResource(empty).Density, 4);
    EXPECT_EQ(layer.GetResource(seven).Density, 10);

    EXPECT_EQ(layer.RemoveResource("ore", empty, 1), 1);
    EXPECT_EQ(layer.RemoveResource("gems", empty, 1), 0);
    // Drops the entries of the additions above, so that the next comparison sees just the emptying
    // of the cell.
    world.changes.clear();
    // Three are left after the removal above, so 3 of the 5 are taken. Emptying the cell also
    // lifts its override and reports the change with an empty kind.
    EXPECT_EQ(layer.RemoveResource("ore", empty, 5), 3);
    EXPECT_EQ(layer.GetResource(empty), ResourceCellContent{});
    EXPECT_EQ(world.Override(empty), NoOverride);
    EXPECT_EQ(world.changes, (std::vector<std::pair<PackedCell, std::string>>{{empty, ""}}));
    EXPECT_EQ(layer.RemoveResource("ore", empty, 1), 0);

    layer.ClearResources(seven);
    // Clearing an empty cell does nothing, so the two calls add one change and bring the total to
    // 2.
    layer.ClearResources(seven);
    EXPECT_EQ(world.Override(seven), NoOverride);
    EXPECT_EQ(world.changes.size(), 2u);
    EXPECT_EQ(layer.ResourceCellCount(), 0);
    EXPECT_TRUE(layer.IsEmpty());
}

// Questions about unknown kinds or cells without a resource field get empty, false or 0 as the
// answer instead of an error, and calls that would change something leave the count and the
// listener alone.
TEST(ResourceFieldLayerTest, ChecksAndNeutralAnswersForUnknownKindsAndCells) {
    ResourceWorld world;
    world.resources[{4, 4}] = CellResource(1, 7);
    world.Load({PackedCell(3, 3)});
    ResourceFieldLayer& layer = *world.layer;

    // The third argument is an amount here, while the ResourceLayer interface takes a bool in the
    // same place; the explicit int32_t keeps the two forms apart. A cell at 7 with a limit of 10
    // takes 3 more but not 4.
    EXPECT_TRUE(layer.CanAddResource("ore", PackedCell(4, 4), int32_t{3}));
    EXPECT_FALSE(layer.CanAddResource("ore", PackedCell(4, 4), int32_t{4}));
    EXPECT_FALSE(layer.CanAddResource("gems", PackedCell(4, 4), int32_t{1}));
    EXPECT_TRUE(layer.CanAddResource("ore", PackedCell(2, 2), int32_t{10}));
    EXPECT_FALSE(layer.CanAddResource("ore", PackedCell(2, 2), int32_t{11}));
    EXPECT_FALSE(layer.CanAddResource("ore", PackedCell(3, 3), int32_t{1})); // footprint
    EXPECT_FALSE(layer.CanAddResource("ore", PackedCell(5, 1), int32_t{1})); // rock
    // Ore has turned this cell to rock, which ore itself may not lie on. Adding more still works,
    // as shown above, because the cell already holds that kind.
    EXPECT_FALSE(layer.AllowsKindAt("ore", PackedCell(4, 4)));               // its own rock override

    // The first cell is on the map but outside the playable area, the second beyond the grid and
    // the third has a negative coordinate.
    for (PackedCell outside : {PackedCell(0, 0), PackedCell(40, 40), PackedCell(-3, 2)}) {
        EXPECT_EQ(layer.GetResource(outside), ResourceCellContent{});
        EXPECT_FALSE(layer.CanAddResource("ore", outside, int32_t{1}));
        EXPECT_FALSE(layer.AllowsKindAt("ore", outside));
    }
    EXPECT_EQ(layer.AddResource("ore", PackedCell(40, 40), 1), 0);
    EXPECT_EQ(layer.RemoveResource("ore", PackedCell(40, 40), 1), 0);
    layer.ClearResources(PackedCell(40, 40));
    EXPECT_EQ(layer.AddResource("salt", PackedCell(2, 2), 1), 0);
    EXPECT_EQ(layer.AddResource("", PackedCell(2, 2), 1), 0);
    EXPECT_EQ(layer.GetDensityLimit("salt"), 0);
    EXPECT_EQ(layer.GetDensityLimit("ore"), 10);
    EXPECT_EQ(layer.ResourceCellCount(), 1);
    EXPECT_TRUE(world.changes.empty());
}

// Looks the layer up by its interface, the way code that knows nothing of ResourceFieldLayer
// would, and repeats the main operations through it.
TEST(ResourceFieldLayerTest, ImpactsReachTheLayerThroughTheResourceInterface) {
    ResourceWorld world;
    world.Load({PackedCell(3, 3)});
    ResourceLayer* resources = world.place.World().WorldEntity()->GetOrDefault<ResourceLayer>();
    ASSERT_EQ(resources, world.layer);
    EXPECT_EQ(resources->MaxDensity("gems"), 10);
    // With true a footprint blocks the cell, with false it is ignored. The flag does not lift the
    // rule of one kind per cell, as the gems show further down.
    EXPECT_FALSE(resources->CanAddResource("ore", PackedCell(3, 3), true));
    EXPECT_TRUE(resources->CanAddResource("ore", PackedCell(3, 3), false));
    EXPECT_EQ(resources->AddResource("ore", PackedCell(2, 2), 2), 2);
    EXPECT_TRUE(resources->CanAddResource("ore", PackedCell(2, 2), true));
    EXPECT_FALSE(resources->CanAddResource("gems", PackedCell(2, 2), false));
    const ResourceCellContents contents = resources->ContentsAt(PackedCell(2, 2));
    EXPECT_EQ(contents.Type, "ore");
    // The new cell's 1 plus the 2 added.
    EXPECT_EQ(contents.Density, 3);
    EXPECT_EQ(resources->RemoveResource("ore", PackedCell(2, 2), 1), 1);
    resources->ClearResource(PackedCell(2, 2));
    EXPECT_TRUE(world.layer->IsEmpty());
}

// Checks values given in the text, values left to their defaults, and the lookups built on them.
// Kinds keep the order in which they are listed.
TEST(ResourceFieldLayerTest, KindsLoadFromTheRulesWithTheirDefaults) {
    const auto kinds = ResourceFieldLayerConfig::LoadResourceKinds(Parse({
        "ResourceKinds:",
        "\tore:",
        "\t\tTerrainKind: Ore",
        "\t\tAllowedTerrain: Clear, Road",
        "\t\tKindIndex: 1",
        "\t\tDensityLimit: 12",
        "\tgems:",
        "\t\tKindIndex: 2",
    }));
    ASSERT_EQ(kinds.Count(), 2u);
    EXPECT_EQ(kinds.At(0).first, "ore");
    const ResourceKindDefinition& ore = kinds.Get("ore");
    EXPECT_EQ(ore.TerrainKind, "Ore");
    EXPECT_EQ(ore.AllowedTerrain, (std::set<std::string>{"Clear", "Road"}));
    EXPECT_EQ(ore.DensityLimit, 12);
    // Just the index is given for gems, so the limit is the default of 10 and no terrain is
    // allowed.
    const ResourceKindDefinition& gems = kinds.Get("gems");
    EXPECT_EQ(gems.KindIndex, 2);
    EXPECT_EQ(gems.DensityLimit, 10);
    EXPECT_TRUE(gems.AllowedTerrain.empty());
    // Rules without a ResourceKinds node give an empty table, not an error.
    EXPECT_TRUE(ResourceFieldLayerConfig::LoadResourceKinds(Parse({"DensityFromNeighbours: true"})).Empty());

    ResourceFieldLayerConfig config;
    config.ResourceKinds = kinds;
    std::string terrain;
    uint8_t index = 9;
    EXPECT_TRUE(config.TryGetTerrainKind("ore", terrain));
    EXPECT_EQ(terrain, "Ore");
    EXPECT_TRUE(config.TryGetKindIndex("gems", index));
    EXPECT_EQ(index, 2);
    // A failed lookup does not leave the old value standing: the 2 from the lookup before is
    // overwritten with 0.
    EXPECT_FALSE(config.TryGetKindIndex("salt", index));
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(config.TryGetTerrainKind("", terrain));
}

// The index is how a map cell names its kind, so it must be given and be unique; a limit below 1
// and a kind listed twice are refused as well.
TEST(ResourceFieldLayerTest, RulesThatWouldCorruptTheFieldAreRefused) {
    struct Case {
        std::vector<std::string> kinds;
        std::string message;
    };
    // The first case leaves out KindIndex, which then stays at 0 and is refused just like an
    // explicit 0.
    const std::vector<Case> cases = {
        {{"\tore:", "\t\tTerrainKind: Rock"}, "'ore' has KindIndex 0"},
        {{"\tore:", "\t\tKindIndex: 1", "\t\tDensityLimit: 0"}, "'ore' has a DensityLimit below 1"},
        {{"\tore:", "\t\tKindIndex: 1", "\tore:", "\t\tKindIndex: 2"}, "'ore' is listed twice"},
        {{"\tore:", "\t\tKindIndex: 3", "\tgems:", "\t\tKindIndex: 3"}, "'ore' and 'gems' share KindIndex 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<std::string> lines = {"ResourceKinds:"};
        lines.insert(lines.end(), c.kinds.begin(), c.kinds.end());
        // The exception is caught by hand because the test also looks at its text; the expected
        // words may stand anywhere in the message.
        try {
            ResourceFieldLayerConfig::LoadResourceKinds(Parse(lines));
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }

    // A configuration made in code is checked when the world builds it, as
    // is a terrain type the tile set does not know.
    for (auto kind : {Kind(0, 10), Kind(1, 10, "Lava")}) {
        ResourceWorld world;
        world.config->ResourceKinds.Set("ore", kind);
        EXPECT_THROW(world.Load(), ContentError);
    }
}

} // namespace ResourceFieldLayerTests
} // namespace Veltor::Common::Testing
