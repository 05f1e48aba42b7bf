/*
 * Checks the map editor's resource field, which shows the resources stored in a map's grid, lets
 * brushes change them and keeps their total value. EditorWorld holds the configs and the wanted
 * cells; a test adjusts these first and then calls Load, which builds the world and finds the
 * field in it. From then on, edits go through the field or straight into the map's grid, and both
 * must end up in the field's contents, the terrain overrides, the total and the reported changes.
 * The remaining tests cover a played world, disposal and the checks on the rules.
 */
#include "Veltor.Mods.Common/Economy/EditorResourceField.h"
#include "Veltor.Mods.Common/Economy/EditorResourceFieldConfig.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Map/CellRegion.h"
#include "Veltor.Game/Map/CellResource.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccountConfig.h"

#include "TestSupport/Worlds/DescriptorMapContent.h"
#include "TestSupport/Worlds/MapFixtures.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Common {
namespace EditorResourceFieldTests {

// DensityLimit keeps its default, which is the limit of 10 that the tests count on. Both kinds may
// lie only on Grass, whatever terrain they turn their cell into.
ResourceKindDefinition Kind(uint8_t index, std::string terrain) {
    ResourceKindDefinition kind;
    kind.KindIndex = index;
    kind.TerrainKind = std::move(terrain);
    kind.AllowedTerrain = {"Grass"};
    return kind;
}

// The terrain bytes that Override returns; 255 marks a cell that keeps its tile's own terrain.
constexpr uint8_t Grass = 0, Rock = 1, NoOverride = 255;
using Change = std::pair<PackedCell, std::string>;

// An 8 x 8 map of grass with a rock tile at (5, 1) and a ramp at (5, 2),
// holding the resources the test gives by cell. "ore" (byte 1, limit 10,
// worth 25) turns its cells to rock; "gems" (byte 2, limit 10, worth 40)
// keeps them grass.
struct EditorWorld {
    EditorWorld() {
        config->ResourceKinds.Add("ore", Kind(1, "Rock"));
        config->ResourceKinds.Add("gems", Kind(2, "Grass"));
        account->ResourceValues.Add("ore", 25);
        account->ResourceValues.Add("gems", 40);
        cells.tileOf = [](int32_t u, int32_t v) {
            if (u == 5 && v == 1) return TerrainTileRef(2, 0);
            if (u == 5 && v == 2) return TerrainTileRef(2, 1);
            return TerrainTileRef(1, 0);
        };
        // The lambda reads the resources member when the map is loaded, so tests have to fill it
        // before Load. It holds this, so an EditorWorld must stay where it was made.
        cells.resourceOf = [this](int32_t u, int32_t v) {
            auto it = resources.find({u, v});
            return it == resources.end() ? CellResource() : it->second;
        };
    }
    // Undoes Load in reverse, since the world's map was loaded from the content and the content
    // was built on the lookup. It also ends the world while changes still exists; left to the
    // members' own order, changes would be destroyed before the world whose field has a callback
    // writing to it.
    ~EditorWorld() {
        world.reset();
        content.reset();
        lookup.reset();
    }
    void Load(WorldKind kind = WorldKind::MapEditing) {
        ReadOnlyLookup::Table table;
        // Both world descriptors carry the field's config, so the field is found in an editor
        // world and in a played one alike.
        table.Set("world", EntityDescriptor::FromConfigs("world", {config}));
        table.Set("editorworld", EntityDescriptor::FromConfigs("editorworld", {config}));
        // The player's descriptor carries the values of the kinds, from which the field works out
        // what a cell is worth.
        table.Set("player", EntityDescriptor::FromConfigs("player", {account}));
        lookup = std::make_unique<ReadOnlyLookup>(table);
        content = std::make_unique<Veltor::Testing::DescriptorMapContent>(*lookup);
        world = std::make_unique<SimulationWorld>(Veltor::Testing::LoadTestMap(*content, 8, 8, "0,0,8,8", cells),
                                                  nullptr, kind);
        field = world->WorldEntity()->GetOrDefault<EditorResourceField>();
        ASSERT_NE(field, nullptr);
        // Added before LoadComplete, so the changes reported while the world loads are recorded
        // too.
        field->AddCellChanged([this](PackedCell c, const std::string& k) { changes.push_back({c, k}); });
        world->LoadComplete();
    }
    GridMap& Map() { return *world->Map(); }
    uint8_t Override(PackedCell cell) { return Map().CustomTerrain()[cell]; }
    // The sum over all cells, recomputed.
    int64_t Recomputed() {
        // Sums in 64 bits from what each cell shows, as an independent check on the total that the
        // field keeps up to date with each change.
        int64_t sum = 0;
        for (PackedCell cell : Map().AllCells()) {
            const ResourceCellContent c = field->GetResource(cell);
            // An empty cell has an empty kind name, for which no value is found, so it adds
            // nothing.
            if (const int32_t* value = field->KindValues().Find(c.KindName)) sum += int64_t{*value} * c.Density;
        }
        return sum;
    }

    std::shared_ptr<EditorResourceFieldConfig> config = std::make_shared<EditorResourceFieldConfig>();
    std::shared_ptr<ResourceAccountConfig> account = std::make_shared<ResourceAccountConfig>();
    std::map<std::pair<int32_t, int32_t>, CellResource> resources;
    Veltor::Testing::CellData cells;
    std::unique_ptr<ReadOnlyLookup> lookup;
    std::unique_ptr<Veltor::Testing::DescriptorMapContent> content;
    std::unique_ptr<SimulationWorld> world;
    // Owned by the world's entity; null until Load has found it.
    EditorResourceField* field = nullptr;
    std::vector<Change> changes;
};

TEST(EditorResourceFieldTest, WorldLoadShowsWhatTheMapHolds) {
    struct Case {
        PackedCell cell;
        CellResource resource;
        ResourceCellContent expected;
        uint8_t override;
    };
    const std::vector<Case> cases = {
        {PackedCell(1, 1), CellResource(1, 4), {"ore", 4}, Rock},
        {PackedCell(2, 1), CellResource(1, 0), {"ore", 1}, Rock},      // density 0 shows 1
        {PackedCell(3, 1), CellResource(2, 200), {"gems", 10}, Grass}, // above the limit: the limit
        {PackedCell(5, 1), CellResource(1, 3), {"ore", 3}, Rock},      // shown even where ore may not lie
        {PackedCell(4, 4), CellResource(7, 3), {}, NoOverride},        // no kind has byte 7
    };
    EditorWorld w;
    for (const Case& c : cases) w.resources[{c.cell.X(), c.cell.Y()}] = c.resource;
    w.Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell.ToString());
        EXPECT_EQ(w.field->GetResource(c.cell), c.expected);
        EXPECT_EQ(w.Override(c.cell), c.override);
    }
    // The total counts the densities shown, not the stored bytes: the ore cell with 0 counts as 1
    // and the gems cell with 200 as 10.
    EXPECT_EQ(w.field->TotalValue(), (4 + 1 + 3) * 25 + 10 * 40);
    // Four of the five cells are reported; the one with the unknown byte 7 shows nothing and is
    // left out.
    EXPECT_EQ(w.changes.size(), 4u);
    EXPECT_FALSE(w.field->IsEmpty());
    EXPECT_TRUE(w.field->IsActive());
    EXPECT_EQ(w.field->GetDensityLimit("ore"), 10);
    EXPECT_EQ(w.field->GetDensityLimit("salt"), 0);
    EXPECT_TRUE(w.field->IsCellVisible(PackedCell(7, 7)));
    EXPECT_FALSE(w.field->IsCellVisible(PackedCell(8, 7)));
}

TEST(EditorResourceFieldTest, BrushesWriteTheMapAndTheFieldFollowsEveryWrite) {
    EditorWorld w;
    w.resources[{2, 2}] = CellResource(1, 3);
    w.Load();
    EditorResourceField& f = *w.field;
    const PackedCell ore(2, 2), empty(3, 3);
    // Drops the report made by loading, so that only the brush's own changes are compared.
    w.changes.clear();

    EXPECT_EQ(f.AddResource("ore", ore, 4), 4);
    EXPECT_EQ(w.Map().Resources()[ore], CellResource(1, 7));
    EXPECT_EQ(f.GetResource(ore), (ResourceCellContent{"ore", 7}));
    EXPECT_EQ(w.changes, (std::vector<Change>{{ore, "ore"}})); // before AddResource returned
    // The return value is what was really added: the cell holds 7 and the limit is 10, so only 3
    // of the 20 fit.
    EXPECT_EQ(f.AddResource("ore", ore, 20), 3);
    EXPECT_EQ(f.AddResource("ore", empty, 2), 2);
    EXPECT_EQ(w.Override(empty), Rock);
    EXPECT_EQ(f.TotalValue(), (10 + 2) * 25);

    // Gems over ore count from 0 and take ore's value away.
    EXPECT_EQ(f.AddResource("gems", ore, 3), 3);
    EXPECT_EQ(f.GetResource(ore), (ResourceCellContent{"gems", 3}));
    EXPECT_EQ(w.Override(ore), Grass);
    EXPECT_EQ(f.TotalValue(), 3 * 40 + 2 * 25);

    // Taking more than there is empties the cell.
    EXPECT_EQ(f.RemoveResource("ore", ore, 1), 0);
    EXPECT_EQ(f.RemoveResource("gems", ore, 1), 1);
    EXPECT_EQ(f.RemoveResource("gems", ore, 5), 2);
    EXPECT_EQ(w.Map().Resources()[ore], CellResource());
    EXPECT_EQ(f.GetResource(ore), ResourceCellContent{});
    EXPECT_EQ(w.Override(ore), NoOverride);
    // An emptied cell is reported with an empty kind name.
    EXPECT_EQ(w.changes.back(), (Change{ore, ""}));
    f.ClearResources(empty);
    EXPECT_EQ(f.TotalValue(), 0);
    EXPECT_EQ(f.TotalValue(), w.Recomputed());

    // Whoever writes the map's grid is followed.
    w.Map().Resources().Set(empty, CellResource(2, 6));
    EXPECT_EQ(f.GetResource(empty), (ResourceCellContent{"gems", 6}));
    EXPECT_EQ(f.TotalValue(), 240);

    // Checks: the limit, ramps, tiles that do not allow the kind (the
    // override is not asked), unknown kinds and cells.
    EXPECT_TRUE(f.CanAddResource("gems", empty, 4));
    EXPECT_FALSE(f.CanAddResource("gems", empty, 5));
    EXPECT_TRUE(f.CanAddResource("ore", empty, 10)); // another kind: counts from 0
    EXPECT_FALSE(f.CanAddResource("ore", empty, 11));
    EXPECT_TRUE(f.CanAddResource("ore", PackedCell(1, 1), 1));
    EXPECT_FALSE(f.CanAddResource("ore", PackedCell(5, 1), 1)); // rock
    EXPECT_FALSE(f.CanAddResource("ore", PackedCell(5, 2), 1)); // ramp
    EXPECT_FALSE(f.CanAddResource("salt", PackedCell(1, 1), 1));
    EXPECT_FALSE(f.CanAddResource("ore", PackedCell(9, 1), 1));
    EXPECT_EQ(f.AddResource("ore", PackedCell(9, 1), 1), 0);
    EXPECT_EQ(f.AddResource("salt", PackedCell(1, 1), 1), 0);
    // Nothing is added for a negative amount, but the cell still becomes ore.
    EXPECT_EQ(f.AddResource("ore", PackedCell(1, 1), -4), 0);
    EXPECT_EQ(f.GetResource(PackedCell(1, 1)), (ResourceCellContent{"ore", 1})); // the byte 0 shows 1
    EXPECT_EQ(f.GetResource(PackedCell(9, 1)), ResourceCellContent{});
}

TEST(EditorResourceFieldTest, PaintingWithNeighbourDensitiesReportsTheChangedNeighbours) {
    EditorWorld w;
    // Set before Load, so the densities are already worked out from the neighbours when the world
    // loads.
    w.config->DensityFromNeighbours = true;
    // A ring of eight ore cells around an empty centre.
    for (int32_t x = 1; x <= 3; ++x)
        for (int32_t y = 1; y <= 3; ++y)
            if (x != 2 || y != 2) w.resources[{x, y}] = CellResource(1, 5);
    w.resources[{4, 1}] = CellResource(2, 5); // another kind counts for neither
    w.Load();
    EditorResourceField& f = *w.field;
    // The stored density of 5 plays no part here: the density is the number of neighbours of the
    // same kind times 10 / 9, in whole numbers. The corner (1, 1) has two ore neighbours, and 20 /
    // 9 gives 2. The edge (2, 1) has four, and 40 / 9 gives 4. The lone gems cell has none and
    // shows the minimum of 1.
    EXPECT_EQ(f.GetResource(PackedCell(1, 1)).Density, 2 * 10 / 9);
    EXPECT_EQ(f.GetResource(PackedCell(2, 1)).Density, 4 * 10 / 9);
    EXPECT_EQ(f.GetResource(PackedCell(4, 1)).Density, 1);

    w.changes.clear();
    // Filling the centre gives each cell of the ring one more ore neighbour, so a single brush
    // stroke changes nine densities.
    f.AddResource("ore", PackedCell(2, 2), 1);
    EXPECT_EQ(f.GetResource(PackedCell(2, 2)).Density, 8 * 10 / 9);
    EXPECT_EQ(f.GetResource(PackedCell(1, 1)).Density, 3 * 10 / 9);
    EXPECT_EQ(f.GetResource(PackedCell(2, 1)).Density, 5 * 10 / 9);
    // The cell, then each neighbour whose density changed, in neighbour
    // order: (1, 1) goes from 2 to 3 and (3, 1) too; the edges from 4 to 5.
    std::vector<PackedCell> reported;
    for (const Change& c : w.changes) reported.push_back(c.first);
    EXPECT_EQ(reported, (std::vector<PackedCell>{PackedCell(2, 2), PackedCell(1, 1), PackedCell(1, 2), PackedCell(1, 3),
                                                 PackedCell(2, 1), PackedCell(2, 3), PackedCell(3, 1), PackedCell(3, 2),
                                                 PackedCell(3, 3)}));
    // The neighbours' new densities must reach the total as well: ore adds up to 8 + 4 * 3 + 4 * 5
    // = 40, worth 1000, and the gems cell adds 40.
    EXPECT_EQ(f.TotalValue(), w.Recomputed());
}

TEST(EditorResourceFieldTest, ValuesInARegionAndTotalsHoldToTheInt32Range) {
    EditorWorld w;
    for (int32_t x : {1, 2, 3}) w.resources[{x, 1}] = CellResource(1, 4);
    w.resources[{5, 5}] = CellResource(2, 1);
    w.Load();
    // Three ore cells of density 4 at 25 each make 300; the gems at (5, 5) lie outside this
    // region.
    EXPECT_EQ(w.field->ValueInRegion(Veltor::CellRegion(0, PackedCell(0, 0), PackedCell(4, 4))), 300);
    EXPECT_EQ(w.field->ValueInRegion(Veltor::CellRegion(0, PackedCell(2, 1), PackedCell(7, 7))), 2 * 100 + 40);
    // The region reaches past the map's edge; the cells beyond it are skipped.
    EXPECT_EQ(w.field->ValueInRegion(Veltor::CellRegion(0, PackedCell(6, 6), PackedCell(12, 12))), 0);
    // The total can be set directly, without any change to the cells.
    w.field->SetTotalValue(7);
    EXPECT_EQ(w.field->TotalValue(), 7);

    EditorWorld big;
    // One cell of density 10 is already worth about two and a half times the largest int32, so
    // both the total and the region's value must stop at that maximum and not wrap.
    big.account->ResourceValues.Set("ore", std::numeric_limits<int32_t>::max() / 4);
    for (int32_t x : {1, 2}) big.resources[{x, 1}] = CellResource(1, 10);
    big.Load();
    EXPECT_EQ(big.field->TotalValue(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(big.field->ValueInRegion(Veltor::CellRegion(0, PackedCell(0, 0), PackedCell(7, 7))),
              std::numeric_limits<int32_t>::max());
}

TEST(EditorResourceFieldTest, APlayedWorldLeavesItInert) {
    EditorWorld w;
    w.resources[{2, 2}] = CellResource(1, 3);
    // The field is present in a match too, but it must neither read nor write the map.
    w.Load(WorldKind::Match);
    EditorResourceField& f = *w.field;
    EXPECT_FALSE(f.IsActive());
    EXPECT_FALSE(f.IsEmpty());
    EXPECT_EQ(f.GetResource(PackedCell(2, 2)), ResourceCellContent{});
    EXPECT_EQ(f.AddResource("ore", PackedCell(3, 3), 2), 0);
    EXPECT_EQ(f.RemoveResource("ore", PackedCell(2, 2), 2), 0);
    f.ClearResources(PackedCell(2, 2));
    EXPECT_FALSE(f.CanAddResource("ore", PackedCell(3, 3), 1));
    EXPECT_EQ(f.ValueInRegion(Veltor::CellRegion(0, PackedCell(0, 0), PackedCell(7, 7))), 0);
    // In a played world, writes to the grid are not followed.
    w.Map().Resources().Set(PackedCell(3, 3), CellResource(1, 3));
    EXPECT_EQ(f.GetResource(PackedCell(3, 3)), ResourceCellContent{});
    EXPECT_EQ(f.TotalValue(), 0);
    EXPECT_TRUE(w.changes.empty());
    // RemoveResource and ClearResources above left the stored resource as it was loaded.
    EXPECT_EQ(w.Map().Resources()[PackedCell(2, 2)], CellResource(1, 3));
}

TEST(EditorResourceFieldTest, DisposingStopsFollowingTheMapOnce) {
    EditorWorld w;
    w.Load();
    w.field->Dispose();
    // A second Dispose must do no harm.
    w.field->Dispose();
    EXPECT_TRUE(w.field->IsDisposed());
    // The field no longer follows the grid, so this write leaves its cell empty.
    w.Map().Resources().Set(PackedCell(3, 3), CellResource(1, 3));
    EXPECT_EQ(w.field->GetResource(PackedCell(3, 3)), ResourceCellContent{});
}

TEST(EditorResourceFieldTest, TheRulesAreCheckedAsThePlayedFieldsAre) {
    auto parse = [](const std::vector<std::string>& lines) {
        return TextNode(SharedText(), IndentedTextParser::Parse(lines, "test.yaml", true));
    };
    const auto kinds = EditorResourceFieldConfig::LoadResourceKinds(
        parse({"ResourceKinds:", "\tore:", "\t\tKindIndex: 1", "\t\tTerrainKind: Rock"}));
    ASSERT_EQ(kinds.Count(), 1u);
    EXPECT_EQ(kinds.Get("ore").DensityLimit, 10);
    // Byte 0 is every empty cell's: such a kind would cover the map.
    EXPECT_THROW(
        EditorResourceFieldConfig::LoadResourceKinds(parse({"ResourceKinds:", "\tore:", "\t\tDensityLimit: 3"})),
        ContentError);
    EditorWorld w;
    // Setting the byte here goes around LoadResourceKinds, so this shows that loading the world
    // checks it again.
    w.config->ResourceKinds.Get("gems").KindIndex = 0;
    EXPECT_THROW(w.Load(), ContentError);
    // A fresh fixture, because the first one's config already holds the wrong byte. The destructor
    // copes with a Load that threw, since resetting an empty unique_ptr does nothing.
    EditorWorld lava;
    lava.config->ResourceKinds.Get("gems").TerrainKind = "Lava";
    EXPECT_THROW(lava.Load(), ContentError);

    EditorResourceFieldConfig config;
    config.ResourceKinds.Add("ore", Kind(3, "Rock"));
    std::string terrain;
    uint8_t index = 0;
    EXPECT_TRUE(config.TryGetTerrainKind("ore", terrain));
    EXPECT_EQ(terrain, "Rock");
    EXPECT_TRUE(config.TryGetKindIndex("ore", index));
    EXPECT_EQ(index, 3);
    EXPECT_FALSE(config.TryGetKindIndex("", index));
    // A failed lookup writes 0 to the output; it does not leave the 3 found before.
    EXPECT_EQ(index, 0);
}

} // namespace EditorResourceFieldTests
} // namespace Veltor::Common
